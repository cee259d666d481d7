// The quest bot in the headless game with a short, cheap locomotive: one arcade level pays for
// all of it, the bot goes to the hangar by the play scene's button, repairs every part through
// its row (the free one too), taps through the remarks, hands the medal to the book and finds
// it there. Scripted touches only.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <vector>

#include "autoplay/AutoplayRun.h"
#include "autoplay/QuestBot.h"
#include "persistence/GameMoney.h"
#include "platform/app/Engine.h"
#include "platform/core/SettingsStore.h"
#include "quest/QuestManager.h"
#include "quest/QuestTrainInfo.h"
#include "scenes/GameScenes.h"
#include "scenes/StartChoice.h"
#include "support/GameHarness.h"

namespace keel {
namespace {

constexpr const char* kCatalogue = R"({"Trains": [
  {"Name": "Quest2", "Medal": "Medals/Quest2", "parts": [
    {"Name": "Q2_Wheels", "Price": 500}, {"Name": "Q2_Frame", "Price": 1000000},
    {"Name": "Q2_Boiler", "Price": 800}]},
  {"Name": "Quest3", "Medal": "Medals/Quest3", "parts": [{"Name": "Q3_Bogies", "Price": 700}]}]})";

TEST(QuestAutoplay, OneArcadeLevelPaysForACheapLocomotiveAndItsMedalEndsInTheBook) {
    testsupport::GameHarness harness;
    QuestTrainInfo::s_CatalogueFile = harness.Dir() / "settings.json";
    std::ofstream(QuestTrainInfo::s_CatalogueFile) << kCatalogue;
    ApplyStartChoice({StartKind::Arcade, false});
    ek::Engine& engine = harness.StartEngine(testsupport::EngineOptions::Game(1));
    engine.settings().SetInt(QuestManager::kFirstLaunchKey, 1);
    ASSERT_TRUE(harness.LoadScene(FirstSceneName()));

    QuestBot bot(engine);
    const std::vector<QuestReport> reports =
        bot.Play(1, [](const QuestReport& r) { std::printf("%s\n", FormatQuestLine(r).c_str()); });
    QuestTrainInfo::s_CatalogueFile.clear();
    ASSERT_EQ(reports.size(), 4u);
    for (const QuestReport& r : reports) EXPECT_TRUE(r.passed) << r.what;
    EXPECT_EQ(reports.back().what, "medal Quest2 in the book");
    EXPECT_EQ(bot.ArcadeLevelsPlayed(), 1);
    EXPECT_TRUE(QuestTrainInfo::IsFinished("Quest2"));
    EXPECT_EQ(reports[1].price, 0) << "the free part costs nothing";
    EXPECT_EQ(reports.back().money, GameMoney::GetInstance().moneyArcade2);
}

}  // namespace
}  // namespace keel
