// The arcade bot's choice of placement: level ships first, full and level ones above all, a
// placement that a second piece can level before one merely closer to level, and never one the
// rules refuse.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "autoplay/ArcadePlanner.h"

namespace keel {
namespace {

// There is one height for each column, so a 3 x 3 deck gets nine zeros. The other fields keep
// their defaults, and a test sets those its case depends on.
DeckModel EmptyDeck(int32_t sizeX, int32_t sizeZ) {
    DeckModel deck;
    deck.size = {sizeX, sizeZ};
    deck.heights.assign(static_cast<size_t>(sizeX * sizeZ), 0);
    return deck;
}

// The same cubes whichever way it is turned: enough for these decks.
PlannerPiece Piece(std::vector<ek::IVec3> cubes, int32_t weight = 1) {
    PlannerPiece piece;
    piece.weight = weight;
    piece.turns.fill(cubes);
    return piece;
}

const std::vector<ek::IVec3> kCube = {{0, 0, 0}};
// On the 1 x 3 deck with a cube at z 0, the bar can lie flat only on z 1 and 2, which brings all
// three columns to height 1.
const std::vector<ek::IVec3> kBarAlongZ = {{0, 0, 0}, {0, 0, 1}};

TEST(ArcadePlanner, RanksLevelShipsFirstAndRefusesWhatTheRulesRefuse) {
    DeckModel oneCubeAtTheBow = EmptyDeck(1, 3);
    oneCubeAtTheBow.heights = {1, 0, 0};
    // The count is a field apart from the heights, so a deck filled by hand has to set both.
    oneCubeAtTheBow.cubes = 1;  // at z 0
    DeckModel fullColumn = EmptyDeck(1, 1);
    fullColumn.heights = {1};
    fullColumn.maxHeight = 1;
    DeckModel oneUnitLeft = EmptyDeck(3, 3);
    // One unit left makes a cube of weight 1 both level the deck and fill it, while a cube of
    // weight 2 finds no placement.
    oneUnitLeft.capacity = 1;

    struct Case {
        const char* what;
        DeckModel deck;
        std::vector<PlannerPiece> pieces;
        std::optional<int32_t> rank;  // nothing: no placement at all
        ek::IVec2 column{0};
    };
    // The two 1 x 4 cases differ only in the number of pieces. The middle lies at z 1.5, between
    // two columns, so one cube cannot level the deck, but cubes at z 1 and z 2 together can.
    const std::vector<Case> cases = {
        {"a cube in the middle levels the deck",
         EmptyDeck(3, 3),
         {Piece(kCube)},
         ArcadePlanner::kRankLevel,
         {1, 1}},
        {"level and loaded to the limit",
         oneUnitLeft,
         {Piece(kCube)},
         ArcadePlanner::kRankLevelAndFull,
         {1, 1}},
        {"too heavy for what is left", oneUnitLeft, {Piece(kCube, 2)}, std::nullopt},
        {"no middle column: the second cube levels it",
         EmptyDeck(1, 4),
         {Piece(kCube), Piece(kCube)},
         ArcadePlanner::kRankLevelAgainNext},
        {"no second cube: as close to level as it goes",
         EmptyDeck(1, 4),
         {Piece(kCube)},
         ArcadePlanner::kRankClosest},
        {"no overhang: the bar lies flat beside the cube",
         oneCubeAtTheBow,
         {Piece(kBarAlongZ)},
         ArcadePlanner::kRankLevel,
         {0, 1}},
        {"no room below the layer limit", fullColumn, {Piece(kCube)}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::optional<PlannedPlacement> best = ArcadePlanner::Best(c.deck, c.pieces);
        // Both optionals are read below, so a mismatch here has to end the test.
        ASSERT_EQ(best.has_value(), c.rank.has_value());
        if (!best) continue;
        EXPECT_EQ(best->rank, *c.rank);
        // The level cases have a single right column, so it is checked; for the looser ranks more
        // than one column can be right.
        if (*c.rank <= ArcadePlanner::kRankLevel) {
            EXPECT_EQ(best->column, c.column);
            EXPECT_EQ(best->layer, 0);
        }
    }
}

TEST(ArcadePlanner, TheClosestPlacementStaysNearTheMiddleAndTheDeckKeepsCount) {
    const DeckModel deck = EmptyDeck(1, 4);
    const std::vector<PlannerPiece> pieces = {Piece(kCube)};
    const std::optional<PlannedPlacement> best = ArcadePlanner::Best(deck, pieces);
    ASSERT_TRUE(best);
    // Columns 1 and 2 are equally far from the middle at 1.5, so either will do.
    EXPECT_TRUE(best->column.y == 1 || best->column.y == 2);
    // The cube is 0.5 off the middle, where an end column would be 1.5 off: 0.5 / 1.5 = 1/3.
    EXPECT_NEAR(best->imbalance, 1.0f / 3.0f, 1e-5f);

    const DeckModel after = ArcadePlanner::After(deck, pieces[0], *best);
    EXPECT_EQ(after.cubes, 1);
    EXPECT_EQ(after.weight, 1);
    EXPECT_EQ(after.Height(0, best->column.y), 1);
    EXPECT_FALSE(after.Level());
}

}  // namespace
}  // namespace keel
