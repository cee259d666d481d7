/*
 * Holds the pixel memory of a texture and the plain ways to write it. SetPixel and Fill leave the
 * version alone, so the caller follows a batch of writes with one MarkChanged.
 */
#include "platform/render/Texture.h"

#include <spdlog/spdlog.h>

#include <atomic>

namespace ek {

namespace {

// Counts from 1, so 0 is never an id; the atomic keeps ids distinct across threads.
std::uint64_t NextTextureId() {
    static std::atomic<std::uint64_t> counter{0};
    return ++counter;
}

int ValidSide(int side, const std::string& name) {
    if (side >= 0) return side;
    spdlog::error("texture '{}': negative size {} treated as 0", name, side);
    return 0;
}

}  // namespace

// Members initialise in declaration order: both sides are checked before the name is moved away
// and the buffer is sized.
Texture::Texture(int width, int height, std::string name)
    : width_(ValidSide(width, name)),
      height_(ValidSide(height, name)),
      name_(std::move(name)),
      pixels_(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4, 0),
      id_(NextTextureId()) {}

void Texture::SetPixel(int x, int y, std::uint8_t r, std::uint8_t g, std::uint8_t b,
                       std::uint8_t a) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    std::uint8_t* p = pixels_.data() + (static_cast<size_t>(y) * width_ + x) * 4;
    p[0] = r;
    p[1] = g;
    p[2] = b;
    p[3] = a;
}

void Texture::Fill(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
    for (size_t i = 0; i < pixels_.size(); i += 4) {
        pixels_[i] = r;
        pixels_[i + 1] = g;
        pixels_[i + 2] = b;
        pixels_[i + 3] = a;
    }
}

}  // namespace ek
