/*
 * Drives a mouse-to-touch mapper with made-up mouse events and reads the result back from the
 * Input it feeds. A left button plays one finger at the mouse, a right drag plays two fingers
 * turning about the screen centre, and the wheel plays a pinch spread over several frames. The
 * tests step time by hand: NextFrame starts a frame, mouse calls follow, and EndEvents lets the
 * mapper place or advance the wheel's fingers. Touches are read before the next frame begins,
 * since an ended finger is dropped there.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/input/DesktopPointerMapper.h"
#include "platform/input/Input.h"

namespace {

using ek::DesktopPointerMapper;
using ek::Input;
using ek::MouseButton;
using ek::TouchPhase;
using ek::Vec2;

class MapperTest : public ::testing::Test {
  protected:
    // The mapper works on the fixture's own Input, so input has to stay declared before mapper:
    // members are built in declaration order.
    MapperTest() : mapper(input) {
        // This size puts the centre at (640, 360), the point the turn and pinch tests expect
        // between the fingers.
        input.SetScreenSize({1280, 720});
        input.BeginFrame();
    }
    // A frame as the backend runs it: BeginFrame, the mouse events, then the mapper's EndFrame.
    void NextFrame() { input.BeginFrame(1.0f / 60.0f); }
    void EndEvents() { mapper.EndFrame(); }
    float FingerDistance() const {
        return glm::length(input.GetTouch(0).position - input.GetTouch(1).position);
    }
    // Angle of the line from finger 1 to finger 0, radians.
    float FingerAngle() const {
        const Vec2 v = input.GetTouch(0).position - input.GetTouch(1).position;
        // With y growing up the screen a clockwise turn makes this angle smaller. atan2 jumps at
        // plus or minus pi, so two angles compare properly only if the turn between them does not
        // cross that line.
        return std::atan2(v.y, v.x);
    }
    Vec2 FingerMidpoint() const {
        return (input.GetTouch(0).position + input.GetTouch(1).position) * 0.5f;
    }

    Input input;
    DesktopPointerMapper mapper;
};

TEST_F(MapperTest, LeftButtonIsOneFingerAtTheMouse) {
    mapper.MouseMove({5, 5});
    EXPECT_EQ(input.TouchCount(), 0) << "moving without a button is no touch";
    mapper.MouseDown(MouseButton::Left, {100, 200});
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).position, Vec2(100, 200));
    NextFrame();
    mapper.MouseMove({110, 195});
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Moved);
    // From (100, 200) to (110, 195) is 10 to the right and 5 down.
    EXPECT_EQ(input.GetTouch(0).deltaPosition, Vec2(10, -5));
    NextFrame();
    mapper.MouseUp(MouseButton::Left, {110, 195});
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
}

TEST_F(MapperTest, RightDragTurnsTwoFingersAboutTheCentre) {
    mapper.MouseDown(MouseButton::Right, {300, 300});
    ASSERT_EQ(input.TouchCount(), 2);
    // Distance and angle are taken before the drag, as the later checks compare the moved fingers
    // with them.
    const float distance = FingerDistance();
    const float startAngle = FingerAngle();
    EXPECT_NEAR(FingerMidpoint().x, 640, 1e-3);
    EXPECT_NEAR(FingerMidpoint().y, 360, 1e-3);
    NextFrame();
    mapper.MouseMove({400, 280});
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(input.GetTouch(1).phase, TouchPhase::Moved);
    EXPECT_NEAR(FingerDistance(), distance, 1e-3) << "a turn, not a pinch";
    EXPECT_NEAR(FingerMidpoint().x, 640, 1e-3);
    EXPECT_NEAR(FingerMidpoint().y, 360, 1e-3);
    EXPECT_LT(FingerAngle(), startAngle) << "moving right turns clockwise";
    // The right button still owns the gesture here, so the left press must not add a third touch.
    mapper.MouseDown(MouseButton::Left, {10, 10});
    EXPECT_EQ(input.TouchCount(), 2) << "no left finger during a turn";
    NextFrame();
    mapper.MouseUp(MouseButton::Right, {400, 280});
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(input.GetTouch(1).phase, TouchPhase::Ended);
    NextFrame();
    EXPECT_EQ(input.TouchCount(), 0);
}

TEST_F(MapperTest, WheelIsAPinchAboutTheCentreThenLifted) {
    mapper.Wheel(2.0f);
    EndEvents();  // fingers placed at the end of the wheel's events
    ASSERT_EQ(input.TouchCount(), 2);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);
    const float start = FingerDistance();
    float previous = start;
    int movingFrames = 0;
    // The loop ends once the fingers lift; the limit of 6 only keeps a pinch that never lifts from
    // looping for good.
    for (int frame = 0; frame < 6 && input.TouchCount() == 2 && input.GetTouch(0).IsHeld();
         ++frame) {
        NextFrame();
        EndEvents();
        // The lifting frame is not counted, so previous keeps the distance reached by the last
        // move.
        if (input.GetTouch(0).phase == TouchPhase::Moved) {
            ++movingFrames;
            EXPECT_GT(FingerDistance(), previous);
            previous = FingerDistance();
        }
        EXPECT_NEAR(FingerMidpoint().x, 640, 1e-3);
    }
    EXPECT_EQ(movingFrames, mapper.pinchFrames);
    // Two wheel steps widen the gap by twice pinchPixelsPerStep in total, however many frames
    // share it.
    EXPECT_NEAR(previous - start, 2.0f * mapper.pinchPixelsPerStep, 1e-3);
    EXPECT_FALSE(input.GetTouch(0).IsHeld()) << "lifted after the spread";
    NextFrame();
    EXPECT_EQ(input.TouchCount(), 0);
    EXPECT_FALSE(mapper.GestureRunning());
}

TEST_F(MapperTest, WheelTowardsTheUserClosesTheFingers) {
    mapper.Wheel(-1.0f);
    EndEvents();
    const float start = FingerDistance();
    // Exactly pinchFrames frames bring the pinch to its full travel while both fingers can still
    // be read.
    for (int i = 0; i < mapper.pinchFrames; ++i) {
        NextFrame();
        EndEvents();
    }
    EXPECT_NEAR(FingerDistance(), start - mapper.pinchPixelsPerStep, 1e-3);
}

TEST_F(MapperTest, OneGestureAtATime) {
    mapper.MouseDown(MouseButton::Left, {100, 100});
    mapper.Wheel(1.0f);
    mapper.MouseDown(MouseButton::Right, {100, 100});
    EndEvents();
    // A second frame gives a wrongly queued wheel pinch the chance to show itself before the count
    // is checked.
    NextFrame();
    EndEvents();
    EXPECT_EQ(input.TouchCount(), 1);
    mapper.MouseUp(MouseButton::Right, {100, 100});
    EXPECT_TRUE(input.GetTouch(0).IsHeld()) << "releasing another button changes nothing";
}

// What plays each finger tells the mouse's own button from the fingers its gestures make up,
// and a gesture does not start over a screen control (its fingers would land elsewhere).
TEST_F(MapperTest, GestureFingersAreMarkedAndNoGestureStartsOverAControl) {
    mapper.MouseDown(MouseButton::Left, {100, 200});
    EXPECT_EQ(input.GetTouch(0).source, ek::TouchSource::MouseButton);
    EXPECT_TRUE(input.PointerIsMouse());
    NextFrame();
    mapper.MouseUp(MouseButton::Left, {100, 200});
    NextFrame();
    NextFrame();
    mapper.MouseDown(MouseButton::Right, {300, 300});
    ASSERT_EQ(input.TouchCount(), 2);
    EXPECT_EQ(input.GetTouch(0).source, ek::TouchSource::MouseGesture);
    EXPECT_EQ(input.GetTouch(1).source, ek::TouchSource::MouseGesture);
    // Press and release fall in one frame, so the fingers end only in the next one and are gone
    // after the second NextFrame.
    mapper.MouseUp(MouseButton::Right, {300, 300});
    NextFrame();
    NextFrame();

    // Everything left of x = 200 now counts as a control: the right press at 100 and the wheel at
    // 150 both fall on it.
    input.SetOverControlQuery([](Vec2 at) { return at.x < 200.0f; });
    mapper.MouseDown(MouseButton::Right, {100, 300});
    EXPECT_EQ(input.TouchCount(), 0);
    mapper.MouseMove({150, 300});
    mapper.Wheel(2.0f);
    EndEvents();
    EXPECT_EQ(input.TouchCount(), 0);
    // Refusing the gesture must not stop the hover position from following the mouse.
    EXPECT_EQ(input.HoverPosition(), Vec2(150, 300));
}

TEST_F(MapperTest, ASecondRightClickIsNotedForOneFrame) {
    // The last argument is the click count; 2 marks the second click of a double click.
    mapper.MouseDown(MouseButton::Right, {300, 300}, 2);
    EXPECT_TRUE(input.SecondButtonDoubleClicked());
    NextFrame();
    EXPECT_FALSE(input.SecondButtonDoubleClicked());
}

}  // namespace
