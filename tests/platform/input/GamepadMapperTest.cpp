// The pad played as mouse and keys, driven by synthetic controller events.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "platform/input/DesktopPointerMapper.h"
#include "platform/input/GamepadMapper.h"
#include "platform/input/Input.h"

namespace ek {
namespace {

// Every frame lasts a 60th of a second, so 30 frames make half a second of stick movement.
constexpr float kStep = 1.0f / 60.0f;
constexpr IVec2 kScreen{1280, 720};

// Chains the pad mapper to the pointer mapper and both to one Input, so a test sends pad events
// and reads the touches, keys and cursor that come out. The pad keeps its axis values between
// frames: a push sent once goes on acting until the test sends 0.
class GamepadMapperTest : public ::testing::Test {
  protected:
    // pad is built from input and pointer, so it must stay declared after both.
    GamepadMapperTest() : pointer(input), pad(input, pointer) {
        input.SetScreenSize(kScreen);
        Frame();
    }
    // One frame as the window backend runs it: the frame's pad events, then the mappers.
    void Frame(const std::function<void()>& events = {}) {
        // BeginFrame comes first because it clears what lasted one frame; the events must follow
        // it to be seen. The pad then acts on them, and the pointer's EndFrame closes the frame
        // after the pad has had its turn.
        input.BeginFrame(kStep);
        // An empty std::function throws when called, and Frame() without events passes one.
        if (events) events();
        pad.Update(kStep, kScreen);
        pointer.EndFrame();
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) Frame();
    }

    Input input;
    DesktopPointerMapper pointer;
    GamepadMapper pad;
};

TEST_F(GamepadMapperTest, TheStickMovesACursorAndAHoldsAFingerThere) {
    EXPECT_EQ(pad.Cursor(), Vec2(640, 360));
    EXPECT_FALSE(input.PadCursor()) << "hidden until the pad is used";

    Frame([&] { pad.Axis(PadAxis::LeftX, 1.0f); });
    // With the frame that sent the push this makes 30 frames, or 0.5 s. Passing x = 900 from 640
    // means at least 260 pixels, an average above 520 a second.
    Frames(29);
    Frame([&] { pad.Axis(PadAxis::LeftX, 0.0f); });
    const Vec2 afterPush = pad.Cursor();
    EXPECT_GT(afterPush.x, 900.0f);
    EXPECT_FLOAT_EQ(afterPush.y, 360.0f);
    ASSERT_TRUE(input.PadCursor());
    EXPECT_EQ(input.LastDevice(), InputDevice::Pad);

    Frame([&] { pad.ButtonDown(PadButton::A); });
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);
    // The stick was centred before the press, so the finger must begin exactly where the cursor
    // stopped.
    EXPECT_EQ(input.GetTouch(0).position, afterPush);

    // Up on the stick (negative y) drags the finger up the screen.
    Frame([&] { pad.Axis(PadAxis::LeftY, -1.0f); });
    // Six frames of push, 0.1 s, must carry the finger more than 20 pixels up from 360.
    Frames(5);
    EXPECT_GT(input.GetTouch(0).position.y, 380.0f);
    Frame([&] {
        pad.Axis(PadAxis::LeftY, 0.0f);
        pad.ButtonUp(PadButton::A);
    });
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
}

TEST_F(GamepadMapperTest, ARestingStickNeitherMovesNorCountsAsUse) {
    // The keyboard and mouse are noted first, so the last check shows whether the small push
    // claimed the pad as the device in use.
    input.NoteDevice(InputDevice::KeyboardMouse);
    // 0.15 stands for a stick that does not rest quite at zero. Half a second of it must leave the
    // cursor exactly in place, not merely near.
    Frame([&] { pad.Axis(PadAxis::LeftX, 0.15f); });
    Frames(30);
    EXPECT_EQ(pad.Cursor(), Vec2(640, 360));
    EXPECT_EQ(input.LastDevice(), InputDevice::KeyboardMouse);
}

TEST_F(GamepadMapperTest, ButtonsReachTheInputAndBackAndStartAreTheBackKey) {
    Frame([&] { pad.ButtonDown(PadButton::RightShoulder); });
    EXPECT_TRUE(input.PadPressed(PadButton::RightShoulder));
    Frame();
    EXPECT_FALSE(input.PadPressed(PadButton::RightShoulder));
    EXPECT_TRUE(input.PadHeld(PadButton::RightShoulder));
    Frame([&] { pad.ButtonUp(PadButton::RightShoulder); });
    EXPECT_FALSE(input.PadHeld(PadButton::RightShoulder));

    for (const PadButton back : {PadButton::B, PadButton::Start}) {
        Frame([&] { pad.ButtonDown(back); });
        EXPECT_TRUE(input.BackKeyPressed()) << PadButtonName(back);
        // The release lets the next button in the loop arrive as a press of its own.
        Frame([&] { pad.ButtonUp(back); });
    }
}

