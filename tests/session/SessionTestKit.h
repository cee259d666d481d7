#pragma once
// A headless play scene for the session tests: a 4 x 4 storage left of the quay, the ship
// template "Ships/Ship1", two small cargo templates, the crane, the camera and the rotation
// panel, wired to a GameManagerScript as the real scene wires them.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "persistence/GameMoney.h"
#include "platform/app/Engine.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/core/TempDir.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshFactory.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/TemplateRegistry.h"
#include "platform/time/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIBuilders.h"
#include "playfield/CustomCargo.h"
#include "playfield/CustomField.h"
#include "playfield/LocalizedMaterial.h"
#include "playfield/PoolCargos.h"
#include "playfield/ShadowCell.h"
#include "session/CraneElement.h"
#include "session/GameManagerScript.h"
#include "session/PanelRotation.h"
#include "session/WaveMovingScript.h"

namespace keel::sessionkit {

inline const std::vector<ek::Vec3> kCubeShape{{0, 0, 0}};
inline const std::vector<ek::Vec3> kBarShape{{0, 0, 0}, {1, 0, 0}};

inline const ek::Color kNormal{0.2f, 0.5f, 0.9f, 1.0f};
inline const ek::Color kRed{1.0f, 0.0f, 0.0f, 1.0f};
inline const ek::Color kYellow{1.0f, 1.0f, 0.0f, 1.0f};

// What a cargo template builds: the piece, its cubes with views and boxes, its shadow cells.
inline void BuildCargo(ek::GameObject& root, const std::vector<ek::Vec3>& shape, int weight,
                       int price) {
    auto& cargo = root.AddComponent<CustomCargo>();
    cargo.m_BaseShape = shape;
    cargo.m_iWeightDefault = cargo.m_iWeight = weight;
    cargo.m_iPriceDefault = cargo.m_iPrice = price;
    cargo.m_MaterialNormal.color = kNormal;
    cargo.m_MaterialYellow.color = kYellow;
    cargo.m_MaterialRed.color = kRed;
    ek::GameObject& body = root.CreateChild("realObject");
    for (size_t i = 0; i < shape.size(); ++i) {
        ek::GameObject& cube = body.CreateChild("cube" + std::to_string(i));
        cube.SetLocalPosition(shape[i]);
        cube.AddComponent<ek::BoxCollider>().SetSize(ek::Vec3(0.9f));
        auto& view =
            cube.AddComponent<ek::MeshRenderer>(ek::MeshFactory::Cube(), cargo.m_MaterialNormal);
        cargo.m_listViewParts.emplace_back(&view);
    }
    ek::GameObject& shadow = root.CreateChild("shadow");
    shadow.AddComponent<ShadowCellsScript>().m_ParentCargo = &cargo;
    cargo.m_shadowGrid = &shadow;
    for (size_t i = 0; i < shape.size(); ++i) {
        ek::GameObject& cell = shadow.CreateChild("cell" + std::to_string(i));
        cell.SetTag(GameManagerScript::kShadowTag);
        // Shadow cells that a ray can hit must never stop a falling piece.
        cell.AddComponent<ek::BoxCollider>().SetSize({0.9f, 0.05f, 0.9f});
        cell.CreateChild("Quad").AddComponent<ek::MeshRenderer>(ek::MeshFactory::Quad(),
                                                                ek::Material{});
        cargo.m_listShadowCells.emplace_back(&cell.AddComponent<ShadowCell>());
    }
}

inline void BuildShip(ek::GameObject& root) {
    auto& field = root.AddComponent<CustomField>();
    field.m_isShip = true;
    ek::GameObject& pivot = root.CreateChild("WavePivot");
    field.m_WaveSubobject = &pivot.AddComponent<WaveMovingScript>();
    ek::GameObject& body = pivot.CreateChild("Body");
    field.m_ShipBody = &body;
    field.m_GridPlane = &body.CreateChild("GridPlane").AddComponent<GridObject>();
    field.m_CargoPlane = &body.CreateChild("CargoPlane");
}

inline void BuildCranePart(ek::GameObject& part) {
    part.CreateChild("CraneElement");
    part.CreateChild("Ropes");
    part.AddComponent<CraneElement>();
}

struct PlayScene {
    GameManagerScript* gm = nullptr;
    CustomField* storage = nullptr;
    PoolCargos* pool = nullptr;
    PanelRotation* panel = nullptr;
    ek::Camera* camera = nullptr;
    CraneElement* crane1 = nullptr;
    CraneElement* crane2 = nullptr;
    LocalizedMaterials* materials = nullptr;
};

inline void BuildPlayScene(ek::Scene& scene, PlayScene& out) {
    ek::GameObject& storageRoot = scene.CreateObject("Storage");
    auto& storage = storageRoot.AddComponent<CustomField>();
    storage.m_ShipBody = &storageRoot.CreateChild("Platform");
    storage.m_GridPlane = &storageRoot.CreateChild("GridPlane").AddComponent<GridObject>();
    storage.m_CargoPlane = &storageRoot.CreateChild("CargoPlane");
    storage.m_StorageSquare = &storageRoot.CreateChild("Floor");
    storage.m_FenceAfter = &storageRoot.CreateChild("Fence");

    // The crane frame: play-grid columns, layer centres on whole numbers.
    ek::GameObject& crane = scene.CreateObject("Crane");
    crane.SetLocalPosition({0.0f, 0.5f, 0.0f});
    ek::GameObject& part1 = crane.CreateChild("CranePart1");
    ek::GameObject& part2 = crane.CreateChild("CranePart2");
    BuildCranePart(part1);
    BuildCranePart(part2);

    ek::GameObject& cameraObject = scene.CreateObject("Main Camera");
    cameraObject.SetTag("MainCamera");
    cameraObject.SetLocalPosition({0.0f, 14.0f, -12.0f});
    cameraObject.SetLocalEulerAngles({45.0f, 0.0f, 0.0f});
    auto& camera = cameraObject.AddComponent<ek::Camera>();

    ek::GameObject& poolObject = scene.CreateObject("Pool");
    poolObject.SetLocalPosition({0.0f, -50.0f, 0.0f});
    auto& pool = poolObject.AddComponent<PoolCargos>();

    auto& materials = scene.CreateObject("Materials").AddComponent<LocalizedMaterials>();

    ek::Canvas& canvas = ek::ui::CreateCanvas(scene, "Canvas");
    auto& gm = scene.CreateObject("GameManager").AddComponent<GameManagerScript>();
    gm.m_Storage = &storage;
    gm.m_CraneGlobal = &crane;
    gm.m_CraneElement = part1.GetComponent<CraneElement>();
    gm.m_CraneRotation = part2.GetComponent<CraneElement>();
    gm.m_PanelRotation = &PanelRotation::Create(canvas.gameObject(), gm);
    gm.m_MainCamera = &camera;
    gm.m_PoolCargos = &pool;

    out = {&gm,
           &storage,
           &pool,
           gm.m_PanelRotation.Get(),
           &camera,
           gm.m_CraneElement.Get(),
           gm.m_CraneRotation.Get(),
           &materials};
}

inline infoOneCargo Piece(const std::string& name, const ek::IVec3& fieldPos,
                          const ek::Mat4& state = ek::Mat4(1.0f)) {
    return infoOneCargo(name, fieldPos, state, "", kTemplateValue, kTemplateProtection,
                        kTemplateValue);
}

// A running headless engine with the play scene loaded and the controller started.
class SessionFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        std::filesystem::create_directories(dir_ / "assets/i18n");
        dir_.Write("assets/i18n/English.json",
                   R"({"TooHi": "Too high", "CargoOutside": "Outside", "LayDown": "Lay down"})");
        GameMoney::ResetInstanceForTests();
        GameMoney::SetSaveFolder(dir_ / "data");
        std::filesystem::create_directories(dir_ / "data");
        engine_ = std::make_unique<ek::Engine>(
            ek::EngineConfig{dir_ / "data", dir_ / "assets", 7, "English"},
            std::make_unique<ek::HeadlessBackend>());
        ek::TemplateRegistry& templates = engine_->templates();
        templates.Register(GameManagerScript::kShipTemplate, BuildShip);
        templates.Register("objects/cube",
                           [](ek::GameObject& root) { BuildCargo(root, kCubeShape, 1, 10); });
        templates.Register("objects/bar",
                           [](ek::GameObject& root) { BuildCargo(root, kBarShape, 2, 20); });
        BeforeSceneLoad();
        // The session alone: the tests stage the fields themselves.
        engine_->scenes().Register("MainScene", [this](ek::Scene& scene) {
            BuildPlayScene(scene, play_);
            play_.gm->m_bWithoutLevel = true;
        });
        ASSERT_TRUE(engine_->scenes().LoadNow("MainScene"));
        engine_->RunFrames(1);  // the controller starts: the ships exist from here on
    }

    void TearDown() override {
        engine_.reset();
        GameMoney::ResetInstanceForTests();
    }

    virtual void BeforeSceneLoad() {}

    // The stage of the play tests: a 4 x 4 storage at x = -4 with a layer limit of 3 and an
    // empty 4 x 4 ship at its place (x = 2), so the border is 1.
    void ConfigureStage(const std::vector<OneFieldInfo>& records = {}) {
        storage().Init2({4, 3, 4}, -4, 0, 0, 3);
        storage().gameObject().SetLocalPosition({-4.0f, 0.0f, 0.0f});
        ship().Init({4, 3, 4}, kDefaultCapacity, 0);
        ship().gameObject().SetLocalPosition({2.0f, 0.0f, 0.0f});
        ship().gameObject().SetLocalRotation(ek::Quat(1, 0, 0, 0));
        gm().AppendCargosToFieldsAndTrueIfGameover(records, true);
        ship().GlobalUpdateAfterInit();
        storage().GlobalUpdateAfterInit();
        gm().InitLimits();
    }

    // Runs frames until done() or maxSeconds of game time; answers the game time it took.
    double RunUntil(const std::function<bool()>& done, double maxSeconds = 10.0) {
        const double start = engine_->time().GameTime();
        while (!done() && engine_->time().GameTime() - start < maxSeconds) engine_->RunFrames(1);
        return engine_->time().GameTime() - start;
    }

    void RunSeconds(double seconds) { engine_->RunFor(seconds); }

    GameManagerScript& gm() { return *play_.gm; }
    CustomField& storage() { return *play_.storage; }
    CustomField& ship() { return *gm().m_Ship; }
    PanelRotation& panel() { return *play_.panel; }
    ek::Engine& engine() { return *engine_; }

    ek::test::TempDir dir_;
    std::unique_ptr<ek::Engine> engine_;
    PlayScene play_;
};

// One frame's worth of slack on the fixed 1/60 s step.
inline constexpr double kFrame = 1.0 / 60.0 + 1e-6;

}  // namespace keel::sessionkit
