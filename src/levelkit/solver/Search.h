#pragma once
// The search over the solver's model: depth first over the player's moves, with memoised
// failed states, balance pruning and rounds that allow more and more extra moves.
#include <cstdint>
#include <vector>

#include "levelkit/solver/LevelModel.h"

namespace keel::solver {

struct PlannedMove {
    int32_t piece = 0;
    PiecePlace from;
    PiecePlace to;
};

struct SearchLimits {
    int32_t maxDetours = 3;
    uint64_t nodeLimit = 3'000'000;
    bool stacking = true;
    uint64_t orderSeed = 0;  // 0: best first; otherwise a shuffled order
};

struct SearchResult {
    enum class Outcome { found, exhausted, limit, unbalanceable } outcome = Outcome::exhausted;
    std::vector<PlannedMove> moves;
    uint64_t nodes = 0;
};

SearchResult FindSolution(const LevelModel& model, const SearchLimits& limits);

// Whether the cubes of all pieces could, in some placement on the ship's deck, centre the load
// (ignoring how the pieces rest on each other): both sums at once where they are few enough.
bool BalanceReachable(const LevelModel& model);

}  // namespace keel::solver
