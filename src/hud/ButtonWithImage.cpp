/*
 * Combines two independent flags into one usable state and pushes it to the button and its
 * picture.
 */
#include "hud/ButtonWithImage.h"

#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"

namespace keel {

void ButtonWithImage::SetIteracible(bool bIteracible) {
    m_bIteracible = bIteracible;
    Apply();
}

void ButtonWithImage::SetCovered(bool covered) {
    if (covered == m_bCovered) return;
    m_bCovered = covered;
    Apply();
}

void ButtonWithImage::Apply() {
    ek::Button* button = m_thisButton.Get();
    // The picture's tint comes from the button's colours, so without a button neither is touched.
    if (!button) return;
    const bool usable = IsUsable();
    button->SetInteractable(usable);
    if (ek::Graphic* image = m_Image.Get())
        image->SetTint(usable ? button->GetColors().normal : button->GetColors().disabled);
}

}  // namespace keel
