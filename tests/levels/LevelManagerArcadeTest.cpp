// The arcade level: where arriving pieces are placed, when they arrive, the ships of the levels
// and what sending them books, and the snapshot of an arcade level.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "bonuses/PauseBonusFlags.h"
#include "levels/Level2Arcade.h"
#include "levels/LevelManagerArcade.h"
#include "levels/LevelTestKit.h"
#include "levels/SnapshotTestKit.h"
#include "platform/random/Random.h"
#include "platform/ui/LocalizedText.h"

namespace keel {
namespace {

// Drives LevelManagerArcade in two ways: PlacementOnly gives it no driver, so pieces come just
// from the test's own AppendNewCargo calls, while PlayArcade loads the play scene at a chosen
// level and stage with Level2Arcade in charge of arrivals and ships. The tests then advance game
// time or force a ship exchange and read the storage, the ship, the money and the recorded flow
// calls. Level, stage and kind live in global objects and have to be set before the scene loads.
// The last group writes snapshot files that break the rules and expects a fresh level in their
// place.
constexpr const char* kSingle = "objects/obj1x1";
constexpr const char* kBar = "objects/obj1";  // three cubes along x

class ArcadeFixture : public leveltest::LevelSceneFixture {
  protected:
    // Set in the constructor because GoogleTest runs it before SetUp, so the choice is already
    // made when the base fixture prepares the test.
    ArcadeFixture() { recordLevelFlow_ = true; }
    void TearDown() override {
        // These flags are static and outlive a test. One test ends with bStarted still true, which
        // would stop arrivals in the next test of the same process.
        PauseBonusFlags::bStarted = false;
        PauseBonusFlags::bSpendNextAppearCargo = false;
        LevelSceneFixture::TearDown();
    }

    void PlayArcade(int32_t level, int32_t stage) {
        CurrentLevelInfo::Global().m_GlobalAskTypeLevel = CodesOfLevels::LevelArcade;
        // Level and stage go into the money record before LoadPlayScene, since the first ship and
        // the level caption are already set up from them when the load returns.
        GameMoney::GetInstance().levelArcade2 = level;
        GameMoney::GetInstance().levelInsideLevelArcade2 = stage;
        LoadPlayScene();
        manager_ = gm().gameObject().GetComponent<LevelManagerArcade>();
        ASSERT_NE(manager_, nullptr);
    }

    // A manager without a driver over a storage of the given size and layer limit: only the
    // placement of pieces runs.
    void PlacementOnly(const ek::IVec3& size, int32_t layerLimit) {
        CurrentLevelInfo::Global().m_GlobalAskTypeLevel = CodesOfLevels::LevelArcade;
        // Has to be set before the load, so that the scene comes up without a level and the
        // manager added below is the one under test.
        withoutLevel_ = true;
        LoadPlayScene();
        manager_ = &gm().gameObject().AddComponent<LevelManagerArcade>();
        // The factory is replaced before Init, so the manager starts with no driver that could
        // bring pieces of its own and disturb the expected order.
        manager_->m_DriverFactory = [](const CurrentLevelInfo&) { return nullptr; };
        manager_->Init(pool(), gm());
        // The grid's origin and the object's local position are shifted by the same -size.x, which
        // keeps cells and transforms in step; for a width of 2 both start at x = -2.
        storage().Init2(size, -size.x, 0, kDefaultCapacity, layerLimit);
        storage().gameObject().SetLocalPosition({static_cast<float>(-size.x), 0.0f, 0.0f});
    }

    // "column x, column z @ layer" of the storage's newest piece.
    std::string Newest() {
        const CustomCargo& cargo = *storage().m_listCargos.back();
        // FieldColumn gives a two-component column whose y is the depth, z; the height is taken
        // from the piece's own position.
        const ek::IVec2 c = storage().FieldColumn(cargo.m_currentPos);
        return std::to_string(c.x) + "," + std::to_string(c.y) + "@" +
               std::to_string(cargo.m_currentPos.y);
    }

    // Sends the current ship and waits until the next one has arrived.
    void SendShip() {
        gm().ForceShipExchange();
        // Waits out the delay and the arrival itself, plus half a second of slack, so that a
        // following ForceShipExchange does not meet an exchange still running.
        RunSeconds(GameManagerScript::kArrivalDelaySeconds + GameManagerScript::kArrivalSeconds +
                   0.5);
        ASSERT_FALSE(gm().IsShipExchangeRunning());
    }

