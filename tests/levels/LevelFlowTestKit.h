#pragma once
// The game's play scene, headless, with the scene-flow controller and all its screens, beside a
// stand-in hangar scene. The game-over screen's clear effect is counted, and the ad front runs
// over a network whose answers the test gives.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "levels/MainCameraScript.h"
#include "persistence/GameMoney.h"
#include "persistence/LevelSerializer.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/time/Time.h"
#include "run/ConfigSingleton.h"
#include "run/CurrentLevelInfo.h"
#include "run/SceneFlow.h"
#include "scenes/MainScene.h"
#include "screens/GameOverPanel.h"
#include "screens/PanelExchangeShip.h"
#include "screens/Screen.h"
#include "services/AdManager.h"
#include "session/GameManagerScript.h"
#include "session/SessionTestKit.h"
#include "session/UserControlObject.h"
#include "support/GameHarness.h"

namespace keel::flowtest {

// An ad network that loads and shows only when the test says so.
class TestNetwork : public ek::IRewardedAdSource {
  public:
    void SetListener(ek::IRewardedAdListener* l) override { listener = l; }
    void Initialize(const std::string&, bool) override {}
    bool IsInitialized() const override { return false; }
    void SetConsent(const std::string&, const std::string&, const std::string&) override {}
    void Load(const std::string& placement) override { lastPlacement = placement; }
    bool IsLoaded(const std::string& placement) const override {
        return loaded.count(placement) > 0;
    }
    ek::AdShowingId Show(const std::string& placement) override {
        ++shows;
        loaded.erase(placement);
        return ++showing;
    }

    void FinishLoad() {
        loaded.insert(lastPlacement);
        listener->OnAdLoaded(lastPlacement);
    }
    void Reward() { listener->OnAdRewardEarned(lastPlacement, showing); }
    void Close(ek::AdShowEnd end) { listener->OnAdShowEnded(lastPlacement, showing, end); }

    ek::IRewardedAdListener* listener = nullptr;
    std::string lastPlacement;
    std::set<std::string> loaded;
    ek::AdShowingId showing = 0;
    int shows = 0;
};

class LevelFlowFixture : public ::testing::Test {
  protected:
    static constexpr const char* kHangar = "SceneQuest";

    void SetUp() override {
        testsupport::EngineOptions options = testsupport::EngineOptions::Game();
        options.assetDir = AssetDir();
        ek::Engine& engine = harness_.StartEngine(options);
        auto first = std::make_unique<TestNetwork>();
        ads_ = first.get();
        AdManager::Install(std::move(first), std::make_unique<TestNetwork>());
        engine.scenes().Register(SceneFlow::kPlayScene,
                                 [this](ek::Scene& scene) { BuildScene(scene); });
        engine.scenes().Register(kHangar, [](ek::Scene& scene) { scene.CreateObject("Hangar"); });
    }

    virtual std::filesystem::path AssetDir() const { return EVENKEEL_ASSET_DIR; }

    // Loads the play scene for a level kind (a logic pack builds its level; the arcade runs
    // without a level manager for now) and lets the opening fade end.
    void Play(CodesOfLevels kind, int32_t pack = CurrentLevelInfo::kNoPack) {
        CurrentLevelInfo::Global().m_GlobalAskTypeLevel = kind;
        CurrentLevelInfo::Global().m_iGlobalNumLevel = pack;
        ASSERT_TRUE(engine().scenes().LoadNow(SceneFlow::kPlayScene));
        RunSeconds(1.2);
    }

    void Back() {
        harness_.Input().Back();
        engine().RunFrames(1);
    }
    void LoseFocus() {
        Headless().QueueEvents({false, true, false});
        engine().RunFrames(1);
    }
    void RunSeconds(double seconds) { engine().RunFor(seconds); }

    ek::HeadlessBackend& Headless() { return harness_.Headless(); }
    ek::Engine& engine() { return harness_.engine(); }
    float TimeScale() { return engine().time().TimeScale(); }
    const std::string& ActiveScene() { return engine().scenes().ActiveName(); }
    int Loads() { return engine().scenes().LoadCount(); }

    MainCameraScript& flow() { return *flow_; }
    GameOverPanel& gameover() { return *flow_->gameoverPanel; }
    PanelExchangeShip& exchangePanel() { return *flow_->panelExchangeShip; }
    GameManagerScript& gm() { return *play_.gm; }
    UserControlObject& input() { return *input_; }
    bool InputBlocked() {
        return input_->Status() == UserControlObject::EnCurrentStatus::outsideBlocked;
    }
    // A snapshot file for the current level kind, written as the game would.
    void WriteSnapshot() {
        ASSERT_TRUE(LevelSerializer::Serialize(gm().m_Storage.Get(), gm().m_Ship.Get()));
    }

    testsupport::GameHarness harness_;
    const ek::test::TempDir& dir_ = harness_.Dir();
    sessionkit::PlayScene play_;
    TestNetwork* ads_ = nullptr;
    MainCameraScript* flow_ = nullptr;
    UserControlObject* input_ = nullptr;
    int clearEffects_ = 0;

  private:
    // The game's play scene; the parts the tests reach are taken as it is built.
    void BuildScene(ek::Scene& scene) {
        BuildMainScene(scene);
        play_ = sessionkit::FindPlayScene(scene);
        flow_ = scene.Find(ILevelFlow::kMainCameraPath)->GetComponent<MainCameraScript>();
        input_ = scene.Find(UserControlObject::kObjectName)->GetComponent<UserControlObject>();
        flow_->gameoverPanel->m_PerformClearBonus = [this] { ++clearEffects_; };
    }
};

}  // namespace keel::flowtest
