// The screen fader inside a running headless engine: how a scene opens, fades on real time,
// blocks touches while visible, reports the end of each fade, and changes scenes.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/app/Engine.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/core/TempDir.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/time/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIBuilders.h"
#include "platform/ui/UISystem.h"
#include "quest/ScreenFader.h"
#include "support/GameHarness.h"

namespace keel {
namespace {

using Log = std::vector<std::string>;

// A scene controller that owns the fader, as the hangar and the play scene do.
class FaderOwner : public ek::Component, public IScreenFaderCallback {
  public:
    explicit FaderOwner(Log& log) : log_(log) {}
    void OnStopFaderLight() override { log_.push_back("light"); }
    void OnStopFaderDark() override { log_.push_back("dark"); }

  private:
    Log& log_;
};

// Each test starts with scene "First" loaded but not yet stepped, so its opening fade is still to
// run. "First" and "Next" are built by the same function and their owners write to the same log,
// so an entry tells which fade ended, not in which scene.
class ScreenFaderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine_ = &harness_.StartEngine(testsupport::EngineOptions::Seeded(1));
        headless_ = &harness_.Headless();
        // Runs again at each load, so every loaded scene gets a fresh button, owner and fader,
        // while clicks_ and log_ carry on across scenes.
        auto build = [this](ek::Scene& scene) {
            // A button under the fader covering the screen: it counts the taps that get through.
            ek::Canvas& canvas = ek::ui::CreateCanvas(scene, "Canvas");
            ek::ui::CreateButton(canvas.gameObject(), "Under", ek::ui::Layout::Fill(),
                                 ek::ui::Plain("under"), [this] { ++clicks_; });
            FaderOwner& owner = scene.CreateObject("Owner").AddComponent<FaderOwner>(log_);
            ScreenFader::AddTo(scene).Init(&owner);
        };
        engine_->scenes().Register("First", build);
        engine_->scenes().Register("Next", build);
        engine_->scenes().LoadNow("First");
    }

    // Looks the fader up in the scene active at the call, so it stays right after a scene change.
    // The result is dereferenced unchecked: call it only in a scene that has a fader.
    ScreenFader& Fader() { return *ScreenFader::Find(engine_->scene()); }
    ek::Vec2 Centre() const { return ek::Vec2(headless_->ScreenSize()) * 0.5f; }
    // Asks the UI what a touch at the centre would hit. The button fills the screen, so without
    // the fader in the way the hit is something other than the panel.
    bool FaderTakesTouches() {
        ek::GameObject* hit =
            engine_->ui().HitTest(engine_->scene(), Centre(), headless_->ScreenSize());
        return hit && hit->Name() == ScreenFader::kPanelName;
    }
    // Runs until the opening fade is over.
    void OpenScene() {
        // 1.2 s leaves a margin over the one second fade. A failed ASSERT here leaves only this
        // helper and not the calling test. The log is cleared so that tests can compare it with
        // their own entries alone.
        engine_->RunFor(1.2);
        ASSERT_EQ(log_, Log{"light"});
        log_.clear();
    }

    Log log_;  // outlives the engine: the owners write to it
    int clicks_ = 0;
    // Declared after log_ and clicks_, so it is destroyed before them, while what the button and
    // the owners refer to still exists.
    testsupport::GameHarness harness_;
    ek::HeadlessBackend* headless_ = nullptr;
    ek::Engine* engine_ = nullptr;
};

TEST_F(ScreenFaderTest, SceneOpensBlackThenClearsOverOneSecondOfRealTime) {
    // One frame has to run before there is a render list to look at. The last UI item is the one
    // drawn on top.
    engine_->Step();
    const ek::UIItem& top = engine_->LastRenderList().ui.back();
    EXPECT_EQ(top.quad.color, ek::Color(0, 0, 0, 1)) << "the first frame is black";
    EXPECT_EQ(top.quad.rect.width, 1280.0f);
    EXPECT_EQ(top.quad.rect.height, 720.0f);
    EXPECT_TRUE(FaderTakesTouches());

    // Half of the one second fade leaves alpha near 0.5. The tolerance takes up the extra step
    // above and the length of a frame.
    engine_->RunFor(0.5);
    EXPECT_NEAR(Fader().Alpha(), 0.5f, 0.05f);
    EXPECT_TRUE(log_.empty());
    engine_->RunFor(0.6);
    EXPECT_EQ(Fader().Alpha(), 0.0f);
    EXPECT_FALSE(Fader().IsFading());
    EXPECT_FALSE(FaderTakesTouches());
    EXPECT_EQ(engine_->LastRenderList().ui.size(), 2u) << "a clear fader draws nothing";
    // Another second passes with the screen clear, which would show a callback repeated on later
    // frames.
    engine_->RunFor(1.0);
    EXPECT_EQ(log_, Log{"light"}) << "told once";
}

