// The play camera driven by scripted fingers through the touch handler: pinch zoom within the
// range (and from outside it), the two-finger turn about the middle of the screen, the pan
// that keeps the ground under the finger and stops at the movement box axis by axis, a finger
// held still, and the drift while a piece is dragged at the screen's edge; the framed view in
// windows of every shape, the zoom that stops above the cargo, and a carried piece kept in view.
#include <gtest/gtest.h>

#include <algorithm>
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
    // Picks A up, moves the camera by `cameraShift` (once the piece is carried: a lifted piece
    // going off the screen would bring the camera back), puts a finger on A and takes the
    // finger to `edge` (fractions of the screen).
    void DragToEdge(ek::Vec2 edge, ek::Vec3 cameraShift = ek::Vec3(0.0f)) {
        ConfigureYard();
        Carry(*a, {-3, 1});
        ek::GameObject& object = camera().gameObject();
        object.SetPosition(object.Position() + cameraShift);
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
    DragToEdge({0.95f, 0.95f}, {4.47f, 0.0f, 0.0f});  // 0.03 inside x = 5
    const std::vector<ek::Vec3> steps = Steps(5);
    EXPECT_NEAR(CameraPosition().x, cameraControl->MovementLimitHi().x, 1e-5f);
    for (const ek::Vec3& step : steps) EXPECT_NEAR(step.z, 0.05f, 1e-5f);
}

// The play area's outermost cells (their centres) and the highest cargo, seen through the camera.
bool AllOnScreen(ek::Camera& camera, const std::vector<ek::Vec3>& points, ek::Vec2 screen) {
    for (const ek::Vec3& p : points) {
        const ek::Vec3 at = camera.WorldToScreenPoint(p);
        if (at.z <= 0.0f || at.x < 0.0f || at.y < 0.0f || at.x > screen.x || at.y > screen.y)
            return false;
    }
    return true;
}

TEST_F(CameraGestures, AFramedViewShowsStorageAndShipInWindowsOfEveryShape) {
    const auto& c = gm().m_CameraLimits.m_limitRealWorld;
    std::vector<ek::Vec3> corners;
    for (const ek::Vec3& corner : c) {
        corners.emplace_back(corner.x, 0.0f, corner.z);
        corners.emplace_back(corner.x, 3.0f, corner.z);
    }
    for (const ek::IVec2 window :
         {ek::IVec2(1280, 720), ek::IVec2(720, 1280), ek::IVec2(800, 800)}) {
        SCOPED_TRACE(testing::Message() << window.x << " x " << window.y);
        camera().SetViewportSize(window);
        // From a view that shows hardly anything.
        PutCameraBack(60.0f);
        cameraControl->FrameFields(true);
        EXPECT_TRUE(AllOnScreen(camera(), corners, ek::Vec2(window)));
        // Not from afar: the play fills the window on at least one axis.
        float least = 1e9f;
        float most = -1e9f;
        for (const ek::Vec3& p : corners) {
            const ek::Vec3 at = camera().WorldToScreenPoint(p);
            least = std::min(least, at.x / window.x);
            most = std::max(most, at.x / window.x);
        }
        const ek::Vec2 zoom = cameraControl->ZoomRange();
        EXPECT_GE(zoom.y, cameraControl->CurrentDistance() - kNear);  // zooming out reaches it
        EXPECT_GT(most - least, 0.5f);
    }
}

TEST_F(CameraGestures, HomePutsTheCameraBackOnTheFramedView) {
    cameraControl->FrameFields(true);
    const ek::Vec3 framed = CameraPosition();
    Pinch(200.0f, 500.0f);
    ASSERT_GT(glm::length(CameraPosition() - framed), 1.0f);
    script().Key(ek::Key::Home).Wait(kFrameStep);
    Play();
    EXPECT_NEAR(glm::length(CameraPosition() - framed), 0.0f, kNear);
}

class CarriedPieceCamera : public touchkit::TouchPlayFixture {};

TEST_F(CarriedPieceCamera, ZoomingInStopsAboveTheCarriedPiece) {
    ConfigureYard();
    a->m_iMinimumPossibleY = -4;  // carried high: at layer 8
    Carry(*a, {-3, 1});
    const float top = static_cast<float>(a->m_heightOfLoad + a->m_iHighestLevel + 1);
    const ek::Vec2 c = ScreenCentre();
    script().Press(c - ek::Vec2(100, 0), 0).Press(c + ek::Vec2(100, 0), 1).Wait(kFrameStep);
    script().Move(c - ek::Vec2(600, 0), 0).Move(c + ek::Vec2(600, 0), 1).Wait(kFrameStep);
    script().Release(c - ek::Vec2(600, 0), 0).Release(c + ek::Vec2(600, 0), 1).Wait(kFrameStep);
    Play();
    RunSeconds(1.0);
    EXPECT_GT(CameraPosition().y, top + 1.0f);
}

TEST_F(CarriedPieceCamera, APieceLiftedOffTheScreenBringsTheCameraAfterIt) {
    ConfigureYard();
    // The camera looks far past the storage: A is off the bottom of the screen.
    ek::GameObject& object = camera().gameObject();
    object.SetPosition(object.Position() + ek::Vec3(0.0f, 0.0f, 9.0f));
    const ek::Vec2 screen(engine().ScreenSize());
    ASSERT_FALSE(AllOnScreen(camera(), {a->gameObject().Position()}, screen));
    Carry(*a, {-3, 0});
    RunSeconds(1.5);
    const ek::Vec3 shadow = a->m_shadowGrid->Position();
    EXPECT_TRUE(AllOnScreen(camera(), {a->gameObject().Position(), shadow}, screen));
}

TEST_F(CarriedPieceCamera, APieceTheMouseCarriesOutOfViewWidensTheViewAboutThePointer) {
    ConfigureYard();
    a->m_iMinimumPossibleY = -6;  // carried at layer 10, high above its shadow
    Carry(*a, {-3, 1});
    const auto distance = [&] {
        const ek::GameObject& object = camera().gameObject();
        return -object.Position().y / object.Forward().y;
    };
    const float before = distance();
    const ek::Vec2 from = ScreenOf(a->ShadowCellOf(0)->gameObject().Position());
    ASSERT_EQ(AimedAt(from), a);
    // Towards the far side of the deck, where the piece rises off the top of the screen.
    const ek::GameObject& deck = ship().m_GridPlane->gameObject();
    const ek::Vec2 to = ScreenOf(deck.TransformPoint({3.0f, 0.0f, 3.0f}));
    script().Mouse(true).Press(from).Wait(kFrameStep).Move(to).Wait(1.0f);
    Play();
    EXPECT_GT(distance(), before + 1.0f);
    EXPECT_LE(distance(), cameraControl->ZoomRange().y + 1e-3f);
    // The pointer still shows the cell the piece is over.
    const ek::IVec3 m = ship().m_PosOfMinimalPoint;
    EXPECT_EQ(a->m_currentPos.x, m.x + 3);
    EXPECT_EQ(a->m_currentPos.z, m.z + 3);
    EXPECT_LT(glm::length(ScreenOf(a->ShadowCellOf(0)->gameObject().Position()) - to), 30.0f);
    script().Release(to).Mouse(false);
    Play();
}

}  // namespace
}  // namespace keel
