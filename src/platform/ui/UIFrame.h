#pragma once
#include <algorithm>

#include "platform/core/Math.h"

namespace ek {

// Where one screen control sits: its rectangle in its own layout units (canvas units, before
// its own scale), and the map from those units to screen pixels: pixels = offset + scale * p.
struct UIFrame {
    Rect rect;
    Vec2 scale{1.0f};
    Vec2 offset{0.0f};

    Vec2 ToScreen(Vec2 p) const { return offset + scale * p; }
    Vec2 ToLocal(Vec2 px) const { return (px - offset) / scale; }
    Rect ToScreen(const Rect& r) const {
        const Vec2 a = ToScreen(r.Min());
        const Vec2 b = ToScreen(r.Max());
        const Vec2 lo = glm::min(a, b);
        const Vec2 hi = glm::max(a, b);
        return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
    }
    Rect ScreenRect() const { return ToScreen(rect); }
};

// The overlap of two rectangles; zero size when they do not meet.
inline Rect Intersect(const Rect& a, const Rect& b) {
    const Vec2 lo = glm::max(a.Min(), b.Min());
    const Vec2 hi = glm::min(a.Max(), b.Max());
    const Vec2 size = glm::max(hi - lo, Vec2(0.0f));
    return {lo.x, lo.y, size.x, size.y};
}

}  // namespace ek
