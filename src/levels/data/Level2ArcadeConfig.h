#pragma once
// The ships of the first five arcade levels: for each level, one entry per stage, indexed
// [stage][field]. Field 0 is an empty record kept for the layout; field 1 is the ship.
#include <array>
#include <vector>

#include "playfield/Records.h"

namespace keel {

class Level2ArcadeConfig {
  public:
    using StageFields = std::array<OneFieldInfo, 2>;
    using LevelShips = std::vector<StageFields>;

    // Level 1 first.
    static const std::vector<LevelShips> config;
};

}  // namespace keel