TEST_F(ScreenFaderTest, FadeToDarkRunsOnRealTimeWhileTheGameIsFrozen) {
    OpenScene();
    engine_->time().SetTimeScale(0.0f);
    const double gameTime = engine_->time().GameTime();
    Fader().ToDark();
    // At 0.9 s the fade is close to black but has not reported. The next 0.2 s brings it to 1.1 s,
    // past its end.
    engine_->RunFor(0.9);
    EXPECT_TRUE(log_.empty());
    EXPECT_GT(Fader().Alpha(), 0.85f);
    engine_->RunFor(0.2);
    EXPECT_EQ(log_, Log{"dark"});
    EXPECT_EQ(Fader().Alpha(), 1.0f);
    EXPECT_TRUE(FaderTakesTouches()) << "a black screen keeps taking touches";
    EXPECT_EQ(engine_->time().GameTime(), gameTime);
}

TEST_F(ScreenFaderTest, TouchesDuringFadesReachNothingUnderTheFader) {
    // The script is played while the engine runs: this tap lands 0.3 s into the opening fade, well
    // before it ends at one second.
    headless_->Script().Wait(0.3f).Tap(Centre());
    engine_->RunFor(1.2);
    EXPECT_EQ(clicks_, 0) << "tapped while the scene was fading in";
    headless_->Script().Tap(Centre());
    engine_->RunFrames(3);
    EXPECT_EQ(clicks_, 1) << "a clear fader lets touches through";
    Fader().ToDark();
    // This tap comes 0.1 s into the fade to dark, when the panel is still almost transparent, so
    // blocking cannot depend on the screen being dark.
    headless_->Script().Wait(0.1f).Tap(Centre());
    engine_->RunFor(0.5);
    EXPECT_EQ(clicks_, 1) << "tapped while fading out";
}

TEST_F(ScreenFaderTest, ANewRequestWhileFadingRestartsFromNowInItsDirection) {
    engine_->RunFor(0.5);  // halfway into the opening fade
    // The opening fade stands near alpha 0.5 here. A fade to dark starts from 0 whatever the
    // current alpha is, hence the jump checked after one step.
    Fader().ToDark();
    engine_->Step();
    EXPECT_LT(Fader().Alpha(), 0.05f) << "the alpha jumps to the new fade's start";
    engine_->RunFor(0.5);
    Fader().ToDark();  // the same direction again starts over too
    // Without the restart the fade would have ended about 0.5 s into this run. The empty log after
    // 0.9 s therefore proves that the second request began again from zero.
    engine_->RunFor(0.9);
    EXPECT_TRUE(log_.empty());
    engine_->RunFor(0.2);
    EXPECT_EQ(log_, Log{"dark"}) << "the fade that was replaced never reports";
    engine_->RunFor(1.0);
    EXPECT_EQ(log_, Log{"dark"});
}

TEST_F(ScreenFaderTest, ImmediateChangesCallNothingExceptTheDarkCall) {
    engine_->RunFor(0.3);
    Fader().ToLightImmidiateWithoutCallback();  // the hangar skips the opening fade
    EXPECT_EQ(Fader().Alpha(), 0.0f);
    // Runs past the moment when the opening fade would have ended, to show that it was cancelled
    // along with its callback.
    engine_->RunFor(1.5);
    EXPECT_TRUE(log_.empty());

    Fader().SimplyCallCallbackDark();
    EXPECT_EQ(log_, Log{"dark"}) << "told at once, though the screen is clear";
    EXPECT_EQ(Fader().Alpha(), 0.0f);
    Fader().SimplyDark();
    EXPECT_EQ(Fader().Alpha(), 1.0f);
    EXPECT_TRUE(FaderTakesTouches());
    Fader().SimplyLight();
    engine_->RunFor(1.5);
    EXPECT_EQ(Fader().Alpha(), 0.0f);
    EXPECT_EQ(log_, Log{"dark"});
}

