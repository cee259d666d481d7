// The drivers of the two logic packs in the play scene: the level they build from the progress
// record, the stage completion rule, the next stage after a ship exchange, and the end of a
// pack.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "hud/LevelBanner.h"
#include "levels/LevelLogic.h"
#include "levels/LevelManagerLogic.h"
#include "levels/LevelTestKit.h"
#include "levels/data/LogicLevelSettingsDefault.h"
#include "levels/data/LogicLevels.h"
#include "platform/core/SettingsStore.h"
#include "platform/ui/LocalizedText.h"
#include "platform/ui/RectTransform.h"
#include "run/RunState.h"

namespace keel {
namespace {

constexpr const char* kSingle = "objects/obj1x1";

// The drivers' next-level requests are read from a recording controller.
class LogicLevels : public leveltest::LevelSceneFixture {
  protected:
    LogicLevels() { recordLevelFlow_ = true; }

    LevelLogicBase& Driver() {
        auto* manager = dynamic_cast<LevelManagerLogic*>(gm().m_GlobalLevelManager);
        EXPECT_NE(manager, nullptr);
        return *dynamic_cast<LevelLogicBase*>(manager->Level());
    }
    ek::LocalizedText& Caption() {
        return *engine()
                    .scene()
                    .Find(LevelLogicBase::kCaptionPath)
                    ->GetComponent<ek::LocalizedText>();
    }
    int32_t SavedLevelIndex(int32_t pack) {
        RunState::Get().Reset(ResetScope::ReadSavesAgain);  // read back from "save.dat"
        return GameMoney::GetInstance().GetLevelNum(pack);
    }
    // The pieces the player has moved off the storage, as far as the rule cares.
    void EmptyStorage() {
        pool().ReturnObjects(storage().m_listCargos);
        storage().m_listCargos.clear();
        storage().GlobalUpdateAfterInit();
    }
    size_t TablePieces(int32_t pack, int32_t index) {
        return LogicLevelsOfPack(pack).at(static_cast<size_t>(index)).at(0).listOfCargos.size();
    }
};

TEST_F(LogicLevels, TheSessionStartBuildsTheLevelOfTheProgressRecord) {
    PlayLogicPack(1, 0);
    ASSERT_NE(gm().m_GlobalLevelManager, nullptr);
    EXPECT_NE(dynamic_cast<Level1Logic*>(&Driver()), nullptr);
    EXPECT_EQ(Driver().m_LevelSettings, &Level1LogicSettingsDefault::Instance());
    // Pack 1 level 1: a 4 x 4 storage left of the quay with two bars standing at x = 2.
    EXPECT_EQ(storage().m_GridSize, ek::IVec3(4, 7, 4));
    EXPECT_EQ(storage().m_PosOfMinimalPoint, ek::IVec3(-4, 0, 0));
    EXPECT_EQ(storage().gameObject().LocalPosition().x, -4.0f);
    ASSERT_EQ(storage().m_listCargos.size(), 2u);
    EXPECT_EQ(storage().FieldColumn(storage().m_listCargos[1]->m_currentPos), ek::IVec2(2, 3));
    EXPECT_EQ(storage().m_iCurrentHeight, 3);
    // A 3 x 4 ship with the default weight limit and no layer limit.
    EXPECT_EQ(ship().m_GridSize, ek::IVec3(3, 7, 4));
    EXPECT_EQ(ship().m_iMaxCapacity, 36);
    EXPECT_EQ(ship().m_iMaxHeight, 0);
    EXPECT_EQ(Caption().Phrase(), "LevelViewLogic1");
    EXPECT_EQ(Caption().Param1(), "0");
    EXPECT_EQ(Caption().Param2(), "15");
    const auto* panel =
        engine().scene().Find(LevelLogicBase::kCaptionPanelPath)->GetComponent<ek::RectTransform>();
    EXPECT_EQ(panel->SizeDelta(), LevelLogicBase::kCaptionPanelSize);
    // The pack-1 experiment group is assigned at the level's start.
    EXPECT_EQ(engine().settings().GetInt("ex1", -1), 0);
    EXPECT_EQ(pool().m_listOfPoolObject.count(LevelLogicBase::kPrePoolTemplate), 1u);
}

TEST_F(LogicLevels, PackTwoUsesItsOwnDriverAndCaption) {
    PlayLogicPack(2, 0);
    EXPECT_NE(dynamic_cast<Level2Logic*>(&Driver()), nullptr);
    EXPECT_EQ(Driver().m_LevelSettings, &Level2LogicSettingsDefault::Instance());
    EXPECT_EQ(storage().m_listCargos.size(), 12u);
    EXPECT_EQ(ship().m_GridSize, ek::IVec3(4, 7, 7));
    EXPECT_EQ(Caption().Phrase(), "LevelViewLogic2");
    EXPECT_EQ(Caption().Param2(), "20");
}

// The five levels of the tables given in full: the level is complete when as many counted
// pieces lie on the ship, laid down, as the level put into the storage.
struct CompletionCase {
    int32_t pack;
    int32_t index;
    size_t pieces;
};

class Completion : public LogicLevels, public ::testing::WithParamInterface<CompletionCase> {};

TEST_P(Completion, NeedsEveryPieceOfTheLevelOnTheShip) {
    const CompletionCase& c = GetParam();
    PlayLogicPack(c.pack, c.index);
    ASSERT_EQ(TablePieces(c.pack, c.index), c.pieces);
    ASSERT_EQ(storage().m_listCargos.size(), c.pieces);
    ASSERT_TRUE(LevelSerializer::Serialize(
        gm().m_Storage.Get(), gm().m_Ship.Get()));  // a snapshot of the level in progress

    LoadShip(kSingle, static_cast<int>(c.pieces) - 1);
    EXPECT_FALSE(gm().m_GlobalLevelManager->CheckNextStageNeeded(ship()));
    EXPECT_EQ(GameMoney::GetInstance().GetLevelNum(c.pack), c.index);

    LoadShip(kSingle, 1);
    EXPECT_TRUE(gm().m_GlobalLevelManager->CheckNextStageNeeded(ship()));
    EXPECT_EQ(Caption().Param1(), std::to_string(c.index + 1));
    EXPECT_EQ(SavedLevelIndex(c.pack), c.index + 1);
    // The finished level's snapshot can never come back into the next level.
    EXPECT_FALSE(LevelSerializer::IsExist());
    EXPECT_TRUE(flow().requests.empty());
}

INSTANTIATE_TEST_SUITE_P(ListedLevels, Completion,
                         ::testing::Values(CompletionCase{1, 0, 2}, CompletionCase{1, 1, 4},
                                           CompletionCase{1, 2, 5}, CompletionCase{1, 6, 11},
                                           CompletionCase{2, 0, 12}));

TEST_F(LogicLevels, PiecesStillMovingOrNotCountedDoNotCompleteAStage) {
    PlayLogicPack(1, 0);
    LoadShip(kSingle, 2);
    CustomCargo& second = *ship().m_listCargos[1];
    LevelManagerLogic& manager = *dynamic_cast<LevelManagerLogic*>(gm().m_GlobalLevelManager);

    second.m_LayDown = false;  // still carried
    EXPECT_FALSE(manager.CheckNextStageNeeded(ship()));
    second.m_LayDown = true;
    second.m_isMooving = true;  // dropping or settling
    EXPECT_FALSE(manager.CheckNextStageNeeded(ship()));
    second.m_isMooving = false;
    second.m_isQuest = false;  // a template that the rule does not count
    EXPECT_FALSE(manager.CheckNextStageNeeded(ship()));
    // More pieces than the level put in the storage (a restored snapshot, say) still complete it.
    LoadShip(kSingle, 2);
    EXPECT_TRUE(manager.CheckNextStageNeeded(ship()));
    EXPECT_EQ(GameMoney::GetInstance().GetLevelNum(1), 1);
}

TEST_F(LogicLevels, ACompleteStageSendsTheShipAndBringsTheNextLevel) {
    PlayLogicPack(2, 0);
    EmptyStorage();
    LoadShip(kSingle, 12);
    CustomField& loaded = ship();
    ASSERT_TRUE(gm().NotifyShipAligned(loaded));
    // Logic levels skip the send-ship panel: the ship leaves at once.
    EXPECT_FALSE(leveltest::ExchangePanelOf(gm()).IsShown());
    EXPECT_TRUE(gm().IsShipExchangeRunning());
    EXPECT_NE(&ship(), &loaded);
    const std::vector<OneFieldInfo>& next = LogicLevelsOfPack(2).at(1);
    EXPECT_EQ(ship().m_GridSize, next.at(1).fieldSize);
    EXPECT_EQ(storage().m_listCargos.size(), next.at(0).listOfCargos.size());
    EXPECT_EQ(Caption().Param1(), "1");

    RunSeconds(GameManagerScript::kArrivalDelaySeconds + GameManagerScript::kArrivalSeconds + 0.1);
    EXPECT_FALSE(gm().IsShipExchangeRunning());
    EXPECT_TRUE(ship().m_ReadyAfterExchangeShip);
    EXPECT_TRUE(loaded.m_listCargos.empty());
    // The stage's end went to analytics.
    const std::string events = ek::test::ReadText(dir_ / "data" / "analytics.jsonl");
    EXPECT_NE(events.find(R"("name":"level_logic_2","params":{"userLevel":1,"exp_data":0})"),
              std::string::npos)
        << events;
}

TEST_F(LogicLevels, ALevelOpensWithItsNumberAndGoalAndClosesWithACheer) {
    PlayLogicPack(2, 0);
    const LevelBanner& banner = *LevelBanner::Find(gm().gameObject());
    ASSERT_EQ(banner.Queue().size(), 1u);
    const LevelBanner::Lines& start = banner.Queue().front();
    EXPECT_EQ(start.title, LevelLogicBase::kPhraseBannerStart);
    EXPECT_EQ(start.p1 + "/" + start.p2, "1/20");
    EXPECT_EQ(start.line, LevelLogicBase::kPhraseBannerGoal);

    EmptyStorage();
    LoadShip(kSingle, 12);
    ASSERT_TRUE(gm().NotifyShipAligned(ship()));
    // The cheer waits its turn after the opening banner, and the next level's follows it.
    ASSERT_EQ(banner.Queue().size(), 3u);
    EXPECT_EQ(banner.Queue()[1].title, LevelLogicBase::kPhraseBannerSolved);
    EXPECT_EQ(banner.Queue()[1].p1, "1");
    EXPECT_EQ(banner.Queue()[1].line, LevelLogicBase::kPhraseBannerShipLeaves);
    EXPECT_EQ(banner.Queue()[2].title, LevelLogicBase::kPhraseBannerStart);
    EXPECT_EQ(banner.Queue()[2].p1, "2");
    RunSeconds(3 * (LevelBanner::kShownSeconds + 2 * LevelBanner::kFadeSeconds) + 0.1);
    EXPECT_FALSE(banner.IsShowing());
}

TEST_F(LogicLevels, TheLastLevelFinishesThePackAndLeadsToTheHangar) {
    PlayLogicPack(1, 14);
    const size_t pieces = TablePieces(1, 14);
    EmptyStorage();
    LoadShip(kSingle, static_cast<int>(pieces));
    ASSERT_TRUE(gm().NotifyShipAligned(ship()));
    EXPECT_EQ(SavedLevelIndex(1), 15);
    EXPECT_EQ(Caption().Phrase(), "LevelViewLogic1");
    EXPECT_EQ(Caption().Param1(), "15");
    ASSERT_EQ(flow().requests.size(), 1u);
    EXPECT_EQ(flow().requests[0].timeout, 2.0f);
    EXPECT_TRUE(flow().requests[0].toQuestScene);
    EXPECT_EQ(flow().requests[0].phrase, "LevelLogic1.finish");
    // The cheer says the pack is done, and no level follows it.
    const LevelBanner& banner = *LevelBanner::Find(gm().gameObject());
    ASSERT_FALSE(banner.Queue().empty());
    EXPECT_EQ(banner.Queue().back().title, LevelLogicBase::kPhraseBannerSolved);
    EXPECT_EQ(banner.Queue().back().line, LevelLogicBase::kPhraseBannerPackDone);
    // After the pack: the level-end stage, an empty 5 x 8 ship and the storage left as it was.
    EXPECT_EQ(gm().m_GlobalLevelManager->GetConfigLevel(), GameManagerScript::GetLevelEndConfig());
    EXPECT_EQ(ship().m_GridSize, ek::IVec3(5, 7, 8));
    EXPECT_EQ(storage().m_GridSize, ek::IVec3(5, 7, 5));
    EXPECT_TRUE(storage().m_listCargos.empty());
    // Nothing more completes past the end.
    RunSeconds(6.1);
    LoadShip(kSingle, 1);
    EXPECT_FALSE(gm().NotifyShipAligned(ship()));
    EXPECT_EQ(flow().requests.size(), 1u);
}

struct RepairCase {
    const char* name;
    int32_t stored;  // the pack-1 level index in the progress record; -100: no entry
    int32_t played;  // the level index played and written back
};

class BadProgress : public LogicLevels, public ::testing::WithParamInterface<RepairCase> {};

TEST_P(BadProgress, IsBroughtIntoThePack) {
    if (GetParam().stored == -100) GameMoney::GetInstance().m_levelsInfo.erase(1);
    CurrentLevelInfo::Global().m_GlobalAskTypeLevel = CodesOfLevels::LevelLogic;
    CurrentLevelInfo::Global().m_iGlobalNumLevel = 1;
    if (GetParam().stored != -100) GameMoney::GetInstance().m_levelsInfo[1] = GetParam().stored;
    LoadPlayScene();
    EXPECT_EQ(GameMoney::GetInstance().GetLevelNum(1), GetParam().played);
    EXPECT_EQ(Driver().LevelIndex(), GetParam().played);
    const bool pastTheEnd = GetParam().played == 15;
    EXPECT_EQ(ship().m_GridSize, pastTheEnd ? ek::IVec3(5, 7, 8) : ek::IVec3(3, 7, 4));
}

INSTANTIATE_TEST_SUITE_P(Cases, BadProgress,
                         ::testing::Values(RepairCase{"negative", -3, 0},
                                           RepairCase{"missing", -100, 0},
                                           RepairCase{"beyondThePack", 40, 15}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LogicLevels, OtherPackNumbersPlayPackOne) {
    CurrentLevelInfo::Global().m_GlobalAskTypeLevel = CodesOfLevels::LevelLogic;
    CurrentLevelInfo::Global().m_iGlobalNumLevel = 3;
    GameMoney::GetInstance().SetLevelNum(1, 1);
    LoadPlayScene();
    EXPECT_EQ(Driver().Pack(), 1);
    EXPECT_EQ(storage().m_listCargos.size(), 4u);
    EXPECT_EQ(LevelSerializer::GetDestination().filename(), "save_level_logic_1.dat");
}

}  // namespace
}  // namespace keel
