// The analytics reports of a finished logic stage, as written by the desktop sink.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "levels/AnalyticsEvents.h"
#include "persistence/GameMoney.h"
#include "platform/core/SettingsStore.h"
#include "platform/core/TempDir.h"
#include "run/ConfigSingleton.h"
#include "run/CurrentLevelInfo.h"
#include "run/RunState.h"
#include "support/GameHarness.h"

namespace keel {
namespace {

using Json = nlohmann::ordered_json;

class AnalyticsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        CurrentLevelInfo::Global().m_GlobalAskTypeLevel = CodesOfLevels::LevelLogic;
    }

    // The events written for a stage that ended at this level index of the pack.
    std::vector<Json> FinishStage(int32_t pack, int32_t levelIndex) {
        // The pack and its level index must be set before FinishLevelLogic, which receives only
        // the settings and takes the stage from this global state.
        CurrentLevelInfo::Global().m_iGlobalNumLevel = pack;
        GameMoney::GetInstance().SetLevelNum(pack, levelIndex);
        // The log of the previous call is removed so that the returned list holds the events of
        // this stage alone. Counts kept in settings_ survive this, which the pack-end test relies
        // on.
        std::filesystem::remove(Analytics::SinkFile());
        Analytics::FinishLevelLogic(settings_);
        std::vector<Json> events;
        std::ifstream in(Analytics::SinkFile());
        for (std::string line; std::getline(in, line);) events.push_back(Json::parse(line));
        return events;
    }

    // Leaves out "time", which differs from run to run. The comparison as text works because
    // ordered_json keeps the keys in the order they were written.
    static std::string Summary(const Json& event) {
        return event["service"].get<std::string>() + " " + event["name"].get<std::string>() + " " +
               event["params"].dump();
    }

    // The order of these members matters: dir_ refers to the harness's folder and settings_ builds
    // its path from dir_, so the harness has to be constructed first.
    testsupport::GameHarness harness_{""};
    const ek::test::TempDir& dir_ = harness_.Dir();
    ek::SettingsStore settings_{dir_ / "settings.json"};
};

TEST_F(AnalyticsTest, EveryStageGoesToBothServicesWithTheLevelAndTheExperimentGroup) {
    // The group stored under "ex1" comes back as exp_data; the tests that store none expect 0
    // there.
    settings_.SetInt("ex1", 2);
    const std::vector<Json> events = FinishStage(1, 3);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(Summary(events[0]), R"(secondary level_logic_1 {"userLevel":3,"exp_data":2})");
    EXPECT_EQ(Summary(events[1]), R"(main level_logic_1 {"userLevel":3,"exp_data":2})");
    EXPECT_TRUE(events[0]["time"].is_string());
}

TEST_F(AnalyticsTest, HalfOfAPackIsReportedOnce) {
    // Level 7 lies just under the half of pack 1, so only the two ordinary events appear. The
    // extra half-pack event goes to the main service alone.
    EXPECT_EQ(FinishStage(1, 7).size(), 2u);
    std::vector<Json> events = FinishStage(1, 8);  // 15 / 2 rounds half to even: 8
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(Summary(events[2]), R"(main half_level_logic_1 {"userLevel":8,"exp_data":0})");
    // Pack 2 has its half at level 10, and the event name carries the pack number.
    events = FinishStage(2, 10);
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(Summary(events[2]), R"(main half_level_logic_2 {"userLevel":10,"exp_data":0})");
}

TEST_F(AnalyticsTest, TheEndOfAPackCountsHowOftenItWasFinished) {
    std::vector<Json> events = FinishStage(1, 15);
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(Summary(events[2]),
              R"(main finish_level_logic_1 {"userLevel":15,"exp_data":0,"count_finish":1})");
    // Finishing the pack again raises the stored count from 1 to 2, although the log was removed
    // in between. Each pack counts under its own key, so nothing appears for pack 2.
    events = FinishStage(1, 15);
    EXPECT_EQ(events.at(2)["params"]["count_finish"], 2);
    EXPECT_EQ(settings_.GetInt("finish_lev_log_1"), 2);
    EXPECT_FALSE(settings_.HasKey("finish_lev_log_2"));
}

TEST_F(AnalyticsTest, WithoutADataFolderEventsAreDroppedQuietly) {
    GameMoney::SetSaveFolder({});
    EXPECT_TRUE(Analytics::SinkFile().empty());
    Analytics::Send(Analytics::Service::kMain, "level_logic_1", {{"userLevel", 1}});
    // The folder must stay empty, so the event may not land in the previous save folder either.
    EXPECT_TRUE(dir_.Names().empty());
}

TEST_F(AnalyticsTest, ArcadeEventsCarryTheLevelTheStageTheBonusesAndTheParameterVersion) {
    GameMoney& money = GameMoney::GetInstance();
    money.levelArcade2 = 3;
    money.levelInsideLevelArcade2 = 2;
    money.m_iBonus5LevelCount = 4;
    money.m_iBonusPauseCount = 1;
    money.countRestartArcadeLevel = 2;
    // The version at the start of the level differs from the current "4", so the event carries
    // both as "-1|4". Once the two are equal, the ship event carries the plain "4".
    money.m_szVersionBeginLevel = "-1";
    ConfigSingleton::GetInstance().ver = "4";
    Analytics::RestartLevelArcade(true);
    money.m_szVersionBeginLevel = "4";
    Analytics::FinishShipArcade();
    std::vector<Json> events;
    std::ifstream in(Analytics::SinkFile());
    for (std::string line; std::getline(in, line);) events.push_back(Json::parse(line));
    // The reset stands before the ASSERT, which leaves the test on failure; the changed run state
    // is cleared either way.
    RunState::Get().Reset();
    ASSERT_EQ(events.size(), 2u);
    // The level appears twice, as the number userLevel and as the text a_lev. b_5, b_p and cnt_try
    // repeat the counters 4, 1 and 2 set above, and b_go is 0 because its counter was not touched.
    EXPECT_EQ(Summary(events[0]),
              R"(main arc_gameover {"userLevel":3,"ads_free":"1","a_lev":"3","a_subl":"2",)"
              R"("ver":"-1|4","b_5":4,"b_go":0,"b_p":1,"cnt_try":2})");
    EXPECT_EQ(events[1]["name"], "arcade_ship");
    EXPECT_EQ(events[1]["params"]["ver"], "4");
}

// A link put in the log's place must not carry the game's events to a file outside its folder.
TEST_F(AnalyticsTest, ALinkInThePlaceOfTheLogIsNotWrittenThrough) {
    const ek::test::TempDir outside;
    const std::filesystem::path victim = outside.Write("victim.txt", "untouched\n");
    // Creating a symlink fails if the path already exists, so a log left there has to go first.
    std::filesystem::remove(Analytics::SinkFile());
    std::filesystem::create_symlink(victim, Analytics::SinkFile());
    Analytics::Send(Analytics::Service::kMain, "level_logic_1", {{"userLevel", 1}});
    EXPECT_EQ(ek::test::ReadText(victim), "untouched\n");
    // The link itself also has to remain: the event is dropped rather than written to a new file
    // in the link's place.
    EXPECT_TRUE(std::filesystem::is_symlink(Analytics::SinkFile()));
}

}  // namespace
}  // namespace keel