TEST_F(ScreenFaderTest, WithoutALiveReceiverFadesStopSilently) {
    // A null receiver is accepted: the fade still runs to its end, and the direct call below does
    // nothing.
    Fader().Init(nullptr);
    engine_->RunFor(1.2);
    EXPECT_EQ(Fader().Alpha(), 0.0f);
    Fader().SimplyCallCallbackDark();
    EXPECT_TRUE(log_.empty());

    FaderOwner& owner = engine_->scene().CreateObject("Short-lived").AddComponent<FaderOwner>(log_);
    Fader().Init(&owner);
    Fader().ToDark();
    // Destroyed after the fade has started but before it ends, so the fader must find out that the
    // receiver is gone at the moment it would report. Don't use owner after this.
    owner.gameObject().Destroy();
    engine_->RunFor(1.2);
    EXPECT_EQ(Fader().Alpha(), 1.0f);
    EXPECT_TRUE(log_.empty()) << "a deleted receiver is not called";
}

TEST_F(ScreenFaderTest, SceneChangeThroughTheFaderLoadsOnceBlackAndUnfrozen) {
    OpenScene();
    // Frozen by a screen of the first scene: its hold ends with that scene.
    const ek::TimeHold frozen = engine_->time().Hold(*engine_->scene().Find("Owner"));
    ScreenFader::ChangeScene(engine_->scene(), "Next");
    engine_->RunFor(0.9);
    EXPECT_EQ(engine_->scenes().ActiveName(), "First");
    // The change comes on a frame near the one second mark, so the loop steps until it happens.
    // The limit of 20 makes a change that never comes fail at the ASSERT and not hang.
    for (int frame = 0; frame < 20 && engine_->scenes().ActiveName() == "First"; ++frame)
        engine_->Step();
    ASSERT_EQ(engine_->scenes().ActiveName(), "Next");
    // OpenScene used 1.2 s and the fade needs 1.0 s, so a change before 2.2 s would have cut the
    // fade short.
    EXPECT_GT(engine_->time().UnscaledTime(), 1.0 + 1.2);
    EXPECT_EQ(log_, Log{"dark"}) << "the owner still hears that the screen went black";
    // The frozen handle is still in scope here, so the normal time scale comes from its object
    // going away with the first scene.
    EXPECT_EQ(engine_->time().TimeScale(), 1.0f);
    engine_->Step();
    EXPECT_EQ(engine_->LastRenderList().ui.back().quad.color, ek::Color(0, 0, 0, 1))
        << "the next scene opens black";
    engine_->RunFor(1.2);
    EXPECT_EQ(log_, (Log{"dark", "light"}));
}

TEST_F(ScreenFaderTest, FadingBackToClearCancelsThePendingSceneChange) {
    OpenScene();
    Fader().FadeToScene("Next");
    engine_->RunFor(0.4);
    Fader().ToLight();
    // This ends 1.6 s after FadeToScene, well past the one second at which the change would have
    // come. Only the fade to light reports.
    engine_->RunFor(1.2);
    EXPECT_EQ(engine_->scenes().ActiveName(), "First");
    EXPECT_EQ(log_, Log{"light"});
}

TEST_F(ScreenFaderTest, AnUnknownSceneIsRefusedBeforeTheScreenGoesBlack) {
    OpenScene();
    ScreenFader::ChangeScene(engine_->scene(), "Nowhere");
    engine_->RunFor(1.5);
    EXPECT_EQ(Fader().Alpha(), 0.0f);
    EXPECT_EQ(engine_->scenes().ActiveName(), "First");
    EXPECT_TRUE(log_.empty());
}

TEST_F(ScreenFaderTest, TheSceneSetsTheFadeLengthAndABadOneEndsTheFadeAtOnce) {
    OpenScene();
    // With 0.25 s set, a run of 0.3 s is enough to finish. The negative length is then stored as
    // 0, and a fade of length 0 ends and reports within a single step.
    Fader().SetTimeChange(0.25f);
    Fader().ToDark();
    engine_->RunFor(0.3);
    EXPECT_EQ(log_, Log{"dark"});
    Fader().SetTimeChange(-1.0f);
    EXPECT_EQ(Fader().TimeChange(), 0.0f);
    Fader().ToLight();
    engine_->Step();
    EXPECT_EQ(Fader().Alpha(), 0.0f);
    EXPECT_EQ(log_, (Log{"dark", "light"}));
}

TEST_F(ScreenFaderTest, SceneWithoutAFaderChangesAtOnce) {
    engine_->scenes().Register("Bare", [](ek::Scene&) {});
    engine_->scenes().Register("Target", [](ek::Scene&) {});
    engine_->scenes().LoadNow("Bare");
    // There is no fader to wait for, so one step is enough for the new scene to become active.
    ScreenFader::ChangeScene(engine_->scene(), "Target");
    engine_->Step();
    EXPECT_EQ(engine_->scenes().ActiveName(), "Target");
}

}  // namespace
}  // namespace keel
