/*
 * Feeds raw finger and key events to an Input and checks the state that a frame of the game would
 * read. BeginFrame ages what is there: began or moved fingers become stationary, ended ones leave
 * the list, and one-frame flags for keys are cleared. Events sent after it change the current
 * frame, so most tests alternate BeginFrame, events and checks. Raw finger ids come from outside
 * and are mapped to small ids of Input's own.
 */
#include <gtest/gtest.h>

#include "platform/input/Input.h"

namespace {

using ek::Input;
using ek::Key;
using ek::TouchPhase;
using ek::Vec2;

TEST(Input, FingerPhasesFollowTheFrames) {
    Input input;
    input.BeginFrame(0.02f);
    input.FingerDown(77, {10, 20});
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);
    // The raw id 77 is not passed on; the first finger gets id 0.
    EXPECT_EQ(input.GetTouch(0).fingerId, 0);
    EXPECT_FLOAT_EQ(input.GetTouch(0).deltaTime, 0.02f);

    input.BeginFrame(0.02f);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Stationary);
    EXPECT_EQ(input.GetTouch(0).deltaPosition, Vec2(0, 0));

    input.BeginFrame(0.02f);
    input.FingerMove(77, {13, 20});
    input.FingerMove(77, {15, 24});  // two events in one frame: one movement
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Moved);
    // Measured from the frame's start, not from the previous event: (15, 24) less (10, 20) is (5,
    // 4).
    EXPECT_EQ(input.GetTouch(0).deltaPosition, Vec2(5, 4));
    EXPECT_EQ(input.GetTouch(0).position, Vec2(15, 24));

    input.BeginFrame(0.02f);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Stationary);
    input.FingerUp(77, {16, 24});
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
    // A release may carry a last movement, here from (15, 24) to (16, 24), which shows in the
    // delta although the phase is Ended.
    EXPECT_EQ(input.GetTouch(0).deltaPosition, Vec2(1, 0));

    input.BeginFrame(0.02f);
    EXPECT_EQ(input.TouchCount(), 0);
}

// A press and release between two frames would be lost if only the final state were kept. The
// release is therefore held back: this frame shows the finger down at its first position, the next
// shows it ended at (102, 100).
TEST(Input, TapInsideOneFrameIsStillSeen) {
    Input input;
    input.BeginFrame();
    input.FingerDown(5, {100, 100});
    input.FingerUp(5, {102, 100});
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(input.GetTouch(0).position, Vec2(100, 100));
    EXPECT_TRUE(input.PointerPressedThisFrame());
    // The finger has been reported up already, but until the next frame it still counts as down.
    EXPECT_TRUE(input.PointerDown());

    input.BeginFrame();
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(input.GetTouch(0).position, Vec2(102, 100));
    EXPECT_TRUE(input.PointerReleasedThisFrame());
    EXPECT_FALSE(input.PointerDown());

    input.BeginFrame();
    EXPECT_EQ(input.TouchCount(), 0);
}

TEST(Input, NewFingersTakeTheSmallestFreeId) {
    Input input;
    input.BeginFrame();
    input.FingerDown(900, {1, 1});
    input.FingerDown(901, {2, 2});
    input.FingerDown(902, {3, 3});
    input.BeginFrame();
    input.FingerUp(900, {1, 1});
    input.FingerDown(903, {4, 4});  // id 0 is still listed (Ended) this frame
    // Ids 0, 1 and 2 are all still listed, so the new finger takes 3.
    EXPECT_EQ(input.FindTouch(3)->position, Vec2(4, 4));
    input.BeginFrame();
    input.FingerDown(904, {5, 5});
    ASSERT_NE(input.FindTouch(0), nullptr);
    EXPECT_EQ(input.FindTouch(0)->position, Vec2(5, 5)) << "id 0 is free again";
    EXPECT_EQ(input.FindTouch(1)->position, Vec2(2, 2));
    // Raw fingers 901, 902 and 903 are still down, and 904 has taken the place of 900.
    EXPECT_EQ(input.TouchCount(), 4);
}

TEST(Input, SameRawIdDownAgainRightAfterLiftingIsANewFinger) {
    Input input;
    input.BeginFrame();
    input.FingerDown(1, {0, 0});
    input.BeginFrame();
    input.FingerUp(1, {0, 0});
    // The old touch stays listed as Ended, so the same raw id is in the list twice for one frame.
    // Later events for it must go to the new entry, or the drag would move a finger already
    // lifted.
    input.FingerDown(1, {50, 50});
    ASSERT_EQ(input.TouchCount(), 2);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(input.GetTouch(1).phase, TouchPhase::Began);
    input.FingerMove(1, {60, 50});  // goes to the live finger
    EXPECT_EQ(input.GetTouch(1).position, Vec2(60, 50));
    EXPECT_EQ(input.GetTouch(0).position, Vec2(0, 0));
}

