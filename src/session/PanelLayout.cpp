#include "session/PanelLayout.h"

#include <algorithm>
#include <limits>

namespace keel {

namespace {

using Centres = std::array<ek::Vec2, 4>;
enum Slot { kNotClock = 0, kClock = 1, kUpsideDown = 2, kLayDown = 3 };

// Two buttons left of the rectangle (the turns that way) and two right of it.
Centres Flanking(const ek::Rect& r, const PanelLayoutInput& in, float step) {
    const float left = r.x - in.gap - in.button * 0.5f;
    const float right = r.x + r.width + in.gap + in.button * 0.5f;
    const float middle = r.y + r.height * 0.5f;
    Centres c;
    c[kNotClock] = {left, middle + step * 0.5f};
    c[kUpsideDown] = {left, middle - step * 0.5f};
    c[kClock] = {right, middle + step * 0.5f};
    c[kLayDown] = {right, middle - step * 0.5f};
    return c;
}

// All four in a column beside the rectangle, top to bottom: onto its side, the two turns, lay
// down.
Centres Column(const ek::Rect& r, const PanelLayoutInput& in, float step, bool rightSide) {
    const float x =
        rightSide ? r.x + r.width + in.gap + in.button * 0.5f : r.x - in.gap - in.button * 0.5f;
    const float middle = r.y + r.height * 0.5f;
    Centres c;
    c[kUpsideDown] = {x, middle + step * 1.5f};
    c[kNotClock] = {x, middle + step * 0.5f};
    c[kClock] = {x, middle - step * 0.5f};
    c[kLayDown] = {x, middle - step * 1.5f};
    return c;
}

// All four in a row above or below the rectangle, left to right: the anticlockwise turn, onto
// its side, lay down, the clockwise turn.
Centres Row(const ek::Rect& r, const PanelLayoutInput& in, float step, bool above) {
    const float y =
        above ? r.y + r.height + in.gap + in.button * 0.5f : r.y - in.gap - in.button * 0.5f;
    const float middle = r.x + r.width * 0.5f;
    Centres c;
    c[kNotClock] = {middle - step * 1.5f, y};
    c[kUpsideDown] = {middle - step * 0.5f, y};
    c[kLayDown] = {middle + step * 0.5f, y};
    c[kClock] = {middle + step * 1.5f, y};
    return c;
}

// A two-by-two block off one corner of the rectangle (sx, sy: -1 or +1, the corner's side).
Centres Block(const ek::Rect& r, const PanelLayoutInput& in, float step, float sx, float sy) {
    const ek::Vec2 corner(r.x + (sx > 0.0f ? r.width : 0.0f), r.y + (sy > 0.0f ? r.height : 0.0f));
    const ek::Vec2 first = corner + ek::Vec2(sx, sy) * (in.gap + in.button * 0.5f);
    const float left = sx > 0.0f ? first.x : first.x - step;
    const float top = sy > 0.0f ? first.y + step : first.y;
    Centres c;
    c[kNotClock] = {left, top};
    c[kClock] = {left + step, top};
    c[kUpsideDown] = {left, top - step};
    c[kLayDown] = {left + step, top - step};
    return c;
}

ek::Rect ButtonBox(const ek::Vec2& centre, float size) {
    return {centre.x - size * 0.5f, centre.y - size * 0.5f, size, size};
}

// The room a button takes with its key cap.
ek::Rect Footprint(const Centres& centres, size_t i, const PanelLayoutInput& in) {
    const ek::Rect box = ButtonBox(centres[i], in.button);
    const ek::Rect& cap = in.caps[i];
    if (cap.width <= 0.0f || cap.height <= 0.0f) return box;
    return Enclose(box, {centres[i].x + cap.x, centres[i].y + cap.y, cap.width, cap.height});
}

// Shifts the buttons together inside the window, a gap from its edges; a group larger than the
// window has each button pulled in on its own.
void PullInside(Centres& centres, const PanelLayoutInput& in) {
    const float half = in.button * 0.5f + in.gap;
    const ek::Rect& w = in.window;
    ek::Vec2 lo = centres[0];
    ek::Vec2 hi = centres[0];
    for (const ek::Vec2& c : centres) {
        lo = glm::min(lo, c);
        hi = glm::max(hi, c);
    }
    const ek::Vec2 minAllowed(w.x + half, w.y + half);
    const ek::Vec2 maxAllowed(w.x + w.width - half, w.y + w.height - half);
    ek::Vec2 shift(0.0f);
    for (int axis = 0; axis < 2; ++axis) {
        if (lo[axis] < minAllowed[axis]) shift[axis] = minAllowed[axis] - lo[axis];
        if (hi[axis] + shift[axis] > maxAllowed[axis]) shift[axis] = maxAllowed[axis] - hi[axis];
    }
    for (ek::Vec2& c : centres) {
        c += shift;
        c = glm::clamp(c, minAllowed, glm::max(minAllowed, maxAllowed));
    }
}

// Covering the piece or its shadow counts several times covering a display.
constexpr float kKeepClearWeight = 4.0f;

float Covered(const Centres& centres, const PanelLayoutInput& in) {
    float covered = 0.0f;
    for (size_t i = 0; i < centres.size(); ++i) {
        const ek::Rect box = Footprint(centres, i, in);
        covered += kKeepClearWeight * OverlapArea(box, in.piece);
        for (const ek::Rect& clear : in.keepClear)
            covered += kKeepClearWeight * OverlapArea(box, clear);
        for (const ek::Rect& display : in.avoid) covered += OverlapArea(box, display);
        for (size_t j = i + 1; j < centres.size(); ++j)
            covered += OverlapArea(box, Footprint(centres, j, in));
    }
    return covered;
}

}  // namespace

ek::Rect Enclose(const ek::Rect& a, const ek::Rect& b) {
    const ek::Vec2 lo = glm::min(a.Min(), b.Min());
    const ek::Vec2 hi = glm::max(a.Max(), b.Max());
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

float OverlapArea(const ek::Rect& a, const ek::Rect& b) {
    const float w = std::min(a.x + a.width, b.x + b.width) - std::max(a.x, b.x);
    const float h = std::min(a.y + a.height, b.y + b.height) - std::max(a.y, b.y);
    return w > 0.0f && h > 0.0f ? w * h : 0.0f;
}

PanelLayout LayOutRotationButtons(const PanelLayoutInput& in) {
    const float step = in.button + in.gap;
    // Round the piece first, then round the piece and everything to keep clear together.
    ek::Rect everything = in.piece;
    for (const ek::Rect& clear : in.keepClear) everything = Enclose(everything, clear);
    std::vector<Centres> tried;
    for (const ek::Rect& r : {in.piece, everything}) {
        tried.push_back(Flanking(r, in, step));
        tried.push_back(Column(r, in, step, true));
        tried.push_back(Column(r, in, step, false));
        tried.push_back(Row(r, in, step, true));
        tried.push_back(Row(r, in, step, false));
        for (float sx : {1.0f, -1.0f})
            for (float sy : {1.0f, -1.0f}) tried.push_back(Block(r, in, step, sx, sy));
    }
    std::vector<float> covered(tried.size());
    for (size_t i = 0; i < tried.size(); ++i) {
        PullInside(tried[i], in);
        covered[i] = Covered(tried[i], in);
    }
    size_t best = 0;
    for (size_t i = 1; i < tried.size() && covered[best] > 0.0f; ++i)
        if (covered[i] < covered[best]) best = i;
    if (in.previous >= 0 && static_cast<size_t>(in.previous) < tried.size() &&
        covered[static_cast<size_t>(in.previous)] <= covered[best])
        best = static_cast<size_t>(in.previous);
    return {tried[best], static_cast<int>(best)};
}

ek::Rect PlaceErrorPlate(const ek::Rect& window, ek::Vec2 size, float fromTop,
                         const std::vector<ek::Rect>& avoid, float gap) {
    ek::Rect plate{window.Center().x - size.x * 0.5f, window.Max().y - fromTop - size.y, size.x,
                   size.y};
    // Each step moves the plate under one display it covers, so as many steps as displays.
    for (size_t step = 0; step < avoid.size(); ++step) {
        const auto covered = std::find_if(avoid.begin(), avoid.end(), [&](const ek::Rect& r) {
            return OverlapArea(plate, r) > 0.0f;
        });
        if (covered == avoid.end()) break;
        plate.y = covered->y - gap - size.y;
    }
    return plate;
}

}  // namespace keel
