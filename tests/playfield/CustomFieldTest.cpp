/*
 * Checks what a field works out for itself: its corner and limits, its height map, and its list of
 * pieces with their resting relations. Tests build a ship or a storage, fill it through Place or
 * from records, and read the members back. Place and Carry leave heights and relations up to date,
 * whereas after AppendCargoFromRecord the tests call UpdateHeightMap or GlobalUpdateAfterInit
 * themselves. Height map columns count from the field's corner, so they start at 0 even for a
 * storage whose corner is at x = -4.
 */
#include <gtest/gtest.h>

#include "playfield/PlayfieldTestKit.h"

namespace keel {
namespace {

using ek::IVec3;
using namespace keel::testkit;

TEST(FieldInit, ShipMinimalPointFollowsItsWidth) {
    ek::Scene scene("test");
    CustomField& ship = MakeField(scene, true);
    // The corner does not move with every width: it steps from 2 to 3 between 4 and 5, is 3 for
    // both 5 and 8, and is 4 at 9.
    const std::pair<int, int> widthToX[] = {{4, 2}, {5, 3}, {8, 3}, {9, 4}};
    for (auto [width, x] : widthToX) {
        // The same ship is set up again for each width, so Init has to replace the earlier corner.
        ship.Init({width, 7, 6}, -1, 0);
        EXPECT_EQ(ship.m_PosOfMinimalPoint, IVec3(x, 0, 0)) << "width " << width;
    }
}

TEST(FieldInit, WeightLimitDefaultsForShipsAndIsIgnoredForTheStorage) {
    ek::Scene scene("test");
    CustomField& ship = MakeField(scene, true);
    CustomField& storage = MakeField(scene, false);
    ship.Init({5, 7, 8}, -1, 0);
    // A limit of -1 asks for the default, which here fits three per floor column: 5 * 8 * 3 = 120.
    // The height of 7 plays no part.
    EXPECT_EQ(ship.m_iMaxCapacity, 120);
    ship.Init({5, 7, 8}, 0, 0);
    EXPECT_EQ(ship.m_iMaxCapacity, 0) << "0 means no limit";
    // Init2 also takes the corner, x = -4 and z = 0, ahead of the weight limit 50 and the height
    // limit 3. The storage drops the first limit and keeps the second.
    storage.Init2({4, 7, 4}, -4, 0, 50, 3);
    EXPECT_EQ(storage.m_iMaxCapacity, 0);
    EXPECT_EQ(storage.m_iMaxHeight, 3);
    EXPECT_EQ(storage.m_PosOfMinimalPoint, IVec3(-4, 0, 0));
    EXPECT_EQ(storage.m_GridSize, IVec3(4, 7, 4));
    // The middle is given in column indices from the corner: (4 - 1) / 2 = 1.5 on both axes.
    EXPECT_EQ(storage.m_MassCenter, ek::Vec2(1.5f, 1.5f));
    EXPECT_EQ(storage.m_GridPlane->m_SizeGrid, ek::IVec2(4, 4));
}

TEST(FieldInit, TheStorageIgnoresItsWeightLimitWhenPlacing) {
    ek::Scene scene("test");
    FakeSession session;
    CustomField& storage = MakeField(scene, false);
    storage.m_GameManager = &session;
    storage.Init2({4, 7, 4}, -4, 0, 2, 0);
    CustomCargo& heavy = MakeCargo(scene, kCube, 50);
    Place(storage, heavy, {0, 0, 0});
    // The weight of 50 is brought up to date before the piece is judged, so the limit of 2 would
    // show if the storage applied it.
    storage.UpdateWeight();
    heavy.AlignShadowCells(false);
    EXPECT_TRUE(heavy.m_LayDownAvailable);
    EXPECT_EQ(session.errors.back(), "");
}

TEST(FieldHeightMap, EmptyFieldsAndTheShipDeckRaise) {
    ek::Scene scene("test");
    CustomField& storage = MakeField(scene, false);
    CustomField& ship = MakeField(scene, true);
    storage.Init2({3, 7, 2}, -3, 0, 0, 0);
    storage.UpdateHeightMap();
    EXPECT_EQ(storage.m_iCurrentHeight, 0);
    for (int x = 0; x < 3; ++x)
        for (int z = 0; z < 2; ++z) EXPECT_EQ(storage.m_arrayHeightMap.At(x, z), 0);
    const std::pair<int, int> widthToRaise[] = {{4, 0}, {5, 0}, {7, 2}, {8, 2}, {9, 2}};
    for (auto [width, raise] : widthToRaise) {
        ship.Init({width, 7, 4}, -1, 0);
        // For widths 8 and 9 the pass before left a height of 2, so this also shows that Init
        // clears it.
        EXPECT_EQ(ship.m_iCurrentHeight, 0);
        ship.UpdateHeightMap();
        // With no cargo aboard the height is the deck's raise alone, and it appears with
        // UpdateHeightMap, not with Init.
        EXPECT_EQ(ship.m_iCurrentHeight, raise) << "width " << width;
    }
}

TEST(FieldHeightMap, CountsRestingCubesOnly) {
    ek::Scene scene("test");
    CustomField& storage = MakeField(scene, false);
    storage.Init2({4, 7, 4}, -4, 0, 0, 0);
    Place(storage, MakeCargo(scene, kL), {0, 0, 0});
    Place(storage, MakeCargo(scene, kCube), {1, 1, 0});
    CustomCargo& carried = Place(storage, MakeCargo(scene, kCube), {3, 0, 3});
    // Were it counted in the air, column (3, 3) would read 5 + 1 = 6; were its old place kept, it
    // would read 1.
    Carry(carried, {3, 5, 3});
    EXPECT_EQ(storage.m_arrayHeightMap.At(0, 0), 2);
    // A height is the top cube's layer plus one. The L fills only layer 0 of this column, and the
    // cube in layer 1 makes it 2.
    EXPECT_EQ(storage.m_arrayHeightMap.At(1, 0), 2);
    EXPECT_EQ(storage.m_arrayHeightMap.At(3, 3), 0) << "a carried piece does not count";
    EXPECT_EQ(storage.m_iCurrentHeight, 2);
}

TEST(FieldHeightMap, ACubeOutsideTheGridIsSkippedAndLogged) {
    ek::Scene scene("test");
    CustomField& ship = MakeField(scene, true);
    ship.Init({4, 7, 4}, -1, 0);
    // A record whose bar reaches one column past the grid and one in front of it.
    CustomCargo& bar = MakeCargo(scene, kBar);
    ship.AppendCargoFromRecord(
        bar, infoOneCargo("objects/test", {3, 1, 2}, ek::Mat4(1.0f), "", -1, 255, -1));
    CustomCargo& cube = MakeCargo(scene, kCube);
    ship.AppendCargoFromRecord(
        cube, infoOneCargo("objects/test", {1, 0, -1}, ek::Mat4(1.0f), "", -1, 255, -1));
    // Capturing starts after both records are loaded, so the list holds just what UpdateHeightMap
    // logs.
    LogCapture log;
    ship.UpdateHeightMap();
    // Each message gives the column, then the grid size. The bar at x = 3 puts its second cube at
    // x = 4, while valid columns run from 0 to 3.
    EXPECT_EQ(log.Errors(),
              (std::vector<std::string>{"Error in UpdateHeightMap() - (4;2) (4;4)",
                                        "Error in UpdateHeightMap() - (1;-1) (4;4)"}));
    EXPECT_EQ(ship.m_arrayHeightMap.At(3, 2), 2) << "the cube inside still counts";
    EXPECT_EQ(ship.m_iCurrentHeight, 2);
}

TEST(RestingRelations, PiecesOnPieces) {
    ek::Scene scene("test");
    CustomField& storage = MakeField(scene, false);
    storage.Init2({4, 7, 4}, -4, 0, 0, 0);
    CustomCargo& left = Place(storage, MakeCargo(scene, kCube), {0, 0, 0});
    CustomCargo& right = Place(storage, MakeCargo(scene, kCube), {1, 0, 0});
    CustomCargo& apart = Place(storage, MakeCargo(scene, kCube), {3, 0, 3});
    CustomCargo& bridge = Place(storage, MakeCargo(scene, kBar), {0, 1, 0});
    CustomCargo& top = Place(storage, MakeCargo(scene, kCube), {0, 2, 0});

    EXPECT_EQ(bridge.m_setAtDown.Items(), (std::vector<CustomCargo*>{&left, &right}));
    // The top piece touches only the bridge, but it shares column (0, 0) with the left cube and so
    // counts as above it. It has no column in common with the right cube.
    EXPECT_EQ(left.m_setAtUp.Items(), (std::vector<CustomCargo*>{&bridge, &top}));
    EXPECT_EQ(right.m_setAtUp.Items(), std::vector<CustomCargo*>{&bridge});
    EXPECT_EQ(top.m_setAtDown.Items(), (std::vector<CustomCargo*>{&left, &bridge}))
        << "further down counts too";
    EXPECT_TRUE(apart.m_setAtUp.Empty());
    EXPECT_TRUE(apart.m_setAtDown.Empty());
    EXPECT_TRUE(left.m_setAtDown.Empty());
}

TEST(RestingRelations, GlobalUpdateAfterInitGivesTheSameRelations) {
    ek::Scene scene("test");
    CustomField& storage = MakeField(scene, false);
    storage.Init2({4, 7, 4}, -4, 0, 0, 0);
    // Filled from records: the upper piece comes first in the list.
    CustomCargo& upper = MakeCargo(scene, kBar);
    CustomCargo& lower = MakeCargo(scene, kCube);
    storage.AppendCargoFromRecord(
        upper, infoOneCargo("objects/test", {1, 1, 2}, ek::Mat4(1.0f), "", -1, 255, -1));
    storage.AppendCargoFromRecord(
        lower, infoOneCargo("objects/test", {2, 0, 2}, ek::Mat4(1.0f), "", -1, 255, -1));
    // Relations must not depend on list order: the bar covers columns 1 and 2 and has to find the
    // cube under column 2 although that cube was added later.
    storage.GlobalUpdateAfterInit();
    EXPECT_EQ(upper.m_setAtDown.Items(), std::vector<CustomCargo*>{&lower});
    EXPECT_EQ(lower.m_setAtUp.Items(), std::vector<CustomCargo*>{&upper});
    EXPECT_TRUE(upper.m_setAtUp.Empty());
    // Column (1, 2) is empty below the bar, yet its height is 2, because the top cube decides and
    // gaps do not count.
    EXPECT_EQ(storage.m_arrayHeightMap.At(1, 2), 2);
}

TEST(FieldPieceList, APieceMovesToAnotherFieldWithItsShadow) {
    ek::Scene scene("test");
    CustomField& storage = MakeField(scene, false);
    CustomField& ship = MakeField(scene, true);
    CustomCargo& cargo = MakeCargo(scene, kCube);
    storage.AppendCargoWithoutCheck(cargo);
    ship.AppendCargoWithoutCheck(cargo);
    // Adding the piece to the field it is already on must not list it twice.
    ship.AppendCargoWithoutCheck(cargo);
    EXPECT_TRUE(storage.m_listCargos.empty()) << "a piece is on one field's list only";
    EXPECT_EQ(ship.m_listCargos, std::vector<CustomCargo*>{&cargo});
    EXPECT_EQ(cargo.m_ParentField.Get(), &ship);
    EXPECT_EQ(cargo.gameObject().Parent(), ship.m_CargoPlane.Get());
    EXPECT_EQ(cargo.m_shadowGrid->Parent(), &ship.m_GridPlane->gameObject());
}

}  // namespace
}  // namespace keel
