/*
 * Pins down how a cargo piece behaves on a ship: its column maps, its loading from a record, its
 * relations to the pieces above and below, and its reset, removal and selection. The fixture ties
 * the ship to a fake session, and each test makes its own pieces. FirstInit, Place and records
 * take coordinates counted from the field's corner, while m_currentPos is on the play grid, so
 * expected positions are shifted by the ship's minimal point: x = 1 becomes 3.
 */
#include <gtest/gtest.h>

#include "playfield/PlayfieldTestKit.h"

namespace keel {
namespace {

using ek::IVec3;
using ek::Mat4;
using namespace keel::testkit;

class CargoPiece : public ::testing::Test {
  protected:
    void SetUp() override {
        ship.m_GameManager = &session;
        ship.Init({4, 7, 4}, -1, 0);  // minimal point (2, 0, 0)
    }

    ek::Scene scene{"test"};
    FakeSession session;
    CustomField& ship = MakeField(scene, true);
};

TEST_F(CargoPiece, ColumnMapsKeepOneEntryPerColumnAndHideUpperShadows) {
    // Cubes 0 and 2 share column (0, 0); cube 2 lies lower than cube 0.
    CustomCargo& cargo = MakeCargo(scene, {{0, 1, 0}, {1, 0, 0}, {0, 0, 0}, {0, 2, 0}});
    // Both maps go from a column key to a cube index, so four cubes over two columns leave two
    // entries in each.
    EXPECT_EQ(cargo.m_listIndecesOfLowestShadow.size(), 2u);
    EXPECT_EQ(cargo.m_listIndecesOfHigestCargoLevel.size(), 2u);
    EXPECT_EQ(*cargo.m_listIndecesOfLowestShadow.Find(ColumnKey({0, 0, 0})), 2);
    EXPECT_EQ(*cargo.m_listIndecesOfHigestCargoLevel.Find(ColumnKey({0, 0, 0})), 3);
    // This is the y of the top cube, not a number of layers: cube 3 is at y = 2 although the piece
    // is three cubes high.
    EXPECT_EQ(cargo.m_iHighestLevel, 2);
    // Columns are visited in the order of their first cube: (0, 0) before (1, 0).
    EXPECT_EQ(cargo.m_listIndecesOfLowestShadow.begin()->key, ColumnKey({0, 0, 0}));
    // Cubes 0 and 3 stand over cube 2 in the same column and give way to it; cube 1 has its column
    // to itself.
    EXPECT_FALSE(cargo.ShadowCellOf(0)->IsShown());
    EXPECT_FALSE(cargo.ShadowCellOf(3)->IsShown());
    EXPECT_TRUE(cargo.ShadowCellOf(1)->IsShown());
    EXPECT_TRUE(cargo.ShadowCellOf(2)->IsShown());
}

TEST_F(CargoPiece, FirstInitPlacesOnThePlayGridAndFollowsTheOrientation) {
    CustomCargo& bar = MakeCargo(scene, kBar, 4);
    // FirstInit is not told which field it works for, so the piece must be on the ship's list
    // before the call.
    ship.AppendCargoWithoutCheck(bar);
    const Mat4 cw = QuarterTurn(CargoDirection::Clockwise);
    bar.FirstInit(&session, {1, 2, 3}, cw, "note", -1);
    EXPECT_EQ(bar.m_currentPos, IVec3(3, 2, 3));
    // A clockwise quarter turn sends (x, y, z) to (z, y, -x), so the bar's second cube goes from
    // (1, 0, 0) to (0, 0, -1).
    EXPECT_EQ(bar.m_currentShape[1], IVec3(0, 0, -1));
    EXPECT_EQ(bar.gameObject().Parent(), ship.m_CargoPlane.Get());
    // The local position is relative to the cargo plane: the minimal point is left out and y is
    // raised by half a cube, 2 + 0.5.
    EXPECT_EQ(bar.gameObject().LocalPosition(), ek::Vec3(1, 2.5f, 3));
    EXPECT_EQ(bar.m_iWeight, 4) << "a negative weight keeps the weight the piece has";
    EXPECT_EQ(bar.m_szAdditionalSettings, "note");
    const ek::Vec3 end = bar.m_realObject->LocalRotation() * ek::Vec3(1, 0, 0);
    EXPECT_NEAR(end.z, -1.0f, 1e-5f) << "the visible body turns with the piece";
    bar.FirstInit(&session, {1, 2, 3}, cw, "", 0);
    EXPECT_EQ(bar.m_iWeight, 0);
}

// One table row: the values written in the record, then what the piece must hold once it is
// loaded.
struct RecordCase {
    int32_t weight, price;
    uint8_t protection;
    int32_t expectWeight, expectPrice;
    uint8_t expectProtection;
};

TEST_F(CargoPiece, RecordSentinelsTakeTheTemplateValuesAndZeroIsKept) {
    const RecordCase cases[] = {
        {-1, -1, 255, 6, 70, 2},  // every sentinel
        {0, 0, 0, 0, 0, 0},       // zero is a value
        {9, 15, 4, 9, 15, 4},
        {-7, -3, 255, 6, 70, 2},  // bad data falls back to the template
    };
    for (const RecordCase& c : cases) {
        // The template has weight 6, price 70 and protection 2. They replace a weight or price
        // below zero and a protection of 255, each on its own.
        CustomCargo& cargo = MakeCargo(scene, kCube, 6, 70);
        cargo.m_ProtectDirectionDefault = 2;
        ship.AppendCargoFromRecord(cargo, infoOneCargo("objects/test", {0, 0, 1}, Mat4(1.0f), "",
                                                       c.weight, c.protection, c.price));
        EXPECT_EQ(cargo.m_iWeight, c.expectWeight) << c.weight;
        EXPECT_EQ(cargo.m_iPrice, c.expectPrice) << c.price;
        // The cast makes a failure print a number, since a uint8_t is streamed as a character.
        EXPECT_EQ(cargo.m_ProtectDirection, c.expectProtection) << int(c.protection);
        // Each of the four pieces lands in this same cell, so loading a record does not turn down
        // a taken one.
        EXPECT_EQ(cargo.m_currentPos, IVec3(2, 0, 1));
    }
}

TEST_F(CargoPiece, RecordRoundTripAndACarriedPieceReportsWhereItWasTaken) {
    const Mat4 state = QuarterTurn(CargoDirection::UpsideDown);
    // None of these three numbers is a sentinel, so no template value replaces them and the record
    // can come back equal.
    const infoOneCargo record("objects/test", {1, 0, 2}, state, "x", 3, 1, 40);
    CustomCargo& cargo = MakeCargo(scene, kL);
    ship.AppendCargoFromRecord(cargo, record);
    EXPECT_EQ(cargo.GetCargoInfo(), record);

    Carry(cargo, {3, 5, 0});
    // Position and orientation both differ from the record now. The piece must still report the
    // placement it was lifted from, not its current one.
    cargo.m_CurrentState = QuarterTurn(CargoDirection::Clockwise) * state;
    EXPECT_EQ(cargo.GetCargoInfo(), record);
}

TEST_F(CargoPiece, UnderIsDecidedByTheLowestCubesOfSharedColumns) {
    CustomCargo& floor = Place(ship, MakeCargo(scene, kBar), {0, 0, 0});
    // The bar covers columns 0 and 1, so this cube shares column 1 with it, one layer up.
    CustomCargo& above = Place(ship, MakeCargo(scene, kCube), {1, 1, 0});
    CustomCargo& aside = Place(ship, MakeCargo(scene, kCube), {3, 0, 0});
    EXPECT_TRUE(floor.IsUnderCargo(above));
    EXPECT_FALSE(above.IsUnderCargo(floor));
    EXPECT_FALSE(aside.IsUnderCargo(floor)) << "no shared column";
    EXPECT_FALSE(floor.IsUnderCargo(aside));
    // Same height in the shared column is not under.
    CustomCargo& level = MakeCargo(scene, kCube);
    // The piece is never placed: a position and its columns are enough for the test. Both lowest
    // cubes are at y = 0, and the comparison is strict.
    level.m_currentPos = floor.m_currentPos;
    EXPECT_FALSE(floor.IsUnderCargo(level));
}

TEST_F(CargoPiece, SetToDefaultResetsOrientationRelationsAndLookOnly) {
    CustomCargo& base = Place(ship, MakeCargo(scene, kBar), {0, 0, 0});
    CustomCargo& top = MakeCargo(scene, kL, 5, 33);
    Place(ship, top, {0, 1, 0}, QuarterTurn(CargoDirection::Clockwise));
    // There has to be a relation to clear, or the Empty check after the reset would prove nothing.
    ASSERT_EQ(top.m_setAtDown.Items(), std::vector<CustomCargo*>{&base});

    top.SetToDefault();
    EXPECT_EQ(top.m_CurrentState, Mat4(1.0f));
    EXPECT_EQ(top.m_currentShape, (std::vector<IVec3>{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}));
    EXPECT_EQ(top.m_listIndecesOfLowestShadow.size(), 2u);
    EXPECT_TRUE(top.m_setAtDown.Empty());
    EXPECT_EQ(top.m_realObject->LocalRotation(), ek::Quat(1, 0, 0, 0));
    EXPECT_EQ(top.m_iWeight, 5);
    EXPECT_EQ(top.m_iPrice, 33);
    EXPECT_EQ(top.m_currentPos, IVec3(2, 1, 0)) << "position is left for the next user";
}

TEST_F(CargoPiece, ADestroyedPieceLeavesItsFieldAndTheRelations) {
    CustomCargo& base = Place(ship, MakeCargo(scene, kCube), {0, 0, 0});
    CustomCargo& top = Place(ship, MakeCargo(scene, kCube), {0, 1, 0});
    top.gameObject().Destroy();
    scene.FlushDestroys();
    // The list and the relation sets hold plain pointers, so an entry left behind would point to a
    // deleted piece.
    EXPECT_EQ(ship.m_listCargos, std::vector<CustomCargo*>{&base});
    EXPECT_TRUE(base.m_setAtUp.Empty());
}

// Select, turn and release build on one another, and the moving flag must be down after each step
// before the next one starts.
TEST_F(CargoPiece, WithNobodyToAnimateTheStepsAPieceGoesThroughThemAtOnce) {
    CustomCargo& base = Place(ship, MakeCargo(scene, kCube), {0, 0, 0});
    CustomCargo& bar = Place(ship, MakeCargo(scene, kBar), {0, 1, 0});
    bar.SelectObject(5);
    EXPECT_FALSE(bar.m_LayDown);
    EXPECT_FALSE(bar.m_isMooving);
    EXPECT_EQ(session.selected, &bar);
    EXPECT_TRUE(base.m_setAtUp.Empty());
    EXPECT_EQ(session.tilts.size(), 1u) << "the ship's tilt without the lifted piece";

    bar.RotatePlus(CargoDirection::UpsideDown);
    EXPECT_FALSE(bar.m_isMooving);
    // The bar now stands upright in a single column, which is why it can come down on the one cube
    // below.
    EXPECT_EQ(bar.m_currentShape, (std::vector<IVec3>{{0, 0, 0}, {0, 1, 0}}));

    std::vector<bool> finished;
    bar.OnUnSelectCargo([&](bool needStop) { finished.push_back(needStop); });
    // One entry means the callback ran exactly once, and before OnUnSelectCargo returned.
    EXPECT_EQ(finished, std::vector<bool>{false});
    EXPECT_TRUE(bar.m_LayDown);
    EXPECT_FALSE(bar.m_isMooving);
    EXPECT_EQ(bar.m_currentPos, IVec3(2, 1, 0));
    EXPECT_EQ(bar.gameObject().LocalPosition(), ek::Vec3(0.0f, 1.5f, 0.0f));
    EXPECT_EQ(bar.m_setAtDown.Items(), std::vector<CustomCargo*>{&base});
}

}  // namespace
}  // namespace keel