TEST_F(GamepadMapperTest, TheRightStickTurnsWithTwoFingersAndLetsGo) {
    Frame([&] { pad.Axis(PadAxis::RightX, 1.0f); });
    Frames(10);
    ASSERT_EQ(input.TouchCount(), 2);
    const Vec2 before = input.GetTouch(0).position;
    // The stick does not change in these frames, yet the fingers must go on moving: its position
    // sets a turning that continues, not a fixed angle.
    Frames(10);
    EXPECT_NE(input.GetTouch(0).position, before);
    Frame([&] { pad.Axis(PadAxis::RightX, 0.0f); });
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(input.GetTouch(1).phase, TouchPhase::Ended);
}

TEST_F(GamepadMapperTest, TheTriggersPinch) {
    Frame([&] { pad.Axis(PadAxis::RightTrigger, 1.0f); });
    bool pinched = false;
    // The frame in which the pinch starts is left open, up to 20 frames; the loop stops at the
    // first one showing two fingers.
    for (int i = 0; i < 20 && !pinched; ++i) {
        Frame();
        pinched = input.TouchCount() == 2;
    }
    EXPECT_TRUE(pinched);
}

TEST_F(GamepadMapperTest, ResetLetsGoOfAHeldClick) {
    Frame([&] { pad.ButtonDown(PadButton::A); });
    ASSERT_EQ(input.TouchCount(), 1);
    pad.Reset();
    // The finger began in the frame before, so its end is looked for here, and only the frame
    // after that drops it from the list.
    Frame();
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
    Frame();
    EXPECT_EQ(input.TouchCount(), 0);
}

TEST_F(GamepadMapperTest, WhileAFocusNavigatesTheStickStepsItAndAClicksNothing) {
    input.SetPadNavigatesFocus(true);
    Frame([&] { pad.ButtonDown(PadButton::A); });
    EXPECT_EQ(input.TouchCount(), 0) << "A is the focus's press, not a click";
    EXPECT_TRUE(input.PadPressed(PadButton::A));
    EXPECT_FALSE(input.PadCursor()) << "the cursor hides while the focus has the pad";
    Frame([&] { pad.ButtonUp(PadButton::A); });

    // Up on the stick (negative y) steps up the screen: once at first, then again while held.
    std::vector<IVec2> steps;
    Frame([&] { pad.Axis(PadAxis::LeftY, -0.9f); });
    steps.push_back(input.PadStepped());
    // Frames needed to pass the first repeat delay, rounded up. A delay of 0.4 s, for example,
    // gives 0.41 * 60 = 24.6, so 25 frames. The extra 0.01 s keeps float rounding from stopping
    // just short of the repeat.
    const int framesHeld = static_cast<int>(std::ceil((pad.stepFirstRepeat + 0.01f) / kStep));
    int repeats = 0;
    for (int i = 0; i < framesHeld; ++i) {
        Frame();
        // Adds 1 for each frame with a step. Exactly one is expected, so the time between later
        // repeats must be longer than the small overshoot of framesHeld.
        repeats += input.PadStepped() != IVec2(0);
    }
    EXPECT_EQ(steps.front(), IVec2(0, 1));
    EXPECT_EQ(repeats, 1);
    EXPECT_EQ(pad.Cursor(), Vec2(640, 360)) << "the cursor stays put";
    // Centring the stick first makes the 0.3 push start from rest and not continue the held step.
    Frame([&] { pad.Axis(PadAxis::LeftY, 0.0f); });
    Frame([&] { pad.Axis(PadAxis::LeftX, 0.3f); });
    EXPECT_EQ(input.PadStepped(), IVec2(0)) << "a small push is no step";

    input.SetPadNavigatesFocus(false);
    // A was released earlier in the test, so this is a fresh press and can begin a touch.
    Frame([&] { pad.ButtonDown(PadButton::A); });
    EXPECT_EQ(input.TouchCount(), 1) << "without a focus A clicks again";
}

}  // namespace
}  // namespace ek
