/*
 * Checks the curves of Evaluate at their exact ends, at hand-worked points between them, and where
 * a curve leaves the range 0 to 1.
 */
#include <gtest/gtest.h>

#include "platform/tween/Ease.h"

namespace {

using ek::Ease;
using ek::Evaluate;

TEST(Ease, EveryEaseIsExactAtBothEnds) {
    // Walks the enum by number, so it covers the eases only while InOutBounce stays the last one
    // and the numbers have no gaps.
    for (int i = 0; i <= static_cast<int>(Ease::InOutBounce); ++i) {
        const Ease ease = static_cast<Ease>(i);
        EXPECT_EQ(Evaluate(ease, 0.0f), 0.0f) << "ease " << i;
        EXPECT_EQ(Evaluate(ease, 1.0f), 1.0f) << "ease " << i;
        EXPECT_EQ(Evaluate(ease, -0.5f), 0.0f) << "ease " << i << " clamps below";
        EXPECT_EQ(Evaluate(ease, 1.5f), 1.0f) << "ease " << i << " clamps above";
    }
}

TEST(Ease, KnownValuesInBetween) {
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    // InBack at 0.5 works out as 0.25 * (2.70158 * 0.5 - 1.70158) = -0.0877, and OutBack is its
    // mirror, 1 + 0.0877.
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f},
        {Ease::InSine, 0.5f, 0.29289322f},  // 1 - cos(pi/4)
        {Ease::OutSine, 0.5f, 0.70710678f},
        {Ease::InOutSine, 0.25f, 0.14644661f},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InQuint, 0.5f, 0.03125f},
        {Ease::OutQuint, 0.5f, 0.96875f},
        {Ease::InOutQuint, 0.5f, 0.5f},
        {Ease::InCirc, 0.5f, 0.13397460f},  // 1 - sqrt(0.75)
        {Ease::OutCirc, 0.5f, 0.86602540f},
        {Ease::InBack, 0.5f, -0.08769750f},  // t^2 ((s + 1) t - s), s = 1.70158
        {Ease::OutBack, 0.5f, 1.08769750f},
        {Ease::InOutBack, 0.5f, 0.5f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(Evaluate(c.ease, c.t), c.expected, 1e-6f)
            << "ease " << static_cast<int>(c.ease) << " at " << c.t;
}

TEST(Ease, BackOvershootsAndComesBack) {
    float highest = 0.0f;
    // The peak lies near t = 0.58, well inside the range, so it does not matter whether the summed
    // float steps hit 1.0 exactly.
    for (float t = 0.0f; t <= 1.0f; t += 0.01f)
        highest = std::max(highest, Evaluate(Ease::OutBack, t));
    EXPECT_NEAR(highest, 1.1f, 0.01f) << "about 10 % past the end";
}

}  // namespace
