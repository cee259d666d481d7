#pragma once
// The game's play scene, headless, for the level tests, as the game builds it over the game's
// assets; a test may have a scene-flow controller that records what the drivers ask of it take
// the place of the game's. The current level record, the progress and any snapshot are set
// before the scene is loaded.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "persistence/GameMoney.h"
#include "persistence/LevelSerializer.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "quest/ScreenFader.h"
#include "run/ConfigSingleton.h"
#include "run/CurrentLevelInfo.h"
#include "scenes/MainScene.h"
#include "screens/PanelExchangeShip.h"
#include "session/GameManagerScript.h"
#include "session/ILevelFlow.h"
#include "session/SessionTestKit.h"
#include "support/GameHarness.h"

namespace keel::leveltest {

// The scene-flow controller as the drivers see it: it writes down the next-level requests and
// offers the ship as the game's controller does.
class RecordingLevelFlow : public ek::Component, public ILevelFlow {
  public:
    struct Request {
        float timeout = 0.0f;
        bool toQuestScene = false;
        std::string phrase;
    };
    void ToNextLevelAfterTimeout(float timeout, bool toQuestScene,
                                 const std::string& phraseName) override {
        requests.push_back({timeout, toQuestScene, phraseName});
    }
    void ShowPanelExchangeShip(bool onlySend) override {
        if (auto* panel = gameObject().GetScene().FindComponent<PanelExchangeShip>(true))
            panel->ShowPanel(onlySend);
    }
    bool IsSnapshotClosed() const override { return false; }
    void ToGameOver(bool afterRestart) override { gameOvers.push_back(afterRestart); }
    std::vector<Request> requests;
    std::vector<bool> gameOvers;  // afterRestart of each request
};

// The send-ship panel of a play scene.
inline PanelExchangeShip& ExchangePanelOf(const GameManagerScript& session) {
    return *session.gameObject().GetScene().FindComponent<PanelExchangeShip>(true);
}

class LevelSceneFixture : public ::testing::Test {
  protected:
    void SetUp() override { harness_.StartEngine(Options()); }

    // Loads the play scene: its controller starts and builds the level of the current record.
    void LoadPlayScene() {
        // Built with the options as the test has set them by now.
        const MainSceneOptions options = Options().mainScene;
        engine().scenes().Register(kMainSceneName,
                                   [options](ek::Scene& scene) { BuildMainScene(scene, options); });
        ASSERT_TRUE(harness_.LoadScene(kMainSceneName));
        play_ = sessionkit::FindPlayScene(engine().scene());
        ASSERT_NE(play_.gm, nullptr);
        engine().RunFrames(1);
    }

    void PlayLogicPack(int32_t pack, int32_t index) {
        CurrentLevelInfo::Global().m_GlobalAskTypeLevel = CodesOfLevels::LevelLogic;
        CurrentLevelInfo::Global().m_iGlobalNumLevel = pack;
        GameMoney::GetInstance().SetLevelNum(pack, index);
        LoadPlayScene();
    }

    // The game quits and starts again: the saves stay, everything in memory is made anew
    // (except the current level record, which the hangar would set again). `beforeLoading` runs
    // once the game has read its saves again, before the play scene loads.
    void QuitAndRestart(const std::function<void()>& beforeLoading = {}) {
        engine().scene().BroadcastApplicationQuit();
        harness_.RestartGame(Options());
        if (beforeLoading) beforeLoading();
        LoadPlayScene();
    }

    // Puts `count` pieces of a template on the current ship at once, laid down.
    void LoadShip(const std::string& templateName, int count) {
        OneFieldInfo record;
        record.m_ID = kShipFieldId;
        for (int i = 0; i < count; ++i)
            record.listOfCargos.push_back(sessionkit::Piece(templateName, {0, i, 0}));
        gm().AppendCargosToFieldsAndTrueIfGameover({record}, true);
        ship().GlobalUpdateAfterInit();
    }

    void RunSeconds(double seconds) { harness_.RunFor(seconds); }
    // The scene's opening fade ends at once (while it runs it takes every tap).
    void EndOpeningFade() {
        if (ScreenFader* fader = ScreenFader::Find(engine().scene())) fader->SimplyLight();
    }

    GameManagerScript& gm() { return *play_.gm; }
    CustomField& storage() { return *play_.storage; }
    CustomField& ship() { return *gm().m_Ship; }
    PoolCargos& pool() { return *play_.pool; }
    // The recording controller, where the test asked for it (recordLevelFlow_).
    RecordingLevelFlow& flow() {
        return *engine()
                    .scene()
                    .Find(ILevelFlow::kMainCameraPath)
                    ->GetComponent<RecordingLevelFlow>();
    }
    ek::Engine& engine() { return harness_.engine(); }

    // Set before SetUp: the recording controller takes the place of the game's.
    bool recordLevelFlow_ = false;
    testsupport::GameHarness harness_;
    const ek::test::TempDir& dir_ = harness_.Dir();
    sessionkit::PlayScene play_;
    // Set before SetUp: the scene starts with no level at all (a test builds one itself, or none).
    bool withoutLevel_ = false;

  private:
    testsupport::EngineOptions Options() const {
        testsupport::EngineOptions options = testsupport::EngineOptions::Game();
        options.mainScene.withoutLevel = withoutLevel_;
        options.mainScene.openingStage = !withoutLevel_;
        if (recordLevelFlow_)
            options.mainScene.levelFlow = [](ek::GameObject& camera) -> ILevelFlow& {
                return camera.AddComponent<RecordingLevelFlow>();
            };
        return options;
    }
};

}  // namespace keel::leveltest
