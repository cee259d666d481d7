// How a text takes its box: one line, a little smaller, or wrapped; never below the minimum.
#include <gtest/gtest.h>

#include "platform/ui/TextFit.h"

namespace ek {
namespace {

// A font whose every glyph is half as wide as the size.
std::function<float(int)> Glyphs(int count) {
    return [count](int px) { return 0.5f * static_cast<float>(px * count); };
}

TEST(TextFit, OneLineWhenItFitsShrinkingAlittleRatherThanBreakingOffAWord) {
    struct Case {
        const char* what;
        int px, minimum;
        bool wrapAllowed;
        float box;
        int glyphs;
        TextFit expected;
    };
    const Case cases[] = {
        {"fits", 40, 14, true, 400, 20, {40, false}},
        {"slightly too long: shrinks", 40, 14, true, 380, 20, {38, false}},
        {"running text: wraps at its size", 40, 14, true, 400, 60, {40, true}},
        {"one line only: shrinks to the minimum", 40, 14, false, 100, 60, {14, false}},
        {"one line only, just fits", 40, 14, false, 300, 20, {30, false}},
        {"already below the minimum: kept", 10, 14, true, 400, 20, {10, false}},
        {"no box yet", 40, 14, true, 0, 20, {40, false}},
    };
    for (const Case& c : cases) {
        const TextFit fit = FitText(c.px, c.minimum, c.wrapAllowed, c.box, Glyphs(c.glyphs));
        EXPECT_EQ(fit.pixelSize, c.expected.pixelSize) << c.what;
        EXPECT_EQ(fit.wrap, c.expected.wrap) << c.what;
        if (!fit.wrap && c.box > 0 && fit.pixelSize > c.minimum) {
            EXPECT_LE(Glyphs(c.glyphs)(fit.pixelSize), c.box) << c.what;
        }
    }
}

}  // namespace
}  // namespace ek
