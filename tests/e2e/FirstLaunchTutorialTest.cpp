// A first launch on a fresh data folder, played by the tutorial bot through scripted touches
// only: the hangar sends the player into the arcade tutorial, and its end into arcade level 1.
#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

#include "autoplay/TutorialBot.h"
#include "levels/LevelManagerArcade.h"
#include "platform/app/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "run/CurrentLevelInfo.h"
#include "run/SceneFlow.h"
#include "scenes/GameScenes.h"
#include "scenes/StartChoice.h"
#include "session/GameManagerScript.h"
#include "support/GameHarness.h"

namespace keel {
namespace {

TEST(FirstLaunch, GoesThroughTheArcadeTutorialIntoArcadeLevelOne) {
    testsupport::GameHarness harness;
    ApplyStartChoice({StartKind::Title, false});
    ek::Engine& engine = harness.StartEngine(testsupport::EngineOptions::Game(1));
    ASSERT_TRUE(harness.LoadScene(FirstSceneName()));
    harness.RunFrames(2);
    ASSERT_EQ(CurrentLevelInfo::Global().m_GlobalAskTypeLevel, CodesOfLevels::TutorialArcade);

    TutorialBot bot(engine, TutorialKind::arcade);
    const std::vector<TutorialStepReport> reports = bot.Play();
    ASSERT_FALSE(reports.empty());
    for (const TutorialStepReport& r : reports)
        EXPECT_TRUE(r.passed) << "step " << r.step << " " << r.what << ": " << r.note;
    EXPECT_EQ(reports.back().what, "finish");
    harness.RunFrames(2);
    EXPECT_EQ(engine.scenes().ActiveName(), SceneFlow::kPlayScene);
    ek::GameObject* session = engine.scene().Find("GameManager");
    auto* gm = session ? session->GetComponent<GameManagerScript>() : nullptr;
    ASSERT_NE(gm, nullptr);
    auto* arcade = dynamic_cast<LevelManagerArcade*>(gm->m_GlobalLevelManager);
    ASSERT_NE(arcade, nullptr);
    EXPECT_EQ(CurrentLevelInfo::Global().m_GlobalAskTypeLevel, CodesOfLevels::LevelArcade);
}

}  // namespace
}  // namespace keel
