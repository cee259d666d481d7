#pragma once
// The game's play scene of the session tests, with its touch handler, camera control and
// desktop keys, pieces made from the game's own cargo templates (their bodies carry
// the "Cargo" tag, their shadow cells "Shadow"), and helpers that aim scripted fingers at
// pieces and points of the world through the play camera.
//
// The stage: a 4 x 4 storage at x = -4 (layer limit 3) and an empty 4 x 4 ship at x = 2; the
// camera looks at (0.5, 0, 1.5) from 12 units away, 45 degrees down, along +z, with a field of
// view of 60 degrees.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/input/InputScript.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "quest/ScreenFader.h"
#include "session/CameraRotate.h"
#include "session/DesktopPieceKeys.h"
#include "session/SessionTestKit.h"
#include "session/UserControlObject.h"

namespace keel::touchkit {

using sessionkit::Piece;
using Status = UserControlObject::EnCurrentStatus;

inline constexpr float kFrameStep = 1.0f / 60.0f;
inline const ek::Vec3 kLookedAt{0.5f, 0.0f, 1.5f};
inline constexpr float kViewDistance = 12.0f;
inline constexpr float kFieldOfView = 60.0f;

class TouchPlayFixture : public sessionkit::SessionFixture {
  public:
    // Open to the tables of cases, which are written as free functions.
    using SessionFixture::engine;
    using SessionFixture::gm;
    using SessionFixture::panel;
    using SessionFixture::RunSeconds;
    using SessionFixture::RunUntil;
    using SessionFixture::ship;
    using SessionFixture::storage;

  protected:
    // The play camera at the tests' view before anything starts; the scene's own camera
    // control, touch handler and desktop keys start with the session.
    void AfterSceneLoad() override {
        // The view the cases are aimed with: wider than the game's, so that a piece carried
        // over the storage stays clear of the screen edges where the camera drifts.
        camera().SetFieldOfView(kFieldOfView);
        ek::GameObject& cameraObject = camera().gameObject();
        cameraObject.SetLocalEulerAngles({45.0f, 0.0f, 0.0f});
        cameraObject.SetLocalPosition(kLookedAt - cameraObject.Forward() * kViewDistance);
        cameraControl = cameraObject.GetComponent<CameraRotate>();
        ek::GameObject* handlerObject = engine().scene().Find(UserControlObject::kObjectName);
        ASSERT_NE(handlerObject, nullptr);
        touch = handlerObject->GetComponent<UserControlObject>();
        keys = handlerObject->GetComponent<DesktopPieceKeys>();
        ASSERT_TRUE(cameraControl && touch && keys);
    }

    void SetUp() override {
        SessionFixture::SetUp();
        if (HasFatalFailure()) return;
        // The opening fade takes every touch while it lasts; the fingers start on a clear screen.
        ScreenFader* fader = ScreenFader::Find(engine().scene());
        ASSERT_NE(fader, nullptr);
        fader->SimplyLight();
    }

  public:
    // The storage holds A (free), B under C, and D; the ship holds `shipPieces`.
    void ConfigureYard(const std::vector<infoOneCargo>& shipPieces = {}) {
        OneFieldInfo storageRecord;
        storageRecord.m_ID = kStorageFieldId;
        storageRecord.listOfCargos = {
            Piece("objects/obj1x1", {0, 0, 0}), Piece("objects/obj1x1", {2, 0, 2}),
            Piece("objects/obj1x1", {2, 1, 2}), Piece("objects/obj1x1", {3, 0, 0})};
        OneFieldInfo shipRecord;
        shipRecord.m_ID = kShipFieldId;
        shipRecord.listOfCargos = shipPieces;
        ConfigureStage({storageRecord, shipRecord});
        a = storage().m_listCargos.at(0);
        b = storage().m_listCargos.at(1);
        c = storage().m_listCargos.at(2);
        d = storage().m_listCargos.at(3);
    }

    // Lifts a piece as the crane does and carries it over a play-grid column.
    void Carry(CustomCargo& cargo, ek::IVec2 column) {
        cargo.SelectObject(gm().GetMaxHeight());
        RunUntil([&] { return !cargo.m_isMooving; });
        gm().MoveSelectedCargo({column.x, cargo.m_heightOfLoad, column.y});
        RunSeconds(0.25);
    }

    ek::InputScript& script() { return harness_.Input(); }
    // Plays what is scripted, then one frame more so that the last release is seen.
    void Play() {
        while (!script().Done()) engine().RunFrames(1);
        engine().RunFrames(1);
    }

    ek::Camera& camera() { return *play_.camera; }
    ek::Vec3 CameraPosition() { return camera().gameObject().Position(); }
    ek::Vec2 ScreenOf(const ek::Vec3& world) {
        const ek::Vec3 p = camera().WorldToScreenPoint(world);
        return {p.x, p.y};
    }
    // The middle of a resting one-cube piece's front face, low enough to miss what lies on it.
    ek::Vec2 FrontOf(const CustomCargo& cargo) {
        return ScreenOf(cargo.gameObject().Position() + ek::Vec3(0.0f, -0.2f, -0.44f));
    }
    ek::Vec2 CentreOf(const CustomCargo& cargo) { return ScreenOf(cargo.gameObject().Position()); }
    ek::Vec2 ScreenCentre() { return ek::Vec2(engine().ScreenSize()) * 0.5f; }
    // Where the camera ray through a screen point meets the plane y = height.
    ek::Vec3 OnPlane(ek::Vec2 screen, float height) {
        const ek::Ray ray = camera().ScreenPointToRay(screen);
        return ray.PointAt((height - ray.origin.y) / ray.direction.y);
    }
    // The piece (or the piece of the shadow) a finger at `screen` would touch, for checking aim.
    CustomCargo* AimedAt(ek::Vec2 screen) {
        ek::RaycastHit hit;
        if (!engine().physics().ScreenRaycast(engine().scene(), camera(), screen, 1000.0f, hit))
            return nullptr;
        if (auto* piece = hit.gameObject->GetComponentInParent<CustomCargo>()) return piece;
        if (auto* shadow = hit.gameObject->GetComponentInParent<ShadowCellsScript>())
            return shadow->m_ParentCargo.Get();
        return nullptr;
    }

    CameraRotate* cameraControl = nullptr;
    UserControlObject* touch = nullptr;
    DesktopPieceKeys* keys = nullptr;
    CustomCargo* a = nullptr;
    CustomCargo* b = nullptr;
    CustomCargo* c = nullptr;
    CustomCargo* d = nullptr;
};

}  // namespace keel::touchkit