TEST(Input, PrimaryPointerStaysWithItsFingerThenPassesOn) {
    Input input;
    input.BeginFrame();
    input.FingerDown(1, {10, 10});
    input.BeginFrame();
    input.FingerDown(2, {20, 20});
    EXPECT_EQ(input.PointerPosition(), Vec2(10, 10));
    EXPECT_FALSE(input.PointerPressedThisFrame()) << "a second finger is no new press";
    // In the frame where the first finger lifts, the pointer stays at that finger, so the release
    // is reported at its own position. Only the next frame passes the pointer to the finger still
    // down.
    input.BeginFrame();
    input.FingerUp(1, {11, 10});
    EXPECT_TRUE(input.PointerReleasedThisFrame());
    EXPECT_EQ(input.PointerPosition(), Vec2(11, 10));
    input.BeginFrame();
    EXPECT_TRUE(input.PointerDown());
    EXPECT_EQ(input.PointerPosition(), Vec2(20, 20));
    input.FingerUp(2, {20, 20});
    input.BeginFrame();
    EXPECT_FALSE(input.PointerDown());
    EXPECT_EQ(input.PointerPosition(), Vec2(20, 20)) << "last seen position is kept";
}

TEST(Input, CancelledFingersEndWithoutMoving) {
    Input input;
    input.BeginFrame();
    input.FingerDown(1, {10, 10});
    input.FingerDown(2, {30, 10});
    input.BeginFrame();
    input.FingerCancel(1);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Canceled);
    // A held key is added to show that CancelAll drops keys as well as fingers.
    input.KeyDown(Key::Space);
    input.CancelAll();
    EXPECT_EQ(input.GetTouch(1).phase, TouchPhase::Canceled);
    EXPECT_FALSE(input.KeyHeld(Key::Space));
    input.BeginFrame();
    EXPECT_EQ(input.TouchCount(), 0);
}

TEST(Input, UnknownFingersAreIgnored) {
    Input input;
    input.BeginFrame();
    input.FingerMove(3, {1, 1});
    input.FingerUp(3, {1, 1});
    input.FingerCancel(3);
    EXPECT_EQ(input.TouchCount(), 0);
    // GetTouch returns a touch with id -1 for a bad index, while FindTouch answers null, so
    // callers of FindTouch have to check first.
    EXPECT_EQ(input.GetTouch(0).fingerId, -1) << "out of range answers a dummy";
    EXPECT_EQ(input.FindTouch(0), nullptr);
}

TEST(Input, KeysArePressedOnceAndHeldUntilReleased) {
    Input input;
    input.BeginFrame();
    input.KeyDown(Key::Q);
    EXPECT_TRUE(input.KeyPressed(Key::Q));
    EXPECT_TRUE(input.KeyHeld(Key::Q));
    input.BeginFrame();
    // The key was never released, so a second KeyDown in a later frame must not count as a new
    // press.
    input.KeyDown(Key::Q);  // auto-repeat
    EXPECT_FALSE(input.KeyPressed(Key::Q));
    EXPECT_TRUE(input.KeyHeld(Key::Q));
    input.KeyUp(Key::Q);
    EXPECT_TRUE(input.KeyReleased(Key::Q));
    EXPECT_FALSE(input.KeyHeld(Key::Q));
    input.BeginFrame();
    EXPECT_FALSE(input.KeyReleased(Key::Q));
}

TEST(Input, BackKeyCountsOncePerPress) {
    Input input;
    input.BeginFrame();
    input.BackKey();
    // Two back events in one frame still make a single press.
    input.BackKey();
    EXPECT_TRUE(input.BackKeyPressed());
    input.BeginFrame();
    EXPECT_FALSE(input.BackKeyPressed());

    input.KeyDown(Key::Escape);
    EXPECT_TRUE(input.BackKeyPressed()) << "Escape is the desktop back key";
    input.BeginFrame();
    // No KeyUp came between, so the back press does not repeat while Escape is held.
    input.KeyDown(Key::Escape);  // held, repeating
    EXPECT_FALSE(input.BackKeyPressed());
}

TEST(Input, OverControlAsksTheInstalledQuery) {
    Input input;
    input.BeginFrame();
    input.FingerDown(1, {10, 10});
    input.FingerDown(2, {500, 500});
    EXPECT_FALSE(input.IsPointerOverControl()) << "no UI installed";
    input.SetOverControlQuery([](Vec2 p) { return p.x > 100; });
    // Without an id any finger over a control is enough: the first finger, at x = 10, is not over
    // one, but the second, at 500, is.
    EXPECT_TRUE(input.IsPointerOverControl());
    EXPECT_FALSE(input.IsPointerOverControl(0));
    EXPECT_TRUE(input.IsPointerOverControl(1));
    EXPECT_FALSE(input.IsPointerOverControl(7)) << "no such finger";
}

TEST(Key, NamesRoundTrip) {
    // Starts at 0, so the first enum value has to survive the round trip through its name too.
    for (int i = 0; i < ek::kKeyCount; ++i) {
        const auto key = static_cast<Key>(i);
        EXPECT_EQ(ek::KeyFromName(ek::KeyName(key)), key) << ek::KeyName(key);
    }
    EXPECT_EQ(ek::KeyName(Key::F11), "F11");
    EXPECT_EQ(ek::KeyFromName("NoSuchKey"), Key::Unknown);
}

}  // namespace
