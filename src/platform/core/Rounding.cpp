/*
 * Rounds from the floor and the fraction above it: -1.5 gives -2 and 0.5, and the even -2 stays.
 */
#include "platform/core/Rounding.h"

#include <cmath>

namespace ek {

int RoundHalfEven(double value) {
    const double floor = std::floor(value);
    const double fraction = value - floor;
    int result = static_cast<int>(floor);
    if (fraction > 0.5 || (fraction == 0.5 && (result % 2 != 0))) ++result;
    return result;
}

int RoundHalfEven(float value) {
    return RoundHalfEven(static_cast<double>(value));
}

}  // namespace ek
