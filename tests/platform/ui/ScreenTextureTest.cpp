/*
 * Checks a texture that code paints pixel by pixel and an Image on the same object shows. Fills
 * and block writes are read back from the texture's bytes, including writes that hang over an
 * edge. Resizing may replace the texture, so the image is compared with it again afterwards.
 */
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScreenTexture.h"
#include "platform/ui/UIBuilders.h"

namespace {

// Pixels are four bytes each in rows without padding: (7, 1) in a texture 8 wide starts at byte (8
// + 7) × 4 = 60. The position is not checked, so it must lie inside.
std::array<std::uint8_t, 4> PixelAt(const ek::Texture& t, int x, int y) {
    const auto* p = t.Pixels().data() + (static_cast<size_t>(y) * t.Width() + x) * 4;
    return {p[0], p[1], p[2], p[3]};
}

TEST(ScreenTexture, ShowsItsPixelsFullScreenAndClipsWrites) {
    ek::Scene scene("test");
    ek::Canvas& canvas = ek::ui::CreateCanvas(scene, "Canvas");
    ek::ScreenTexture& mask =
        ek::ui::CreateScreenTexture(canvas.gameObject(), "Mask", {8, 4}, true);
    const ek::Image& image = *mask.gameObject().GetComponent<ek::Image>();
    ASSERT_EQ(image.GetTexture(), mask.GetTexture());
    EXPECT_EQ(mask.Size(), ek::IVec2(8, 4));

    mask.Fill(0, 0, 0, 204);
    // A 3 × 2 block hanging over the right edge: its left two columns land.
    std::vector<std::uint8_t> block(3 * 2 * 4, 0);
    block[4 * 1 + 3] = 7;  // (1, 0) of the block
    EXPECT_TRUE(mask.WriteBlock(6, 1, 3, 2, block));
    EXPECT_EQ(PixelAt(*mask.GetTexture(), 7, 1), (std::array<std::uint8_t, 4>{0, 0, 0, 7}));
    // (6, 2) is pixel (0, 1) of the block, whose zero alpha replaces the 204.
    EXPECT_EQ(PixelAt(*mask.GetTexture(), 6, 2)[3], 0);
    EXPECT_EQ(PixelAt(*mask.GetTexture(), 5, 1)[3], 204);
    // 2 × 2 pixels need 16 bytes; the block has 24.
    EXPECT_FALSE(mask.WriteBlock(0, 0, 2, 2, block)) << "wrong byte count is refused";
    // Covers -2 to 0 both ways, so only (0, 0) is inside.
    mask.FillRect(-2, -2, 3, 3, 1, 2, 3, 4);
    EXPECT_EQ(PixelAt(*mask.GetTexture(), 0, 0), (std::array<std::uint8_t, 4>{1, 2, 3, 4}));
    EXPECT_EQ(PixelAt(*mask.GetTexture(), 1, 1)[3], 204);

    const auto version = mask.GetTexture()->Version();
    mask.MarkChanged();
    EXPECT_GT(mask.GetTexture()->Version(), version);

    const auto before = mask.GetTexture();
    mask.Resize({8, 4});
    EXPECT_EQ(mask.GetTexture(), before) << "same size keeps the texture";
    mask.ResizeToScreen({1280, 720}, 2);
    EXPECT_EQ(mask.Size(), ek::IVec2(640, 360));
    EXPECT_EQ(image.GetTexture(), mask.GetTexture());
    mask.Resize({0, -3});
    EXPECT_EQ(mask.Size(), ek::IVec2(1, 1)) << "bad sizes are raised";
}

}  // namespace
