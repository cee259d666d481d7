/*
 * Checks the solver's answer for small levels, one for each way it can end. Every solution is
 * played through the replay as well, so the solver is not its own judge. Two further tests look at
 * the moves themselves: standing a bar on end, and putting a cube aside in the storage before the
 * piece under it can go.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "levelkit/LevelSolver.h"
#include "levelkit/LevelSolverTestKit.h"
#include "levelkit/solver/ReplayVerifier.h"

namespace keel {
namespace {

using namespace keel::solvertest;

struct SolveCase {
    const char* name;
    SolverLevel level;
    SolverOptions options;
    SolveStatus status;
};

class SolveCases : public ::testing::TestWithParam<SolveCase> {};

// A solution must replay without a fault to a balance of exactly zero; any other answer must come
// with a reason.
TEST_P(SolveCases, AnswersAsExpected) {
    const SolveCase& c = GetParam();
    const CargoCatalog catalog = TestCatalog();
    const SolveResult result = SolveLevel(c.level, catalog, c.options);
    EXPECT_EQ(result.status, c.status) << StatusName(result.status) << ": " << result.reason;
    if (result.Solved()) {
        const ReplayReport replay = ReplaySolution(c.level, catalog, result.moves);
        EXPECT_TRUE(replay.ok) << replay.fault << " " << replay.detail;
        EXPECT_EQ(replay.balance, ek::Vec2(0.0f));
    } else {
        EXPECT_FALSE(result.reason.empty());
    }
}

SolverOptions NoSideTurns() {
    SolverOptions options;
    options.sideTurns = false;
    return options;
}

// A bar lying along z in the storage, with a cube on its far end.
SolverLevel CubeOnBar() {
    // The turned bar runs from z = 2 down to z = 0, with the cube on its end at z = 0. It fills
    // the whole 1 x 3 deck, and a ship height of 2 keeps it from standing. So it must go on first,
    // while the free column of the storage takes the cube.
    return MakeLevel({2, 3}, {1, 3},
                     {At(kBar3, {0, 0, 2}, TurnedClockwise()), At(kCube, {0, 1, 0})},
                     /*shipMaxHeight=*/2);
}

// A detour is a move inside the storage that puts a piece aside.
SolverOptions NoDetours() {
    SolverOptions options;
    options.maxDetours = 0;
    return options;
}

// On a 2 x 2 deck each cube pulls half a cell to one side, so three equal cubes never cancel. On a
// 3 x 3 deck a lying bar covers two of three columns and is half a cell off; it is level only when
// it stands in the middle, which needs a side turn that a protected bar may not make. The cube on
// the bar fails without detours, because it would have to be loaded first and the bar would then
// hang over it.
INSTANTIATE_TEST_SUITE_P(
    Levels, SolveCases,
    ::testing::Values(
        SolveCase{"twoBarsSideBySide",
                  MakeLevel({3, 3}, {2, 2}, {At(kBar2, {0, 0, 0}), At(kBar2, {0, 0, 2})}),
                  {},
                  SolveStatus::solved},
        SolveCase{"heavierThanTheShipCarries",
                  MakeLevel({3, 3}, {2, 2}, {At(kHeavy, {0, 0, 0})}),
                  {},
                  SolveStatus::tooHeavy},
        SolveCase{"oddCubeCountOnAnEvenDeck",
                  MakeLevel({3, 3}, {2, 2},
                            {At(kCube, {0, 0, 0}), At(kCube, {1, 0, 0}), At(kCube, {2, 0, 0})}),
                  {},
                  SolveStatus::cannotBalance},
        SolveCase{"barMustStandInTheMiddle",
                  MakeLevel({3, 3}, {3, 3}, {At(kBar2, {0, 0, 1})}),
                  {},
                  SolveStatus::solved},
        SolveCase{"barMayNotStandWithoutSideTurns",
                  MakeLevel({3, 3}, {3, 3}, {At(kBar2, {0, 0, 1})}), NoSideTurns(),
                  SolveStatus::cannotBalance},
        SolveCase{"protectedBarCannotStand",
                  MakeLevel({3, 3}, {3, 3}, {At(kUpright, {0, 0, 1})}),
                  {},
                  SolveStatus::cannotBalance},
        SolveCase{"cubeMustWaitWhileTheBarGoesFirst", CubeOnBar(), {}, SolveStatus::solved},
        SolveCase{"cubeOnBarWithoutExtraMoves", CubeOnBar(), NoDetours(), SolveStatus::noSolution},
        SolveCase{"floatingPiece",
                  MakeLevel({3, 3}, {2, 2}, {At(kCube, {0, 1, 0})}),
                  {},
                  SolveStatus::invalidLevel},
        SolveCase{"overlappingPieces",
                  MakeLevel({3, 3}, {2, 2}, {At(kBar2, {0, 0, 0}), At(kCube, {1, 0, 0})}),
                  {},
                  SolveStatus::invalidLevel},
        SolveCase{"unknownTemplate",
                  MakeLevel({3, 3}, {2, 2}, {At("test/none", {0, 0, 0})}),
                  {},
                  SolveStatus::invalidLevel}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LevelSolver, StandsTheBarWithOneSideTurn) {
    const SolverLevel level = MakeLevel({3, 3}, {3, 3}, {At(kBar2, {0, 0, 1})});
    const SolveResult result = SolveLevel(level, TestCatalog());
    ASSERT_TRUE(result.Solved()) << result.reason;
    ASSERT_EQ(result.moves.size(), 1u);
    // The bar lies along x, so a single turn onto its side is enough.
    EXPECT_EQ(result.stats.sideTurns, 1);
    EXPECT_EQ(result.moves[0].to, SolverField::ship);
    // Upright on the middle column of the deck.
    EXPECT_EQ(result.moves[0].pos.x, 1);
    EXPECT_EQ(result.moves[0].pos.z, 1);
}

TEST(LevelSolver, PutsTheCubeAsideInTheStorageFirst) {
    const SolveResult result = SolveLevel(CubeOnBar(), TestCatalog());
    ASSERT_TRUE(result.Solved()) << result.reason;
    // The cube steps aside, the bar is loaded, then the cube follows, so the cube is moved twice.
    ASSERT_EQ(result.moves.size(), 3u);
    EXPECT_EQ(result.stats.detours, 1);
    EXPECT_EQ(result.moves[0].piece, 1);
    EXPECT_EQ(result.moves[0].to, SolverField::storage);
    EXPECT_EQ(result.moves[1].piece, 0);
    EXPECT_EQ(result.moves[2].piece, 1);
    // The cube goes on layer 1, above the middle of the bar at z = 1. At z = 0 or z = 2 it would
    // tip the ship.
    EXPECT_EQ(result.moves[2].pos, ek::IVec3(0, 1, 1));
    EXPECT_EQ(result.stats.stackedPieces, 1);
}

}  // namespace
}  // namespace keel
