/*
 * Keeps one GL texture for each texture id and brings it up to date when it is asked for. Acquire
 * notes the frame and calls Upload when the version, filter or wrap differs from what the entry
 * records; Evict later frees the entries that were not asked for. All the GL names in here belong
 * to the cache and are deleted with it, so a GL context is needed from construction to
 * destruction.
 */
#include "platform/backend/sdl_gl/GlTextureCache.h"

namespace ek::gl {

namespace {

void SetFilter(bool smooth) {
    const GLint filter = smooth ? GL_LINEAR : GL_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
}

}  // namespace

void SetWrap(bool repeats) {
    const GLint wrap = repeats ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
}

GLuint CreateTexture(int width, int height, const void* pixels, bool smooth, int rowLength) {
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    SetFilter(smooth);
    SetWrap(false);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // The row length is state of the context, not of the texture. Upload's glTexSubImage2D does
    // not set it and relies on the reset to 0 below.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, rowLength);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    return name;
}

GlTextureCache::GlTextureCache() {
    // All four bytes are 255, so the byte order does not matter.
    const std::uint32_t whitePixel = 0xffffffffu;
    white_ = CreateTexture(1, 1, &whitePixel, false);
}

GlTextureCache::~GlTextureCache() {
    for (auto& [id, entry] : textures_) glDeleteTextures(1, &entry.name);
    glDeleteTextures(1, &white_);
}

GLuint GlTextureCache::Acquire(const Texture& texture, std::uint64_t frame) {
    // Returning before the lookup keeps empty textures from getting an entry.
    if (texture.Width() <= 0 || texture.Height() <= 0) return white_;
    Entry& entry = textures_[texture.Id()];
    entry.lastUsedFrame = frame;
    if (entry.version != texture.Version() || entry.smooth != texture.Smooth() ||
        entry.repeats != texture.Repeats())
        Upload(texture, entry);
    return entry.name;
}

void GlTextureCache::Upload(const Texture& texture, Entry& entry) {
    const bool sameSize =
        entry.name && entry.width == texture.Width() && entry.height == texture.Height();
    if (sameSize) {
        glBindTexture(GL_TEXTURE_2D, entry.name);
        SetFilter(texture.Smooth());
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, texture.Width(), texture.Height(), GL_RGBA,
                        GL_UNSIGNED_BYTE, texture.Pixels().data());
    } else {
        // Storage of another size needs a new texture. The old name is dead from here on, so a
        // name from an earlier Acquire must not be kept across a change of size.
        if (entry.name) glDeleteTextures(1, &entry.name);
        entry.name = CreateTexture(texture.Width(), texture.Height(), texture.Pixels().data(),
                                   texture.Smooth());
    }
    // Both branches leave the texture bound, which SetWrap needs; for a new one this replaces the
    // clamping set by CreateTexture.
    SetWrap(texture.Repeats());
    entry.version = texture.Version();
    entry.width = texture.Width();
    entry.height = texture.Height();
    entry.smooth = texture.Smooth();
    entry.repeats = texture.Repeats();
}

void GlTextureCache::Evict(std::uint64_t frame, std::uint64_t maxIdleFrames) {
    for (auto it = textures_.begin(); it != textures_.end();) {
        // With 60 idle frames allowed, an entry last used in frame 100 stays through frame 160 and
        // goes in frame 161. Adding on the left, rather than subtracting from the frame, keeps the
        // unsigned numbers from wrapping in the first frames.
        if (it->second.lastUsedFrame + maxIdleFrames >= frame) {
            ++it;
            continue;
        }
        glDeleteTextures(1, &it->second.name);
        it = textures_.erase(it);
    }
}

}  // namespace ek::gl
