// Filling the fields from level records, the end-of-pack stage and the animated storage
// resizing.
#include <gtest/gtest.h>

#include "platform/ui/LocalizedText.h"
#include "session/SessionTestKit.h"

namespace keel {
namespace {

using sessionkit::kFrame;
using sessionkit::Piece;

// Fills the storage and ship from hand-built level records and checks the pieces that result. Most
// cases call ConfigureStage first, because it lays out the fields, and then pass records to
// AppendCargosToFieldsAndTrueIfGameover, whose return value says whether the pieces end the game.
// The resizing case gives its record to ConfigureStage instead and then widens the storage under
// the standing piece. The end-of-pack config comes from a static call, so its test needs no scene.
class Filling : public sessionkit::SessionFixture {
  protected:
    OneFieldInfo StorageRecord(std::vector<infoOneCargo> pieces) {
        OneFieldInfo record;
        record.m_ID = kStorageFieldId;
        record.listOfCargos = std::move(pieces);
        return record;
    }
};

TEST_F(Filling, PlacesRecordsOnTheirFieldsWithTheirValues) {
    ConfigureStage();
    infoOneCargo free = Piece("objects/bar", {1, 0, 2});
    // Zero has to survive as a real value here: this piece must end with weight and price 0, while
    // the bar whose record is left as Piece makes it ends with 2 and 20.
    free.iWeight = 0;
    free.m_iPrice = 0;
    free.ProtectDirection = 0;
    infoOneCargo shipPiece = Piece("objects/cube", {2, 0, 3});
    OneFieldInfo shipRecord;
    shipRecord.m_ID = kShipFieldId;
    shipRecord.listOfCargos = {shipPiece};
    const bool over = gm().AppendCargosToFieldsAndTrueIfGameover(
        {StorageRecord({free, Piece("objects/bar", {0, 0, 0})}), shipRecord}, false);
    EXPECT_FALSE(over);

    // ASSERT rather than EXPECT, since the lines below index these lists and would read past the
    // end if a piece were lacking.
    ASSERT_EQ(storage().m_listCargos.size(), 2u);
    ASSERT_EQ(ship().m_listCargos.size(), 1u);
    const CustomCargo& zero = *storage().m_listCargos[0];
    const CustomCargo& defaults = *storage().m_listCargos[1];
    EXPECT_EQ(zero.m_currentPos, ek::IVec3(-3, 0, 2));  // + the storage's minimal point
    EXPECT_EQ(zero.m_iWeight, 0);
    EXPECT_EQ(zero.m_iPrice, 0);
    EXPECT_EQ(defaults.m_iWeight, 2);
    EXPECT_EQ(defaults.m_iPrice, 20);
    // Record cells count from the field's own corner: ship cell x 2 lands on 4, so this stage's
    // ship begins at x 2.
    EXPECT_EQ(ship().m_listCargos[0]->m_currentPos, ek::IVec3(4, 0, 3));
    EXPECT_TRUE(zero.m_LayDown);

    // They grow in from nothing within a second, even with the game's time stopped.
    EXPECT_EQ(zero.gameObject().LocalScale(), ek::Vec3(0.0f));
    engine().time().SetTimeScale(0.0f);
    // The extra frame carries the run past the one-second mark, so the scale can be compared with
    // exactly 1.
    RunSeconds(1.0 + kFrame);
    EXPECT_EQ(zero.gameObject().LocalScale(), ek::Vec3(1.0f));
    EXPECT_EQ(ship().m_listCargos[0]->gameObject().LocalScale(), ek::Vec3(1.0f));
}

TEST_F(Filling, AStorageAtItsLayerLimitIsGameOver) {
    ConfigureStage();
    // The last argument is the layer limit, separate from the size's y of 3; the 0 passed further
    // down means no limit.
    storage().Init2({4, 3, 4}, -4, 0, 0, 4);
    // Standing upright from layer 3, the top cube reaches layer 4 = the limit.
    const ek::Mat4 upright = QuarterTurn(CargoDirection::UpsideDown);
    EXPECT_TRUE(gm().AppendCargosToFieldsAndTrueIfGameover(
        {StorageRecord(
            {Piece("objects/cube", {2, 0, 2}), Piece("objects/bar", {0, 3, 0}, upright)})},
        true));
    const CustomCargo& tall = *storage().m_listCargos[1];
    // Both cubes of the bar turn red, including the lower one at layer 3, so the whole piece is
    // marked and not just the cube at the limit.
    EXPECT_EQ(tall.m_listCubeLooks, (std::vector<CustomCargo::CubeLook>{
                                        CustomCargo::CubeLook::red, CustomCargo::CubeLook::red}));
    EXPECT_EQ(tall.m_listViewParts[1].GetMaterial().color, sessionkit::kRed);

    // Without a layer limit the same pieces never end the game.
    storage().Init2({4, 3, 4}, -4, 0, 0, 0);
    // Upright from layer 9 the bar is far above the size's y of 3, which shows that the size alone
    // does not end the game.
    EXPECT_FALSE(gm().AppendCargosToFieldsAndTrueIfGameover(
        {StorageRecord({Piece("objects/bar", {0, 9, 0}, upright)})}, true));
}

TEST_F(Filling, AnUnknownTemplateGivesNoPieceAndPlayGoesOn) {
    ConfigureStage();
    EXPECT_FALSE(gm().AppendCargosToFieldsAndTrueIfGameover(
        {StorageRecord({Piece("objects/nothing", {0, 0, 0}), Piece("objects/cube", {1, 0, 1})})},
        true));
    // The unknown name comes first in the list, so finding the cube at index 0 proves that filling
    // carries on past it and leaves no empty entry.
    ASSERT_EQ(storage().m_listCargos.size(), 1u);
    EXPECT_EQ(storage().m_listCargos[0]->m_namePrefab, "objects/cube");
}

TEST(LevelEndConfig, IsAnUnchangedStorageAndAnEmptyShip) {
    const std::vector<OneFieldInfo> config = GameManagerScript::GetLevelEndConfig();
    ASSERT_EQ(config.size(), 2u);
    EXPECT_EQ(config[0].m_ID, kStorageFieldId);
    EXPECT_EQ(config[0].fieldSize, ek::IVec3(0, 0, 0));
    EXPECT_EQ(config[0].m_iMaxCapacity, 0);
    EXPECT_EQ(config[0].m_iMaxHeight, 0);
    EXPECT_EQ(config[1].m_ID, kShipFieldId);
    EXPECT_EQ(config[1].fieldSize, ek::IVec3(5, 7, 8));
    EXPECT_EQ(config[1].m_iMaxCapacity, 0);
    // The layer limit of 3 is independent of the 7 in the size's y.
    EXPECT_EQ(config[1].m_iMaxHeight, 3);
    EXPECT_EQ(config[1].m_iPrice, 0);
    EXPECT_TRUE(config[0].listOfCargos.empty());
    EXPECT_TRUE(config[1].listOfCargos.empty());
}

TEST_F(Filling, TheStorageGrowsAwayFromTheShipWithoutMovingItsPieces) {
    ConfigureStage({StorageRecord({Piece("objects/cube", {3, 0, 1})})});
    CustomCargo& cube = *storage().m_listCargos[0];
    // Taken before any resize, in world space, as the reference for the check that the piece stays
    // put.
    const ek::Vec3 onScreen = cube.gameObject().Position();
    const int32_t heightBefore = storage().m_iCurrentHeight;

    // The size alone decides whether anything happens: the new minimal x of -6 is ignored and -4
    // stays.
    storage().InitStorageWithAnimation({4, 3, 4}, -6, 0);  // the same size: nothing at all
    EXPECT_EQ(storage().m_PosOfMinimalPoint.x, -4);
    EXPECT_EQ(storage().m_iCurrentHeight, heightBefore);

    storage().InitStorageWithAnimation({6, 3, 4}, -6, 0);
    // The cube stands at x -4 + 3 = -1. With the corner now at -6 its column is -1 - (-6) = 5, so
    // two columns were added on the low side.
    EXPECT_EQ(storage().FieldColumn(cube.m_currentPos), ek::IVec2(5, 1));  // was column 3
    // The height map already follows the shifted column, although the overall height below it
    // reads 0.
    EXPECT_EQ(storage().m_arrayHeightMap.At(5, 1), 1);
    EXPECT_EQ(storage().m_iCurrentHeight, 0);  // until the next rebuild
    EXPECT_EQ(storage().m_iMaxHeight, 3);
    EXPECT_EQ(storage().gameObject().LocalPosition().x, -6.0f);
    EXPECT_EQ(gm().m_LimitMovingMinimum.x, -6);
    // The storage object moved from x -4 to -6, so the piece's local position must have shifted by
    // +2 to cancel that out.
    const ek::Vec3 after = cube.gameObject().Position();
    EXPECT_NEAR(glm::distance(after, onScreen), 0.0f, 1e-5f);

    // Floor, fence and grid reach their final places over time, so they are checked only after the
    // animation has run out.
    RunSeconds(2.0 + kFrame);
    const ek::GameObject& floor = *storage().m_StorageSquare;
    EXPECT_EQ(floor.LocalScale(), ek::Vec3(8.0f, 8.0f, 6.0f));
    // Middle of columns 0 to 5: (6 - 1) / 2 = 2.5.
    EXPECT_NEAR(floor.LocalPosition().x, 2.5f, 1e-5f);
    EXPECT_NEAR(storage().m_FenceAfter->LocalPosition().z, 4.0f, 1e-5f);
    EXPECT_NEAR(storage().m_GridPlane->gameObject().LocalPosition().x, 0.0f, 1e-5f);
    EXPECT_EQ(storage().m_GridPlane->m_SizeGrid, ek::IVec2(6, 4));
}

}  // namespace
}  // namespace keel
