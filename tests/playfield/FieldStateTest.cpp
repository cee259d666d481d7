// The field and piece states on their own, without a scene: what the level tools replay on.
#include <gtest/gtest.h>

#include <vector>

#include "playfield/FieldState.h"
#include "playfield/PieceState.h"

namespace keel {
namespace {

using ek::IVec3;

// Builds a piece that counts as lying on the field unless a test clears the flag. ApplyOrientation
// has to come after the shape is set, because it works out the cells from it. The position is on
// the play grid.
PieceState Piece(std::vector<ek::Vec3> shape, const IVec3& position, int32_t weight = 1) {
    PieceState piece;
    piece.baseShape = std::move(shape);
    piece.ApplyOrientation();
    piece.position = position;
    piece.weight = weight;
    piece.resting = true;
    return piece;
}

TEST(FieldState, AShipJudgesAPieceOverItsSurfaceAsTheShadowProjectionDoes) {
    FieldState ship;
    ship.isShip = true;
    ship.Init({4, 7, 4}, FieldState::ShipMinimalPointX(4), 0, kDefaultCapacity, 2);
    ASSERT_EQ(ship.minimalPoint, IVec3(2, 0, 0));
    // The default limit fits three per floor column here: 4 * 4 * 3 = 48.
    EXPECT_EQ(ship.maxCapacity, 48);
    const PieceState base = Piece({{0, 0, 0}}, {3, 0, 0});
    const std::vector<const PieceState*> resting{&base};
    // Drop layers and verdicts are read from the height map, so it must be filled before a piece
    // is judged.
    ship.UpdateHeightMap(resting);
    EXPECT_EQ(ship.currentHeight, 1) << "a 4-wide deck adds no raise";

    // A bar half on the cube, half over the empty deck: the low column hangs.
    PieceState bar = Piece({{0, 0, 0}, {1, 0, 0}}, {3, 5, 0});
    bar.resting = false;
    // The bar spans columns of height 1 and 0 and stops at the taller one, which leaves its second
    // cube over a gap of one layer.
    EXPECT_EQ(ship.DropLayer(bar), 1);
    PlacementVerdict verdict;
    ship.JudgePlacement(bar, verdict);
    EXPECT_FALSE(verdict.layDownAvailable);
    EXPECT_STREQ(verdict.error, "HangingDown");
    ASSERT_EQ(verdict.columns.size(), 2u);
    EXPECT_STREQ(verdict.columns[0].look, "NoErrorMaterial");
    EXPECT_STREQ(verdict.columns[1].look, "HangingDownMaterial");

    // A two-cube tower on the cube would reach layer 2, above the limit; beside it, layer 1.
    PieceState tower = Piece({{0, 0, 0}, {0, 1, 0}}, {3, 5, 0});
    // The verdict object is used again, so the earlier error has to be overwritten. With a height
    // limit of 2, layers 0 and 1 are allowed.
    ship.JudgePlacement(tower, verdict);
    EXPECT_STREQ(verdict.error, "TooHi");
    EXPECT_EQ(ship.PlacementAt(tower, {3, 0, 0}, nullptr), PlacementType::gameover);
    EXPECT_EQ(ship.PlacementAt(tower, {2, 0, 1}, nullptr), PlacementType::red);
    // Reserved columns count from the ship's corner: x = 2 on the play grid is column 2 - 2 = 0,
    // so this entry covers the spot tried above.
    const ColumnSet reserved{{0, 1}};
    EXPECT_EQ(ship.PlacementAt(tower, {2, 0, 1}, &reserved), PlacementType::notPossible);
}

TEST(FieldState, BalanceAndPriceCountOnlyRestingPieces) {
    FieldState ship;
    ship.isShip = true;
    // The limit of 2 equals the weight of the two resting pieces; the carried one would make it 3.
    ship.Init({4, 7, 4}, 2, 0, 2, 0);
    ship.price = 5;
    // The two pieces are in columns (0, 1) and (3, 2), whose average (1.5, 1.5) is the middle of a
    // 4 x 4 deck.
    PieceState left = Piece({{0, 0, 0}}, {2, 0, 1});
    PieceState right = Piece({{0, 0, 0}}, {5, 0, 2});
    left.price = right.price = 10;
    PieceState carried = Piece({{0, 0, 0}}, {2, 0, 0});
    carried.resting = false;
    const std::vector<const PieceState*> pieces{&left, &right, &carried};
    const ShipTilt tilt = ship.CalcTiltAndLevel(pieces, &right, false);
    EXPECT_TRUE(tilt.isAligned);
    EXPECT_EQ(tilt.weight, 2);
    EXPECT_EQ(tilt.price, (20 - 5) * 2 * 2) << "level and loaded exactly to its limit";
}

TEST(PieceState, RecordSentinelsAndTheRestingTestAreTheComponentsRules) {
    PieceState piece = Piece({{0, 0, 0}, {1, 0, 0}}, {0, 1, 0});
    // The orders differ: the record ends with weight, protection, price, while the template gives
    // price before protection. The weight of 0 is kept and the other two are taken from the
    // template.
    piece.ApplyRecordValues(infoOneCargo("objects/obj2", {}, ek::Mat4(1.0f), "", 0, 255, -1),
                            {7, 30, 2}, "objects/obj2");
    EXPECT_EQ(piece.weight, 0);
    EXPECT_EQ(piece.price, 30);
    EXPECT_EQ(piece.protection, 2);
    const PieceState under = Piece({{0, 0, 0}}, {1, 0, 0});
    EXPECT_TRUE(under.IsUnder(piece));
    EXPECT_FALSE(piece.IsUnder(under));
    // Turn refreshes the cells by itself. The bar now stands in column (0, 0) and no longer
    // reaches the cube at x = 1.
    piece.Turn(CargoDirection::UpsideDown);
    EXPECT_EQ(piece.cells, (std::vector<IVec3>{{0, 0, 0}, {0, 1, 0}}));
    EXPECT_FALSE(piece.IsLowestOfColumn(1));
    EXPECT_FALSE(under.IsUnder(piece)) << "no shared column after the turn";
}

}  // namespace
}  // namespace keel
