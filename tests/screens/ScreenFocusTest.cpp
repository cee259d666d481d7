// The keyboard and pad focus on the screens: it sits on the top screen's buttons, shows its
// ring when the screen opened from the keys or the pad, moves with Tab, the arrows and the
// d-pad, presses with Enter, Space and A, skips what cannot be pressed, follows the top screen
// and comes back, and keeps its keys from the play behind.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "levels/LevelFlowTestKit.h"
#include "persistence/GameMoney.h"
#include "platform/input/Input.h"
#include "platform/services/PromoClipPanel.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIBuilders.h"
#include "platform/ui/UISystem.h"
#include "screens/Screen.h"
#include "screens/ScreenStack.h"
#include "services/PromoClipStage.h"

namespace keel::flowtest {
namespace {

using ek::Key;
using ek::PadButton;
using Log = std::vector<std::string>;

// Notes the focus keys that reach the play; made after the stack, as the play's objects are.
class KeyProbe : public ek::Component {
  public:
    void Update() override {
        const ek::Input& input = engine().input();
        for (Key key : {Key::Tab, Key::Up, Key::Down, Key::Enter, Key::Space})
            if (input.KeyPressed(key)) seen.emplace_back(ek::KeyName(key));
        if (input.PadPressed(PadButton::A)) seen.emplace_back("A");
    }
    Log seen;
};

class FocusFixture : public LevelFlowFixture {
  protected:
    void Key(ek::Key key) {
        harness_.Input().Key(key);
        engine().RunFrames(2);
    }
    void Pad(PadButton button) {
        harness_.Input().Pad(button);
        engine().RunFrames(2);
    }
    // Past the opening animation, while the shield swallows everything.
    void LetItOpen() { RunSeconds(Screen::kOpenSeconds + 0.1); }
    const ScreenFocus& Focus() { return ScreenStack::Of(engine().scene()).Focus(); }
    std::string Focused() {
        const ek::Selectable* focused = Focus().Focused();
        return focused ? focused->gameObject().Name() : "(none)";
    }
    std::string Ringed() {
        const ek::Selectable* ringed = engine().ui().FocusRingTarget();
        return ringed && Focus().IsRingShown() ? ringed->gameObject().Name() : "(none)";
    }
};

// A column A, B, C opened by the back key, and a row X, Y, Z that opens over it.
class ScreenFocusTest : public FocusFixture {
  protected:
    void SetUp() override {
        FocusFixture::SetUp();
        engine().scenes().Register("Screens", [this](ek::Scene& scene) {
            ek::GameObject& canvas = ek::ui::CreateCanvas(scene, "Canvas").gameObject();
            column_ = &Screen::Create(canvas, "Column", "", {800, 600});
            for (const char* name : {"A", "B", "C"}) AddButton(*column_, name);
            row_ = &Screen::Create(canvas, "Row", "", {1500, 400}, Screen::Arrangement::Row);
            for (const char* name : {"X", "Y", "Z"}) AddButton(*row_, name, 380.0f);
            ScreenStack::Of(scene).SetIdleBackKey([this] { column_->Open(); });
            probe_ = &scene.CreateObject("Probe").AddComponent<KeyProbe>();
        });
        ASSERT_TRUE(engine().scenes().LoadNow("Screens"));
        engine().RunFrames(1);
    }

    ek::Button& AddButton(Screen& screen, const std::string& name, float width = 520.0f) {
        return screen.AddButton(
            name, name, palette::kBlue, [this, name] { log_.push_back(name); }, width);
    }
    ek::Button& ButtonOf(const Screen& screen, const std::string& name) {
        return *screen.Window().Find(name + "Slot/" + name)->GetComponent<ek::Button>();
    }
    void OpenByKey() {
        Key(ek::Key::Escape);
        LetItOpen();
    }

