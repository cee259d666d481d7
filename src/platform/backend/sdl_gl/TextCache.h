#pragma once
#include <SDL_ttf.h>
#include <epoxy/gl.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <tuple>
#include <unordered_map>

#include "platform/text/FontChain.h"

namespace ek::gl {

enum class TextLineAlign { Left, Center, Right };

// A rendered text: white glyphs with coverage in alpha, rows top to bottom.
struct TextImage {
    GLuint texture = 0;
    int width = 0;
    int height = 0;
    std::uint64_t lastUsedFrame = 0;
};

// Renders texts with SDL2_ttf and keeps the results as textures keyed by (string, size, bold,
// wrap width, line alignment). Each text is drawn with the first font of its chain that has all
// of its glyphs. Texts not drawn for a while are released, and the cache never holds more than a
// few hundred.
class TextCache {
  public:
    // An empty bold chain: bold texts use the regular fonts emboldened.
    TextCache(FontChain regularFonts, FontChain boldFonts);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // False when no font could be opened: texts are then skipped.
    bool Available() const { return available_; }
    // nullptr for an empty text or one that cannot be rendered. wrapWidth 0: break at newlines
    // only. The pointer is valid until the next call.
    const TextImage* Get(const std::string& text, int pixelSize, bool bold, int wrapWidth,
                         TextLineAlign align, std::uint64_t frame);
    // The width in pixels of the text's widest line, unwrapped (0 when it cannot be measured).
    float LineWidth(const std::string& text, int pixelSize, bool bold);
    void Evict(std::uint64_t frame, std::uint64_t maxIdleFrames);
    size_t Size() const { return texts_.size(); }

  private:
    struct Key {
        std::string text;
        int pixelSize;
        bool bold;
        int wrapWidth;
        TextLineAlign align;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& key) const;
    };

    TTF_Font* Font(const Key& key);
    bool Render(const Key& key, TextImage& image);
    void EvictOldest(std::uint64_t frame);

    FontChain regularFonts_;
    FontChain boldFonts_;
    bool available_ = false;
    // By (face of its chain, pixel size, bold).
    std::map<std::tuple<int, int, bool>, TTF_Font*> fonts_;
    std::unordered_map<Key, TextImage, KeyHash> texts_;
    std::unordered_map<Key, float, KeyHash> widths_;  // measured one-line widths
};

}  // namespace ek::gl
