// The play camera driven by scripted fingers through the touch handler: pinch zoom within the
// range (and from outside it), the two-finger turn about the middle of the screen, the pan
// that keeps the ground under the finger and stops at the movement box axis by axis, a finger
// held still, and the drift while a piece is dragged at the screen's edge.
#include <gtest/gtest.h>

#include <vector>

#include "session/TouchPlayKit.h"

namespace keel {
namespace {

using touchkit::kFrameStep;
using touchkit::kLookedAt;
using touchkit::kViewDistance;
using touchkit::Status;

constexpr float kNear = 1e-3f;

class CameraGestures : public touchkit::TouchPlayFixture {
  protected:
    void SetUp() override {
        TouchPlayFixture::SetUp();
        ConfigureStage();  // after the camera control started: its box must follow
    }

    // Two fingers about the middle of the screen, `from` pixels apart, spread to `to`.
    void Pinch(float from, float to) {
        const ek::Vec2 c = ScreenCentre();
        const ek::Vec2 a(from * 0.5f, 0.0f);
        const ek::Vec2 b(to * 0.5f, 0.0f);
        script().Press(c - a, 0).Press(c + a, 1).Wait(kFrameStep);
        script().Move(c - b, 0).Move(c + b, 1).Wait(kFrameStep);
        script().Release(c - b, 0).Release(c + b, 1).Wait(kFrameStep);
        Play();
    }

    // The camera's distance along its view to the ground.
    float ViewDistance() {
        const ek::GameObject& object = camera().gameObject();
        const ek::Vec3 p = object.Position();
        return -p.y / object.Forward().y;
    }
    ek::Vec3 GroundAtCentre() { return OnPlane(ScreenCentre(), 0.0f); }

