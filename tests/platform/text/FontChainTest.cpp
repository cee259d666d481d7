/*
 * Checks which font face is chosen for a text, how chains are joined, and how UTF-8 is decoded
 * into code points. A chain is an ordered list of faces; FaceFor returns an index into it, or -1
 * when the chain has none. The tests with real glyphs depend on the fonts installed on the
 * machine.
 */
#include <gtest/gtest.h>

#include "../core/TempDir.h"
#include "platform/text/FontChain.h"

namespace ek {
namespace {

// A font of the DejaVu package that has Latin letters but no Cyrillic ones.
const std::filesystem::path kLatinOnlyFont =
    "/usr/share/fonts/truetype/dejavu/DejaVuMathTeXGyre.ttf";

TEST(FontChain, TheSystemChainCoversEveryLanguageOfTheGame) {
    const FontChain chain = FontChain::FromSystem({});
    ASSERT_FALSE(chain.Empty()) << "no fonts: scripts/setup installs fonts-dejavu-core";
    for (const char* text : {"Load the ships", "Загружайте корабли", "Gleichgewicht halten",
                             "Carregue os navios, mantenha-os nivelados", "Ça, è, ñ, ß, ё, Ж"}) {
        // One face has to serve the whole text. The last sample mixes accented Latin with
        // Cyrillic, so a face with just one of the two scripts would not do.
        const int face = chain.FaceFor(text);
        // Ends the test on failure, because the index is used on the face list right below.
        ASSERT_GE(face, 0) << text;
        for (const char32_t codepoint : DecodeUtf8(text))
            EXPECT_TRUE(chain.Faces()[face].Covers(codepoint))
                << text << " U+" << std::hex << static_cast<int>(codepoint);
    }
}

TEST(FontChain, TheOwnFontComesFirstAndAFallbackDrawsWhatItLacks) {
    FontChain chain = FontChain::OfFile(kLatinOnlyFont);
    // Emptiness is tested first, since looking at face 0 needs at least one face.
    if (chain.Empty() || chain.Faces()[0].Covers(U'Ж'))
        GTEST_SKIP() << kLatinOnlyFont << " is missing or has Cyrillic";
    // Appended faces go behind the existing ones, so the own font keeps index 0 and is preferred
    // wherever it covers the text.
    chain.Append(FontChain::FromSystem({}));
    ASSERT_GE(chain.Faces().size(), 2u);

    EXPECT_EQ(chain.FaceFor("Even Keel"), 0);
    const int cyrillic = chain.FaceFor("Груз");
    ASSERT_GT(cyrillic, 0);
    EXPECT_TRUE(chain.Faces()[cyrillic].Covers(U'Ж'));
}

TEST(FontChain, AppendingKeepsEachFaceOnce) {
    FontChain chain = FontChain::FromSystem({});
    const std::size_t size = chain.Faces().size();
    chain.Append(FontChain::FromSystem({}));
    EXPECT_EQ(chain.Faces().size(), size);
}

TEST(FontChain, NoFileNoFace) {
    test::TempDir dir;
    EXPECT_TRUE(FontChain::OfFile(dir / "missing.ttf").Empty());
    EXPECT_EQ(FontChain().FaceFor("text"), -1);
    EXPECT_EQ(FontChain().Describe(), "none");
}

// A bad byte or a cut-off sequence gives one U+FFFD, and decoding goes on right after it: in
// "\xD0z" the z survives. The literal with \xFF is split in two because a hex escape would
// otherwise swallow the b as another digit.
TEST(DecodeUtf8, CodePointsAndMalformedBytes) {
    const struct {
        std::string_view text;
        std::u32string expected;
    } cases[] = {
        {"Ab", U"Ab"},
        {"é Ж", U"é Ж"},
        {"\xF0\x9F\x9A\xA2", U"\U0001F6A2"},  // four bytes
        {"a\xFF"
         "b",
         U"a\uFFFDb"},          // a byte that starts nothing
        {"\xD0", U"\uFFFD"},    // cut short
        {"\xD0z", U"\uFFFDz"},  // not followed by a continuation byte
    };
    for (const auto& c : cases) EXPECT_EQ(DecodeUtf8(c.text), c.expected) << c.text;
}

}  // namespace
}  // namespace ek
