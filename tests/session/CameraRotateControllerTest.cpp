// The hangar's orbit camera, driven by scripted fingers through the headless engine: one finger
// turns and tilts it (the first frame of a move is still a tap), the tilt and the zoom stay in
// their limits, the glide back to the starting view takes the short way round and holds, a
// block or a pressed control stops it, and scenery between the camera and its target brings
// the camera in front of it for as long as it is there.
#include <gtest/gtest.h>

#include "platform/app/Engine.h"
#include "platform/input/InputScript.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "session/CameraRotateController.h"
#include "support/GameHarness.h"

namespace keel {
namespace {

constexpr float kFrameStep = 1.0f / 60.0f;
constexpr float kNear = 1e-3f;
const ek::Vec3 kTarget{0.0f, 1.0f, 0.0f};

class OrbitCamera : public ::testing::Test {
  protected:
    void SetUp() override {
        harness_.StartEngine().scenes().Register("Hangar",
                                                 [this](ek::Scene& scene) { Build(scene); });
        ASSERT_TRUE(harness_.LoadScene("Hangar"));
        harness_.RunFrames(1);
    }

    void Build(ek::Scene& scene) {
        ek::GameObject& centre = scene.CreateObject("Locomotive");
        centre.SetLocalPosition(kTarget);
        ek::GameObject& cameraObject = scene.CreateObject("Main Camera");
        cameraObject.SetTag("MainCamera");
        cameraObject.SetLocalEulerAngles({20.0f, 30.0f, 0.0f});
        cameraObject.AddComponent<ek::Camera>();
        orbit_ = &cameraObject.AddComponent<CameraRotateController>();
        orbit_->target = &centre;
        orbit_->distance = 10.0f;
        orbit_->xSpeedTouch = 0.02f;
        orbit_->ySpeedTouch = 0.2f;
        orbit_->yMinLimit = 5.0f;
        orbit_->yMaxLimit = 80.0f;
        orbit_->distanceMin = 4.0f;
        orbit_->distanceMax = 20.0f;
    }

    ek::InputScript& script() { return harness_.Input(); }
    void Play() {
        while (!script().Done()) harness_.RunFrames(1);
        harness_.RunFrames(1);
    }
    // A finger moving by each step in turn, one step a frame, then lifted.
    void Swipe(std::initializer_list<ek::Vec2> steps) {
        ek::Vec2 at(640.0f, 360.0f);
        script().Press(at).Wait(kFrameStep);
        for (ek::Vec2 step : steps) {
            at += step;
            script().Move(at).Wait(kFrameStep);
        }
        script().Release(at);
        Play();
    }
    void Pinch(float from, float to) {
        const ek::Vec2 c(640.0f, 360.0f);
        script().Press(c - ek::Vec2(from * 0.5f, 0), 0).Press(c + ek::Vec2(from * 0.5f, 0), 1);
        script().Wait(kFrameStep);
        script().Move(c - ek::Vec2(to * 0.5f, 0), 0).Move(c + ek::Vec2(to * 0.5f, 0), 1);
        script().Wait(kFrameStep).Release({0, 0}, 0).Release({0, 0}, 1);
        Play();
    }
    ek::Vec3 CameraPosition() const { return orbit_->gameObject().Position(); }
    // Where the camera stands for a turn, tilt and distance.
    static ek::Vec3 Expected(float x, float y, float distance) {
        return kTarget + ek::QuatFromEulerDegrees({y, x, 0.0f}) * ek::Vec3(0, 0, -distance);
    }

    ek::Engine& engine() { return harness_.engine(); }

