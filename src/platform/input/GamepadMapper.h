#pragma once
// Plays a gamepad as the mouse and keys the game already reads:
//  - left stick: moves an on-screen cursor; A: the left mouse button at the cursor (lift, drag,
//    lay, and press any button on screen: bonuses, send, menus);
//  - right stick sideways: a right-drag (the camera turn); triggers: the wheel (zoom: right in,
//    left out);
//  - B and Start: the back key (close a panel, pause);
//  - every button also goes to the Input as a pad button, for the game's pad bindings (turns,
//    onto the side, lay down, a cell with the d-pad).
// While a focus on screen navigates with the pad (Input::PadNavigatesFocus), the left stick
// steps that focus instead (one step a push, repeating while held), A clicks nothing (the focus
// reads it as a pad button), and the right stick and triggers rest.
#include "platform/core/Math.h"
#include "platform/input/Pad.h"

namespace ek {

class DesktopPointerMapper;
class Input;

class GamepadMapper {
  public:
    GamepadMapper(Input& input, DesktopPointerMapper& pointer) : input_(input), pointer_(pointer) {}

    void ButtonDown(PadButton button);
    void ButtonUp(PadButton button);
    // Sticks -1..1 (y down), triggers 0..1.
    void Axis(PadAxis axis, float value);
    // Once a frame, after the frame's pad events and before the pointer mapper's EndFrame.
    void Update(float frameDelta, IVec2 screenSize);
    // Lets go of everything (the last pad went away, or the window lost focus).
    void Reset();

    Vec2 Cursor() const { return cursor_; }

    // Tuning. Cursor speed at full tilt, in screen heights a second.
    float cursorSpeed = 0.9f;
    // Camera-turn drag speed at full tilt, in pixels a second.
    float turnSpeed = 700.0f;
    // Wheel steps a second with a trigger fully pressed.
    float zoomStepsPerSecond = 8.0f;
    // Stick values closer to the rest than this count as none.
    float deadZone = 0.2f;
    // Focus steps: how far the stick is pushed for one, and the wait before a held push
    // repeats, then between repeats (seconds).
    float stepPush = 0.5f;
    float stepFirstRepeat = 0.45f;
    float stepRepeat = 0.18f;

  private:
    float Live(float value) const;
    void MoveCursor(float frameDelta, IVec2 screenSize);
    void Turn(float frameDelta);
    void Zoom(float frameDelta);
    void EndTurn();
    void StepFocus(float frameDelta);

    Input& input_;
    DesktopPointerMapper& pointer_;
    Vec2 stick_{0.0f};       // left
    float turnAxis_ = 0.0f;  // right stick x
    float zoomIn_ = 0.0f;
    float zoomOut_ = 0.0f;
    Vec2 cursor_{-1.0f};  // negative: not placed yet (the screen centre on first use)
    bool clicking_ = false;
    bool turning_ = false;
    Vec2 turnPointer_{0.0f};
    float zoomSteps_ = 0.0f;
    IVec2 stepDirection_{0};  // of the push that stepped the focus last
    float stepWait_ = 0.0f;   // until that push steps again
};

}  // namespace ek
