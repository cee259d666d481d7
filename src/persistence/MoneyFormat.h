#pragma once
// How the game writes amounts of money and percentages on screen.
#include <cstdint>
#include <string>

namespace keel {

// "$1,234,567", "-$1,200", "$0": a dollar sign, the absolute value with its digits grouped in
// thousands by commas, a minus sign before negative amounts. This is the text of both money
// formats "$#,#;-$#,#;$0" and "$#,#;;$0", which give the same result for every whole amount
// (an empty negative section means: the positive one with a leading minus).
std::string FormatMoney(int64_t amount);

// "63%": a share in percent, rounded to a whole number by the game's rounding rule (halves to
// even). Values outside [0, 100] are limited to it, and a value that is not a number shows as 0%.
std::string FormatPercent(float percent);

}  // namespace keel
