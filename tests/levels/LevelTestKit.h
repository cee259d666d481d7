#pragma once
// A headless play scene for the level tests: the session kit's scene with the game's twelve
// cargo templates, the level caption, the screen parts that logic levels hide, a send-ship
// panel, a tilt icon and a scene-flow controller that records what the drivers ask of it. The
// current level record, the progress and any snapshot are set before the scene is loaded.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "persistence/GameMoney.h"
#include "persistence/LevelSerializer.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/TemplateRegistry.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIBuilders.h"
#include "run/ConfigSingleton.h"
#include "run/CurrentLevelInfo.h"
#include "scenes/CargoTemplates.h"
#include "screens/PanelExchangeShip.h"
#include "session/GameManagerScript.h"
#include "session/ILevelFlow.h"
#include "session/ManagerShipIcon.h"
#include "session/SessionTestKit.h"
#include "support/GameHarness.h"
#include "support/StandInPlayScene.h"

namespace keel::leveltest {

// The scene-flow controller as the drivers see it.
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
    void ShowPanelExchangeShip(bool onlySend) override { exchangeOffers.push_back(onlySend); }
    bool IsSnapshotClosed() const override { return false; }
    std::vector<Request> requests;
    std::vector<bool> exchangeOffers;
};

// The send-ship panel of a play scene.
inline PanelExchangeShip& ExchangePanelOf(const GameManagerScript& session) {
    return *session.gameObject().GetScene().FindComponent<PanelExchangeShip>(true);
}

inline void AddLevelScreenParts(ek::Scene& scene) {
    namespace ui = ek::ui;
    ek::GameObject& canvas = *scene.Find("Canvas");
    ek::GameObject& panel =
        ui::CreateRect(canvas, "PanelLevel", ui::Layout::At(ui::kTop, {0, -40}, {500, 104}))
            .gameObject();
    ui::CreateText(panel, "TextLevel", ui::Layout::Fill(), "");
    for (const char* part : {"ProgressBar", "ButtonChangeShip", "PanelMoney", "PanelCount"})
        ui::CreateRect(canvas, part, ui::Layout::Centered({10, 10}));
    GameManagerScript& gm = *scene.Find("GameManager")->GetComponent<GameManagerScript>();
    PanelExchangeShip::Create(canvas, gm);
    ek::GameObject& iconPlace =
        ui::CreateRect(canvas, "ManagerShipIcon",
                       ui::Layout::At(ui::kTopRight, {-40, -120}, {220, 220}))
            .gameObject();
    gm.m_ManagerShipIcon = &ManagerShipIcon::Create(iconPlace);
    scene.Find("Main Camera")->AddComponent<RecordingLevelFlow>();
}

class LevelSceneFixture : public ::testing::Test {
  protected:
    void SetUp() override { RegisterPlayScene(harness_.StartEngine()); }

    // Loads the play scene: its controller starts and builds the level of the current record.
    void LoadPlayScene() {
        ASSERT_TRUE(engine().scenes().LoadNow("MainScene"));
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
        RegisterPlayScene(harness_.RestartGame());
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

    void RunSeconds(double seconds) { engine().RunFor(seconds); }

    GameManagerScript& gm() { return *play_.gm; }
    CustomField& storage() { return *play_.storage; }
    CustomField& ship() { return *gm().m_Ship; }
    PoolCargos& pool() { return *play_.pool; }
    RecordingLevelFlow& flow() {
        return *engine().scene().Find("Main Camera")->GetComponent<RecordingLevelFlow>();
    }
    ek::Engine& engine() { return harness_.engine(); }

    testsupport::GameHarness harness_;
    const ek::test::TempDir& dir_ = harness_.Dir();
    sessionkit::StandInScene play_;

  private:
    void RegisterPlayScene(ek::Engine& engine) {
        engine.templates().Register(GameManagerScript::kShipTemplate, sessionkit::BuildStandInShip);
        RegisterCargoTemplates(engine.templates());
        engine.scenes().Register("MainScene", [this](ek::Scene& scene) {
            sessionkit::BuildStandInScene(scene, play_);
            AddLevelScreenParts(scene);
        });
    }
};

}  // namespace keel::leveltest
