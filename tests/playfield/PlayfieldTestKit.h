#pragma once
// Small fields, pieces and a session stand-in for the playfield tests.
#include <spdlog/sinks/ringbuffer_sink.h>
#include <spdlog/spdlog.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/physics/BoxCollider.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "playfield/CustomCargo.h"
#include "playfield/CustomField.h"
#include "playfield/PlayfieldSession.h"
#include "playfield/ShadowCell.h"
#include "playfield/ShipTilt.h"

namespace keel::testkit {

using Shape = std::vector<ek::Vec3>;

inline const Shape kCube{{0, 0, 0}};
inline const Shape kBar{{0, 0, 0}, {1, 0, 0}};
// Two cubes on the floor along x and one standing on the first.
inline const Shape kL{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};

// Builds what a cargo template provides under root: the piece, its body and its shadow.
inline CustomCargo& BuildCargoTemplate(ek::GameObject& root, const Shape& shape, int weight = 1,
                                       int price = 10) {
    auto& cargo = root.AddComponent<CustomCargo>();
    cargo.m_BaseShape = shape;
    cargo.m_iWeightDefault = cargo.m_iWeight = weight;
    cargo.m_iPriceDefault = cargo.m_iPrice = price;
    ek::GameObject& body = root.CreateChild("realObject");
    for (size_t i = 0; i < shape.size(); ++i) {
        ek::GameObject& cube = body.CreateChild("cube" + std::to_string(i));
        cube.SetLocalPosition(shape[i]);
        cube.AddComponent<ek::BoxCollider>().SetSize(ek::Vec3(0.9f));
    }
    ek::GameObject& shadow = root.CreateChild("shadow");
    shadow.AddComponent<ShadowCellsScript>().m_ParentCargo = &cargo;
    cargo.m_shadowGrid = &shadow;
    for (size_t i = 0; i < shape.size(); ++i)
        cargo.m_listShadowCells.emplace_back(
            &shadow.CreateChild("cell" + std::to_string(i)).AddComponent<ShadowCell>());
    return cargo;
}

inline CustomCargo& MakeCargo(ek::Scene& scene, const Shape& shape, int weight = 1, int price = 10,
                              const std::string& name = "objects/test") {
    ek::GameObject& root = scene.CreateObject(name);
    CustomCargo& cargo = BuildCargoTemplate(root, shape, weight, price);
    cargo.InitAfterCreation(name);
    return cargo;
}

inline CustomField& MakeField(ek::Scene& scene, bool isShip) {
    ek::GameObject& root = scene.CreateObject(isShip ? "ship" : "storage");
    auto& field = root.AddComponent<CustomField>();
    field.m_isShip = isShip;
    field.m_GridPlane = &root.CreateChild("GridPlane").AddComponent<GridObject>();
    field.m_CargoPlane = &root.CreateChild("CargoPlane");
    return field;
}

// Puts a piece resting on field at a field position, as the level filling does.
inline CustomCargo& Place(CustomField& field, CustomCargo& cargo, const ek::IVec3& fieldPos,
                          const ek::Mat4& state = ek::Mat4(1.0f)) {
    field.AppendCargoWithoutCheck(cargo);
    cargo.FirstInit(field.m_GameManager, fieldPos, state, "", -1);
    field.UpdateAfterAppendCargo(cargo);
    return cargo;
}

// Takes a resting piece off its field as the lift does, without its timed steps: it stays in
// the field's list, carried over the given field position.
inline void Carry(CustomCargo& cargo, const ek::IVec3& fieldPos) {
    CustomField& field = *cargo.m_ParentField;
    cargo.m_LayDown = false;
    cargo.m_startCurrentPos = cargo.m_currentPos;
    cargo.m_startCurrentState = cargo.m_CurrentState;
    cargo.m_startParentField = &field;
    field.UpdateHeightMap();
    field.UpdateWeight();
    cargo.m_currentPos = fieldPos + field.m_PosOfMinimalPoint;
}

// Stands in for the session controller in tests of the model alone (no crane, no panel).
class FakeSession : public IPlayfieldSession {
  public:
    CustomCargo* GetSelectedCargo() const override { return selected; }
    void SetSelectedCargo(CustomCargo* cargo) override { selected = cargo; }
    void InitLimits() override { ++limitUpdates; }
    void ShowPlacementError(const std::string& phraseName) override {
        errors.push_back(phraseName);
    }
    void ShowShipTilt(CustomField&, const ShipTilt& tilt) override { tilts.push_back(tilt); }

    CustomCargo* selected = nullptr;
    int limitUpdates = 0;
    std::vector<std::string> errors;
    std::vector<ShipTilt> tilts;
};

// Collects what is logged while it lives.
class LogCapture {
  public:
    LogCapture()
        : previous_(spdlog::default_logger()),
          sink_(std::make_shared<spdlog::sinks::ringbuffer_sink_mt>(64)) {
        spdlog::set_default_logger(std::make_shared<spdlog::logger>("capture", sink_));
    }
    ~LogCapture() { spdlog::set_default_logger(previous_); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string> Errors() const {
        std::vector<std::string> out;
        for (const auto& msg : sink_->last_raw())
            if (msg.level == spdlog::level::err)
                out.emplace_back(msg.payload.data(), msg.payload.size());
        return out;
    }

  private:
    std::shared_ptr<spdlog::logger> previous_;
    std::shared_ptr<spdlog::sinks::ringbuffer_sink_mt> sink_;
};

}  // namespace keel::testkit
