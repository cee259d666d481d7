// The game service: signing in, the achievements and arcade leaderboards at their moments,
// and what the player earned kept in the data folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <tuple>
#include <vector>

#include "levels/AnalyticsEvents.h"
#include "persistence/GameMoney.h"
#include "persistence/SaveEnvelope.h"
#include "platform/core/SettingsStore.h"
#include "platform/services/LocalGameService.h"
#include "run/CurrentLevelInfo.h"
#include "scenes/GameScenes.h"
#include "services/GPGSIds.h"
#include "services/GooglePlayManager.h"
#include "support/GameHarness.h"

namespace keel {
namespace {

using Status = StatusOfAuthentification;

// Puts a local game service behind GooglePlayManager, with time, finished locomotives and
// analytics all supplied by the fixture, so that signing in, posting and storing can be followed
// step by step.
class GooglePlayManagerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The answers are read when the manager asks, not when they are bound, so a test may fill
        // finished_ later. Unlocks that would go to analytics are collected in reported_.
        GooglePlayManager::Bind({
            .showAchievements = {},
            .showLeaderboards = {},
            .finishedLocomotives = [this] { return finished_; },
            .reportUnlock = [this](std::string_view id) { reported_.emplace_back(id); },
        });
        NewRun();
    }
    void TearDown() override {
        BindGameSeams();  // the game's own answers again, for the tests that follow
        // Removes the service, whose clock functions refer to this fixture and must not be called
        // once it is gone.
        GooglePlayManager::UseService(nullptr);
    }

    // A new run of the game over the same data folder, served with the test's clock.
    void NewRun(bool signInSucceeds = true) {
        ek::LocalGameServiceConfig config;
        config.signInSeconds = kSignIn;
        config.signInSucceeds = signInSucceeds;
        // A small limit, so that four posted runs are enough to see the oldest one drop out.
        config.recentRuns = 3;
        // Both clocks read the fixture's fields at each call: now_ drives the length of a sign-in,
        // day_ stamps what is earned. A test moves time by changing them, without waiting.
        GooglePlayManager::UseService(std::make_unique<ek::LocalGameService>(
            config, [this] { return now_; }, [this] { return day_; }));
    }
    void SignIn() {
        // Starting a sign-in does not finish it; the status turns to signed in only when the clock
        // has moved on by kSignIn.
        GooglePlayManager::FirstInit();
        now_ += kSignIn;
        ASSERT_EQ(GooglePlayManager::GetStatus(), Status::Authentificated);
    }
    // Empty while the achievement is locked, otherwise the time of the unlock taken from day_.
    static std::optional<int64_t> Unlocked(const char* id) {
        return GooglePlayManager::Service().UnlockedAt(id);
    }

    static constexpr double kSignIn = 2.0;
    testsupport::GameHarness harness_;
    double now_ = 100.0;
    int64_t day_ = 1'766'534'400;  // 2025-12-24
    std::vector<std::string> finished_;
    std::vector<std::string> reported_;
};

TEST_F(GooglePlayManagerTest, SigningInTakesItsTimeAndIsRemembered) {
    ek::Engine& engine = harness_.StartEngine();
    EXPECT_EQ(GooglePlayManager::GetStatus(), Status::notAuthentificated);
    SignIn();
    // The result is kept in the settings as 1 for success. The -1 given as default would show that
    // nothing had been written.
    EXPECT_EQ(engine.settings().GetInt(GooglePlayManager::kAuthKey, -1), 1);

    // Asking again while signed in starts a new sign-in and hides the old state until it ends. At
    // 1.9 seconds it still runs, at 2.0 it is done.
    GooglePlayManager::Auth();
    EXPECT_EQ(GooglePlayManager::GetStatus(), Status::inProgressOfSign)
        << "a running sign-in shows even while signed in";
    now_ += kSignIn - 0.1;
    EXPECT_EQ(GooglePlayManager::GetStatus(), Status::inProgressOfSign);
    now_ += 0.1;
    EXPECT_EQ(GooglePlayManager::GetStatus(), Status::Authentificated);

    NewRun(/*signInSucceeds=*/false);
    GooglePlayManager::FirstInit();
    now_ += kSignIn;
    EXPECT_EQ(GooglePlayManager::GetStatus(), Status::notAuthentificated);
    // The refusal overwrites the 1 left by the earlier success, so a later start does not rely on
    // a sign-in that no longer holds.
    EXPECT_EQ(engine.settings().GetInt(GooglePlayManager::kAuthKey, -1), 0);
}

