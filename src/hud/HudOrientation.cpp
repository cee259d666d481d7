#include "hud/HudOrientation.h"

#include "platform/scene/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace keel {

namespace {

bool Shows(const ek::Handle<ek::RectTransform>& part) {
    const ek::RectTransform* rect = part.Get();
    return rect && rect->gameObject().ActiveInHierarchy();
}

}  // namespace

void HudOrientation::Place(ek::RectTransform& part, ek::Vec2 wide, ek::Vec2 tall,
                           ek::Vec2 tallAnchor, std::optional<ek::Vec2> tallSize) {
    m_Parts.push_back(
        {&part, wide, tall, part.AnchorMin(), tallAnchor, part.SizeDelta(), tallSize, {}, {}});
    m_Arrangement.reset();  // placed on the next update, with the rest
}

void HudOrientation::PlaceUnder(ek::RectTransform& part, ek::Vec2 wide, ek::Vec2 tall,
                                ek::Vec2 tallAlone, ek::Vec2 tallAnchor, ek::RectTransform& above) {
    m_Parts.push_back({&part, wide, tall, part.AnchorMin(), tallAnchor, part.SizeDelta(),
                       std::nullopt, &above, tallAlone});
    m_Arrangement.reset();
}

void HudOrientation::Update() {
    if (const ek::Canvas* canvas = m_Canvas.Get()) Follow(canvas->CurrentScreen());
}

void HudOrientation::Follow(ek::IVec2 screen) {
    const Arrangement now = Current(screen);
    if (m_Arrangement != now) Apply(now);
}

bool HudOrientation::IsTallFor(ek::IVec2 screen) const {
    if (screen.y > screen.x) return true;
    const ek::Canvas* canvas = m_Canvas.Get();
    if (!canvas || m_LeastWideWidth <= 0.0f) return false;
    return static_cast<float>(screen.x) / canvas->ScaleFactor(screen) < m_LeastWideWidth;
}

HudOrientation::Arrangement HudOrientation::Current(ek::IVec2 screen) const {
    Arrangement arrangement{.tall = IsTallFor(screen), .aboveShown = 0};
    for (size_t i = 0; i < m_Parts.size() && i < 64; ++i)
        if (Shows(m_Parts[i].above)) arrangement.aboveShown |= uint64_t{1} << i;
    return arrangement;
}

void HudOrientation::Apply(const Arrangement& arrangement) {
    m_Arrangement = arrangement;
    for (const Part& part : m_Parts) PlacePart(part, arrangement.tall);
}

void HudOrientation::PlacePart(const Part& part, bool tall) {
    ek::RectTransform* rect = part.rect.Get();
    if (!rect) return;
    ek::Vec2 size = rect->SizeDelta();
    if (part.tallSize) size = tall ? *part.tallSize : part.wideSize;
    ek::Vec2 tallPlace = part.tall;
    if (part.above && !Shows(part.above)) tallPlace = part.tallAlone;
    rect->Place(tall ? part.tallAnchor : part.wideAnchor, tall ? tallPlace : part.wide, size);
}

}  // namespace keel
