#pragma once
// The logic levels of the two packs: the size and cargo table of every level, and the levels
// themselves as the field records the logic drivers read (storage record first, ship second).
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Math.h"
#include "playfield/Records.h"

namespace keel {

inline constexpr int32_t kLogicPackCount = 2;
// The layer figure every logic field record carries.
inline constexpr int32_t kLogicFieldLayers = 7;

// One row of a pack's table: the storage and ship sizes (columns across x, along z) and how
// many pieces of each template the storage holds.
struct LogicLevelRow {
    ek::IVec2 storage{0};
    ek::IVec2 ship{0};
    std::vector<std::pair<std::string, int32_t>> templates;

    int32_t PieceCount() const;
};

// The pack numbers, 1 and 2.
std::vector<int32_t> LogicPacks();
// The table rows of a pack in play order; empty for an unknown pack.
const std::vector<LogicLevelRow>& LogicLevelRows(int32_t pack);
// The levels of a pack in play order, each as its storage and ship records; empty for an
// unknown pack. A level whose layout is still to be designed has an empty storage list.
const std::vector<std::vector<OneFieldInfo>>& LogicLevelsOfPack(int32_t pack);

// A rotation given by the images of the x, y and z axes.
ek::Mat4 RotationFromAxes(const ek::IVec3& xImage, const ek::IVec3& yImage,
                          const ek::IVec3& zImage);

}  // namespace keel
