// The screen stack: the order screens open and close in, who gets the back key, and how the
// freeze holds and the input block of open screens add up.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "levels/LevelFlowTestKit.h"
#include "platform/services/PromoClipPanel.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIBuilders.h"
#include "screens/PromoClipScreen.h"
#include "screens/Screen.h"
#include "screens/ScreenStack.h"
#include "services/PromoClipStage.h"

namespace keel::flowtest {
namespace {

using Log = std::vector<std::string>;

// A scene with three bare screens and a record of what the back key reached.
class ScreenStackTest : public LevelFlowFixture {
  protected:
    // The base set-up runs first because engine() is used right after it. Registering only stores
    // the builder; the screen pointers are filled when LoadNow runs it, so no test may touch them
    // before that.
    void SetUp() override {
        LevelFlowFixture::SetUp();
        engine().scenes().Register("Screens", [this](ek::Scene& scene) {
            ek::GameObject& canvas = ek::ui::CreateCanvas(scene, "Canvas").gameObject();
            // The two traits are, in order, freezing the game and blocking play input. The three
            // screens differ in them so that a test can tell the effects apart: the pause does
            // both, the hint only freezes, the note does neither.
            pause_ = &MakeScreen(canvas, "Pause", {true, true});
            hint_ = &MakeScreen(canvas, "Hint", {true, false});
            note_ = &MakeScreen(canvas, "Note", {false, false});
            stack_ = &ScreenStack::Of(scene);
            // With no screen open the back key lands here, so an unclaimed press leaves a trace in
            // the log instead of passing unseen.
            stack_->SetIdleBackKey([this] { log_.push_back("idle"); });
        });
        // An assert, not an expect: the tests dereference the screen pointers, which stay null if
        // the scene did not load.
        ASSERT_TRUE(engine().scenes().LoadNow("Screens"));
        engine().RunFrames(1);
    }

    Screen& MakeScreen(ek::GameObject& canvas, const std::string& name, ScreenTraits traits) {
        Screen& screen = Screen::Create(canvas, name, "", {600, 400});
        screen.m_Traits = traits;
        // The handler records the press and does not close the screen, so the screen stays open
        // after Back() until the test closes it. The name is captured by value because the handler
        // outlives this call.
        screen.m_OnBack = [this, name] { log_.push_back(name); };
        return screen;
    }

