#pragma once
#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/scene/Component.h"

namespace ek {

// Runs its listeners with the screen position (pixels) when a touch goes down on its object:
// on the object's own raycast target or on a child's, unless a nearer object up from the
// touched one has its own handler or is a button or toggle, which then takes the touch.
class TouchDownHandler : public Component {
  public:
    Event<Vec2> onTouchDown;
};

// Clips the drawing of everything below it to its rectangle, and keeps touches outside the
// rectangle from reaching what is below it (a scroll view's viewport has one).
class RectMask : public Component {};

}  // namespace ek
