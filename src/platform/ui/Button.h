#pragma once
#include "platform/ui/Selectable.h"
#include "platform/ui/UIEvent.h"

namespace ek {

// A push button: a click (a finger going down and coming up on the same button while it is
// usable) runs onClick's listeners.
class Button : public Selectable {
  public:
    UIEvent<> onClick;

    void OnPointerClick() override { onClick.Invoke(); }
};

}  // namespace ek
