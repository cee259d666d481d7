#pragma once
#include <cstdint>
#include <span>

#include "platform/core/Math.h"
#include "platform/render/Texture.h"
#include "platform/scene/Component.h"

namespace ek {

class Image;

// A texture the game paints pixel by pixel (the tutorial's spotlight mask), shown by the Image
// on the same object, which is usually stretched over the whole screen. Pixel (0, 0) is the
// bottom-left one. Writes outside the texture are dropped. Call MarkChanged after writing so
// the renderer uploads the pixels again.
class ScreenTexture : public Component {
  public:
    // Makes a new texture of `size` pixels (at least 1 × 1), all transparent black, and gives
    // it to the image. The same size again keeps the pixels.
    void Resize(IVec2 size);
    // A texture of the screen's size divided by `divisor` (1: one texel a pixel).
    void ResizeToScreen(IVec2 screen, int divisor = 1);
    IVec2 Size() const;
    const TexturePtr& GetTexture() const { return texture_; }

    void Fill(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a);
    void SetPixel(int x, int y, std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a);
    // Copies a block of width × height RGBA pixels (rows bottom to top) with its bottom-left
    // corner at (x, y). A block whose data is not width × height × 4 bytes is refused.
    bool WriteBlock(int x, int y, int width, int height, std::span<const std::uint8_t> rgba);
    void FillRect(int x, int y, int width, int height, std::uint8_t r, std::uint8_t g,
                  std::uint8_t b, std::uint8_t a);
    void MarkChanged();

  private:
    Image* GetImage() const;

    TexturePtr texture_;
};

}  // namespace ek
