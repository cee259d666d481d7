#pragma once
#include "platform/core/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

namespace ek {

class Graphic;

// A control the player presses: buttons and toggles. It is usable while it is interactable and
// active; an unusable control still takes the touches that land on it (nothing below reacts),
// but it neither shows a press nor acts. Its state shows as a tint on its target graphic (by
// default the image or text on the same object).
class Selectable : public Component {
  public:
    struct Colors {
        Color normal{1.0f};
        Color pressed{0.78f, 0.78f, 0.78f, 1.0f};
        Color disabled{0.78f, 0.78f, 0.78f, 0.5f};
    };

    bool Interactable() const { return interactable_; }
    void SetInteractable(bool interactable);
    // Interactable, enabled and on an active object.
    bool IsUsable() const { return interactable_ && IsActiveAndEnabled(); }

    const Colors& GetColors() const { return colors_; }
    void SetColors(const Colors& colors);

    Graphic* TargetGraphic() const;
    void SetTargetGraphic(Graphic* graphic);

    // Held down by a finger that has not left it.
    bool IsPressed() const { return pressed_; }

    // Called by the UI system.
    void SetPressed(bool pressed);
    // The finger went down and came up on this control (only called while usable).
    virtual void OnPointerClick() = 0;

    void OnEnable() override { ApplyTint(); }
    void OnDisable() override;

  protected:
    void ApplyTint();

  private:
    bool interactable_ = true;
    bool pressed_ = false;
    Colors colors_;
    mutable Handle<Graphic> target_;
    mutable bool targetChosen_ = false;
};

}  // namespace ek
