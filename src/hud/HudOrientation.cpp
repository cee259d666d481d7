#include "hud/HudOrientation.h"

#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace keel {

void HudOrientation::Place(ek::RectTransform& part, ek::Vec2 wide, ek::Vec2 tall,
                           ek::Vec2 tallAnchor, std::optional<ek::Vec2> tallSize) {
    m_Parts.push_back(
        {&part, wide, tall, part.AnchorMin(), tallAnchor, part.SizeDelta(), tallSize});
    if (m_bTall) PlacePart(m_Parts.back(), *m_bTall);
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
    for (const Part& part : m_Parts) PlacePart(part, tall);
}

void HudOrientation::PlacePart(const Part& part, bool tall) {
    ek::RectTransform* rect = part.rect.Get();
    if (!rect) return;
    ek::Vec2 size = rect->SizeDelta();
    if (part.tallSize) size = tall ? *part.tallSize : part.wideSize;
    rect->Place(tall ? part.tallAnchor : part.wideAnchor, tall ? part.tall : part.wide, size);
}

}  // namespace keel
