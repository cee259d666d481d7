#pragma once
#include "platform/core/Event.h"
#include "platform/ui/Selectable.h"

namespace ek {

// A push button: a click (a finger going down and coming up on the same button while it is
// usable) runs onClick's listeners.
class Button : public Selectable {
  public:
    Event<> onClick;

    void OnPointerClick() override { onClick.Invoke(); }
};

}  // namespace ek
