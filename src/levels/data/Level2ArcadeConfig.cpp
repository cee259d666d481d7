/*
 * Expands compact ship rows into two-record stages and stores the result in one static table. Each
 * braced row becomes a stage, and each call of Ships becomes a level, so the order of the text is
 * the order of play data.
 */
#include "levels/data/Level2ArcadeConfig.h"

#include <cstdint>

namespace keel {
namespace {

constexpr int32_t kShipLayers = 7;

struct ShipRow {
    int32_t width;
    int32_t depth;
    int32_t capacity;
    int32_t heightLimit;
    int32_t price;
};

Level2ArcadeConfig::LevelShips Ships(std::initializer_list<ShipRow> rows) {
    Level2ArcadeConfig::LevelShips ships;
    for (const ShipRow& row : rows) {
        OneFieldInfo ship;
        ship.m_ID = kShipFieldId;
        // The row has no height column; the fixed layer count goes between its two sizes, so {3,
        // 5, ...} gives 3 x 7 x 5.
        ship.fieldSize = {row.width, kShipLayers, row.depth};
        ship.m_iMaxCapacity = row.capacity;
        ship.m_iMaxHeight = row.heightLimit;
        ship.m_iPrice = row.price;
        // The empty record comes first to put the ship at index 1.
        ships.push_back({OneFieldInfo{}, ship});
    }
    return ships;
}

}  // namespace

// The levels have 4, 5, 6, 7 and 8 stages, so a stage index must be checked against its own
// level's size.
const std::vector<Level2ArcadeConfig::LevelShips> Level2ArcadeConfig::config = {
    Ships({{3, 5, 36, 4, 700}, {4, 4, 48, 4, 1100}, {4, 5, 58, 5, 1700}, {5, 4, 65, 5, 2200}}),
    Ships({{4, 3, 40, 4, 1400},
           {4, 5, 55, 5, 1900},
           {4, 6, 70, 5, 2700},
           {5, 5, 80, 5, 3200},
           {5, 5, 90, 5, 3600}}),
    Ships({{4, 4, 56, 4, 2200},
           {4, 5, 65, 5, 2600},
           {4, 6, 80, 5, 3200},
           {5, 5, 85, 4, 3400},
           {6, 4, 85, 5, 3500},
           {5, 6, 95, 5, 4200}}),
    Ships({{4, 4, 56, 4, 2000},
           {4, 5, 70, 4, 2800},
           {4, 6, 85, 5, 3400},
           {5, 5, 75, 4, 3000},
           {6, 4, 90, 5, 3600},
           {5, 6, 105, 5, 4200},
           {5, 7, 115, 5, 4600}}),
    Ships({{4, 5, 60, 4, 2400},
           {4, 6, 70, 4, 2800},
           {5, 6, 90, 5, 3600},
           {6, 5, 110, 5, 4500},
           {5, 7, 125, 5, 5300},
           {5, 8, 145, 5, 6500},
           {6, 6, 140, 5, 5600},
           {6, 7, 160, 6, 8000}}),
};

}  // namespace keel
