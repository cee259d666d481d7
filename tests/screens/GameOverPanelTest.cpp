// The arcade game-over screen: when the rescue by a rewarded ad is offered, and what each way
// an ad can end does to the level.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "levels/AnalyticsEvents.h"
#include "levels/LevelFlowTestKit.h"
#include "platform/ui/Button.h"

namespace keel::flowtest {
namespace {

// Plays out an arcade game over from the moment the screen appears until a rewarded ad has ended
// or the level restarts. The fixture enters the arcade, and GameOverWithRescue brings up the
// screen with the rescue on offer. The ad tests then click for an ad and act the ad service's part
// through ads_: FinishLoad makes an ad ready, Reward grants the prize and Close ends the showing.
// What came of it is read from the clear-effect count, the time scale, the input block and the
// rescue counter. An ad must be loaded before the click, and the reward comes before the close.
class GameOverPanelTest : public LevelFlowFixture {
  protected:
    void SetUp() override {
        LevelFlowFixture::SetUp();
        Play(CodesOfLevels::LevelArcade);
    }
    // A game over in arcade level 1, where the rescue is always offered.
    void GameOverWithRescue(bool adReady) {
        GameMoney::GetInstance().levelArcade2 = 1;
        // Loading comes before the game over, so the screen opens with an ad already at hand.
        if (adReady) ads_->FinishLoad();
        flow().ToGameOver(false);
        engine().RunFrames(1);
        // A failed ASSERT returns from this helper only; the calling test still runs on.
        ASSERT_TRUE(gameover().IsRescueOffered());
    }
};

TEST_F(GameOverPanelTest, RescueIsOfferedInLevelOneAndOtherwiseByChance) {
    struct Case {
        const char* what;
        int32_t level;
        bool afterRestart;
        // The chance of an offer in levels after the first: 1 always offers and 0 never does, so
        // no case depends on a random draw.
        float par13;
        bool effectWired;
        bool offered;
    };
    const std::vector<Case> cases = {
        {"level 1", 1, false, 0.0f, true, true},
        {"level 1 right after a restored overflow", 1, true, 0.0f, true, true},
        {"a later level, always lucky", 3, false, 1.0f, true, true},
        {"a later level, never lucky", 3, false, 0.0f, true, false},
        {"a later level after a restored overflow", 3, true, 1.0f, true, false},
        {"nothing to clear room with", 1, false, 1.0f, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameMoney::GetInstance().levelArcade2 = c.level;
        ConfigSingleton::GetInstance().par13 = c.par13;
        // The effect is not wired again afterwards, so the unwired case has to stay last in the
        // table.
        if (!c.effectWired) gameover().m_PerformClearBonus = {};
        flow().ToGameOver(c.afterRestart);
        ASSERT_TRUE(flow().IsGameOverShown());
        // The clock stops and input is blocked in every case, whether or not a rescue is offered.
        EXPECT_EQ(TimeScale(), 0.0f);
        EXPECT_TRUE(InputBlocked());
        EXPECT_EQ(gameover().IsRescueOffered(), c.offered);
        gameover().Hide();
    }
}

TEST_F(GameOverPanelTest, AskingForTheRescueIsReportedWithTheArcadeLevelAndStage) {
    GameMoney& money = GameMoney::GetInstance();
    money.levelArcade2 = 3;
    money.levelInsideLevelArcade2 = 2;
    ConfigSingleton::GetInstance().par13 = 1.0f;
    ConfigSingleton::GetInstance().ver = "4";
    // With the old file gone, its mere existence shows that something was reported, and its first
    // line is this test's event.
    std::filesystem::remove(Analytics::SinkFile());
    flow().ToGameOver(false);
    gameover().OnClickAds();  // covered: no ad is ready, nothing asked for
    EXPECT_FALSE(std::filesystem::exists(Analytics::SinkFile()));

    ads_->FinishLoad();
    engine().RunFrames(1);
    gameover().OnClickAds();
    std::ifstream in(Analytics::SinkFile());
    std::string line;
    ASSERT_TRUE(std::getline(in, line));
    const nlohmann::ordered_json event = nlohmann::ordered_json::parse(line);
    EXPECT_EQ(event["name"], "quarl_on_bonus");
    // The ordered parse keeps the keys as they were written, so comparing the text checks their
    // order and types too: level 3 and stage 2 arrive as the strings "3" and "2", while userLevel
    // is a number.
    EXPECT_EQ(event["params"].dump(),
              R"({"userLevel":3,"typeBonus":"arc_gameover","a_lev":"3","a_subl":"2","ver":"4"})");
}

TEST_F(GameOverPanelTest, CoverStaysWhileNoAdIsReadyAndLiftsWhenOneLoads) {
    GameOverWithRescue(false);
    EXPECT_TRUE(gameover().IsRescueCovered());
    gameover().OnClickAds();
    EXPECT_EQ(ads_->shows, 0);

    ads_->FinishLoad();
    // The cover is checked after a frame has run, which gives the panel its chance to see the new
    // ad.
    engine().RunFrames(1);
    EXPECT_FALSE(gameover().IsRescueCovered());
    gameover().OnClickAds();
    gameover().OnClickAds();  // a double tap shows one ad
    EXPECT_EQ(ads_->shows, 1);
}

TEST_F(GameOverPanelTest, WatchedAdClearsRoomAndTheLevelGoesOn) {
    GameOverWithRescue(true);
    const int32_t rescues = GameMoney::GetInstance().m_iBonusGameoverCount;
    gameover().OnClickAds();
    ads_->Reward();
    EXPECT_TRUE(flow().IsGameOverShown());  // the reward alone waits for the ad to close
    EXPECT_EQ(clearEffects_, 0);
    // Closing is the step that acts: it hides the screen, clears room, restarts the clock and
    // counts the rescue.
    ads_->Close(ek::AdShowEnd::Completed);
    EXPECT_FALSE(flow().IsGameOverShown());
    EXPECT_EQ(clearEffects_, 1);
    EXPECT_EQ(TimeScale(), 1.0f);
    EXPECT_FALSE(InputBlocked());
    EXPECT_EQ(GameMoney::GetInstance().m_iBonusGameoverCount, rescues + 1);
}

TEST_F(GameOverPanelTest, AdClosedEarlyLeavesOnlyTheRestart) {
    GameOverWithRescue(true);
    gameover().OnClickAds();
    // No Reward came first, so this close brings no rescue, and the level stays stopped behind the
    // screen.
    ads_->Close(ek::AdShowEnd::Skipped);
    EXPECT_TRUE(flow().IsGameOverShown());
    EXPECT_TRUE(gameover().IsRescueCovered());
    EXPECT_EQ(clearEffects_, 0);
    EXPECT_EQ(TimeScale(), 0.0f);
    ads_->FinishLoad();
    engine().RunFrames(1);
    EXPECT_TRUE(gameover().IsRescueCovered());  // one try per game over
    gameover().OnClickAds();
    EXPECT_EQ(ads_->shows, 1);
}

TEST_F(GameOverPanelTest, NoAdAtShowTimeEndsAtOnceWithoutARescue) {
    GameOverWithRescue(true);
    // The screen has already opened with the rescue uncovered, so the click gets through and it is
    // the showing itself that fails.
    ads_->loaded.clear();  // taken away before the tap
    gameover().OnClickAds();
    EXPECT_TRUE(gameover().IsRescueCovered());
    EXPECT_TRUE(flow().IsGameOverShown());
    EXPECT_EQ(clearEffects_, 0);
}

TEST_F(GameOverPanelTest, AdResultArrivingAfterThePanelHasGoneChangesNothing) {
    GameOverWithRescue(true);
    const int32_t rescues = GameMoney::GetInstance().m_iBonusGameoverCount;
    gameover().OnClickAds();
    flow().ButtonRestartGameover();
    ads_->Reward();
    ads_->Close(ek::AdShowEnd::Completed);  // during the fade
    EXPECT_EQ(clearEffects_, 0);
    // A late reward must not set the clock going again while the old level fades out.
    EXPECT_EQ(TimeScale(), 0.0f);
    // Long enough for the fade to end and the play scene to be loaded again.
    RunSeconds(1.2);
    EXPECT_EQ(ActiveScene(), SceneFlow::kPlayScene);
    EXPECT_EQ(GameMoney::GetInstance().m_iBonusGameoverCount, rescues);

    // The same with the panel itself deleted by the scene change.
    GameOverWithRescue(true);
    gameover().OnClickAds();
    flow().ButtonRestartGameover();
    // This time the wait comes before the ad's result, so the callbacks arrive when the panel they
    // were meant for is gone.
    RunSeconds(1.2);
    ads_->Reward();
    ads_->Close(ek::AdShowEnd::Completed);
    EXPECT_EQ(clearEffects_, 0);
    EXPECT_FALSE(flow().IsGameOverShown());
}

}  // namespace
}  // namespace keel::flowtest
