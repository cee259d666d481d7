// The autoplay bot plays the first two arcade levels in the headless game at a few seeds, with
// scripted touches only: every ship is sent through the send button or the panel the game opens
// for a full, level ship, the next-level panel leads into level 2 and then level 3, and no
// arrival ends the game. Each test prints the bot's ship lines.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "autoplay/ArcadeBot.h"
#include "autoplay/AutoplayRun.h"
#include "levels/Level2Arcade.h"
#include "persistence/GameMoney.h"
#include "platform/app/Engine.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/core/TempDir.h"
#include "platform/scene/SceneManager.h"
#include "platform/time/Time.h"
#include "run/SceneFlow.h"
#include "scenes/GameScenes.h"
#include "scenes/StartChoice.h"
#include "services/AdManager.h"
#include "support/GameHarness.h"

namespace keel {
namespace {

class ArcadeAutoplay : public ::testing::TestWithParam<uint64_t> {
  protected:
    void SetUp() override {
        ApplyStartChoice({StartKind::Arcade, false});
        engine = &harness.StartEngine(testsupport::EngineOptions::Game(GetParam()));
        // As the game runs until the hangar exists: the way back to it opens the arcade again.
        SceneFlow::SetHangarSceneName(StartSceneName());
        ASSERT_TRUE(harness.LoadScene(FirstSceneName()));
    }

    testsupport::GameHarness harness{""};
    ek::Engine* engine = nullptr;
};

TEST_P(ArcadeAutoplay, TheBotSendsEveryShipOfTheFirstTwoLevels) {
    const int32_t ships = Level2Arcade::MaxShips(1) + Level2Arcade::MaxShips(2);
    ArcadeBot bot(*engine);
    const std::vector<ShipReport> reports = bot.Play(
        ships, [](const ShipReport& r) { std::printf("%s\n", FormatShipLine(r).c_str()); });
    ASSERT_EQ(static_cast<int32_t>(reports.size()), ships);
    for (const ShipReport& r : reports) ASSERT_TRUE(r.passed) << r.note;
    EXPECT_EQ(reports[0].level, 1);
    EXPECT_EQ(reports.back().level, 2);
    EXPECT_EQ(reports.back().stage, Level2Arcade::MaxShips(2));
    const GameMoney& money = GameMoney::GetInstance();
    EXPECT_EQ(money.GetShipCountArcade(), ships);
    EXPECT_EQ(money.moneyArcade2, reports.back().money);
    // The last ship of level 2 leads into level 3 (its scene follows the next-level panel).
    EXPECT_EQ(money.levelArcade2, 3);
    EXPECT_EQ(money.levelInsideLevelArcade2, 0);
}

// A game whose clock stands still brings no arrival and moves no piece: the bot gives up with a
// failed line instead of waiting for ever.
TEST_P(ArcadeAutoplay, TheBotStopsWhenThePlayCannotGoOn) {
    engine->time().SetTimeScale(0.0f);
    ArcadeBot bot(*engine);
    const std::vector<ShipReport> reports = bot.Play(1);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_FALSE(reports[0].passed);
    EXPECT_FALSE(reports[0].note.empty());
    std::printf("%s\n", FormatShipLine(reports[0]).c_str());
}

INSTANTIATE_TEST_SUITE_P(Seeds, ArcadeAutoplay, ::testing::Values(1u, 2u, 3u));

}  // namespace
}  // namespace keel
