/*
 * Rearranges registered interface parts whenever the window or a neighbour's visibility changes.
 * Place and PlaceBeside only record a part and clear the stored arrangement. The next Follow,
 * normally from Update, computes the current one, compares it with the stored one and places all
 * parts again if they differ. The screen size is part of the comparison, so a resize within the
 * same shape counts too.
 */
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
    // The present anchor and size are recorded as the wide ones, so the part must already be laid
    // out for a wide window when it is registered.
    m_Parts.push_back(
        {&part, wide, tall, part.AnchorMin(), tallAnchor, part.SizeDelta(), tallSize, {}, {}});
    m_Arrangement.reset();  // placed on the next update, with the rest
}

void HudOrientation::PlaceBeside(ek::RectTransform& part, ek::RectTransform& neighbour, Places with,
                                 Places alone, ek::Vec2 tallAnchor) {
    m_Parts.push_back({&part, with.wide, with.tall, part.AnchorMin(), tallAnchor, part.SizeDelta(),
                       std::nullopt, &neighbour, alone});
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
    // Pixels divided by the scale give canvas units: 1200 pixels at scale 1.5 are 800 units, which
    // is tall if the least width is 900.
    return static_cast<float>(screen.x) / canvas->ScaleFactor(screen) < m_LeastWideWidth;
}

HudOrientation::Arrangement HudOrientation::Current(ek::IVec2 screen) const {
    Arrangement arrangement{.screen = screen, .tall = IsTallFor(screen), .neighbourShown = 0};
    // One bit per part, hence the limit of 64, as a larger shift of a 64-bit value is undefined.
    for (size_t i = 0; i < m_Parts.size() && i < 64; ++i)
        if (Shows(m_Parts[i].neighbour)) arrangement.neighbourShown |= uint64_t{1} << i;
    return arrangement;
}

void HudOrientation::Apply(const Arrangement& arrangement) {
    m_Arrangement = arrangement;
    // Parts are placed in the order registered. A neighbour that is itself a part should come
    // earlier, so that it is measured where it now stands.
    for (const Part& part : m_Parts) PlacePart(part, arrangement);
}

void HudOrientation::PlacePart(const Part& part, const Arrangement& arrangement) const {
    ek::RectTransform* rect = part.rect.Get();
    if (!rect) return;
    const bool tall = arrangement.tall;
    // Without a tall size the part keeps whatever size it has at this moment, including one set
    // after registration.
    ek::Vec2 size = rect->SizeDelta();
    if (part.tallSize) size = tall ? *part.tallSize : part.wideSize;
    const bool alone = part.neighbour && !Shows(part.neighbour);
    const Places places = alone ? part.alone : Places{part.wide, part.tall};
    rect->Place(tall ? part.tallAnchor : part.wideAnchor, tall ? places.tall : places.wide, size);
    // Runs after the placing, because it measures the part's new rectangle. Starting from the
    // plain position each time, the shifts don't add up.
    if (!tall && !alone && part.neighbour) KeepClearOfNeighbour(*rect, part, arrangement.screen);
}

void HudOrientation::KeepClearOfNeighbour(ek::RectTransform& rect, const Part& part,
                                          ek::IVec2 screen) const {
    const ek::Canvas* canvas = m_Canvas.Get();
    const ek::RectTransform* neighbour = part.neighbour.Get();
    if (!canvas || !neighbour || screen.x <= 0 || screen.y <= 0) return;
    const float scale = canvas->ScaleFactor(screen);
    const ek::Rect mine = rect.ScreenRect(screen);
    const ek::Rect theirs = neighbour->ScreenRect(screen);
    const bool sameRow = mine.y < theirs.Max().y && theirs.y < mine.Max().y;
    // Measured in pixels: with scale 2 and clearance 20, a right edge at 500 and a neighbour
    // starting at 505 give 500 - (505 - 40) = 35, so the part moves 17.5 units left.
    const float over = mine.Max().x - (theirs.x - m_Clearance * scale);
    if (!sameRow || over <= 0.0f || mine.x >= theirs.Max().x) return;
    rect.SetAnchoredPosition(rect.AnchoredPosition() - ek::Vec2(over / scale, 0.0f));
}

}  // namespace keel
