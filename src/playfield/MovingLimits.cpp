/*
 * Computes the box of columns a carried piece's origin may occupy and clamps positions into it,
 * with z held in the y of each pair.
 */
#include "playfield/MovingLimits.h"

#include <algorithm>

namespace keel {

// With storage columns 0 to 4 and a ship starting at 8, border is (0 + 5 + 8) / 2 = 6.
MovingLimits MovingLimits::Between(const ek::IVec3& storageMin, const ek::IVec3& storageSize,
                                   const ek::IVec3& shipMin, const ek::IVec3& shipSize) {
    MovingLimits limits;
    limits.minimum = {storageMin.x, std::min(shipMin.z, storageMin.z)};
    limits.maximum = {shipMin.x + shipSize.x - 1,
                      std::max(storageMin.z + storageSize.z - 1, shipMin.z + shipSize.z - 1)};
    // C++ division truncates toward zero, as the border wants.
    limits.border = (storageMin.x + storageSize.x + shipMin.x) / 2;
    return limits;
}

ek::IVec2 MovingLimits::Clamp(const ek::IVec2& origin) const {
    return {std::clamp(origin.x, minimum.x, maximum.x), std::clamp(origin.y, minimum.y, maximum.y)};
}

}  // namespace keel
