#pragma once
// How the arcade chooses its arriving pieces at each level and stage: helpfully, helpfully but
// without repeating the last two, at random, or unhelpfully.
#include <cstdint>
#include <vector>

namespace keel {

class Level2ArcadeSpawnConfig {
  public:
    enum class TypeOfSpawn : int32_t { Good = 1, GoodWithoutRepeat = 2, FullRandom = 3, Bad = 4 };

    // One row per arcade level (the last row serves every later level), one entry per stage
    // (the last entry serves every later stage).
    static const std::vector<std::vector<TypeOfSpawn>>& LevelSettings();
    // The spawn type of a level (from 1) and stage (from 0); levels below 1 play as level 1.
    static TypeOfSpawn TypeOfSpanFor(int32_t level, int32_t stage);
    // The spawn type of the arcade level and stage in the progress record.
    static TypeOfSpawn GetCurrentTypeOfSpan();
};

}  // namespace keel
