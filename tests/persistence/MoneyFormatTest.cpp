/*
 * Compares the text made from money amounts and percentages with tables of expected strings; a
 * failing row prints its input.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "persistence/MoneyFormat.h"

namespace keel {
namespace {

// The last row matters because the smallest int64_t has no positive counterpart, so plainly
// negating it would overflow.
TEST(FormatMoney, DollarSignThousandsGroupsAndMinus) {
    const struct {
        int64_t amount;
        const char* text;
    } cases[] = {
        {0, "$0"},
        {5, "$5"},
        {999, "$999"},
        {1000, "$1,000"},
        {1234567, "$1,234,567"},
        {-50, "-$50"},
        {-1200, "-$1,200"},
        {-100000, "-$100,000"},
        {std::numeric_limits<int32_t>::max(), "$2,147,483,647"},
        {std::numeric_limits<int32_t>::min(), "-$2,147,483,648"},
        {std::numeric_limits<int64_t>::min(), "-$9,223,372,036,854,775,808"},
    };
    for (const auto& c : cases) EXPECT_EQ(FormatMoney(c.amount), c.text) << c.amount;
}

// Ties go to the even neighbour, so 62.5 gives 62 but 63.5 gives 64. Values outside the range are
// clamped, infinity included, and NaN becomes 0%.
TEST(FormatPercent, WholeNumberWithHalvesToEvenWithinZeroToHundred) {
    const struct {
        float percent;
        const char* text;
    } cases[] = {
        {0.0f, "0%"},          {42.4f, "42%"},
        {62.5f, "62%"},        {63.5f, "64%"},
        {99.6f, "100%"},       {100.0f, "100%"},
        {250.0f, "100%"},      {-3.0f, "0%"},
        {std::nanf(""), "0%"}, {std::numeric_limits<float>::infinity(), "100%"},
    };
    for (const auto& c : cases) EXPECT_EQ(FormatPercent(c.percent), c.text) << c.percent;
}

}  // namespace
}  // namespace keel
