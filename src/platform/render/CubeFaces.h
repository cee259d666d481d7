#pragma once
#include <array>

#include "platform/core/Math.h"

namespace ek {

// The six faces of a unit cube: each one's outward normal, and the directions that are right and
// up for someone looking at it from outside (so textures read the right way round). One table for
// every mesh made of cube faces, so their textures keep one orientation.
struct CubeFace {
    IVec3 normal;
    IVec3 right;
    IVec3 up;
};

inline constexpr std::array<CubeFace, 6> kCubeFaces = {{
    {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
    {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
    {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},
    {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}},
    {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}},
    {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}},
}};

}  // namespace ek