    Screen* pause_ = nullptr;
    Screen* hint_ = nullptr;
    Screen* note_ = nullptr;
    ScreenStack* stack_ = nullptr;
    Log log_;
};

TEST_F(ScreenStackTest, TheBackKeyGoesToTheTopScreenAndWithNoneOpenToTheScene) {
    Back();
    EXPECT_EQ(log_, Log{"idle"});

    pause_->Open();
    hint_->Open();
    pause_->Open();  // already open: it stays where it is
    // Opening the pause a second time neither adds an entry, which would make three, nor lifts it
    // above the hint.
    EXPECT_EQ(stack_->Count(), 2u);
    EXPECT_EQ(stack_->Top(), hint_);
    Back();
    pause_->Close();  // closing one below the top leaves the top alone
    EXPECT_EQ(stack_->Top(), hint_);
    Back();
    hint_->Close();
    Back();
    // One entry for each press: nothing open, the hint above the pause, the hint alone, nothing
    // open again. The pause never appears because it was never on top when the key was pressed.
    EXPECT_EQ(log_, (Log{"idle", "Hint", "Hint", "idle"}));

    // A screen without an answer of its own is closed by the key.
    note_->m_OnBack = {};
    note_->Open();
    Back();
    EXPECT_FALSE(note_->IsShown());
    EXPECT_EQ(stack_->Count(), 0u);
}

TEST_F(ScreenStackTest, TheGameRunsOnlyOnceTheLastFreezingScreenHasClosed) {
    // Two of the three open screens freeze, so the holds add up to 2. Closing the pause leaves 1
    // and time still stands; closing the hint leaves 0 and time runs at 1 again, with the note
    // still open.
    pause_->Open();
    hint_->Open();
    note_->Open();
    EXPECT_EQ(TimeScale(), 0.0f);
    EXPECT_EQ(engine().time().HoldCount(), 2u) << "the note does not freeze";
    pause_->Close();
    EXPECT_EQ(TimeScale(), 0.0f) << "the hint still holds the game";
    hint_->Close();
    EXPECT_EQ(TimeScale(), 1.0f);
    EXPECT_FALSE(stack_->FreezesGame());
    EXPECT_TRUE(note_->IsShown());
}

TEST_F(ScreenStackTest, PlayInputIsBlockedOnlyWhileABlockingScreenIsOpen) {
    const ek::Scene& scene = engine().scene();
    // The hint freezes the game but lets input through, which shows that the block is counted
    // apart from the freeze. Only the pause, opened last, brings the block, and closing it lifts
    // the block under the two that remain.
    hint_->Open();
    note_->Open();
    EXPECT_FALSE(ScreenStack::IsPlayInputBlocked(scene));
    pause_->Open();
    EXPECT_TRUE(ScreenStack::IsPlayInputBlocked(scene));
    pause_->Close();
    EXPECT_FALSE(ScreenStack::IsPlayInputBlocked(scene));
}

TEST_F(ScreenStackTest, AScreenWhoseObjectIsDeletedLetsGoOfTheGame) {
    pause_->Open();
    hint_->Open();
    // The object goes without Close() being called, so the stack has to drop the entry itself. A
    // frame is run after each Destroy() before the stack is looked at.
    hint_->gameObject().Destroy();
    engine().RunFrames(1);
    EXPECT_EQ(stack_->Top(), pause_);
    pause_->gameObject().Destroy();
    engine().RunFrames(1);
    EXPECT_EQ(stack_->Count(), 0u);
    EXPECT_EQ(TimeScale(), 1.0f);
    EXPECT_FALSE(ScreenStack::IsPlayInputBlocked(engine().scene()));
    // The last press must reach the scene's own handler, not that of a deleted screen.
    Back();
    EXPECT_EQ(log_, Log{"idle"});
}

// ---- in the play scene ----

class ScreensInPlay : public LevelFlowFixture {};

// A tutorial's panel: it freezes the game while it shows and lets touches through.
class TutorialHold : public ek::Component {
  public:
    // The stack takes a plain component as well as a Screen, with the component itself as the key:
    // Hide() must pass the same object to release the hold that Show() took.
    void Show() { ScreenStack::Of(gameObject().GetScene()).Open(*this, {true, false}, {}); }
    void Hide() { ScreenStack::Of(gameObject().GetScene()).Close(*this); }
};

TEST_F(ScreensInPlay, ARescueLeavesTheGameFrozenWhileATutorialStillHoldsIt) {
    Play(CodesOfLevels::LevelArcade);
    TutorialHold& tutorial = engine().scene().CreateObject("Tutorial").AddComponent<TutorialHold>();
    tutorial.Show();
    GameMoney::GetInstance().levelArcade2 = 1;  // the rescue is always offered
    ads_->FinishLoad();
    flow().ToGameOver(false);
    // The click starts the ad, and the scripted network then gives the reward before the close.
    // After that the game over is gone, while the tutorial's hold, taken earlier, is still there.
    gameover().OnClickAds();
    ads_->Reward();
    ads_->Close(ek::AdShowEnd::Completed);
    ASSERT_FALSE(flow().IsGameOverShown());
    EXPECT_EQ(clearEffects_, 1);
    EXPECT_EQ(TimeScale(), 0.0f) << "the rescue ends only the game over's hold";
    EXPECT_FALSE(InputBlocked());
    tutorial.Hide();
    EXPECT_EQ(TimeScale(), 1.0f);
}

TEST_F(ScreensInPlay, TheSendShipPanelBlocksTouchesWhileOpen) {
    Play(CodesOfLevels::LevelArcade);
    exchangePanel().ShowPanel(false);
    EXPECT_TRUE(InputBlocked());
    EXPECT_EQ(TimeScale(), 0.0f);
    // Cancelling has to release both the hold and the block; either one left behind would leave
    // the level stuck.
    exchangePanel().OnPressCancelOrDefault();
    EXPECT_FALSE(InputBlocked());
    EXPECT_EQ(TimeScale(), 1.0f);
}

TEST_F(ScreensInPlay, ThePromotionalClipFreezesBlocksAndSwallowsTheBackKey) {
    Play(CodesOfLevels::LevelArcade);
    ek::PromoClipPanel& clip =
        ek::PromoClipPanel::Create(engine().scene(), MakePromoClipLook(), 5.0f, 30000, {});
    ScreenStack& stack = *ScreenStack::Find(engine().scene());
    ASSERT_NE(stack.Top(), nullptr);
    EXPECT_NE(dynamic_cast<PromoClipScreen*>(stack.Top()), nullptr);
    EXPECT_EQ(TimeScale(), 0.0f);
    EXPECT_TRUE(InputBlocked());
    // The clip is the top screen, so the press goes to it and has no effect: the pause stays shut
    // and the clip stays open. Skip() is what ends it here.
    Back();
    EXPECT_FALSE(flow().IsPauseShown()) << "the pause does not open behind the clip";
    EXPECT_FALSE(clip.IsClosed());
    clip.Skip();
    // The stack is checked a frame after the skip, when the clip's entry, hold and block must all
    // be gone.
    engine().RunFrames(1);
    EXPECT_EQ(stack.Count(), 0u);
    EXPECT_EQ(TimeScale(), 1.0f);
    EXPECT_FALSE(InputBlocked());
}

}  // namespace
}  // namespace keel::flowtest
