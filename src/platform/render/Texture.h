#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace ek {

// An RGBA8 image kept in memory. Code may write pixels at any time (the tutorial spotlight
// does, every frame); bumping the version tells the renderer to upload it again.
class Texture {
  public:
    Texture(int width, int height, std::string name = {});
    // Copies would share the id under which renderers cache the upload.
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    int Width() const { return width_; }
    int Height() const { return height_; }
    const std::string& Name() const { return name_; }
    // Rows bottom to top, 4 bytes a pixel.
    const std::vector<std::uint8_t>& Pixels() const { return pixels_; }
    std::uint8_t* MutablePixels() { return pixels_.data(); }
    void SetPixel(int x, int y, std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a);
    void Fill(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a);
    // Call after writing pixels.
    void MarkChanged() { ++version_; }
    std::uint64_t Version() const { return version_; }
    // Unique for the process, so renderers can cache uploads.
    std::uint64_t Id() const { return id_; }
    bool Smooth() const { return smooth_; }
    void SetSmooth(bool smooth) { smooth_ = smooth; }
    // Tiled: texture coordinates beyond 0..1 wrap round (a grid, a deck's planks); otherwise
    // the edge pixels stretch.
    bool Repeats() const { return repeats_; }
    void SetRepeats(bool repeats) { repeats_ = repeats; }

  private:
    int width_;
    int height_;
    std::string name_;
    std::vector<std::uint8_t> pixels_;
    std::uint64_t version_ = 1;
    std::uint64_t id_;
    bool smooth_ = true;
    bool repeats_ = false;
};

using TexturePtr = std::shared_ptr<Texture>;

}  // namespace ek
