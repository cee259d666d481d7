#pragma once
// Designing logic levels: random storage layouts to a table row's sizes and template counts,
// kept only when the solver proves them solvable and they make good puzzles, and a choice of
// one layout per open level so that the difficulty rises through a pack.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "levelkit/LevelSolver.h"
#include "levels/data/LogicLevels.h"
#include "platform/random/Random.h"

namespace keel {

// What makes a level a puzzle, as measured by the solver.
struct PuzzleMeasures {
    SolveStatus status = SolveStatus::noSolution;
    uint64_t nodes = 0;  // search nodes to the answer
    // Search nodes to an answer when the moves are tried in a shuffled order: how many dead
    // ends a player without a plan meets (the designer's measure of difficulty).
    uint64_t blindNodes = 0;
    int32_t moves = 0;
    int32_t sideTurns = 0;      // upside-down turns in the answer
    int32_t extraMoves = 0;     // moves beyond one per piece
    int32_t stackedPieces = 0;  // pieces of the answer that rest on others on the ship
    // Laying each piece, as it comes off the storage and unturned, at the first spot it fits
    // (in reading order, or the lowest such spot) balances the ship.
    bool greedySolves = false;
    // The solver found no answer without the upside-down turn / with every piece on the deck.
    bool needsSideTurns = false;
    bool needsStacking = false;
    double difficulty = 0.0;

    bool Solved() const { return status == SolveStatus::solved; }
    // How many of the two wanted needs (a side turn, stacking) the level has.
    int32_t Tier() const { return needsSideTurns + needsStacking; }
};

struct DesignOptions {
    int32_t candidates = 40;            // good layouts to collect per level
    int32_t attempts = 600;             // layouts to try per level at most
    int32_t storageLayers = 5;          // pieces keep their origin below this layer
    double stackingBias = 1.5;          // how much higher spots are preferred in the storage
    bool requireSideTurns = false;      // keep only layouts that need the upside-down turn
    bool requireStacking = false;       // keep only layouts that cannot be solved flat on the deck
    SolverOptions solver;               // for the answer
    uint64_t probeNodeLimit = 200'000;  // for the searches that show a turn or stack is needed
    uint64_t blindSeed = 7;             // of the shuffled searches that measure difficulty
    int32_t blindRuns = 5;
    uint64_t maxAnswerNodes = 200'000;  // layouts the solver needs longer for are left out
};

struct DesignedLevel {
    std::vector<infoOneCargo> storage;  // the layout, in list order
    uint64_t seed = 0;                  // of the attempt that made it
    PuzzleMeasures measures;
};

// A random layout of the row's pieces in its storage: every piece inside, resting flat on the
// floor or on others; nothing when the pieces would not fit.
std::optional<std::vector<infoOneCargo>> ProposeLayout(const LogicLevelRow& row,
                                                       const CargoCatalog& catalog,
                                                       ek::Random& random,
                                                       const DesignOptions& options);

// The level of a row with a storage layout, configured as a logic level.
SolverLevel RowLevel(const LogicLevelRow& row, std::vector<infoOneCargo> storage);

// Whether a player without a plan levels the ship: each piece as it comes off the storage,
// unturned, at the first spot where it lies flat (in reading order, or the lowest one).
bool GreedySolves(const SolverLevel& level, const CargoCatalog& catalog);
PuzzleMeasures MeasurePuzzle(const SolverLevel& level, const CargoCatalog& catalog,
                             const DesignOptions& options);
// Solved, not by the greedy, an answer that turns a piece on its side and stacks, and needing
// what the options ask for.
bool GoodPuzzle(const PuzzleMeasures& measures, const DesignOptions& options);

// Good layouts for a row, easiest first.
std::vector<DesignedLevel> DesignCandidates(const LogicLevelRow& row, const CargoCatalog& catalog,
                                            uint64_t seed, const DesignOptions& options);

// One layout per level: levels that already have pieces keep them; the others choose among
// their candidates so that the difficulty drops as little as possible through the pack,
// preferring levels that need side turns and stacking, and then harder ones.
struct PackDesign {
    int32_t pack = 0;
    std::vector<bool> designedHere;  // per level: chosen now (not kept from the table)
    std::vector<DesignedLevel> levels;
    std::vector<std::string> notes;  // rows no good layout was found for, and the like
};
PackDesign DesignPack(int32_t pack, const CargoCatalog& catalog, uint64_t seed,
                      const DesignOptions& options);

// The layout as C++ source for the level tables.
std::string LayoutCode(const std::vector<infoOneCargo>& storage);

}  // namespace keel
