#pragma once
#include "platform/core/Math.h"

namespace ek {

// What plays a finger: a finger on a touch screen, the mouse's left button, or the fingers a
// mouse gesture makes up (a right drag's turn, a wheel's pinch: they stand where no pointer is).
enum class TouchSource { Screen, MouseButton, MouseGesture };

// Where a finger is in its life, as seen by one frame.
enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// One finger on the screen during one frame. Positions are screen pixels, origin bottom-left.
struct Touch {
    int fingerId = 0;  // smallest free number when the finger went down, from 0
    Vec2 position{0.0f};
    Vec2 deltaPosition{0.0f};  // movement since the previous frame
    TouchPhase phase = TouchPhase::Began;
    float deltaTime = 0.0f;  // seconds since the previous frame
    TouchSource source = TouchSource::Screen;

    bool IsHeld() const { return phase != TouchPhase::Ended && phase != TouchPhase::Canceled; }
};

}  // namespace ek
