/*
 * Turns pad events into calls on the pointer mapper and the Input. Axis stores the stick and
 * trigger values; Update turns them once a frame into cursor movement, a right drag and wheel
 * steps, scaled by the frame's length. clicking_ and turning_ exclude each other: A does not click
 * during a turn, and a turn does not start during a click. A button pressed on the pointer mapper
 * is released by ButtonUp, EndTurn or Reset, whichever comes first.
 */
#include "platform/input/GamepadMapper.h"

#include <algorithm>
#include <cmath>

#include "platform/input/DesktopPointerMapper.h"
#include "platform/input/Input.h"

namespace ek {

// With the default dead zone of 0.2, a value of 0.6 gives 0.5, -0.6 gives -0.5, and full tilt
// still gives 1.
float GamepadMapper::Live(float value) const {
    const float size = std::fabs(value);
    if (size <= deadZone) return 0.0f;
    // Rescaled so that motion starts at zero just past the dead zone.
    return std::copysign((size - deadZone) / (1.0f - deadZone), value);
}

void GamepadMapper::ButtonDown(PadButton button) {
    input_.NoteDevice(InputDevice::Pad);
    input_.PadDown(button);
    // The cursor is negative until the first Update places it, so an A press before that clicks
    // nothing.
    if (button == PadButton::A && !clicking_ && !turning_ && cursor_.x >= 0.0f &&
        !input_.PadNavigatesFocus()) {
        clicking_ = true;
        pointer_.MouseDown(MouseButton::Left, cursor_);
    }
    if (button == PadButton::B || button == PadButton::Start) input_.BackKey();
}

void GamepadMapper::ButtonUp(PadButton button) {
    input_.PadUp(button);
    // Asks clicking_ and not the focus state, so a click begun before a focus took the pad is
    // still released.
    if (button == PadButton::A && clicking_) {
        clicking_ = false;
        pointer_.MouseUp(MouseButton::Left, cursor_);
    }
}

void GamepadMapper::Axis(PadAxis axis, float value) {
    value = std::clamp(value, -1.0f, 1.0f);
    switch (axis) {
        case PadAxis::LeftX:
            stick_.x = value;
            break;
        case PadAxis::LeftY:
            stick_.y = value;
            break;
        case PadAxis::RightX:
            turnAxis_ = value;
            break;
        // Returning here also skips NoteDevice, so this axis alone does not make the pad the last
        // device used.
        case PadAxis::RightY:
            return;  // nothing to do: the camera only turns about the upright
        case PadAxis::LeftTrigger:
            zoomOut_ = value;
            break;
        case PadAxis::RightTrigger:
            zoomIn_ = value;
            break;
    }
    // Resting sticks report small values all the time: only a real push counts as use.
    if (std::fabs(value) > deadZone) input_.NoteDevice(InputDevice::Pad);
}

void GamepadMapper::Update(float frameDelta, IVec2 screenSize) {
    if (cursor_.x < 0.0f) cursor_ = Vec2(screenSize) * 0.5f;
    // Clamped even while the stick rests, so a window that shrank cannot leave the cursor outside
    // it.
    cursor_ = glm::clamp(cursor_, Vec2(0.0f), Vec2(screenSize - IVec2(1)));
    if (input_.PadNavigatesFocus()) {
        EndTurn();
        zoomSteps_ = 0.0f;
        StepFocus(frameDelta);
        input_.SetPadCursor(cursor_);
        return;
    }
    // Forgets the last focus step, so a stick still pushed when a focus takes the pad again steps
    // at once.
    stepDirection_ = IVec2(0);
    if (!turning_) MoveCursor(frameDelta, screenSize);
    if (!clicking_) Turn(frameDelta);
    Zoom(frameDelta);
    input_.SetPadCursor(cursor_);
}

void GamepadMapper::MoveCursor(float frameDelta, IVec2 screenSize) {
    const Vec2 push{Live(stick_.x), Live(stick_.y)};
    if (push == Vec2(0.0f)) return;
    // The height scales both directions, so the speed is the same sideways and upwards: 0.9 on a
    // 720 pixel high screen is 648 pixels a second.
    const float speed = cursorSpeed * static_cast<float>(screenSize.y);
    // Screen pixels run bottom to top; a stick pushed up reports negative y.
    cursor_ += Vec2(push.x, -push.y) * speed * frameDelta;
    cursor_ = glm::clamp(cursor_, Vec2(0.0f), Vec2(screenSize - IVec2(1)));
    pointer_.MouseMove(cursor_);
}

void GamepadMapper::StepFocus(float frameDelta) {
    IVec2 direction{0};
    // The axis pushed further wins; screen up is the stick's negative y.
    if (std::max(std::fabs(stick_.x), std::fabs(stick_.y)) >= stepPush) {
        if (std::fabs(stick_.x) >= std::fabs(stick_.y))
            direction = {stick_.x > 0.0f ? 1 : -1, 0};
        else
            direction = {0, stick_.y > 0.0f ? -1 : 1};
    }
    if (direction == IVec2(0)) {
        stepDirection_ = direction;
        return;
    }
    if (direction != stepDirection_) {
        stepDirection_ = direction;
        stepWait_ = stepFirstRepeat;
        input_.PadStep(direction);
        return;
    }
    stepWait_ -= frameDelta;
    if (stepWait_ > 0.0f) return;
    // Added rather than assigned, so a late frame does not slow the repeats. With the default
    // waits, a held push steps at 0, 0.45 and 0.63 seconds.
    stepWait_ += stepRepeat;
    input_.PadStep(direction);
}

void GamepadMapper::EndTurn() {
    if (!turning_) return;
    turning_ = false;
    pointer_.MouseUp(MouseButton::Right, turnPointer_);
    // The drag left the pointer at turnPointer_; this brings it back to the visible cursor, which
    // stood still meanwhile.
    pointer_.MouseMove(cursor_);
}

void GamepadMapper::Turn(float frameDelta) {
    const float push = Live(turnAxis_);
    if (push == 0.0f) {
        EndTurn();
        return;
    }
    if (!turning_) {
        turning_ = true;
        turnPointer_ = cursor_;
        pointer_.MouseDown(MouseButton::Right, turnPointer_);
    }
    // Not clamped to the screen, so a long turn goes on after the drag point passes the edge.
    turnPointer_.x += push * turnSpeed * frameDelta;
    pointer_.MouseMove(turnPointer_);
}

void GamepadMapper::Zoom(float frameDelta) {
    // Fractions are kept between frames: at 8 steps a second and 60 frames a second each frame
    // adds 0.13, so the eighth frame sends one step and keeps 0.07.
    zoomSteps_ += (Live(zoomIn_) - Live(zoomOut_)) * zoomStepsPerSecond * frameDelta;
    if (std::fabs(zoomSteps_) < 1.0f) return;
    const float whole = std::trunc(zoomSteps_);
    pointer_.Wheel(whole);
    zoomSteps_ -= whole;
}

void GamepadMapper::Reset() {
    // The flags tell which button is down, so the releases must come before they are cleared.
    if (clicking_) pointer_.MouseUp(MouseButton::Left, cursor_);
    if (turning_) pointer_.MouseUp(MouseButton::Right, turnPointer_);
    clicking_ = turning_ = false;
    stick_ = Vec2(0.0f);
    turnAxis_ = zoomIn_ = zoomOut_ = zoomSteps_ = 0.0f;
}

}  // namespace ek
