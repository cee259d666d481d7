#pragma once
#include "platform/core/Math.h"

namespace ek {

class Input;

enum class MouseButton { Left, Right, Middle };

// Plays a mouse as fingers on an Input, so that the game reads one kind of input:
//  - left button: one finger at the mouse;
//  - right drag: two fingers placed symmetrically about the screen centre, turning about it as
//    the mouse moves sideways (moving right turns them clockwise; the upper finger follows the
//    mouse), as a two-finger turn on a touch screen;
//  - wheel: a pinch about the screen centre, the fingers spreading apart for positive steps
//    (away from the user: zoom in) or closing for negative ones over a few frames, then lifted.
// One gesture at a time: a button or wheel step that arrives while another gesture runs is
// ignored, and so is a right press or a wheel step over a screen control. The middle button does
// nothing. The fingers of a turn or a pinch are TouchSource::MouseGesture: screen controls
// ignore them, for they stand where the mouse is not. The mouse's resting place is the Input's
// hover position, and a double click of the right button is noted on it.
class DesktopPointerMapper {
  public:
    // Raw finger ids used on the Input (negative, so they never meet a touch screen's ids).
    static constexpr long long kMouseFinger = -1;
    static constexpr long long kTurnFingerA = -2;
    static constexpr long long kTurnFingerB = -3;

    explicit DesktopPointerMapper(Input& input) : input_(input) {}

    // `clicks`: 2 for the second press of a double click.
    void MouseDown(MouseButton button, Vec2 position, int clicks = 1);
    void MouseUp(MouseButton button, Vec2 position);
    void MouseMove(Vec2 position);
    // The mouse left the window.
    void MouseLeft();
    void Wheel(float steps);
    // Once a frame, after the frame's mouse events: advances a wheel pinch.
    void EndFrame();
    // Forgets the running gesture (after Input::CancelAll, e.g. on focus loss).
    void Reset() { gesture_ = Gesture::None; }

    bool GestureRunning() const { return gesture_ != Gesture::None; }

    // Tuning. Finger spread per wheel step, in pixels of finger distance.
    float pinchPixelsPerStep = 60.0f;
    // Frames over which one burst of wheel steps spreads the fingers.
    int pinchFrames = 2;
    // Distance of each turning finger from the centre, as a fraction of the smaller screen side.
    float turnRadiusFraction = 0.25f;

  private:
    enum class Gesture { None, Finger, Turn, Pinch };
    enum class PinchStage { Placing, Spreading, Lifting };

    Vec2 ScreenCentre() const;
    // `turn`: radians, clockwise.
    void PlaceTurnFingers(float turn, bool down);
    Vec2 TurnOffset() const;
    void StartPinch(float steps);
    void SetPinchDistance(float distance, bool down);

    Input& input_;
    Gesture gesture_ = Gesture::None;
    // Right drag.
    float turnStartX_ = 0.0f;
    float turnRadius_ = 1.0f;
    float turn_ = 0.0f;
    // Wheel pinch.
    PinchStage pinchStage_ = PinchStage::Placing;
    float pinchDistance_ = 0.0f;
    float pinchRemaining_ = 0.0f;
    int pinchFramesLeft_ = 0;
};

}  // namespace ek
