/*
 * Paints a dim layer into a texture and cuts round clear holes in it, keeping both the requested
 * centres and the pixel squares worked out from them. Repaint has to come first, since DrawCircle
 * sizes and clamps its spot by the screen size that Repaint stored.
 */
#include "tutorials/SpotlightMask.h"

#include <algorithm>

#include "platform/ui/ScreenTexture.h"

namespace keel {

int32_t SpotlightMask::SpotSize(int32_t screenWidth, SpotKind kind) {
    const int32_t parts = kind == SpotKind::Big ? 5 : kind == SpotKind::Single ? 10 : 13;
    return std::max(1, screenWidth / parts);
}

SpotlightMask::Spot SpotlightMask::SpotAt(ek::Vec2 point, SpotKind kind, ek::IVec2 screen) {
    const int32_t size = SpotSize(screen.x, kind);
    const auto place = [size](float centre, int32_t extent) {
        // On a screen 1300 wide a small spot is 100: centre 20 gives corner -30, raised to 0, and
        // centre 1290 gives 1240, lowered to 1200. Near an edge the hole therefore shifts off the
        // point asked for.
        const float corner = std::max(centre - static_cast<float>(size / 2), 0.0f);
        return static_cast<int32_t>(
            std::min(corner, static_cast<float>(std::max(extent - size, 0))));
    };
    return {{place(point.x, screen.x), place(point.y, screen.y)}, size};
}

bool SpotlightMask::IsHolePixel(int32_t i, int32_t j, int32_t size) {
    const int32_t half = size / 2;
    const int32_t dx = i - half;
    const int32_t dy = j - half;
    // For size 5 the half is 2: pixel (0, 2) gives 4 <= 4 and is clear, while (0, 0) gives 8 and
    // stays dim.
    return dx * dx + dy * dy <= half * half;
}

void SpotlightMask::Repaint(ek::ScreenTexture& texture, ek::IVec2 screen) {
    m_Screen = screen;
    texture.Resize(screen);
    texture.Fill(0, 0, 0, kDimAlpha);
    m_Drawn.clear();
    for (const Centre& centre : m_Centres) {
        m_Drawn.push_back(SpotAt(centre.point, centre.kind, screen));
        Cut(texture, m_Drawn.back());
    }
    texture.MarkChanged();
}

void SpotlightMask::DrawCircle(ek::ScreenTexture& texture, ek::Vec2 point, SpotKind kind) {
    m_Centres.push_back({point, kind});
    m_Drawn.push_back(SpotAt(point, kind, m_Screen));
    Cut(texture, m_Drawn.back());
    texture.MarkChanged();
}

void SpotlightMask::ClearAllCircles(ek::ScreenTexture& texture) {
    for (const Spot& spot : m_Drawn)
        texture.FillRect(spot.corner.x, spot.corner.y, spot.size, spot.size, 0, 0, 0, kDimAlpha);
    m_Centres.clear();
    m_Drawn.clear();
    texture.MarkChanged();
}

// Pixels outside the circle are left untouched, so the corners of one spot's square cannot dim a
// hole they overlap.
void SpotlightMask::Cut(ek::ScreenTexture& texture, const Spot& spot) {
    for (int32_t j = 0; j < spot.size; ++j)
        for (int32_t i = 0; i < spot.size; ++i)
            if (IsHolePixel(i, j, spot.size))
                texture.SetPixel(spot.corner.x + i, spot.corner.y + j, 0, 0, 0, 0);
}

}  // namespace keel
