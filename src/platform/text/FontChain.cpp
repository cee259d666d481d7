/*
 * Builds an ordered list of font faces from one file or from the system's fontconfig and picks the
 * face to draw a text with. OfFile and FromSystem each make a chain, and Append joins chains,
 * keeping the order and dropping faces already there. FaceFor then decodes the text and tests its
 * code points against each face in that order, so a face added earlier wins a tie. A face without
 * a known glyph set counts as covering everything.
 */
#include "platform/text/FontChain.h"

#include <fontconfig/fontconfig.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <optional>
#include <system_error>

namespace ek {
namespace {

// The static runs FcInit once, on the first call, and keeps the outcome. After a failed start each
// call answers nullptr, which callers must check.
FcConfig* Config() {
    static const bool started = FcInit() == FcTrue;
    if (!started) spdlog::error("fonts: fontconfig did not start; only the game's font is used");
    return started ? FcConfigGetCurrent() : nullptr;
}

// The set fontconfig hands out belongs to the pattern. FcCharSetCopy takes a reference of its own,
// which the deleter gives back, so the glyphs stay valid after the pattern is destroyed.
std::shared_ptr<const FcCharSet> ShareGlyphs(FcPattern* pattern) {
    FcCharSet* glyphs = nullptr;
    if (FcPatternGetCharSet(pattern, FC_CHARSET, 0, &glyphs) != FcResultMatch || !glyphs)
        return nullptr;
    return {FcCharSetCopy(glyphs),
            [](const FcCharSet* set) { FcCharSetDestroy(const_cast<FcCharSet*>(set)); }};
}

const char* Text(const FcChar8* text) {
    return reinterpret_cast<const char*>(text);
}

// A face needs a file; a missing index stays 0 and a missing family becomes empty. The strings
// belong to the pattern and are copied into the face, so the caller may destroy the pattern
// afterwards.
std::optional<FontFace> FaceOf(FcPattern* pattern) {
    FcChar8* file = nullptr;
    if (!pattern || FcPatternGetString(pattern, FC_FILE, 0, &file) != FcResultMatch) return {};
    int index = 0;
    FcPatternGetInteger(pattern, FC_INDEX, 0, &index);
    FcChar8* family = nullptr;
    FcPatternGetString(pattern, FC_FAMILY, 0, &family);
    return FontFace{Text(file), index, family ? Text(family) : "", ShareGlyphs(pattern)};
}

// A font can carry several family names, so each is compared until the pattern has no more.
bool HasFamily(FcPattern* pattern, const std::string& family) {
    FcChar8* name = nullptr;
    for (int i = 0; FcPatternGetString(pattern, FC_FAMILY, i, &name) == FcResultMatch; ++i) {
        if (FcStrCmpIgnoreCase(name, reinterpret_cast<const FcChar8*>(family.c_str())) == 0)
            return true;
    }
    return false;
}

// The caller owns the result; here it goes on to BestMatch, which destroys it.
FcPattern* NewPattern(bool bold) {
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    return pattern;
}

// The system's best font for `pattern` (which this takes over); nullptr when there is none.
FcPattern* BestMatch(FcConfig* config, FcPattern* pattern) {
    // FcFontMatch expects both substitutions to have been made: first the configuration's rules,
    // then defaults for what is still unset.
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(config, pattern, &result);
    FcPatternDestroy(pattern);
    return match;
}

// Also true when the face's glyphs are unknown or fontconfig has no character set for the
// language, as there is then nothing to compare.
bool CoversLanguage(const FontFace& face, const std::string& language) {
    const FcCharSet* needed = FcLangGetCharSet(reinterpret_cast<const FcChar8*>(language.c_str()));
    return !face.glyphs || !needed || FcCharSetIsSubset(needed, face.glyphs.get()) == FcTrue;
}

// Control characters draw nothing, so FaceFor does not ask a font for them: a line break cannot
// rule a face out.
bool Printable(char32_t codepoint) {
    return codepoint >= 0x20 && codepoint != 0x7f;
}

}  // namespace

bool FontFace::Covers(char32_t codepoint) const {
    return !glyphs || FcCharSetHasChar(glyphs.get(), codepoint) == FcTrue;
}

FontChain FontChain::OfFile(const std::filesystem::path& file) {
    FontChain chain;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return chain;
    FcConfig* config = Config();
    FcFontSet* found = FcFontSetCreate();
    FcStrSet* folders = FcStrSetCreate();
    if (config &&
        FcFileScan(found, folders, nullptr, nullptr, reinterpret_cast<const FcChar8*>(file.c_str()),
                   FcTrue) == FcTrue &&
        found->nfont > 0) {
        if (std::optional<FontFace> face = FaceOf(found->fonts[0])) chain.m_faces.push_back(*face);
    } else {
        // Without fontconfig's view of its glyphs the file is still worth trying.
        chain.m_faces.push_back({file, 0, file.stem().string(), nullptr});
    }
    FcStrSetDestroy(folders);
    FcFontSetDestroy(found);
    return chain;
}

FontChain FontChain::FromSystem(const FontQuery& query) {
    FontChain chain;
    FcConfig* config = Config();
    if (!config) return chain;
    for (const std::string& family : query.families) {
        FcPattern* pattern = NewPattern(query.bold);
        FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
        FcPattern* match = BestMatch(config, pattern);
        if (!match) continue;
        // fontconfig answers with its nearest font when the family is not installed, so the match
        // counts only if it really bears the asked name.
        std::optional<FontFace> face = HasFamily(match, family) ? FaceOf(match) : std::nullopt;
        if (face) chain.Add(*face);
        FcPatternDestroy(match);
    }
    for (const std::string& language : query.languages) {
        // One face must cover the whole language by itself; two faces with half of it each do not
        // count. Faces added for earlier languages are looked at too, so one font can serve
        // several.
        const bool covered =
            std::any_of(chain.m_faces.begin(), chain.m_faces.end(),
                        [&](const FontFace& f) { return CoversLanguage(f, language); });
        if (covered) continue;
        FcPattern* pattern = NewPattern(query.bold);
        FcPatternAddString(pattern, FC_LANG, reinterpret_cast<const FcChar8*>(language.c_str()));
        FcPattern* match = BestMatch(config, pattern);
        std::optional<FontFace> face = FaceOf(match);
        if (face && CoversLanguage(*face, language)) {
            chain.Add(*face);
        } else {
            spdlog::warn("fonts: no font on this system covers the language \"{}\"", language);
        }
        if (match) FcPatternDestroy(match);
    }
    if (chain.Empty()) spdlog::error("fonts: fontconfig found no fonts");
    return chain;
}

void FontChain::Append(const FontChain& other) {
    for (const FontFace& face : other.m_faces) Add(face);
}

// File and index together identify a face, since one collection file holds several.
void FontChain::Add(const FontFace& face) {
    const bool known = std::any_of(m_faces.begin(), m_faces.end(), [&](const FontFace& mine) {
        return mine.index == face.index && mine.file == face.file;
    });
    if (!known) m_faces.push_back(face);
}

// Counts the printable code points each face covers. If three faces cover 2, 4 and 4 of 5, the
// second is chosen, because a later face must cover strictly more to replace it. When no face
// covers any, the answer is 0, the first face.
int FontChain::FaceFor(std::string_view text) const {
    const std::u32string codepoints = DecodeUtf8(text);
    int best = m_faces.empty() ? -1 : 0;
    std::size_t bestCovered = 0;
    for (std::size_t i = 0; i < m_faces.size(); ++i) {
        std::size_t covered = 0, needed = 0;
        for (const char32_t codepoint : codepoints) {
            if (!Printable(codepoint)) continue;
            ++needed;
            if (m_faces[i].Covers(codepoint)) ++covered;
        }
        // A text with nothing printable needs 0 glyphs, so the first face takes it at once.
        if (covered == needed) return static_cast<int>(i);
        if (covered > bestCovered) {
            best = static_cast<int>(i);
            bestCovered = covered;
        }
    }
    return best;
}

std::string FontChain::Describe() const {
    std::string description;
    for (const FontFace& face : m_faces) {
        if (!description.empty()) description += ", ";
        description += face.family + " (" + face.file.string() + ")";
    }
    return description.empty() ? "none" : description;
}

std::u32string DecodeUtf8(std::string_view text) {
    std::u32string codepoints;
    codepoints.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The lead byte's high bits give the sequence length; 0 marks a byte that cannot start
        // one, such as a stray continuation byte.
        const int length = lead < 0x80           ? 1
                           : (lead >> 5) == 0x6  ? 2
                           : (lead >> 4) == 0xe  ? 3
                           : (lead >> 3) == 0x1e ? 4
                                                 : 0;
        // The mask keeps the lead's payload bits. For the bytes C3 A9 the length is 2, the mask
        // 0x1f leaves 3, and (3 << 6) | 0x29 gives U+00E9.
        char32_t codepoint = length == 1 ? lead : lead & (0x7f >> length);
        bool valid = length > 0 && i + length <= text.size();
        for (int k = 1; valid && k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            valid = (next & 0xc0) == 0x80;
            codepoint = (codepoint << 6) | (next & 0x3f);
        }
        codepoints.push_back(valid ? codepoint : U'\uFFFD');
        // After a malformed sequence only one byte is skipped, so a good character right behind it
        // is still decoded.
        i += valid ? length : 1;
    }
    return codepoints;
}

}  // namespace ek
