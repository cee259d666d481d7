#pragma once
// The level designer's checks over the logic packs: each level against its table row, its
// storage layout, and a solution proved by the playfield; and the JSON form of it all.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "levelkit/LevelSolver.h"
#include "levels/data/LogicLevels.h"

namespace keel {

struct LevelCheck {
    int32_t pack = 0;
    int32_t level = 0;  // 1-based, as the player counts
    SolverLevel solverLevel;
    std::vector<std::string> problems;  // against the table row; empty when it matches
    bool designed = false;              // the level has pieces in its storage
    SolveResult result;

    bool Passed() const { return designed && problems.empty() && result.Solved(); }
};

// Checks level `index` (0-based) of a pack: sizes and template counts against the table,
// then the solver with its replay.
LevelCheck CheckLogicLevel(int32_t pack, int32_t index, const CargoCatalog& catalog,
                           const SolverOptions& options);
std::vector<LevelCheck> CheckAllLogicLevels(const CargoCatalog& catalog,
                                            const SolverOptions& options);

// Differences between a storage list and a table row (sizes, template counts).
std::vector<std::string> CompareWithRow(const SolverLevel& level, const LogicLevelRow& row);

// "pack 1 level  3:  5 pieces  solved   7 moves, 2 side turns, 1 extra     0.8 ms".
std::string FormatCheckLine(const LevelCheck& check);

nlohmann::json TemplateJson(const CargoTemplateInfo& info);
// An orientation as its four columns.
nlohmann::json ColumnsJson(const ek::Mat4& orientation);
nlohmann::json MoveJson(const SolverMove& move);
nlohmann::json LevelJson(const LevelCheck& check);
// The templates, both packs and a solution of every level as one document.
nlohmann::json DumpJson(const CargoCatalog& catalog, const std::vector<LevelCheck>& checks);

}  // namespace keel
