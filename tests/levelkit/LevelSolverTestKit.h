#pragma once
// Small cargo templates and levels for the solver tests.
#include <string>
#include <vector>

#include "levelkit/LevelSolver.h"

namespace keel::solvertest {

inline const char* const kCube = "test/cube";
inline const char* const kBar2 = "test/bar2";        // two cubes along x
inline const char* const kBar3 = "test/bar3";        // three cubes along x
inline const char* const kEll = "test/ell";          // two along x and one on the first
inline const char* const kHeavy = "test/heavy";      // one cube that weighs 50
inline const char* const kUpright = "test/upright";  // two along x; may not be turned on its side

inline CargoCatalog TestCatalog() {
    CargoCatalog catalog;
    catalog.Add({kCube, {{0, 0, 0}}, 1, 10, 0, true});
    catalog.Add({kBar2, {{0, 0, 0}, {1, 0, 0}}, 2, 20, 0, true});
    catalog.Add({kBar3, {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}, 3, 30, 0, true});
    catalog.Add({kEll, {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, 3, 30, 0, true});
    catalog.Add({kHeavy, {{0, 0, 0}}, 50, 10, 0, true});
    catalog.Add({kUpright, {{0, 0, 0}, {1, 0, 0}}, 2, 20, 2, true});
    return catalog;
}

inline infoOneCargo At(const char* name, const ek::IVec3& pos,
                       const ek::Mat4& state = ek::Mat4(1.0f)) {
    return infoOneCargo(name, pos, state, "", kTemplateValue, kTemplateProtection, kTemplateValue);
}

inline SolverLevel MakeLevel(const ek::IVec2& storage, const ek::IVec2& ship,
                             std::vector<infoOneCargo> pieces, int32_t shipMaxHeight = 0) {
    SolverLevel level;
    level.storageSize = {storage.x, 7, storage.y};
    level.shipSize = {ship.x, 7, ship.y};
    level.shipMaxHeight = shipMaxHeight;
    level.pieces = std::move(pieces);
    return level;
}

// A quarter turn about y: x -> -z.
inline ek::Mat4 TurnedClockwise() {
    return QuarterTurn(CargoDirection::Clockwise);
}

}  // namespace keel::solvertest