    testsupport::GameHarness harness_;
    CameraRotateController* orbit_ = nullptr;
};

TEST_F(OrbitCamera, StartsAtItsDistanceFromTheTarget) {
    EXPECT_NEAR(glm::length(orbit_->defaultPos - ek::Vec3(30.0f, 20.0f, 10.0f)), 0.0f, kNear);
    EXPECT_NEAR(glm::length(CameraPosition() - Expected(30.0f, 20.0f, 10.0f)), 0.0f, kNear);
}

TEST_F(OrbitCamera, OneFingerTurnsAndTiltsAfterItsFirstFrame) {
    // The first 10 pixels are still a tap; then 20 sideways and 20 down.
    Swipe({{10.0f, 0.0f}, {20.0f, -20.0f}});
    EXPECT_NEAR(orbit_->x, 30.0f + 20.0f * 0.02f * 10.0f, kNear);
    EXPECT_NEAR(orbit_->y, 20.0f + 20.0f * 0.2f, kNear);
    EXPECT_NEAR(glm::length(CameraPosition() - Expected(orbit_->x, orbit_->y, 10.0f)), 0.0f, kNear);
}

TEST_F(OrbitCamera, TheTiltStaysWithinItsLimits) {
    Swipe({{0.0f, -10.0f}, {0.0f, -400.0f}});
    EXPECT_FLOAT_EQ(orbit_->y, 80.0f);
    Swipe({{0.0f, 10.0f}, {0.0f, 600.0f}});
    EXPECT_FLOAT_EQ(orbit_->y, 5.0f);
}

TEST_F(OrbitCamera, APinchZoomsWithinTheDistanceLimits) {
    Pinch(200.0f, 300.0f);
    EXPECT_NEAR(orbit_->distance, 8.0f, kNear);
    Pinch(100.0f, 1000.0f);
    EXPECT_FLOAT_EQ(orbit_->distance, 4.0f);
    Pinch(1000.0f, 100.0f);
    EXPECT_FLOAT_EQ(orbit_->distance, 20.0f);
}

TEST_F(OrbitCamera, TheGlideBackTakesTheShortWayAndHolds) {
    orbit_->x = 30.0f + 720.0f + 90.0f;  // two whole turns and a quarter off
    orbit_->y = 60.0f;
    orbit_->MoveToDefaultPosAndLock();
    engine().RunFor(0.5);
    EXPECT_NEAR(orbit_->x, 75.0f, 1.0f);
    EXPECT_NEAR(orbit_->y, 40.0f, 0.5f);
    engine().RunFor(0.6);
    EXPECT_TRUE(orbit_->bAlreadyMovedToDefaultPos);
    EXPECT_EQ(ek::Vec3(orbit_->x, orbit_->y, orbit_->distance), orbit_->defaultPos);
    const float atDefault = orbit_->x;
    Swipe({{10.0f, 0.0f}, {50.0f, 30.0f}});  // held there
    EXPECT_EQ(orbit_->x, atDefault);

    orbit_->UnlockMoveToDefaultPos();
    orbit_->x = 350.0f;  // the short way back passes 10, not 190
    orbit_->MoveToDefaultPosAndLock();
    engine().RunFor(0.5);
    EXPECT_NEAR(orbit_->x, 10.0f, 1.0f);
    orbit_->UnlockMoveToDefaultPos();
    engine().RunFor(0.6);
    Swipe({{10.0f, 0.0f}, {50.0f, 0.0f}});
    EXPECT_GT(orbit_->x, 10.0f + 5.0f);
}

TEST_F(OrbitCamera, ABlockOrAPressedControlStopsTheFingers) {
    const float start = orbit_->x;
    orbit_->Block();
    Swipe({{10.0f, 0.0f}, {50.0f, 0.0f}});
    EXPECT_EQ(orbit_->x, start);
    orbit_->Unblock();

    // The finger pressed a control: it stays ignored even after holding still for a while.
    script().Press({640.0f, 360.0f}).Wait(kFrameStep);
    Play();
    orbit_->PreventClick();
    script().Move({660.0f, 360.0f}).Wait(0.2f).Move({700.0f, 360.0f}).Wait(kFrameStep);
    script().Move({760.0f, 360.0f}).Wait(kFrameStep).Release({760.0f, 360.0f});
    Play();
    EXPECT_EQ(orbit_->x, start);
    Swipe({{10.0f, 0.0f}, {50.0f, 0.0f}});  // the next finger turns it again
    EXPECT_NEAR(orbit_->x, start + 10.0f, kNear);
}

TEST_F(OrbitCamera, SceneryBetweenBringsTheCameraInFrontOfItWhileItIsThere) {
    // A wall six units behind the target, on the camera's side.
    ek::GameObject& wall = engine().scene().CreateObject("Wall");
    const ek::Quat rotation = ek::QuatFromEulerDegrees({20.0f, 30.0f, 0.0f});
    wall.SetLocalPosition(kTarget + rotation * ek::Vec3(0, 0, -6.5f));
    wall.SetLocalRotation(rotation);
    wall.AddComponent<ek::BoxCollider>().SetSize({4.0f, 4.0f, 1.0f});
    engine().RunFrames(2);
    EXPECT_NEAR(glm::length(CameraPosition() - kTarget), 6.0f, kNear);
    EXPECT_EQ(orbit_->distance, 10.0f);  // the chosen distance is kept

    wall.SetActive(false);
    engine().RunFrames(1);
    EXPECT_NEAR(glm::length(CameraPosition() - kTarget), 10.0f, kNear);
}

}  // namespace
}  // namespace keel