    GameMoney& money() { return GameMoney::GetInstance(); }

    LevelManagerArcade* manager_ = nullptr;
};

TEST_F(ArcadeFixture, PiecesFillTheStorageAlongTheDepthFromTheShipThenNearTheLimitThenOverIt) {
    PlacementOnly({2, 7, 3}, 4);
    // Depth runs inside width, and column x 1 is filled before x 0. Six columns times four layers
    // make 24 single cubes before the limit is reached.
    const std::vector<std::string> row = {"1,0", "1,1", "1,2", "0,0", "0,1", "0,2"};
    std::vector<std::string> expected;
    // Layers 0 and 1 are free; 2 is yellow, 3 red: every yellow place before any red one.
    for (int layer = 0; layer < 4; ++layer)
        for (const std::string& column : row)
            expected.push_back(column + "@" + std::to_string(layer));
    std::vector<std::string> placed;
    for (size_t i = 0; i < expected.size(); ++i) {
        ASSERT_TRUE(manager_->AppendNewCargo(kSingle, ek::Vec3(0.0f))) << i;
        placed.push_back(Newest());
    }
    EXPECT_EQ(placed, expected);
    EXPECT_TRUE(flow().gameOvers.empty());

    // Over the limit the piece is still placed; the game ends once it has grown in.
    ASSERT_TRUE(manager_->AppendNewCargo(kSingle, ek::Vec3(0.0f)));
    // The 25th cube starts again at the first column, on layer 4, the first layer past a limit of
    // 4.
    EXPECT_EQ(Newest(), "1,0@4");
    // The two checks stand 0.1 s before and 0.1 s after the end of the growth, so a game over
    // reported at placement or during growth fails the first one.
    RunSeconds(LevelManagerArcade::kGrowSeconds - 0.1);
    EXPECT_TRUE(flow().gameOvers.empty());
    RunSeconds(0.2);
    EXPECT_EQ(flow().gameOvers, std::vector<bool>{false});
    EXPECT_EQ(storage().m_listCargos.back()->gameObject().LocalScale(), ek::Vec3(1.0f));
}

TEST_F(ArcadeFixture, APieceThatFitsNowhereGoesBackToThePool) {
    PlacementOnly({2, 7, 3}, 4);
    // Three cubes along x cannot fit a storage two cells wide, while its depth of 3 takes them
    // exactly after a quarter turn about y.
    ASSERT_TRUE(manager_->AppendNewCargo(kBar, ek::Vec3(0.0f)) == false);
    EXPECT_TRUE(storage().m_listCargos.empty());
    ASSERT_EQ(pool().m_listOfPoolObject.at(kBar).size(), 1u);
    // Turned along the depth it fits.
    EXPECT_TRUE(manager_->AppendNewCargo(kBar, {0.0f, 90.0f, 0.0f}));
    // The empty list shows that the second call took the returned bar out of the pool for reuse.
    EXPECT_TRUE(pool().m_listOfPoolObject.at(kBar).empty());
}

TEST_F(ArcadeFixture, TheSecondOrientationsTurnTheAxesAsTheyShould) {
    PlacementOnly({8, 7, 8}, 7);
    struct Case {
        const char* name;
        ek::Vec3 x, y, z;
    };
    // The three vectors say where the piece's own x, y and z axes end up. For obj2, x stays, y
    // turns to +z and z to -y, a quarter turn about x; for objG, x and y swap and z flips, a half
    // turn about their diagonal.
    for (const Case& c : {Case{"objects/obj2", {1, 0, 0}, {0, 0, 1}, {0, -1, 0}},
                          Case{"objects/objG", {0, 1, 0}, {1, 0, 0}, {0, 0, -1}}}) {
        ASSERT_TRUE(manager_->AppendNewCargo(c.name, Level2Arcade::s_PossibleRotation.at(c.name)));
        const ek::Mat4& state = storage().m_listCargos.back()->m_CurrentState;
        // Compared exactly, so the state has to hold whole numbers; the tiny remainders that a
        // float rotation by 90 degrees leaves would fail here.
        EXPECT_EQ(ek::Vec3(state[0]), c.x) << c.name;
        EXPECT_EQ(ek::Vec3(state[1]), c.y) << c.name;
        EXPECT_EQ(ek::Vec3(state[2]), c.z) << c.name;
    }
}

TEST(ArcadeGaussian, StaysWithinItsBoundsAndGathersAtTheirMiddle) {
    // A fixed seed makes the draws, and so the averages below, the same on each run.
    ek::Random random(5);
    constexpr int kDraws = 20000;
    double sum = 0.0;
    int nearMiddle = 0;
    for (int i = 0; i < kDraws; ++i) {
        const float r = LevelManagerArcade::RandomGaussian(2.0f, 6.0f, random);
        ASSERT_GE(r, 2.0f);
        ASSERT_LE(r, 6.0f);
        sum += r;
        // One standard deviation is a third of the half-width.
        if (std::abs(r - 4.0f) <= 2.0f / 3.0f) ++nearMiddle;
    }
    // With bounds 2 and 6 the deviation is 2/3, so the mean of 20000 draws strays by about 0.005
    // and the tolerance of 0.02 leaves room. The 0.683 below is the normal share within one
    // deviation.
    EXPECT_NEAR(sum / kDraws, 4.0, 0.02);
    EXPECT_NEAR(static_cast<double>(nearMiddle) / kDraws, 0.683, 0.02);
    // Equal bounds leave no width to draw from, and the result is the bound itself.
    EXPECT_EQ(LevelManagerArcade::RandomGaussian(3.0f, 3.0f, random), 3.0f);
}

TEST_F(ArcadeFixture, TheLevelStartsWithAnEightByEightStorageAndOnePieceAtTheCorner) {
    PlayArcade(1, 0);
    EXPECT_EQ(storage().m_GridSize, Level2Arcade::kStorageSize);
    EXPECT_EQ(storage().m_iMaxHeight, ConfigSingleton::GetInstance().par3);
    ASSERT_EQ(storage().m_listCargos.size(), 1u);
    // The scan's first cell is the corner nearest the ship.
    EXPECT_EQ(storage().m_listCargos[0]->m_startCurrentPos.x, 0);
    const ek::IVec3 first = storage().m_listCargos[0]->m_currentPos;
    EXPECT_EQ(first.z, 0);
    // Level 1's first ship comes from the table.
    EXPECT_EQ(ship().m_GridSize, ek::IVec3(3, 7, 5));
    EXPECT_EQ(ship().m_iMaxCapacity, 36);
    EXPECT_EQ(ship().m_iMaxHeight, 4);
    EXPECT_EQ(ship().m_iPrice, 700);
    const auto* caption =
        engine().scene().Find("Canvas/PanelLevel/TextLevel")->GetComponent<ek::LocalizedText>();
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->Phrase(), "LevelViewArcade");
    EXPECT_EQ(caption->Param1(), "1");
    // The second parameter counts the ships still to send: level 1 has four and stage 0 has sent
    // none.
    EXPECT_EQ(caption->Param2(), "4");
}

TEST_F(ArcadeFixture, TakingTheLastPieceOutBringsOneAtOnceFromTheCorner) {
    PlayArcade(1, 0);
    ASSERT_EQ(storage().m_listCargos.size(), 1u);
    CustomCargo& only = *storage().m_listCargos[0];
    // Moves the scan's position into the middle of the field. Only a scan that starts over from
    // the corner can then put the next piece at depth 0.
    manager_->m_curPosAppendNewCargo = storage().m_PosOfMinimalPoint + ek::IVec3(3, 0, 3);
    storage().RemoveCargo(only);
    pool().ReturnObject(&only);
    // The removal is done by hand, so the height map is rebuilt before the event; otherwise it
    // would still show the removed piece's cubes.
    storage().UpdateHeightMap();
    engine().random().Reseed(7);  // the arrival's draw does not depend on the scene's scenery
    gm().m_OnPutCargoExternalEvent.Invoke(only);
    ASSERT_EQ(storage().m_listCargos.size(), 1u);
    const ek::IVec2 column = storage().FieldColumn(storage().m_listCargos[0]->m_currentPos);
    EXPECT_EQ(column.y, 0);
    EXPECT_GE(column.x, 4);  // from the corner, x 7, the piece's cubes reach back towards x 0
}

TEST_F(ArcadeFixture, PiecesArriveOnGameTimeAndTheFirstAfterAShipLeftBringsNothing) {
    PlayArcade(1, 0);
    // Level 1, stage 0, calm, under four pieces: 14 + 1 - 1 = 14 s.
    RunSeconds(13.8);
    EXPECT_EQ(storage().m_listCargos.size(), 1u);
    RunSeconds(0.4);
    EXPECT_EQ(storage().m_listCargos.size(), 2u);

    gm().ForceShipExchange();
    RunSeconds(14.2);  // the exchange took 11 s of it: the arrival due now is skipped
    EXPECT_EQ(storage().m_listCargos.size(), 2u);
    // The flag is spent by the skipped arrival, so one ship costs one arrival and the next comes
    // as usual.
    EXPECT_FALSE(PauseBonusFlags::bSpendNextAppearCargo);
    // With arrivals due at 14, 28 and 42 s, the one at 28 s was skipped and the runs now add up to
    // 42.4 s, just past the third.
    RunSeconds(14.0);
    EXPECT_EQ(storage().m_listCargos.size(), 3u);

    // Nothing arrives while the pause bonus runs.
    PauseBonusFlags::bStarted = true;
    // Thirty seconds span two periods of 14 s, so a pause that merely delayed one arrival would
    // still show up.
    RunSeconds(30.0);
    EXPECT_EQ(storage().m_listCargos.size(), 3u);
}

TEST_F(ArcadeFixture, LevelOnesFourthShipLeadsToLevelTwoAfterTheFinishPanel) {
    money().moneyArcade2 = 5000;
    PlayArcade(1, 0);
    const auto* caption =
        engine().scene().Find("Canvas/PanelLevel/TextLevel")->GetComponent<ek::LocalizedText>();
    const int32_t firstPrice = ship().GetCurrentPrice();  // an empty ship costs its own price
    for (int sent = 1; sent <= 3; ++sent) {
        SendShip();
        EXPECT_EQ(money().levelInsideLevelArcade2, sent);
        EXPECT_EQ(caption->Param2(), std::to_string(4 - sent));
    }
    // The second and third ships leave empty too, and their prices of 1100 and 1700 are taken off.
    // firstPrice is added because GetCurrentPrice already carries the sign.
    EXPECT_EQ(money().moneyArcade2, 5000 + firstPrice - 1100 - 1700);
    EXPECT_EQ(money().GetShipCountArcade(), 3);
    // The fourth ship of level 1 comes from the table: 5 x 4.
    EXPECT_EQ(ship().m_GridSize, ek::IVec3(5, 7, 4));
    EXPECT_TRUE(flow().requests.empty());
    // No frame runs after this call, so the new level, the money mark and the finish request all
    // have to be made within the call itself, not when the next ship arrives.
    gm().ForceShipExchange();
    EXPECT_EQ(money().levelArcade2, 2);
    EXPECT_EQ(money().levelInsideLevelArcade2, 0);
    // The money at the start of the new level is recorded after the last ship has been booked,
    // hence the two are equal.
    EXPECT_EQ(money().moneyArcadeInBegLevel, money().moneyArcade2);
    EXPECT_EQ(CurrentLevelInfo::Global().m_GlobalAskTypeLevel, CodesOfLevels::LevelArcade);
    ASSERT_EQ(flow().requests.size(), 1u);
    EXPECT_EQ(flow().requests[0].phrase, "LevelArcade.finish");
    EXPECT_FLOAT_EQ(flow().requests[0].timeout, Level2Arcade::kNextLevelDelaySeconds);
    EXPECT_FALSE(flow().requests[0].toQuestScene);
}

TEST(ArcadeShips, LevelsHaveTheirNumberOfShipsAndNineOnHaveTwelve) {
    // The count is the level plus 3 until it reaches 12: level 5 has 8 ships, level 9 has 12, and
    // level 40 still has 12.
    const std::vector<std::pair<int32_t, int32_t>> cases = {{1, 4},  {2, 5},  {5, 8},
                                                            {8, 11}, {9, 12}, {40, 12}};
    for (const auto& [level, ships] : cases)
        EXPECT_EQ(Level2Arcade::MaxShips(level), ships) << level;
}

TEST_F(ArcadeFixture, FromLevelSixEveryShipComesFromTheGenerator) {
    PlayArcade(6, 3);
    // The sizes are drawn at random, so the ship is configured many times over and each result is
    // held against the ranges.
    for (int i = 0; i < 30; ++i) {
        gm().m_GlobalLevelManager->ConfigShipAccordingStage(ship());
        const ek::IVec3 size = ship().m_GridSize;
        ASSERT_GE(size.x, 4);
        ASSERT_LE(size.x, 9);
        ASSERT_GE(size.z, size.x);
        ASSERT_LE(size.z, 12);
        ASSERT_GE(ship().m_iMaxHeight, 3);
        ASSERT_LE(ship().m_iMaxHeight, 6);
        // Capacity lies between 60 and 90 percent of the cells under the height limit, rounded
        // outwards. A 4 x 4 ship of height 3 has 48 cells, which allows 28 (from 28.8) up to 44
        // (from 43.2).
        ASSERT_GE(ship().m_iMaxCapacity,
                  static_cast<int32_t>(0.6f * size.x * size.z * ship().m_iMaxHeight));
        ASSERT_LE(ship().m_iMaxCapacity,
                  static_cast<int32_t>(std::ceil(0.9f * size.x * size.z * ship().m_iMaxHeight)));
        ASSERT_GT(ship().m_iPrice, 0);
    }
}

TEST_F(ArcadeFixture, TheLastShipOfLevelFiveComesFromTheTable) {
    // Stages count from 0, so stage 7 is the eighth and last ship of level 5.
    PlayArcade(5, 7);
    EXPECT_EQ(ship().m_GridSize, ek::IVec3(6, 7, 7));
    EXPECT_EQ(ship().m_iMaxCapacity, 160);
    EXPECT_EQ(ship().m_iMaxHeight, 6);
    EXPECT_EQ(ship().m_iPrice, 8000);
}

TEST_F(ArcadeFixture, AShipIsCompleteWhenLevelAndLoadedExactlyToItsLimit) {
    PlayArcade(1, 0);
    // Weight and alignment are written straight into the ship, so the check is tested without
    // loading pieces. Both conditions are needed: with a limit of 36, a level ship carrying 35 is
    // not complete.
    ship().m_iCurrentWeght = ship().m_iMaxCapacity;
    ship().m_bIsAligned = true;
    EXPECT_TRUE(manager_->CheckNextStageNeeded(ship()));
    ship().m_bIsAligned = false;
    EXPECT_FALSE(manager_->CheckNextStageNeeded(ship()));
    ship().m_bIsAligned = true;
    ship().m_iCurrentWeght -= 1;
    EXPECT_FALSE(manager_->CheckNextStageNeeded(ship()));
}

TEST_F(ArcadeFixture, QuittingKeepsTheStorageAndTheShipAndTheArrivalsGoOn) {
    PlayArcade(2, 1);
    // Long enough for an arrival to join the opening piece; with a single piece, a restored
    // storage would look the same as that of a fresh level.
    RunSeconds(14.0);
    const size_t pieces = storage().m_listCargos.size();
    ASSERT_GE(pieces, 2u);
    const ek::IVec3 shipSize = ship().m_GridSize;
    QuitAndRestart();
    // The restart builds the scene anew, so the manager has to be looked up again; the old pointer
    // belongs to the scene that is gone.
    manager_ = gm().gameObject().GetComponent<LevelManagerArcade>();
    EXPECT_EQ(storage().m_listCargos.size(), pieces);
    EXPECT_EQ(ship().m_GridSize, shipSize);
    EXPECT_EQ(ship().m_iPrice, 1900);
    RunSeconds(14.0);
    EXPECT_GT(storage().m_listCargos.size(), pieces);
}

TEST_F(ArcadeFixture, WithoutRepeatTheRecentArrivalsKeepTheirUsualWeightsAfterTheDraw) {
    ConfigSingleton::GetInstance().par23 = 0;  // level 1, stage 3 is GoodWithoutRepeat
    PlayArcade(1, 3);
    auto* driver = dynamic_cast<Level2Arcade*>(manager_->Level());
    ASSERT_NE(driver, nullptr);
    // The history is filled by hand, so the draw meets two known recent templates whatever arrived
    // while the scene loaded.
    driver->m_listLastAppears = {"objects/obj1", "objects/objG"};
    const size_t before = storage().m_listCargos.size();
    driver->NeedAppendCargo(true);
    EXPECT_EQ(storage().m_listCargos.size(), before + 1);
    // Whatever the draw does with recent templates has to be undone afterwards. A weight that
    // stayed changed would skew all later draws.
    EXPECT_EQ(driver->randomiser.GetWeight("objects/obj1"), 3);
    EXPECT_EQ(driver->randomiser.GetWeight("objects/objG"), 3);
    EXPECT_EQ(driver->randomiser.Count(), 7);  // level 1's templates, refilled
    // The list keeps its length of two: the new arrival joins at the back and the oldest entry
    // drops out.
    EXPECT_EQ(driver->m_listLastAppears.size(), 2u);
    EXPECT_EQ(driver->m_listLastAppears.back(), storage().m_listCargos.back()->m_namePrefab);
}

// ---- snapshots that break the rules ----

struct BadSnapshot {
    const char* name;
    std::vector<infoOneCargo> storagePieces;
    ek::IVec3 shipSize;
    // Not part of the snapshot file: it reaches the game through GameMoney when PlayArcade sets
    // the stage.
    int32_t stage;
};

// ArcadeFixture already derives from the GoogleTest base class, so the parameter is mixed in
// through WithParamInterface; TestWithParam would bring in a second base.
class RefusedArcadeSnapshots : public ArcadeFixture,
                               public ::testing::WithParamInterface<BadSnapshot> {};

TEST_P(RefusedArcadeSnapshots, AreKeptAsideAndTheLevelStartsFromItsTable) {
    const BadSnapshot& bad = GetParam();
    // Chosen before anything is written, because the snapshot file belongs to the current level
    // kind.
    CurrentLevelInfo::Global().m_GlobalAskTypeLevel = CodesOfLevels::LevelArcade;
    OneFieldInfo storageRecord =
        leveltest::FieldRecord(kStorageFieldId, {8, 7, 8}, bad.storagePieces);
    storageRecord.m_iMaxHeight = 4;
    OneFieldInfo shipRecord = leveltest::FieldRecord(kShipFieldId, bad.shipSize, {});
    shipRecord.m_iMaxCapacity = 36;
    ASSERT_TRUE(leveltest::WriteSnapshot({storageRecord, shipRecord}));
    const std::filesystem::path file = LevelSerializer::GetDestination();

    PlayArcade(1, bad.stage);
    // Moved aside (by the decoder, or as breaking the arcade's rules), never lost.
    EXPECT_FALSE(std::filesystem::exists(file));
    // Counts files named like the snapshot with a further suffix after a dot, whatever that suffix
    // is, because either of two steps may have moved it.
    int kept = 0;
    for (const auto& entry : std::filesystem::directory_iterator(file.parent_path()))
        kept += entry.path().filename().string().starts_with(file.filename().string() + ".");
    EXPECT_GE(kept, 1);
    // A stage of 7 does not exist in a level with four ships, so it has to come back into 0 to 3.
    EXPECT_LT(money().levelInsideLevelArcade2, Level2Arcade::MaxShips(1));
    EXPECT_EQ(storage().m_listCargos.size(), 1u);  // the first arrival of a fresh level
    // For stage 7 the expected price is 2200, not the 700 of the first ship, so the stage is not
    // simply set back to 0.
    EXPECT_EQ(ship().m_iPrice, 700 + (bad.stage > 3 ? 1500 : 0));
}

// Each case breaks one rule. In the storage of width 8 the last column is x 7, so a cube at x 8
// lies just outside. The names become part of the test names, which allow no spaces or dashes.
INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedArcadeSnapshots,
    ::testing::Values(
        BadSnapshot{"overlapping",
                    {sessionkit::Piece(kSingle, {1, 0, 1}), sessionkit::Piece(kSingle, {1, 0, 1})},
                    {3, 7, 5},
                    0},
        BadSnapshot{"outsideTheStorage", {sessionkit::Piece(kSingle, {8, 0, 1})}, {3, 7, 5}, 0},
        BadSnapshot{
            "unknownTemplate", {sessionkit::Piece("objects/crate", {1, 0, 1})}, {3, 7, 5}, 0},
        BadSnapshot{"absurdShip", {sessionkit::Piece(kSingle, {1, 0, 1})}, {40, 7, 5}, 0},
        BadSnapshot{"negativeShip", {sessionkit::Piece(kSingle, {1, 0, 1})}, {3, 7, -5}, 0},
        BadSnapshot{"stageBeyondTheLevel", {sessionkit::Piece(kSingle, {1, 0, 1})}, {3, 7, 5}, 7}),
    [](const ::testing::TestParamInfo<BadSnapshot>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace keel