    Screen* column_ = nullptr;
    Screen* row_ = nullptr;
    KeyProbe* probe_ = nullptr;
    Log log_;
};

TEST_F(ScreenFocusTest, OpenedByAKeyTheRingIsOnTheFirstButtonAndEnterPressesTheFocusedOne) {
    OpenByKey();
    ASSERT_TRUE(column_->IsShown());
    EXPECT_EQ(Ringed(), "A");
    Key(ek::Key::Down);
    EXPECT_EQ(Ringed(), "B");
    Key(ek::Key::Tab);
    EXPECT_EQ(Ringed(), "C");
    Key(ek::Key::Up);
    EXPECT_EQ(Ringed(), "B");
    Key(ek::Key::Enter);
    Key(ek::Key::Space);
    EXPECT_EQ(log_, (Log{"B", "B"}));
    EXPECT_TRUE(probe_->seen.empty()) << "the keys went no further than the screen";

    column_->Close();
    engine().RunFrames(1);
    EXPECT_EQ(engine().ui().FocusRingTarget(), nullptr);
    Key(ek::Key::Tab);
    EXPECT_EQ(probe_->seen, Log{"Tab"}) << "with no screen open the keys reach the play";
}

TEST_F(ScreenFocusTest, OpenedByTheMouseTheRingWaitsForTheFirstFocusKey) {
    harness_.Input().Tap({40, 40});
    engine().RunFrames(2);
    column_->Open();
    LetItOpen();
    EXPECT_EQ(Ringed(), "(none)");
    Key(ek::Key::Enter);
    EXPECT_TRUE(log_.empty()) << "a key only brings up a ring nobody saw";
    EXPECT_EQ(Ringed(), "A");
    Key(ek::Key::Tab);
    EXPECT_EQ(Ringed(), "B");
    // A click hides it again.
    harness_.Input().Tap({40, 40});
    engine().RunFrames(2);
    EXPECT_EQ(Ringed(), "(none)");
}

TEST_F(ScreenFocusTest, AScreenOpenedOverAnotherTakesTheFocusAndGivesItBackWhenItCloses) {
    OpenByKey();
    Key(ek::Key::Down);
    row_->Open();
    engine().RunFrames(1);
    EXPECT_EQ(Ringed(), "(none)") << "nothing to focus while the row opens";
    LetItOpen();
    EXPECT_EQ(Ringed(), "X");
    Key(ek::Key::Right);
    Key(ek::Key::Right);
    EXPECT_EQ(Ringed(), "Z");
    Key(ek::Key::Down);
    EXPECT_EQ(Ringed(), "Z") << "the column below is not the top screen's";
    row_->Close();
    engine().RunFrames(1);
    EXPECT_EQ(Ringed(), "B");

    // Opened afresh, a screen starts on its first button again.
    column_->Close();
    engine().RunFrames(1);
    OpenByKey();
    EXPECT_EQ(Ringed(), "A");
}

TEST_F(ScreenFocusTest, AButtonThatCannotBePressedIsSkipped) {
    OpenByKey();
    ButtonOf(*column_, "B").SetInteractable(false);
    Key(ek::Key::Down);
    EXPECT_EQ(Ringed(), "C");
    // Made unusable just as Enter goes down: nothing is pressed, the focus moves on.
    ButtonOf(*column_, "C").SetInteractable(false);
    Key(ek::Key::Enter);
    EXPECT_TRUE(log_.empty());
    EXPECT_EQ(Ringed(), "A");
    // Focused, then hidden: the focus moves to a button still there.
    ButtonOf(*column_, "C").SetInteractable(true);
    Key(ek::Key::Tab);
    EXPECT_EQ(Ringed(), "C");
    ButtonOf(*column_, "C").gameObject().Parent()->SetActive(false);
    column_->ArrangeButtons();
    engine().RunFrames(1);
    EXPECT_EQ(Ringed(), "A");
    Key(ek::Key::Tab);
    EXPECT_EQ(Ringed(), "A") << "A is the only one left";
}

TEST_F(ScreenFocusTest, ThePadMovesAndPressesTheFocusAndGetsItsCursorBackAfter) {
    Pad(PadButton::Y);  // the pad was used last
    column_->Open();
    LetItOpen();
    ASSERT_TRUE(column_->IsShown());
    EXPECT_EQ(Ringed(), "A") << "opened from the pad";
    EXPECT_TRUE(engine().input().PadNavigatesFocus());
    Pad(PadButton::DpadDown);
    Pad(PadButton::DpadDown);
    Pad(PadButton::DpadUp);
    Pad(PadButton::A);
    EXPECT_EQ(log_, Log{"B"});
    EXPECT_TRUE(probe_->seen.empty());
    column_->Close();
    engine().RunFrames(1);
    EXPECT_FALSE(engine().input().PadNavigatesFocus());
}

TEST_F(ScreenFocusTest, AScreenThatLetsPlayThroughLeavesTheKeysToThePlay) {
    column_->m_Traits = {true, false};
    OpenByKey();
    ASSERT_TRUE(column_->IsShown());
    Key(ek::Key::Down);
    Key(ek::Key::Enter);
    EXPECT_EQ(Ringed(), "(none)");
    EXPECT_TRUE(log_.empty());
    EXPECT_EQ(probe_->seen, (Log{"Down", "Enter"}));
}

// ---- the game's own screens, in play ----

class FocusInPlay : public FocusFixture {};

TEST_F(FocusInPlay, ThePauseOpenedWithEscapeIsPlayedWithTheKeys) {
    Play(CodesOfLevels::LevelArcade);
    Key(ek::Key::Escape);
    LetItOpen();
    ASSERT_TRUE(flow().IsPauseShown());
    EXPECT_EQ(Ringed(), "ButtonResume");
    Key(ek::Key::Down);
    EXPECT_NE(Ringed(), "ButtonResume");
    Key(ek::Key::Up);
    Key(ek::Key::Enter);
    EXPECT_FALSE(flow().IsPauseShown());
    EXPECT_EQ(TimeScale(), 1.0f);
    EXPECT_EQ(Ringed(), "(none)");
}

TEST_F(FocusInPlay, TheSendShipPanelGoesSidewaysBetweenSendAndCancel) {
    Play(CodesOfLevels::LevelArcade);
    GameMoney::GetInstance().moneyArcade2 = 10000;  // enough to send the empty ship
    Key(ek::Key::F1);  // the keys were used last
    exchangePanel().ShowPanel(false);
    engine().RunFrames(1);
    EXPECT_EQ(Ringed(), "ButtonSendShip");
    Key(ek::Key::Right);
    EXPECT_EQ(Ringed(), "ButtonCancel");
    Key(ek::Key::Enter);
    EXPECT_FALSE(exchangePanel().IsShown());
}

TEST_F(FocusInPlay, TheClipsFocusGoesFromSkipToCloseOnceCloseCanBePressed) {
    Play(CodesOfLevels::LevelArcade);
    Key(ek::Key::F1);
    const float seconds = 1.0f;
    bool closed = false;
    ek::PromoClipPanel::Events events;
    events.onClosed = [&closed](bool) { closed = true; };
    ek::PromoClipPanel::Create(engine().scene(), MakePromoClipLook(), seconds, 30000, events);
    RunSeconds(0.5);
    EXPECT_EQ(Ringed(), "ButtonSkip") << "close cannot be pressed during the clip";
    Key(ek::Key::Right);
    EXPECT_EQ(Ringed(), "ButtonSkip");
    RunSeconds(seconds);
    EXPECT_EQ(Ringed(), "ButtonClose");
    Key(ek::Key::Space);
    EXPECT_TRUE(closed) << "the panel is gone once closed";
}

}  // namespace
}  // namespace keel::flowtest
