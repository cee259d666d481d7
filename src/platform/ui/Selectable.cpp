/*
 * Shows a control's state by tinting one graphic. State changes go through ApplyTint, where
 * disabled wins over pressed and pressed over normal.
 */
#include "platform/ui/Selectable.h"

#include "platform/scene/GameObject.h"
#include "platform/ui/Graphic.h"

namespace ek {

void Selectable::SetInteractable(bool interactable) {
    interactable_ = interactable;
    // Drops a press in progress, so that it does not reappear when the control is made
    // interactable again.
    if (!interactable) pressed_ = false;
    ApplyTint();
}

void Selectable::SetColors(const Colors& colors) {
    colors_ = colors;
    ApplyTint();
}

Graphic* Selectable::TargetGraphic() const {
    if (!targetChosen_) {
        // Picked on first use; until the object has a graphic, it is looked for again.
        target_ = gameObject().GetComponent<Graphic>();
        targetChosen_ = target_.IsAlive();
    }
    return target_.Get();
}

void Selectable::SetTargetGraphic(Graphic* graphic) {
    // The graphic given up gets a neutral tint, or it would keep the colour of the last state.
    if (Graphic* old = TargetGraphic(); old && old != graphic) old->SetTint(Color(1.0f));
    target_ = graphic;
    // Set for nullptr too, which stops TargetGraphic from looking for a graphic by itself.
    targetChosen_ = true;
    ApplyTint();
}

void Selectable::SetPressed(bool pressed) {
    pressed_ = pressed && IsUsable();
    ApplyTint();
}

void Selectable::OnDisable() {
    pressed_ = false;
    if (Graphic* g = TargetGraphic()) g->SetTint(colors_.normal);
}

void Selectable::ApplyTint() {
    Graphic* g = TargetGraphic();
    if (!g) return;
    if (!interactable_)
        g->SetTint(colors_.disabled);
    else
        g->SetTint(pressed_ ? colors_.pressed : colors_.normal);
}

}  // namespace ek
