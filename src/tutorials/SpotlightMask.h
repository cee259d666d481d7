#pragma once
// The dim layer of a tutorial dialog with round holes over what is being explained. The holes
// are kept by their screen centres, so when the window changes size the mask is painted anew at
// the new size and every hole stays over its target.
#include <cstdint>
#include <vector>

#include "platform/core/Math.h"

namespace ek {
class ScreenTexture;
}

namespace keel {

class SpotlightMask {
  public:
    static constexpr std::uint8_t kDimAlpha = 204;  // 0.8 of opaque

    // The level tutorials spot with two sizes; the bonus tutorial with one of its own.
    enum class SpotKind : uint8_t { Small, Big, Single };

    struct Spot {
        ek::IVec2 corner{0};  // bottom-left pixel of the spot's square
        int32_t size = 0;
    };

    static SpotKind KindOf(bool isBig) { return isBig ? SpotKind::Big : SpotKind::Small; }
    // Big spots are a fifth of the window's width, small ones a thirteenth, single ones a tenth.
    static int32_t SpotSize(int32_t screenWidth, SpotKind kind);
    static int32_t SpotSize(int32_t screenWidth, bool isBig) {
        return SpotSize(screenWidth, KindOf(isBig));
    }
    // The square of a spot centred at `point`, kept inside the screen.
    static Spot SpotAt(ek::Vec2 point, SpotKind kind, ek::IVec2 screen);
    static Spot SpotAt(ek::Vec2 point, bool isBig, ek::IVec2 screen) {
        return SpotAt(point, KindOf(isBig), screen);
    }
    // Inside the spot's circle (the pixel (i, j) of its square): transparent, else dim.
    static bool IsHolePixel(int32_t i, int32_t j, int32_t size);

    // Paints the whole mask dim at `screen` size with every recorded spot cut out again.
    void Repaint(ek::ScreenTexture& texture, ek::IVec2 screen);
    void DrawCircle(ek::ScreenTexture& texture, ek::Vec2 point, SpotKind kind);
    void DrawCircle(ek::ScreenTexture& texture, ek::Vec2 point, bool isBig) {
        DrawCircle(texture, point, KindOf(isBig));
    }
    void ClearAllCircles(ek::ScreenTexture& texture);

    const std::vector<Spot>& drawedPointForActions() const { return m_Drawn; }

  private:
    struct Centre {
        ek::Vec2 point{0.0f};
        SpotKind kind = SpotKind::Small;
    };
    void Cut(ek::ScreenTexture& texture, const Spot& spot);

    ek::IVec2 m_Screen{0};
    std::vector<Centre> m_Centres;
    std::vector<Spot> m_Drawn;
};

}  // namespace keel
