#pragma once
// Where the crane may carry a piece's origin between the storage and the ship, and the border
// that decides over which field a carried piece is.
#include <cstdint>

#include "platform/core/Math.h"

namespace keel {

struct MovingLimits {
    ek::IVec2 minimum{0};  // (x, z)
    ek::IVec2 maximum{0};
    int32_t border = 0;  // from this x on, a carried piece is over the ship

    // The limits for a storage and a ship given by their minimal points and grid sizes.
    static MovingLimits Between(const ek::IVec3& storageMin, const ek::IVec3& storageSize,
                                const ek::IVec3& shipMin, const ek::IVec3& shipSize);

    bool Contains(const ek::IVec2& origin) const {
        return origin.x >= minimum.x && origin.x <= maximum.x && origin.y >= minimum.y &&
               origin.y <= maximum.y;
    }
    bool OverStorage(int32_t x) const { return x < border; }
    // A column position clamped into the limits.
    ek::IVec2 Clamp(const ek::IVec2& origin) const;
};

}  // namespace keel
