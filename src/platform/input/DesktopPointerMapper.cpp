/*
 * Turns mouse input into finger touches: a left drag is one finger, a right drag two fingers
 * circling the screen centre, and the wheel two fingers moving apart or together. gesture_ lets
 * one of these run at a time, which matters because turn and pinch use the same two finger ids.
 * Finger and turn follow the mouse events directly, while a pinch is set up by Wheel and played
 * out by EndFrame, which has to be called every frame for the pinch to advance and end.
 */
#include "platform/input/DesktopPointerMapper.h"

#include <algorithm>
#include <cmath>

#include "platform/input/Input.h"

namespace ek {

namespace {
// The closest the pinch fingers come to each other, in pixels.
constexpr float kMinPinchDistance = 8.0f;
// The pinch starts with the fingers this far apart, as a fraction of the smaller screen side.
constexpr float kPinchStartFraction = 0.5f;

// A side of zero counts as one pixel, so the screen size alone cannot make turnRadius_, a divisor
// in MouseMove, zero.
float SmallerSide(IVec2 screen) {
    return static_cast<float>(std::max(1, std::min(screen.x, screen.y)));
}
}  // namespace

Vec2 DesktopPointerMapper::ScreenCentre() const {
    return Vec2(input_.ScreenSize()) * 0.5f;
}

void DesktopPointerMapper::MouseDown(MouseButton button, Vec2 position, int clicks) {
    input_.SetHover(position);
    // Noted before the gesture check, so a double click counts even while another gesture is
    // running.
    if (button == MouseButton::Right && clicks >= 2) input_.NoteSecondButtonDoubleClick();
    if (gesture_ != Gesture::None) return;
    if (button == MouseButton::Left) {
        gesture_ = Gesture::Finger;
        input_.FingerDown(kMouseFinger, position, TouchSource::MouseButton);
    } else if (button == MouseButton::Right && !input_.IsOverControlAt(position)) {
        gesture_ = Gesture::Turn;
        turnStartX_ = position.x;
        turnRadius_ = SmallerSide(input_.ScreenSize()) * turnRadiusFraction;
        // Needs turnRadius_ set first, since TurnOffset scales by it.
        PlaceTurnFingers(0.0f, true);
    }
}

void DesktopPointerMapper::MouseUp(MouseButton button, Vec2 position) {
    // Only the button that began the gesture ends it; a right press and release during a left drag
    // changes nothing.
    if (button == MouseButton::Left && gesture_ == Gesture::Finger) {
        input_.FingerUp(kMouseFinger, position);
        gesture_ = Gesture::None;
    } else if (button == MouseButton::Right && gesture_ == Gesture::Turn) {
        const Vec2 c = ScreenCentre();
        // The fingers lift where the last move put them, computed from turn_, not from the release
        // position.
        const Vec2 offset = TurnOffset();
        input_.FingerUp(kTurnFingerA, c + offset);
        input_.FingerUp(kTurnFingerB, c - offset);
        gesture_ = Gesture::None;
    }
}

void DesktopPointerMapper::MouseLeft() {
    // Only the hover ends here; a drag in progress goes on until its button is released.
    input_.SetHover(std::nullopt);
}

void DesktopPointerMapper::MouseMove(Vec2 position) {
    // While turning, the horizontal distance from the press becomes an angle in radians: with a
    // radius of 200 pixels, 100 pixels to the right give 0.5. Vertical movement has no effect.
    input_.SetHover(position);
    if (gesture_ == Gesture::Finger)
        input_.FingerMove(kMouseFinger, position);
    else if (gesture_ == Gesture::Turn)
        PlaceTurnFingers((position.x - turnStartX_) / turnRadius_, false);
}

// At turn 0 finger A is straight above the centre and B below; the turn goes clockwise.
Vec2 DesktopPointerMapper::TurnOffset() const {
    return turnRadius_ * Vec2(std::sin(turn_), std::cos(turn_));
}

void DesktopPointerMapper::PlaceTurnFingers(float turn, bool down) {
    turn_ = turn;
    const Vec2 c = ScreenCentre();
    const Vec2 offset = TurnOffset();
    if (down) {
        input_.FingerDown(kTurnFingerA, c + offset, TouchSource::MouseGesture);
        input_.FingerDown(kTurnFingerB, c - offset, TouchSource::MouseGesture);
    } else {
        input_.FingerMove(kTurnFingerA, c + offset);
        input_.FingerMove(kTurnFingerB, c - offset);
    }
}

void DesktopPointerMapper::Wheel(float steps) {
    if (steps == 0.0f) return;
    if (gesture_ == Gesture::None) {
        if (const std::optional<Vec2> at = input_.HoverPosition();
            at && input_.IsOverControlAt(*at))
            return;  // the wheel over a control is the control's
        StartPinch(steps);
        return;
    }
    if (gesture_ != Gesture::Pinch) return;
    // Further steps join the running pinch and are spread over the frames left: with 90 pixels to
    // go in 3 frames, 60 more make it 50 a frame.
    pinchRemaining_ += steps * pinchPixelsPerStep;
    // The fingers are still down in this stage, as EndFrame has yet to lift them, so the pinch can
    // resume without a new touch.
    if (pinchStage_ == PinchStage::Lifting) {
        pinchStage_ = PinchStage::Spreading;
        pinchFramesLeft_ = std::max(1, pinchFrames);
    }
}

void DesktopPointerMapper::StartPinch(float steps) {
    gesture_ = Gesture::Pinch;
    // No finger goes down yet; the next EndFrame places them at the starting distance, and
    // movement begins with the one after.
    pinchStage_ = PinchStage::Placing;
    pinchDistance_ = SmallerSide(input_.ScreenSize()) * kPinchStartFraction;
    pinchRemaining_ = steps * pinchPixelsPerStep;
    pinchFramesLeft_ = std::max(1, pinchFrames);
}

void DesktopPointerMapper::SetPinchDistance(float distance, bool down) {
    // The limited value is stored, so the lift in EndFrame uses the same positions as the last
    // move.
    pinchDistance_ = std::max(kMinPinchDistance, distance);
    const Vec2 c = ScreenCentre();
    const Vec2 half(pinchDistance_ * 0.5f, 0.0f);
    if (down) {
        input_.FingerDown(kTurnFingerA, c - half, TouchSource::MouseGesture);
        input_.FingerDown(kTurnFingerB, c + half, TouchSource::MouseGesture);
    } else {
        input_.FingerMove(kTurnFingerA, c - half);
        input_.FingerMove(kTurnFingerB, c + half);
    }
}

void DesktopPointerMapper::EndFrame() {
    if (gesture_ != Gesture::Pinch) return;
    switch (pinchStage_) {
        case PinchStage::Placing:
            SetPinchDistance(pinchDistance_, true);
            pinchStage_ = PinchStage::Spreading;
            break;
        case PinchStage::Spreading: {
            // Dividing by the frames left makes the last step take all that remains. 120 pixels
            // over 4 frames go as 30 each, ending at exactly zero.
            const float step = pinchRemaining_ / static_cast<float>(pinchFramesLeft_);
            pinchRemaining_ -= step;
            SetPinchDistance(pinchDistance_ + step, false);
            // Lifting waits for the next call, so a pinch with 3 spreading frames takes 5 calls:
            // one to place, three to spread, one to lift.
            if (--pinchFramesLeft_ <= 0) pinchStage_ = PinchStage::Lifting;
            break;
        }
        case PinchStage::Lifting: {
            const Vec2 c = ScreenCentre();
            const Vec2 half(pinchDistance_ * 0.5f, 0.0f);
            input_.FingerUp(kTurnFingerA, c - half);
            input_.FingerUp(kTurnFingerB, c + half);
            gesture_ = Gesture::None;
            break;
        }
    }
}

}  // namespace ek
