#pragma once
// The arcade bot's choice of the next placement, on plain values: the ship's deck (its height
// map, layer and weight limits, and the column sums of its resting cubes) and the storage
// pieces the bot can take, each as its cube offsets in the four horizontal turns. A ship is
// level when the centre of its cubes lies exactly on the middle of the deck, and level ships
// earn double (full and level ones four times), so the planner ranks placements:
//   1. the ship is level and full afterwards;
//   2. the ship is level afterwards;
//   3. another of the pieces can make it level again right after;
//   4. the rest, closest to level first.
// Within a rank the heavier piece (a fuller ship), then the lower placement wins.
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/core/Math.h"

namespace keel {

struct DeckModel {
    ek::IVec2 size{0};             // columns along x and z
    std::vector<int32_t> heights;  // free layer of each column, x * size.y + z
    int32_t maxHeight = 0;         // layer limit; 0: none
    int32_t capacity = 0;          // weight limit; 0: none
    int32_t weight = 0;
    int64_t sumX = 0;  // of the resting cubes' columns
    int64_t sumZ = 0;
    int32_t cubes = 0;

    int32_t Height(int32_t x, int32_t z) const { return heights[x * size.y + z]; }
    // Exactly level (an empty deck is).
    bool Level() const;
    bool Full() const { return capacity > 0 && weight == capacity; }
    // How far the centre of the cubes lies from the middle, each way as a share of the half
    // deck, summed (0: level).
    float Imbalance() const;
};

struct PlannerPiece {
    int32_t weight = 0;
    std::array<std::vector<ek::IVec3>, 4> turns;  // cube offsets after 0-3 clockwise turns
};

struct PlannedPlacement {
    int32_t piece = 0;  // index into the pieces
    int32_t turns = 0;
    ek::IVec2 column{0};  // field column of the piece's origin
    int32_t layer = 0;    // where it comes to rest
    int32_t top = 0;      // its highest layer
    int32_t rank = 0;     // 1-4 as above
    float imbalance = 0.0f;
};

class ArcadePlanner {
  public:
    static constexpr int32_t kRankLevelAndFull = 1;
    static constexpr int32_t kRankLevel = 2;
    static constexpr int32_t kRankLevelAgainNext = 3;
    static constexpr int32_t kRankClosest = 4;

    // The best placement, or nothing when no piece fits the deck anywhere.
    static std::optional<PlannedPlacement> Best(const DeckModel& deck,
                                                const std::vector<PlannerPiece>& pieces);
    // The placements the rules allow, unranked (rank 0).
    static std::vector<PlannedPlacement> Allowed(const DeckModel& deck,
                                                 const std::vector<PlannerPiece>& pieces);
    // The deck once the piece rests where planned.
    static DeckModel After(const DeckModel& deck, const PlannerPiece& piece,
                           const PlannedPlacement& placement);
};

}  // namespace keel
