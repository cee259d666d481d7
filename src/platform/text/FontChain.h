#pragma once
// The fonts texts are drawn with, best first, found through fontconfig: a text is drawn with the
// first font that has all of its glyphs, so every language finds a font on any common desktop.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct _FcCharSet;

namespace ek {

struct FontFace {
    std::filesystem::path file;
    int index = 0;       // the face inside a font collection
    std::string family;  // as fontconfig names it
    std::shared_ptr<const _FcCharSet> glyphs;

    bool Covers(char32_t codepoint) const;
};

struct FontQuery {
    bool bold = false;
    // Families wanted first, when the system has them (a stand-in fontconfig picks is skipped).
    std::vector<std::string> families{"DejaVu Sans", "Noto Sans"};
    // Languages (RFC 3066 codes) that must each be covered: the best font for any language the
    // families above miss is added at the end.
    std::vector<std::string> languages{"en", "ru", "de", "pt", "it"};
};

class FontChain {
  public:
    FontChain() = default;

    // The face in one font file (the game's own font); empty when the file is missing or is no
    // font.
    static FontChain OfFile(const std::filesystem::path& file);
    // The system's fonts for `query`, asked of fontconfig; empty (logged) when it has none.
    static FontChain FromSystem(const FontQuery& query);

    // Adds the faces of `other` that are not in this chain yet.
    void Append(const FontChain& other);

    const std::vector<FontFace>& Faces() const { return m_faces; }
    bool Empty() const { return m_faces.empty(); }
    // The first face that has every glyph of the UTF-8 `text`, else the face that has the most;
    // -1 for an empty chain.
    int FaceFor(std::string_view text) const;
    // "DejaVu Sans (/usr/share/fonts/.../DejaVuSans.ttf), ..." for the log.
    std::string Describe() const;

  private:
    void Add(const FontFace& face);

    std::vector<FontFace> m_faces;
};

// The code points of a UTF-8 text; a malformed byte becomes U+FFFD.
std::u32string DecodeUtf8(std::string_view text);

}  // namespace ek
