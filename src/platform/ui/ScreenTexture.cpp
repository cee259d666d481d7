/*
 * Owns a pixel buffer that is painted through this component and shown by the Image beside it.
 * Resize has to come first: until then Size is 0x0 and the painting calls do nothing. Block and
 * rectangle writes are clipped here against the texture's size before they touch a pixel.
 */
#include "platform/ui/ScreenTexture.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cstring>

#include "platform/scene/GameObject.h"
#include "platform/ui/Image.h"

namespace ek {

Image* ScreenTexture::GetImage() const {
    return gameObject().GetComponent<Image>();
}

void ScreenTexture::Resize(IVec2 size) {
    if (size.x < 1 || size.y < 1) {
        spdlog::error("screen texture '{}': size {}x{} raised to at least 1x1", gameObject().Name(),
                      size.x, size.y);
        size = glm::max(size, IVec2(1));
    }
    // Returning early keeps both the pixels and the image's current texture.
    if (texture_ && Size() == size) return;
    texture_ = std::make_shared<Texture>(size.x, size.y, gameObject().Name());
    // SetTexture gets no uv here, so the image goes back to showing the whole texture. Without an
    // image the new texture is still kept and can be painted.
    if (Image* image = GetImage())
        image->SetTexture(texture_);
    else
        spdlog::error("screen texture '{}': no image on the object to show it",
                      gameObject().Name());
}

void ScreenTexture::ResizeToScreen(IVec2 screen, int divisor) {
    // A divisor below 1 counts as 1. The division drops the remainder: 1080 by 7 gives 154.
    Resize(screen / std::max(1, divisor));
}

IVec2 ScreenTexture::Size() const {
    return texture_ ? IVec2(texture_->Width(), texture_->Height()) : IVec2(0);
}

void ScreenTexture::Fill(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
    if (texture_) texture_->Fill(r, g, b, a);
}

void ScreenTexture::SetPixel(int x, int y, std::uint8_t r, std::uint8_t g, std::uint8_t b,
                             std::uint8_t a) {
    if (texture_) texture_->SetPixel(x, y, r, g, b, a);
}

bool ScreenTexture::WriteBlock(int x, int y, int width, int height,
                               std::span<const std::uint8_t> rgba) {
    // Negative sizes are ruled out first, because the casts would turn them into huge unsigned
    // numbers.
    if (width < 0 || height < 0 ||
        rgba.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4) {
        spdlog::error("screen texture '{}': block {}x{} with {} bytes refused", gameObject().Name(),
                      width, height, rgba.size());
        return false;
    }
    if (!texture_) return false;
    const IVec2 size = Size();
    const int x0 = std::max(x, 0), x1 = std::min(x + width, size.x);
    // A block wholly outside the texture counts as written; false means bad data or no texture
    // yet.
    if (x0 >= x1) return true;
    std::uint8_t* pixels = texture_->MutablePixels();
    for (int row = std::max(y, 0); row < std::min(y + height, size.y); ++row) {
        // Skips the columns cut off at the left. With x -2, width 5 and a texture 4 wide, x0 is 0
        // and x1 is 3: two source pixels are skipped and three copied. Source rows are `width`
        // pixels apart, target rows size.x.
        const std::uint8_t* src =
            rgba.data() + (static_cast<size_t>(row - y) * width + (x0 - x)) * 4;
        std::uint8_t* dst = pixels + (static_cast<size_t>(row) * size.x + x0) * 4;
        std::memcpy(dst, src, static_cast<size_t>(x1 - x0) * 4);
    }
    return true;
}

void ScreenTexture::FillRect(int x, int y, int width, int height, std::uint8_t r, std::uint8_t g,
                             std::uint8_t b, std::uint8_t a) {
    if (!texture_) return;
    const IVec2 size = Size();
    // The limits clip the rectangle, and a width or height of zero or less leaves the loops empty.
    for (int row = std::max(y, 0); row < std::min(y + height, size.y); ++row)
        for (int col = std::max(x, 0); col < std::min(x + width, size.x); ++col)
            texture_->SetPixel(col, row, r, g, b, a);
}

void ScreenTexture::MarkChanged() {
    if (texture_) texture_->MarkChanged();
}

}  // namespace ek
