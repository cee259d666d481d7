/*
 * Builds the display text for money and percentages, from integers only after clamping or
 * rounding.
 */
#include "persistence/MoneyFormat.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Rounding.h"

namespace keel {

std::string FormatMoney(int64_t amount) {
    // The magnitude as unsigned, so that the most negative amount has one too.
    const uint64_t magnitude =
        amount < 0 ? uint64_t{0} - static_cast<uint64_t>(amount) : static_cast<uint64_t>(amount);
    const std::string digits = std::to_string(magnitude);
    std::string text = amount < 0 ? "-$" : "$";
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // Before digit i, size - i digits remain: 1234567 gets commas at i = 1 (six) and i = 4
        // (three).
        if (i > 0 && (digits.size() - i) % 3 == 0) text.push_back(',');
        text.push_back(digits[i]);
    }
    return text;
}

std::string FormatPercent(float percent) {
    // NaN is caught first, because clamp would pass it through.
    const float share = std::isnan(percent) ? 0.0f : std::clamp(percent, 0.0f, 100.0f);
    return std::to_string(ek::RoundHalfEven(share)) + "%";
}

}  // namespace keel