TEST_F(GooglePlayManagerTest, EachNameUnlocksItsAchievementAndOnlyLocomotivesGoToAnalytics) {
    GooglePlayManager::PostAchievements("LogicLevel1");
    EXPECT_FALSE(Unlocked(GPGSIds::achievement_level_completion_young_sailor))
        << "signed out: nothing is posted, nor queued";
    SignIn();
    // Signing in does not bring back what was posted before it. The caller has to post again, or
    // the synchronisation has to find it.
    EXPECT_FALSE(Unlocked(GPGSIds::achievement_level_completion_young_sailor));

    struct Case {
        const char* name;
        const char* achievement;
        bool toAnalytics;
    };
    for (const Case& c :
         {Case{"LogicLevel1", GPGSIds::achievement_level_completion_young_sailor, false},
          Case{"LogicLevel2", GPGSIds::achievement_level_completion_sailor, false},
          Case{"Quest2", GPGSIds::achievement_pirate_ship, true},
          Case{"Quest3", GPGSIds::achievement_brigantine, true}}) {
        // Emptied for each case, so the list holds just what this one name reported.
        reported_.clear();
        GooglePlayManager::PostAchievements(c.name);
        EXPECT_EQ(Unlocked(c.achievement), day_) << c.name;
        EXPECT_EQ(reported_, c.toAnalytics ? std::vector<std::string>{c.achievement}
                                           : std::vector<std::string>{})
            << c.name;
    }
    // The number of stored achievements is taken before two names that stand for none: a quest
    // without an achievement and a pack name lacking its number. Neither may add an entry or fail.
    const std::size_t before = GooglePlayManager::Service().ToJson()["achievements"].size();
    GooglePlayManager::PostAchievements("Quest4");
    GooglePlayManager::PostAchievements("LogicLevel");
    EXPECT_EQ(GooglePlayManager::Service().ToJson()["achievements"].size(), before);

    // A day later the same achievement is posted again; it must keep the time of its first unlock,
    // one day before the present day_.
    day_ += 86400;
    GooglePlayManager::PostAchievements("Quest2");
    EXPECT_EQ(Unlocked(GPGSIds::achievement_pirate_ship), day_ - 86400) << "unlocked once";
}

TEST_F(GooglePlayManagerTest, ALocomotiveFinishedSignedOutIsPostedByTheNextRunsSynchronisation) {
    finished_ = {"Quest2", "Quest3"};
    // While signed out both calls post nothing, and the flag stays false, so the locomotives are
    // not taken as dealt with.
    GooglePlayManager::SyncronizeAchievements();
    GooglePlayManager::PostAchievements("Quest3");
    EXPECT_FALSE(Unlocked(GPGSIds::achievement_brigantine));
    EXPECT_FALSE(GooglePlayManager::bAchievementSyncronized) << "a signed-out run tries again";

    NewRun();
    SignIn();
    // The names come from finished_, not from any queue of failed posts. That is why a locomotive
    // finished while signed out still arrives in a later run.
    GooglePlayManager::SyncronizeAchievements();
    EXPECT_TRUE(Unlocked(GPGSIds::achievement_pirate_ship));
    EXPECT_TRUE(Unlocked(GPGSIds::achievement_brigantine));
    EXPECT_EQ(reported_, (std::vector<std::string>{GPGSIds::achievement_pirate_ship,
                                                   GPGSIds::achievement_brigantine}));

    reported_.clear();
    // The flag is set by now, so the call returns without posting although finished_ still names
    // both locomotives.
    GooglePlayManager::SyncronizeAchievements();
    EXPECT_TRUE(reported_.empty()) << "once per run";
}

TEST_F(GooglePlayManagerTest, AnArcadeLevelPostsItsThreeScoresKeepingTheBestAndTheRecentRuns) {
    GooglePlayManager::PostLevelScoreArcade(500, 4, 2);
    EXPECT_FALSE(GooglePlayManager::Service().Board(GPGSIds::leaderboard_arcade_money).best)
        << "signed out: nothing posted";
    SignIn();
    for (const auto& [money, ships, level] :
         {std::tuple{300, 3, 1}, {900, 7, 2}, {200, 2, 3}, {400, 5, 4}}) {
        GooglePlayManager::PostLevelScoreArcade(money, ships, level);
        // A day passes between the runs, which gives each posted score a time of its own.
        ++day_;
    }
    const ek::LeaderboardRecord money =
        GooglePlayManager::Service().Board(GPGSIds::leaderboard_arcade_money);
    ASSERT_TRUE(money.best);
    EXPECT_EQ(money.best->value, 900);
    std::vector<int64_t> recent;
    for (const ek::PostedScore& score : money.recent) recent.push_back(score.value);
    // The runs were 300, 900, 200 and 400. Three are kept, newest first, so 300 has dropped out.
    // The best is held apart from this list and would survive leaving it.
    EXPECT_EQ(recent, (std::vector<int64_t>{400, 200, 900})) << "newest first, three kept";
    // Each board keeps its own best: 7 ships come from the second run and level 4 from the last.
    EXPECT_EQ(
        GooglePlayManager::Service().Board(GPGSIds::leaderboard_sent_arcade_ships).best->value, 7);
    EXPECT_EQ(GooglePlayManager::Service().Board(GPGSIds::leaderboard_arcade_levels).best->value,
              4);
}

