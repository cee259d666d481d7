/*
 * Checks that RoundHalfEven rounds to the nearest integer and sends exact halves to the even
 * neighbour, for double and float alike.
 */
#include <gtest/gtest.h>

#include "platform/core/Rounding.h"

namespace ek {
namespace {

TEST(RoundHalfEven, HalvesGoToTheEvenNeighbour) {
    const struct {
        double value;
        int expected;
    } cases[] = {
        {0.5, 0},
        {1.5, 2},
        {2.5, 2},
        {3.5, 4},
        {-0.5, 0},
        {-1.5, -2},
        {-2.5, -2},
        {3.49, 3},
        {3.51, 4},
        {-3.49, -3},
        {0.0, 0},
        {7.0, 7},
        {-7.0, -7},
        {1e6 + 0.5, 1000000},
        {1e6 + 1.5, 1000002},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RoundHalfEven(c.value), c.expected) << "double " << c.value;
        // The halves in the table are exact in float too, even 1000000.5, so the cast leaves them
        // true ties.
        EXPECT_EQ(RoundHalfEven(static_cast<float>(c.value)), c.expected) << "float " << c.value;
    }
}

}  // namespace
}  // namespace ek
