#pragma once
// The game's play scene, headless, for the session tests: built by the game's own wiring
// without its opening stage, so that each test sets the stage it needs once the session has
// started. Two small cargo templates of the tests' own ("objects/cube", "objects/bar") join the
// game's.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "persistence/GameMoney.h"
#include "platform/app/Engine.h"
#include "platform/core/TempDir.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/CubeBodyRenderer.h"
#include "platform/render/MeshFactory.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/TemplateRegistry.h"
#include "platform/time/Time.h"
#include "playfield/CustomCargo.h"
#include "playfield/CustomField.h"
#include "playfield/PoolCargos.h"
#include "playfield/ShadowCell.h"
#include "run/RunState.h"
#include "scenes/MainScene.h"
#include "session/CraneElement.h"
#include "session/GameManagerScript.h"
#include "session/PanelRotation.h"
#include "session/WaveMovingScript.h"
#include "support/GameHarness.h"

namespace keel::sessionkit {

inline const std::vector<ek::Vec3> kCubeShape{{0, 0, 0}};
inline const std::vector<ek::Vec3> kBarShape{{0, 0, 0}, {1, 0, 0}};

inline const ek::Color kNormal{0.2f, 0.5f, 0.9f, 1.0f};
inline const ek::Color kRed{1.0f, 0.0f, 0.0f, 1.0f};
inline const ek::Color kYellow{1.0f, 1.0f, 0.0f, 1.0f};

// What a cargo template builds: the piece, its cubes' boxes and body view, its shadow cells.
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
    std::vector<ek::IVec3> cells;
    for (size_t i = 0; i < shape.size(); ++i) {
        ek::GameObject& cube = body.CreateChild("cube" + std::to_string(i));
        cube.SetLocalPosition(shape[i]);
        cube.AddComponent<ek::BoxCollider>().SetSize(ek::Vec3(0.9f));
        cells.emplace_back(glm::round(shape[i]));
    }
    cargo.m_bodyView =
        &body.AddComponent<ek::CubeBodyRenderer>(std::move(cells), cargo.m_MaterialNormal, 0.2f);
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

inline void RegisterTestCargos(ek::TemplateRegistry& templates) {
    templates.Register("objects/cube",
                       [](ek::GameObject& root) { BuildCargo(root, kCubeShape, 1, 10); });
    templates.Register("objects/bar",
                       [](ek::GameObject& root) { BuildCargo(root, kBarShape, 2, 20); });
}

// The parts of the play scene the tests reach, as the session holds them.
struct PlayScene {
    GameManagerScript* gm = nullptr;
    CustomField* storage = nullptr;
    PoolCargos* pool = nullptr;
    PanelRotation* panel = nullptr;
    ek::Camera* camera = nullptr;
    CraneElement* crane1 = nullptr;  // the lifting part when the session starts
    CraneElement* crane2 = nullptr;  // the turning part when the session starts
};

// Finds the session of a built play scene and what it holds; empty when there is none.
inline PlayScene FindPlayScene(ek::Scene& scene) {
    ek::GameObject* object = scene.Find("GameManager");
    GameManagerScript* gm = object ? object->GetComponent<GameManagerScript>() : nullptr;
    if (!gm) return {};
    return {gm,
            gm->m_Storage.Get(),
            gm->m_PoolCargos.Get(),
            gm->m_PanelRotation.Get(),
            gm->m_MainCamera.Get(),
            gm->m_CraneElement.Get(),
            gm->m_CraneRotation.Get()};
}

inline infoOneCargo Piece(const std::string& name, const ek::IVec3& fieldPos,
                          const ek::Mat4& state = ek::Mat4(1.0f)) {
    return infoOneCargo(name, fieldPos, state, "", kTemplateValue, kTemplateProtection,
                        kTemplateValue);
}

// A running headless game with the play scene loaded and the session started.
class SessionFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        // The tests' own phrases, so that what the screens show reads the same whatever the
        // game's texts say.
        std::filesystem::create_directories(dir_ / "assets/i18n");
        dir_.Write("assets/i18n/English.json",
                   R"({"TooHi": "Too high", "CargoOutside": "Outside", "LayDown": "Lay down"})");
        std::filesystem::copy(std::filesystem::path(EVENKEEL_ASSET_DIR) / "pictures",
                              dir_ / "assets/pictures", std::filesystem::copy_options::recursive);
        testsupport::EngineOptions options = testsupport::EngineOptions::Game();
        options.assetDir = dir_ / "assets";
        options.mainScene.openingStage = false;
        options.mainScene.withoutLevel = true;  // the tests stage the fields themselves
        RegisterTestCargos(harness_.StartEngine(options).templates());
        BeforeSceneLoad();
        ASSERT_TRUE(harness_.LoadScene(kMainSceneName));
        play_ = FindPlayScene(engine().scene());
        ASSERT_NE(play_.gm, nullptr);
        AfterSceneLoad();
        engine().RunFrames(1);  // the session starts: the ships exist from here on
    }

    virtual void BeforeSceneLoad() {}
    // The scene is built and nothing in it has started yet.
    virtual void AfterSceneLoad() {}

    // The stage of the play tests: a 4 x 4 storage at x = -4 with a layer limit of 3 and an
    // empty 4 x 4 ship at its place (x = 2), so the border is 1.
    void ConfigureStage(const std::vector<OneFieldInfo>& records = {}) {
        storage().Init2({4, 3, 4}, -4, 0, 0, 3);
        storage().gameObject().SetLocalPosition({-4.0f, 0.0f, 0.0f});
        ship().Init({4, 3, 4}, kDefaultCapacity, 0);
        // At the quay as the game puts a ship there: its deck level with the storage floor.
        const ek::IVec3 minimal = ship().m_PosOfMinimalPoint;
        ship().gameObject().SetLocalPosition(
            ek::Vec3(minimal.x, GameManagerScript::spawnPosShip.y, minimal.z));
        ship().gameObject().SetLocalRotation(ek::Quat(1, 0, 0, 0));
        gm().AppendCargosToFieldsAndTrueIfGameover(records, true);
        ship().GlobalUpdateAfterInit();
        storage().GlobalUpdateAfterInit();
        gm().InitLimits();
    }

    // Runs frames until done() or maxSeconds of game time; answers the game time it took.
    double RunUntil(const std::function<bool()>& done, double maxSeconds = 10.0) {
        const double start = engine().time().GameTime();
        while (!done() && engine().time().GameTime() - start < maxSeconds) engine().RunFrames(1);
        return engine().time().GameTime() - start;
    }

    void RunSeconds(double seconds) { harness_.RunFor(seconds); }

    GameManagerScript& gm() { return *play_.gm; }
    CustomField& storage() { return *play_.storage; }
    CustomField& ship() { return *gm().m_Ship; }
    PanelRotation& panel() { return *play_.panel; }
    ek::Engine& engine() { return harness_.engine(); }

    testsupport::GameHarness harness_;
    const ek::test::TempDir& dir_ = harness_.Dir();
    PlayScene play_;
};

// One frame's worth of slack on the fixed 1/60 s step.
inline constexpr double kFrame = 1.0 / 60.0 + 1e-6;

}  // namespace keel::sessionkit
