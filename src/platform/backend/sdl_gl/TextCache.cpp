/*
 * Turns strings into GL textures and keeps them for reuse across frames. Get builds a key from the
 * text and its style, looks it up, and on a miss picks a font, renders, uploads and stores the
 * result. LineWidth uses the same key type and fonts but has its own map of widths. Get stamps
 * each entry with the caller's frame number, and both eviction methods rely on those stamps, so
 * the numbers must not go backwards. Textures are created and deleted here, so the GL context must
 * be current in Get, Evict and the destructor.
 */
#include "platform/backend/sdl_gl/TextCache.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <functional>

#include "platform/backend/sdl_gl/GlTextureCache.h"

namespace ek::gl {

namespace {

constexpr size_t kMaxTexts = 512;
constexpr int kMaxPixelSize = 512;
// Reaching this count empties the whole width map, unlike the texture limit, which drops one entry
// at a time.
constexpr size_t kMaxMeasuredWidths = 4096;

int ToTtfAlign(TextLineAlign align) {
    switch (align) {
        case TextLineAlign::Center:
            return TTF_WRAPPED_ALIGN_CENTER;
        case TextLineAlign::Right:
            return TTF_WRAPPED_ALIGN_RIGHT;
        case TextLineAlign::Left:
            break;
    }
    return TTF_WRAPPED_ALIGN_LEFT;
}

}  // namespace

// Covers the same fields as Key's equality, so equal keys hash alike. A field added to Key should
// be mixed in here too, or keys differing only in it will share a bucket.
size_t TextCache::KeyHash::operator()(const Key& key) const {
    size_t h = std::hash<std::string>{}(key.text);
    for (const size_t part : {static_cast<size_t>(key.pixelSize), static_cast<size_t>(key.bold),
                              static_cast<size_t>(key.wrapWidth), static_cast<size_t>(key.align)})
        h ^= part + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
    return h;
}

TextCache::TextCache(FontChain regularFonts, FontChain boldFonts)
    : regularFonts_(std::move(regularFonts)), boldFonts_(std::move(boldFonts)) {
    if (regularFonts_.Empty()) {
        spdlog::error("text: no font found; texts will not be drawn");
        return;
    }
    if (TTF_Init() != 0) {
        spdlog::error("text: SDL_ttf did not start ({}); texts will not be drawn", TTF_GetError());
        return;
    }
    // Set only after TTF_Init succeeds, because the destructor uses it to decide whether TTF_Quit
    // is due.
    available_ = true;
}

TextCache::~TextCache() {
    // Remembered failures hold texture 0, which glDeleteTextures ignores. The fonts are closed
    // before TTF_Quit, since SDL_ttf must still be running for that.
    for (auto& [key, image] : texts_) glDeleteTextures(1, &image.texture);
    for (auto& [key, font] : fonts_)
        if (font) TTF_CloseFont(font);
    if (available_) TTF_Quit();
}

TTF_Font* TextCache::Font(const Key& key) {
    const bool synthetic = key.bold && boldFonts_.Empty();
    const FontChain& chain = key.bold && !synthetic ? boldFonts_ : regularFonts_;
    const int face = chain.FaceFor(key.text);
    // The bold flag is part of the key because face 0 of the bold chain and face 0 of the regular
    // chain are different fonts, and an emboldened regular font must not be shared with plain
    // text. The null placeholder stays when opening fails, so the error is logged once per face,
    // size and weight.
    auto [it, inserted] = fonts_.try_emplace({face, key.pixelSize, key.bold}, nullptr);
    if (!inserted) return it->second;
    const FontFace& font = chain.Faces()[static_cast<size_t>(face)];
    it->second = TTF_OpenFontIndex(font.file.c_str(), key.pixelSize, font.index);
    if (!it->second)
        spdlog::error("text: cannot open '{}' at {} px ({})", font.file.string(), key.pixelSize,
                      TTF_GetError());
    else if (synthetic)
        TTF_SetFontStyle(it->second, TTF_STYLE_BOLD);
    return it->second;
}

const TextImage* TextCache::Get(const std::string& text, int pixelSize, bool bold, int wrapWidth,
                                TextLineAlign align, std::uint64_t frame) {
    if (!available_ || text.empty()) return nullptr;
    // Values are normalised before the lookup, so sizes 0 and -5 share the entry for size 1, 900
    // shares that for 512, and a negative wrap width counts as 0.
    Key key{text, std::clamp(pixelSize, 1, kMaxPixelSize), bold, std::max(0, wrapWidth), align};
    if (auto it = texts_.find(key); it != texts_.end()) {
        it->second.lastUsedFrame = frame;
        return it->second.texture ? &it->second : nullptr;
    }
    // Room is made before the new entry goes in, so the entry about to be returned cannot be the
    // one evicted.
    if (texts_.size() >= kMaxTexts) EvictOldest(frame);
    TextImage image;
    image.lastUsedFrame = frame;
    Render(key, image);
    // Failures are remembered too, so a text that cannot be drawn is not retried every frame.
    auto [it, inserted] = texts_.emplace(std::move(key), image);
    return it->second.texture ? &it->second : nullptr;
}

float TextCache::LineWidth(const std::string& text, int pixelSize, bool bold) {
    if (!available_ || text.empty()) return 0.0f;
    Key key{text, std::clamp(pixelSize, 1, kMaxPixelSize), bold, 0, TextLineAlign::Left};
    if (auto it = widths_.find(key); it != widths_.end()) return it->second;
    if (widths_.size() >= kMaxMeasuredWidths) widths_.clear();
    TTF_Font* font = Font(key);
    int widest = 0;
    // Measures line by line. For "ab\ncde" the pieces are 0..2 and 3..6; the second search finds
    // no newline, so end is clipped to the size, 6, and start becomes 7, which ends the loop. With
    // no font the loop is skipped and a width of 0 is cached.
    for (size_t start = 0; font && start <= text.size();) {
        const size_t end = std::min(text.find('\n', start), text.size());
        int width = 0;
        if (TTF_SizeUTF8(font, text.substr(start, end - start).c_str(), &width, nullptr) == 0)
            widest = std::max(widest, width);
        start = end + 1;
    }
    return widths_[std::move(key)] = static_cast<float>(widest);
}

bool TextCache::Render(const Key& key, TextImage& image) {
    TTF_Font* font = Font(key);
    if (!font) return false;
    // Alignment is a setting of the font object, which texts of different alignments share, so it
    // must be set before each rendering.
    TTF_SetFontWrappedAlign(font, ToTtfAlign(key.align));
    const SDL_Color white{255, 255, 255, 255};
    SDL_Surface* rendered =
        TTF_RenderUTF8_Blended_Wrapped(font, key.text.c_str(), white, key.wrapWidth);
    if (!rendered) {
        spdlog::error("text: cannot render '{}' ({})", key.text, TTF_GetError());
        return false;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(rendered);
    if (!rgba) {
        spdlog::error("text: cannot convert '{}' ({})", key.text, SDL_GetError());
        return false;
    }
    image.width = rgba->w;
    image.height = rgba->h;
    // The pitch is in bytes and RGBA32 has 4 per pixel, so a pitch of 416 means rows of 104
    // pixels, which can exceed the width when rows are padded.
    image.texture = CreateTexture(rgba->w, rgba->h, rgba->pixels, true, rgba->pitch / 4);
    SDL_FreeSurface(rgba);
    return true;
}

// Scans all entries for the smallest stamp and removes one at most. Get calls it only on a miss
// with the cache full, so hits never pay for the scan.
void TextCache::EvictOldest(std::uint64_t frame) {
    auto oldest = std::min_element(texts_.begin(), texts_.end(), [](const auto& a, const auto& b) {
        return a.second.lastUsedFrame < b.second.lastUsedFrame;
    });
    // Texts of the frame being drawn stay, even if that means going over the limit.
    if (oldest == texts_.end() || oldest->second.lastUsedFrame >= frame) return;
    glDeleteTextures(1, &oldest->second.texture);
    texts_.erase(oldest);
}

void TextCache::Evict(std::uint64_t frame, std::uint64_t maxIdleFrames) {
    for (auto it = texts_.begin(); it != texts_.end();) {
        // With maxIdleFrames 60, a text last used in frame 100 stays through frame 160 and goes in
        // 161. Adding on the left avoids frame - maxIdleFrames, which would wrap around in the
        // first frames because the values are unsigned.
        if (it->second.lastUsedFrame + maxIdleFrames >= frame) {
            ++it;
            continue;
        }
        glDeleteTextures(1, &it->second.texture);
        it = texts_.erase(it);
    }
}

}  // namespace ek::gl
