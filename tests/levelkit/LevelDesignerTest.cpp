/*
 * Checks the designer, which turns a row of sizes and piece counts into storage layouts. Random
 * proposals must be valid and match the row, and a simple greedy player tells easy levels from
 * real puzzles. The kept candidates must be solvable and sorted by difficulty, and a layout must
 * come out as source text for the tables.
 */
#include <gtest/gtest.h>

#include "levelkit/LevelCheck.h"
#include "levelkit/LevelDesigner.h"
#include "levelkit/LevelSolverTestKit.h"

namespace keel {
namespace {

using namespace keel::solvertest;

// The pieces have 6 + 6 + 2 = 14 cubes for a deck of 3 x 4 = 12 columns, so some cube must end up
// above another.
const LogicLevelRow kRow{{4, 4}, {3, 4}, {{kBar3, 2}, {kEll, 2}, {kCube, 2}}};

TEST(LevelDesigner, ProposesValidLayoutsOfTheRowsPieces) {
    const CargoCatalog catalog = TestCatalog();
    for (uint64_t seed = 1; seed <= 20; ++seed) {
        ek::Random random(seed);
        const auto layout = ProposeLayout(kRow, catalog, random, DesignOptions{});
        ASSERT_TRUE(layout.has_value()) << "seed " << seed;
        const SolverLevel level = RowLevel(kRow, *layout);
        EXPECT_TRUE(ValidateLevel(level, catalog).empty()) << "seed " << seed;
        EXPECT_TRUE(CompareWithRow(level, kRow).empty()) << "seed " << seed;
    }
    // Two generators with the same seed are needed, since one generator would have moved on after
    // the first call. Equal seeds must give equal layouts.
    ek::Random again(5), once(5);
    EXPECT_EQ(ProposeLayout(kRow, catalog, again, {}), ProposeLayout(kRow, catalog, once, {}));
}

TEST(LevelDesigner, GreedyPlayerBalancesOnlyTheEasyLevel) {
    const CargoCatalog catalog = TestCatalog();
    // Two bars laid side by side, lowest spot first, fill a 2 x 2 deck.
    EXPECT_TRUE(GreedySolves(
        MakeLevel({3, 3}, {2, 2}, {At(kBar2, {0, 0, 0}), At(kBar2, {0, 0, 2})}), catalog));
    // A one-column deck is level whatever is piled on it.
    EXPECT_TRUE(GreedySolves(
        MakeLevel({3, 3}, {1, 1}, {At(kCube, {0, 0, 0}), At(kCube, {0, 0, 2})}), catalog));
    // A bar that must be stood on end in the middle of the deck.
    EXPECT_FALSE(GreedySolves(MakeLevel({3, 3}, {3, 3}, {At(kBar2, {0, 0, 1})}), catalog));
}

TEST(LevelDesigner, KeepsOnlyGoodPuzzlesEasiestFirst) {
    const CargoCatalog catalog = TestCatalog();
    DesignOptions options;
    options.candidates = 4;
    options.attempts = 60;
    const std::vector<DesignedLevel> found = DesignCandidates(kRow, catalog, 3, options);
    // An empty result would pass the loop below without checking anything.
    ASSERT_FALSE(found.empty());
    for (size_t i = 0; i < found.size(); ++i) {
        const PuzzleMeasures& m = found[i].measures;
        EXPECT_TRUE(GoodPuzzle(m, options));
        EXPECT_FALSE(m.greedySolves);
        EXPECT_GT(m.sideTurns, 0);
        EXPECT_GT(m.stackedPieces, 0);
        if (i > 0) {
            // Neighbours may be equally difficult; only a drop breaks the order.
            EXPECT_LE(found[i - 1].measures.difficulty, m.difficulty);
        }
        // The stored layout is solved afresh here, so the result does not rest on the measures
        // alone.
        EXPECT_TRUE(SolveLevel(RowLevel(kRow, found[i].storage), catalog).Solved());
    }
}

TEST(LevelDesigner, WritesLayoutsAsTableSource) {
    const std::vector<infoOneCargo> layout{At("objects/obj1x1", {0, 0, 1}),
                                           At("objects/objG", {2, 1, 3}, TurnedClockwise())};
    // An unturned piece is written without a rotation. For the turned one the three axes are
    // spelled out: x goes to -z, y stays and z goes to x.
    EXPECT_EQ(LayoutCode(layout),
              "{Piece(kObj1x1, {0, 0, 1}),\n Piece(kObjG, {2, 1, 3}, RotationFromAxes({0, 0, -1}, "
              "{0, 1, 0}, {1, 0, 0}))}");
}

}  // namespace
}  // namespace keel
