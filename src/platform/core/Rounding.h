#pragma once

namespace ek {

// The game's one rounding rule: to the nearest integer, halves to the even neighbour
// (0.5 -> 0, 1.5 -> 2, 2.5 -> 2, -0.5 -> 0, -1.5 -> -2).
int RoundHalfEven(float value);
int RoundHalfEven(double value);

}  // namespace ek
