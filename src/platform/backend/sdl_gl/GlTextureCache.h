#pragma once
#include <epoxy/gl.h>

#include <cstdint>
#include <unordered_map>

#include "platform/render/Texture.h"

namespace ek::gl {

// Uploads each texture once per (Id, Version); textures not drawn for a while are released.
// No mipmaps and no anisotropic filtering: both are slow on software rasterisers and the
// game's textures are seen nearly face on.
class GlTextureCache {
  public:
    GlTextureCache();
    ~GlTextureCache();
    GlTextureCache(const GlTextureCache&) = delete;
    GlTextureCache& operator=(const GlTextureCache&) = delete;

    // The GL texture for `texture`; the 1x1 white texture for an empty one.
    GLuint Acquire(const Texture& texture, std::uint64_t frame);
    GLuint White() const { return white_; }
    void Evict(std::uint64_t frame, std::uint64_t maxIdleFrames);

  private:
    struct Entry {
        GLuint name = 0;
        std::uint64_t version = 0;
        int width = 0;
        int height = 0;
        bool smooth = true;
        bool repeats = false;
        std::uint64_t lastUsedFrame = 0;
    };
    void Upload(const Texture& texture, Entry& entry);

    GLuint white_ = 0;
    std::unordered_map<std::uint64_t, Entry> textures_;
};

// A new RGBA8 texture with clamped edges; `pixels` may be null. Rows as given (GL's first row
// is v = 0). `rowLength` in pixels when the rows are padded, 0 otherwise.
GLuint CreateTexture(int width, int height, const void* pixels, bool smooth, int rowLength = 0);
// The bound texture's coordinates wrap round (true) or stop at the edge.
void SetWrap(bool repeats);

}  // namespace ek::gl
