/*
 * Maps an arcade level and stage to the way its pieces are chosen, through a fixed table that is
 * built once and read with both indexes clamped. GetCurrentTypeOfSpan feeds that lookup from the
 * progress record.
 */
#include "levels/Level2ArcadeSpawnConfig.h"

#include <algorithm>

#include "persistence/GameMoney.h"

namespace keel {

const std::vector<std::vector<Level2ArcadeSpawnConfig::TypeOfSpawn>>&
Level2ArcadeSpawnConfig::LevelSettings() {
    static const std::vector<std::vector<TypeOfSpawn>> table = [] {
        // Numbers are the TypeOfSpawn values and are cast unchecked, so only 1 to 4 may appear.
        const std::vector<std::vector<int32_t>> rows = {
            {1, 1, 1, 2},
            {1, 2, 3, 1, 1},
            {2, 3, 4, 2, 1, 1},
            {1, 2, 3, 2, 1, 4, 3},
            {2, 2, 1, 3, 4, 3, 2, 1},
            {1, 2, 3, 4, 2, 1, 3, 4, 2},
            {2, 3, 3, 2, 1, 3, 4, 3, 1, 1},
            {1, 2, 3, 4, 3, 2, 1, 2, 3, 4, 3},
            {2, 3, 4, 3, 2, 1, 1, 2, 3, 4, 3, 1},
            {1, 2, 3, 4, 3, 1, 1, 2, 3, 4, 3, 1, 1},
        };
        std::vector<std::vector<TypeOfSpawn>> types;
        for (const std::vector<int32_t>& row : rows) {
            std::vector<TypeOfSpawn>& out = types.emplace_back();
            for (int32_t type : row) out.push_back(static_cast<TypeOfSpawn>(type));
        }
        return types;
    }();
    return table;
}

Level2ArcadeSpawnConfig::TypeOfSpawn Level2ArcadeSpawnConfig::TypeOfSpanFor(int32_t level,
                                                                            int32_t stage) {
    const auto& table = LevelSettings();
    const auto lastRow = static_cast<int32_t>(table.size());
    // Levels count from 1 and rows from 0. Level 3, stage 2 reads the third entry of the third
    // row, 4, which is Bad; level 12 uses the tenth row.
    const auto& row = table[static_cast<size_t>(std::clamp(level, 1, lastRow) - 1)];
    // A row must not be empty, or the upper bound would be -1, below the clamp's lower bound.
    const auto lastEntry = static_cast<int32_t>(row.size()) - 1;
    return row[static_cast<size_t>(std::clamp(stage, 0, lastEntry))];
}

Level2ArcadeSpawnConfig::TypeOfSpawn Level2ArcadeSpawnConfig::GetCurrentTypeOfSpan() {
    const GameMoney& money = GameMoney::GetInstance();
    return TypeOfSpanFor(money.levelArcade2, money.levelInsideLevelArcade2);
}

}  // namespace keel