    void PutCameraBack(float distance) {
        ek::GameObject& object = camera().gameObject();
        object.SetPosition(kLookedAt - object.Forward() * distance);
    }
};

TEST_F(CameraGestures, APinchZoomsAUnitPerFiftyPixelsWithinTheRange) {
    Pinch(200.0f, 300.0f);
    EXPECT_NEAR(cameraControl->CurrentDistance(), kViewDistance - 2.0f, kNear);
    EXPECT_NEAR(ViewDistance(), kViewDistance - 2.0f, kNear);
    EXPECT_NEAR(glm::length(GroundAtCentre() - kLookedAt), 0.0f, kNear);  // about the middle

    Pinch(200.0f, 1200.0f);  // 20 units closer: stops at the least distance
    EXPECT_NEAR(ViewDistance(), 5.0f, kNear);
    Pinch(600.0f, 100.0f);  // 10 units back
    EXPECT_NEAR(ViewDistance(), 15.0f, kNear);
    Pinch(900.0f, 100.0f);  // 16 back: stops at the greatest
    EXPECT_NEAR(ViewDistance(), 20.0f, kNear);
    EXPECT_EQ(touch->Status(), Status::Init);
}

TEST_F(CameraGestures, FromBeyondTheGreatestDistanceOnlyZoomingInWorksAndWithoutAJump) {
    // The greatest distance was lowered by a new level while the camera stood further off.
    PutCameraBack(25.0f);
    Pinch(300.0f, 200.0f);  // out: nothing
    EXPECT_NEAR(ViewDistance(), 25.0f, kNear);
    Pinch(200.0f, 300.0f);  // in by 2, from where it stands
    EXPECT_NEAR(ViewDistance(), 23.0f, kNear);
    Pinch(200.0f, 500.0f);  // in by 6: into the range
    EXPECT_NEAR(ViewDistance(), 17.0f, kNear);
    Pinch(200.0f, 1000.0f);  // within the range again, so it stops at the least
    EXPECT_NEAR(ViewDistance(), 5.0f, kNear);

    PutCameraBack(25.0f);
    Pinch(100.0f, 1300.0f);  // 24 units in from outside: still not past the least
    EXPECT_NEAR(ViewDistance(), 5.0f, kNear);
}

TEST_F(CameraGestures, TwoFingersTurnTheCameraAboutTheMiddleOfTheScreen) {
    std::vector<float> told;
    cameraControl->m_OnRotateCamera = [&](float psi) { told.push_back(psi); };
    const ek::Vec2 c = ScreenCentre();
    const auto fingers = [&](float degrees) {
        const float r = degrees * ek::kDegToRad;
        return ek::Vec2(std::sin(r), std::cos(r)) * 150.0f;
    };
    script().Press(c + fingers(0.0f), 0).Press(c - fingers(0.0f), 1).Wait(kFrameStep);
    for (float degrees : {30.0f, 60.0f, 90.0f})
        script().Move(c + fingers(degrees), 0).Move(c - fingers(degrees), 1).Wait(kFrameStep);
    Play();
    ASSERT_FALSE(told.empty());
    EXPECT_NEAR(told.back(), -90.0f, kNear);  // the fingers turned clockwise by 90 degrees
    const ek::Vec3 euler = camera().gameObject().EulerAngles();
    EXPECT_NEAR(euler.x, 45.0f, kNear);
    EXPECT_NEAR(euler.y, 270.0f, kNear);
    EXPECT_NEAR(ViewDistance(), kViewDistance, kNear);
    EXPECT_NEAR(glm::length(GroundAtCentre() - kLookedAt), 0.0f, kNear);

    // Once the fingers are lifted, the box is worked out for the new view: looking along -x,
    // the camera stands 8.49 units to the +x side of what it shows.
    script().Release(c + fingers(90.0f), 0).Release(c - fingers(90.0f), 1).Wait(kFrameStep);
    Play();
    const float back = kViewDistance * std::sqrt(0.5f);
    EXPECT_NEAR(cameraControl->MovementLimitLow().x, -4.0f + back, kNear);
    EXPECT_NEAR(cameraControl->MovementLimitHi().x, 5.0f + back, kNear);
    EXPECT_NEAR(cameraControl->MovementLimitLow().y, 0.0f, kNear);
    EXPECT_NEAR(cameraControl->MovementLimitHi().y, 3.0f, kNear);
}

TEST_F(CameraGestures, APanKeepsTheGroundUnderTheFingerInsideTheBox) {
    const ek::Vec2 from = ScreenCentre();
    const ek::Vec2 to = from + ek::Vec2(100.0f, 30.0f);
    const ek::Vec3 grabbed = OnPlane(from, 0.0f);
    script().Drag(from, to, 0.2f);
    Play();
    EXPECT_NEAR(glm::length(OnPlane(to, 0.0f) - grabbed), 0.0f, kNear);
    // The box came from the fields, though they were set after the control started.
    const float back = kViewDistance * std::sqrt(0.5f);
    EXPECT_NEAR(cameraControl->MovementLimitLow().x, -4.0f, kNear);
    EXPECT_NEAR(cameraControl->MovementLimitHi().x, 5.0f, kNear);
    EXPECT_NEAR(cameraControl->MovementLimitLow().y, -back, kNear);
    EXPECT_NEAR(cameraControl->MovementLimitHi().y, 3.0f - back, kNear);
}

TEST_F(CameraGestures, APanBeyondTheBoxIsRefusedOnThatAxisOnly) {
    ek::GameObject& object = camera().gameObject();
    object.SetPosition(object.Position() + ek::Vec3(7.0f, 0.0f, 0.0f));  // beyond x = 5
    const ek::Vec3 start = object.Position();
    const ek::Vec2 from = ScreenCentre();
    // Left pushes the camera further along +x, up pulls it along -z.
    script().Drag(from, from + ek::Vec2(-200.0f, 40.0f), 0.2f);
    Play();
    const ek::Vec3 end = object.Position();
    EXPECT_NEAR(end.x, start.x, kNear);
    EXPECT_LT(end.z, start.z - 0.2f);
    EXPECT_GE(end.z, cameraControl->MovementLimitLow().y - kNear);

    // Back towards the box is taken.
    script().Drag(from, from + ek::Vec2(200.0f, 0.0f), 0.2f);
    Play();
    EXPECT_LT(object.Position().x, start.x - 1.0f);
}

TEST_F(CameraGestures, AFingerHeldStillDoesNotMoveTheCamera) {
    const ek::Vec3 start = CameraPosition();
    script().Press(ScreenCentre()).Wait(1.0f);
    Play();
    EXPECT_EQ(touch->Status(), Status::MovingCamera);
    EXPECT_EQ(CameraPosition(), start);
}

class EdgeDrift : public touchkit::TouchPlayFixture {
  protected:
    // Picks A up, puts a finger on it and takes the finger to `edge` (fractions of the screen).
    void DragToEdge(ek::Vec2 edge) {
        ConfigureYard();
        Carry(*a, {-3, 1});
        script().Press(CentreOf(*a)).Wait(kFrameStep);
        script().Move(edge * ek::Vec2(engine().ScreenSize())).Wait(kFrameStep);
        Play();
        ASSERT_EQ(touch->Status(), Status::MovingCargo);
    }
    // The camera's step in each of the next frames.
    std::vector<ek::Vec3> Steps(int frames) {
        std::vector<ek::Vec3> steps;
        for (int i = 0; i < frames; ++i) {
            const ek::Vec3 before = CameraPosition();
            engine().RunFrames(1);
            steps.push_back(CameraPosition() - before);
        }
        return steps;
    }
};

TEST_F(EdgeDrift, InTheTopRightCornerTheCameraDriftsDiagonally) {
    DragToEdge({0.95f, 0.95f});
    for (const ek::Vec3& step : Steps(5)) {
        EXPECT_NEAR(step.x, 0.05f, 1e-5f);
        EXPECT_NEAR(step.y, 0.0f, 1e-5f);
        EXPECT_NEAR(step.z, 0.05f, 1e-5f);
    }
}

TEST_F(EdgeDrift, AwayFromTheEdgesTheCameraStays) {
    DragToEdge({0.5f, 0.4f});
    for (const ek::Vec3& step : Steps(3)) EXPECT_EQ(step, ek::Vec3(0.0f));
}

TEST_F(EdgeDrift, TheDriftStopsAtTheBoxOnOneAxisAndGoesOnOnTheOther) {
    ek::GameObject& object = camera().gameObject();
    object.SetPosition(object.Position() + ek::Vec3(4.47f, 0.0f, 0.0f));  // 0.03 inside x = 5
    DragToEdge({0.95f, 0.95f});
    const std::vector<ek::Vec3> steps = Steps(5);
    EXPECT_NEAR(CameraPosition().x, cameraControl->MovementLimitHi().x, 1e-5f);
    for (const ek::Vec3& step : steps) EXPECT_NEAR(step.z, 0.05f, 1e-5f);
}

}  // namespace
}  // namespace keel
