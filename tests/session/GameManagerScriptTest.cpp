// The session controller: ships at start-up, movement limits and the border between the
// fields, the commands without a carried piece, the lifting and drop layers, the bonus
// tutorial's setting and the save on quit.
#include <gtest/gtest.h>

#include "platform/core/SettingsStore.h"
#include "platform/scene/Scene.h"
#include "platform/ui/LocalizedText.h"
#include "playfield/PlacementNames.h"
#include "run/RunState.h"
#include "session/SessionTestKit.h"

namespace keel {
namespace {

using sessionkit::kFrame;
using sessionkit::Piece;

// ---- limits, without an engine ----

struct LimitsCase {
    // Becomes the suffix of the test's name, so it must be unique and hold only letters, digits
    // and underscores.
    const char* name;
    ek::IVec3 storageSize;
    int storageMinX;
    ek::IVec3 shipSize;
    int shipMinX, shipMinZ;
    // Both are pairs of x and z, so the y member of each holds a z value. The maximum is the last
    // cell, not one past it: a ship from x 2 with 4 columns ends at 5.
    ek::IVec2 minimum, maximum;
    // Half of (storage minimal x + storage width + ship minimal x), in whole numbers: (-4 + 4 + 2)
    // / 2 = 1 for the quay.
    int border;
    float cameraDistance;
};

class Limits : public ::testing::TestWithParam<LimitsCase> {};

TEST_P(Limits, FollowTheFields) {
    const LimitsCase& c = GetParam();
    ek::Scene scene("limits");
    auto& storage = scene.CreateObject("storage").AddComponent<CustomField>();
    auto& ship = scene.CreateObject("ship").AddComponent<CustomField>();
    ship.m_isShip = true;
    storage.Init2(c.storageSize, c.storageMinX, 0, 0, 0);
    ship.Init2(c.shipSize, c.shipMinX, c.shipMinZ, -1, 0);
    auto& gm = scene.CreateObject("gm").AddComponent<GameManagerScript>();
    // The fields are wired by hand, because InitLimits takes sizes and corners from them through
    // the manager.
    gm.m_Storage = &storage;
    gm.m_Ship = &ship;
    // Planted beforehand so that the corner check can tell a y left alone from one set to 0.
    gm.m_CameraLimits.m_limitRealWorld[0].y = 7.0f;

    gm.InitLimits();
    EXPECT_EQ(gm.m_LimitMovingMinimum, c.minimum);
    EXPECT_EQ(gm.m_LimitMovingMaximum, c.maximum);
    EXPECT_EQ(gm.m_BorderBetweenFields, c.border);
    EXPECT_EQ(gm.m_CameraLimits.m_limitDistanceCamera.y, c.cameraDistance);
    const auto& corners = gm.m_CameraLimits.m_limitRealWorld;
    EXPECT_EQ(corners[0], ek::Vec3(c.maximum.x, 7.0f, c.maximum.y));  // its y stays
    EXPECT_EQ(corners[1], ek::Vec3(c.maximum.x, 0.0f, c.minimum.y));
    EXPECT_EQ(corners[2], ek::Vec3(c.minimum.x, 0.0f, c.maximum.y));
    EXPECT_EQ(corners[3], ek::Vec3(c.minimum.x, 0.0f, c.minimum.y));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Limits,
    ::testing::Values(
        LimitsCase{"quay", {4, 3, 4}, -4, {4, 3, 4}, 2, 0, {-4, 0}, {5, 3}, 1, 20.0f},
        // (-5 + 3 + 1) / 2 truncates toward zero.
        LimitsCase{"negativeSum", {3, 3, 4}, -5, {4, 3, 6}, 1, 0, {-5, 0}, {4, 5}, 0, 20.0f},
        // A ship further out in z widens the box that way; 18 columns still give 20.
        LimitsCase{"shipOutInZ", {4, 3, 4}, -4, {9, 3, 16}, 4, 2, {-4, 0}, {12, 17}, 2, 20.0f},
        // 25 columns across: (25 - 20) / 2 + 20 = 22.
        LimitsCase{"wide", {8, 3, 8}, -8, {9, 3, 12}, 8, 0, {-8, 0}, {16, 11}, 4, 22.0f}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- with the play scene ----

class Session : public sessionkit::SessionFixture {};

TEST_F(Session, StartMakesTheCurrentShipAndAHiddenWaitingShip) {
    ASSERT_TRUE(gm().m_Ship);
    ASSERT_TRUE(gm().m_Ship2);
    CustomField& waiting = *gm().m_Ship2;
    EXPECT_TRUE(ship().m_ReadyAfterExchangeShip);
    EXPECT_TRUE(ship().gameObject().ActiveSelf());
    EXPECT_FALSE(waiting.m_ReadyAfterExchangeShip);
    EXPECT_FALSE(waiting.gameObject().ActiveSelf());
    EXPECT_EQ(waiting.gameObject().LocalPosition(), GameManagerScript::spawnPosShip);
    // A quaternion and its negative are the same turn, so the absolute dot product is compared
    // with 1 instead of the components.
    EXPECT_NEAR(
        std::abs(glm::dot(waiting.gameObject().LocalRotation(), GameManagerScript::spawnRotShip)),
        1.0f, 1e-6f);
    EXPECT_EQ(ship().m_GameManager, &gm());
    EXPECT_EQ(storage().m_GameManager, &gm());
}

TEST_F(Session, CommandsWithoutACarriedPieceDoNothing) {
    ConfigureStage({{{4, 3, 4}, {Piece("objects/cube", {0, 0, 0})}, kStorageFieldId}});
    CustomCargo& cube = *storage().m_listCargos.at(0);
    gm().RotateSelectedCargoClockwise();
    gm().RotateSelectedCargoNotClockwise();
    gm().RotateSelectedCargoUpsideDown();
    gm().LayDownCargo();
    gm().MoveSelectedCargo({2, 3, 1});
    // Long enough for a delayed turn, drop or move to show itself before the checks.
    RunSeconds(2.0);
    EXPECT_FALSE(panel().IsWaiting());
    EXPECT_TRUE(cube.m_LayDown);
    EXPECT_FALSE(cube.m_isMooving);
    // Still at its starting cell: column 0 of a storage whose minimal x is -4.
    EXPECT_EQ(cube.m_currentPos, ek::IVec3(-4, 0, 0));
    EXPECT_EQ(play_.crane1->m_curRotationState, 0);
}

TEST_F(Session, TheBorderSplitsTheQuayBetweenTheFields) {
    ConfigureStage({{{4, 3, 4}, {Piece("objects/cube", {3, 0, 0})}, kStorageFieldId}});
    CustomCargo& cube = *storage().m_listCargos.at(0);
    cube.SelectObject(gm().GetMaxHeight());
    // Lets the lift finish before the piece is moved sideways.
    RunSeconds(1.0 + kFrame);
    struct Step {
        int x;
        CustomField* field;
        bool allowed;
    };
    // The storage covers x -4 to -1 and the ship 2 to 5, with the border at 1. Cells 0 and 1 lie
    // in the gap: 0 still belongs to the storage and 1 already to the ship, but neither allows
    // laying down.
    const Step steps[] = {
        {0, &storage(), false}, {1, &ship(), false}, {2, &ship(), true}, {-1, &storage(), true}};
    for (const Step& step : steps) {
        // Keeping y at the carrying height makes this a purely sideways move.
        gm().MoveSelectedCargo({step.x, cube.m_heightOfLoad, 0});
        EXPECT_EQ(cube.m_ParentField.Get(), step.field) << step.x;
        EXPECT_EQ(cube.m_LayDownAvailable, step.allowed) << step.x;
        // The piece changes lists as soon as it crosses the border, even where it may not be laid
        // down.
        EXPECT_EQ(step.field->HoldsCargo(cube), true) << step.x;
        if (!step.allowed) {
            EXPECT_EQ(panel().m_ErrorText->Phrase(), EnumCargoErrors::CargoOutside) << step.x;
        }
    }
    // Beyond the limits the piece stops at them; within one field the lists stay as they are.
    gm().MoveSelectedCargo({40, cube.m_heightOfLoad, -9});
    // The ship's last column, 2 + 4 - 1 = 5; z -9 is likewise held at the lower limit, 0.
    EXPECT_EQ(cube.m_currentPos.x, 5);
    EXPECT_EQ(cube.m_currentPos.z, 0);
    EXPECT_EQ(ship().m_listCargos.size(), 1u);
    gm().MoveSelectedCargo({3, cube.m_heightOfLoad, 2});
    EXPECT_EQ(ship().m_listCargos.size(), 1u);
    // Crossing hands the piece over rather than copying it, so the storage ends empty.
    EXPECT_TRUE(storage().m_listCargos.empty());
}

TEST_F(Session, LiftingAndDropLayers) {
    ConfigureStage({{{4, 3, 4},
                     {Piece("objects/cube", {0, 0, 0}), Piece("objects/cube", {0, 1, 0}),
                      Piece("objects/bar", {1, 0, 2})},
                     kStorageFieldId}});
    // The two stacked cubes make the storage 2 high, and carrying adds 2 layers of clearance.
    EXPECT_EQ(gm().GetMaxHeight(), 2 + 2);
    ship().Init({8, 3, 8}, -1, 0);  // an empty 8-wide ship stands 2 layers higher
    ship().UpdateHeightMap();
    // The empty ship's 2 only ties with the storage's 2, so the result stays at 4.
    EXPECT_EQ(gm().GetMaxHeight(), 2 + 2);
    // Written straight into the field to make the ship the higher of the two: the larger of 2 and
    // 5, plus 2, gives 7.
    ship().m_iCurrentHeight = 5;
    EXPECT_EQ(gm().GetMaxHeight(), 5 + 2);

    // An upright bar over a 2-high column and a free one: the drop layer is the highest of
    // (column height - cube offset y) over its cubes.
    CustomCargo& bar = *storage().m_listCargos.at(2);
    // The bar is marked as lifted and turned by hand, without the animated path, so that its cells
    // are known before its position is set.
    bar.m_LayDown = false;
    bar.m_CurrentState = QuarterTurn(CargoDirection::UpsideDown);
    bar.ImplementRotationState(true, true);  // cells (0, 0, 0) and (0, 1, 0)
    bar.m_currentPos = {-4, 6, 0};
    // Over the column of height 2 the cubes give 2 - 0 = 2 and 2 - 1 = 1, and the larger wins. The
    // carried y of 6 plays no part.
    EXPECT_EQ(gm().GetVerticalPos(bar), 2);
    bar.m_currentPos = {-3, 6, 0};
    // Over the free column they give 0 and -1, so the bar rests on the floor.
    EXPECT_EQ(gm().GetVerticalPos(bar), 0);
}

class SessionSettings : public sessionkit::SessionFixture {
  protected:
    // Runs before the scene loads, so that start-up already sees the setting; shown is 0 here,
    // which counts as not yet seen.
    void BeforeSceneLoad() override { engine().settings().SetInt("Tut2Bon", shown); }
    int shown = 0;
};

TEST_F(SessionSettings, TheBonusTutorialIsDueUntilItsSettingIsSet) {
    EXPECT_TRUE(gm().CheckTutorials());
    // The answer changes at once, so CheckTutorials looks at the setting on each call. A deleted
    // key counts the same as 0.
    engine().settings().SetInt("Tut2Bon", 1);
    EXPECT_FALSE(gm().CheckTutorials());
    engine().settings().DeleteKey("Tut2Bon");
    EXPECT_TRUE(gm().CheckTutorials());
}

TEST_F(Session, QuittingSavesTheProgress) {
    GameMoney::GetInstance().IncrementMoneyArcade(321);
    engine().Quit();
    // Gives the engine a frame in which to act on the quit request.
    engine().RunFrames(1);
    // Drops the progress held in memory, so the 321 read at the end has to come from the saved
    // data.
    RunState::Get().Reset(ResetScope::ReadSavesAgain);
    // Must come after the reset and before the next GetInstance, so that the money is read from
    // this test's own folder.
    GameMoney::SetSaveFolder(dir_ / "data");
    EXPECT_EQ(GameMoney::GetInstance().GetMoneyArcade(), 321);
}

}  // namespace
}  // namespace keel