TEST_F(GooglePlayManagerTest, TheEndOfAnArcadeLevelAndOfALogicPackReachTheService) {
    SignIn();
    GameMoney& money = GameMoney::GetInstance();
    // The three values are set in the save data alone; finishing the level must pick them up from
    // there and post each to its board.
    money.moneyArcade2 = 1234;
    money.shipCountArcade2 = 9;
    money.levelArcade2 = 5;
    Analytics::FinishLevelArcade();
    const ek::LocalGameService& service = GooglePlayManager::Service();
    EXPECT_EQ(service.Board(GPGSIds::leaderboard_arcade_money).best->value, 1234);
    EXPECT_EQ(service.Board(GPGSIds::leaderboard_sent_arcade_ships).best->value, 9);
    EXPECT_EQ(service.Board(GPGSIds::leaderboard_arcade_levels).best->value, 5);

    ek::SettingsStore settings(harness_.Dir() / "settings.json");
    CurrentLevelInfo::Global().m_GlobalAskTypeLevel = CodesOfLevels::LevelLogic;
    CurrentLevelInfo::Global().m_iGlobalNumLevel = 1;
    // One level short of the pack's end: finishing a level must not unlock the pack's achievement
    // until the stored number reaches the pack's maximum.
    money.SetLevelNum(1, GameMoney::m_MaxLevelsInfo.at(1) - 1);
    Analytics::FinishLevelLogic(settings);
    EXPECT_FALSE(Unlocked(GPGSIds::achievement_level_completion_young_sailor));
    money.SetLevelNum(1, GameMoney::m_MaxLevelsInfo.at(1));
    Analytics::FinishLevelLogic(settings);
    EXPECT_TRUE(Unlocked(GPGSIds::achievement_level_completion_young_sailor));
    EXPECT_TRUE(reported_.empty()) << "a pack's achievement is not an analytics event";
}

TEST_F(GooglePlayManagerTest, WhatWasEarnedIsKeptAndADamagedFileIsSetAsideForAnEmptyStart) {
    SignIn();
    GooglePlayManager::PostAchievements("Quest2");
    GooglePlayManager::PostLevelScoreArcade(700, 6, 3);
    // A snapshot of the whole state, achievements and boards together, to compare with what the
    // next run reads.
    const nlohmann::json earned = GooglePlayManager::Service().ToJson();

    NewRun();
    // The test never asks for a save, so each post must have written the file by itself.
    EXPECT_EQ(GooglePlayManager::Service().ToJson(), earned) << "read back in the next run";

    const std::filesystem::path file = GooglePlayManager::StoreFile();
    SaveEnvelope::Remove(file);
    // Three depths of damage: text that is not JSON, JSON without the expected parts, and the
    // right parts holding a value of the wrong type. Each has to end in an empty start.
    for (const std::string& payload : {std::string("{not json"), std::string(R"({"x":1})"),
                                       std::string(R"({"achievements":{"a":"noon"},
                                                       "leaderboards":{}})")}) {
        // The payload is wrapped in a proper envelope, so the damage lies inside it and must be
        // noticed when the content is read, not when the envelope is checked.
        ASSERT_TRUE(SaveEnvelope::Write(file, SaveKind::kGameService, 1, payload));
        // The backup goes too, so that the damaged file is the one copy the new run can read.
        std::filesystem::remove(SaveEnvelope::BackupOf(file));
        NewRun();
        EXPECT_EQ(GooglePlayManager::Service().ToJson()["achievements"].size(), 0u) << payload;
        EXPECT_FALSE(std::filesystem::exists(file)) << "moved aside: " << payload;
    }
    std::size_t keptAside = 0;
    // Each comparison adds 1 or 0, which counts the files whose name carries the mark of a damaged
    // one.
    for (const auto& entry : std::filesystem::directory_iterator(harness_.DataDir()))
        keptAside += entry.path().filename().string().find(".damaged-") != std::string::npos;
    // One file for each round: setting a later one aside must not overwrite those kept before.
    EXPECT_EQ(keptAside, 3u);
}

}  // namespace
}  // namespace keel
