#include "hud/HudOrientation.h"

#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace keel {

void HudOrientation::Place(ek::RectTransform& part, ek::Vec2 wide, ek::Vec2 tall) {
    m_Parts.push_back({&part, wide, tall});
    if (m_bTall) part.SetAnchoredPosition(*m_bTall ? tall : wide);
}

void HudOrientation::Update() {
    const ek::Canvas* canvas = m_Canvas.Get();
    if (!canvas) return;
    const ek::IVec2 screen = canvas->CurrentScreen();
    const bool tall = screen.y > screen.x;
    if (m_bTall != tall) Apply(tall);
}

void HudOrientation::Apply(bool tall) {
    m_bTall = tall;
    for (Part& part : m_Parts)
        if (ek::RectTransform* rect = part.rect.Get())
            rect->SetAnchoredPosition(tall ? part.tall : part.wide);
}

}  // namespace keel
