// The arcade's displays: the capacity bar with the ship's price, and the money and ship-count
// labels.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "hud/GameMoneyView.h"
#include "hud/MoneyMoving2d.h"
#include "hud/ProgressBar.h"
#include "hud/PulseButton.h"
#include "persistence/GameMoney.h"
#include "persistence/MoneyFormat.h"
#include "platform/app/Engine.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/core/TempDir.h"
#include "platform/i18n/Localization.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIBuilders.h"
#include "support/GameHarness.h"

namespace keel {
namespace {

namespace ui = ek::ui;

// Builds one scene by hand with the bar, its button, the coins and both labels under a single
// canvas. The money and the ship count are set before that scene loads, so each test starts from
// $1,000 and 7 ships.
class ArcadeHud : public ::testing::Test {
  protected:
    void SetUp() override {
        // GameMoney is shared by the whole process, so amounts left by an earlier test must be
        // overwritten here. The labels read these values without a NotifyUpdate when they first
        // appear.
        GameMoney::GetInstance().moneyArcade2 = 1000;
        GameMoney::GetInstance().shipCountArcade2 = 7;
        engine_ = &harness_.StartEngine(testsupport::EngineOptions::Seeded(3));
        // The builder captures this and fills the pointers below, which stay null until LoadNow
        // has run it. The button has to exist before the bar, because the bar is handed the
        // button's PulseButton.
        engine_->scenes().Register("Hud", [this](ek::Scene& scene) {
            ek::GameObject& canvas = ui::CreateCanvas(scene, "Canvas").gameObject();
            ek::GameObject& place =
                ui::CreateRect(canvas, "ProgressBar", ui::Layout::Centered({420, 130}))
                    .gameObject();
            button_ = &ui::CreateRect(canvas, "ButtonChangeShip", ui::Layout::Centered({200, 100}))
                           .gameObject();
            bar_ = &ProgressBar::Create(place);
            bar_->m_PulseButton = &PulseButton::Create(*button_);
            coins_ = &MoneyMoving2d::Create(
                ui::CreateRect(canvas, "MoneyMoving", ui::Layout::Fill()).gameObject());
            money_ = &View(canvas, "TextMoney", true);
            ships_ = &View(canvas, "TextCount", false);
        });
        ASSERT_TRUE(engine_->scenes().LoadNow("Hud"));
        engine_->RunFrames(1);
    }

    // The text is created empty and the view writes into it. The money flag decides what it shows:
    // true gives "$1,000", false gives "Ships 7".
    GameMoneyView& View(ek::GameObject& canvas, const char* name, bool money) {
        ek::Text& text = ui::CreateText(canvas, name, ui::Layout::Centered({300, 80}), "");
        GameMoneyView& view = text.gameObject().AddComponent<GameMoneyView>();
        view.isMoney = money;
        view.m_Text = &text;
        return view;
    }
    static std::string Shown(const ek::Handle<ek::Text>& text) { return text.Get()->GetText(); }

    // The harness starts the engine and hands out a reference; the pointers below it are borrowed
    // and must not be deleted here.
    testsupport::GameHarness harness_{""};
    ek::Engine* engine_ = nullptr;
    ProgressBar* bar_ = nullptr;
    ek::GameObject* button_ = nullptr;
    GameMoneyView* money_ = nullptr;
    GameMoneyView* ships_ = nullptr;
    MoneyMoving2d* coins_ = nullptr;
};

TEST_F(ArcadeHud, AnOverfullEarningShipFillsTheBarAndPulsesTheSendButton) {
    // 135 is more than a full ship, so both the label and the fill stop at 100 %. The texts and
    // colours are right at once, while the fill is read only after its animation has had time to
    // end.
    bar_->UpdateValues(135.0f, 500);
    EXPECT_EQ(Shown(bar_->m_Percent), "100%");
    EXPECT_EQ(Shown(bar_->m_Title), "$500");
    EXPECT_EQ(bar_->m_Title.Get()->GetColor(), bar_->TextGoodColor);
    EXPECT_EQ(bar_->m_Bar.Get()->GetColor(), bar_->BarColor);
    EXPECT_TRUE(bar_->IsPulsing());
    engine_->RunFor(ProgressBar::kFillSeconds + 0.1);
    EXPECT_FLOAT_EQ(bar_->Fill(), 1.0f);
    EXPECT_NE(button_->LocalScale(), ek::Vec3(1.0f));  // it swells and shrinks
}

TEST_F(ArcadeHud, AShipThatCostsMoneyShowsTheAlertColoursAndNoPulse) {
    // A good state comes first so that the second call has to replace it. There -5 is held at 0 %,
    // and -20 puts its sign before the dollar.
    bar_->UpdateValues(80.0f, 500);
    bar_->UpdateValues(-5.0f, -20);
    EXPECT_EQ(Shown(bar_->m_Percent), "0%");
    EXPECT_EQ(Shown(bar_->m_Title), "-$20");
    EXPECT_EQ(bar_->m_Title.Get()->GetColor(), bar_->TextAlertColor);
    EXPECT_EQ(bar_->m_Bar.Get()->GetColor(), bar_->BarAlertColor);
    EXPECT_FALSE(bar_->IsPulsing());
    // No frame has run since the update, so the button must already be back at its normal size.
    EXPECT_EQ(button_->LocalScale(), ek::Vec3(1.0f));
    engine_->RunFor(ProgressBar::kFillSeconds + 0.1);
    EXPECT_FLOAT_EQ(bar_->Fill(), 0.0f);
    // Earning, but not yet 70 % full: no pulse.
    bar_->UpdateValues(70.0f, 100);
    // Exactly 70 does not pulse, so the limit itself is excluded.
    EXPECT_FALSE(bar_->IsPulsing());
}

TEST_F(ArcadeHud, TheMoneyCountsToItsNewAmountOverASecondAndAHalf) {
    EXPECT_EQ(Shown(money_->m_Text), "$1,000");
    GameMoney::GetInstance().moneyArcade2 = 3500;
    money_->NotifyUpdate();
    engine_->RunFor(GameMoneyView::kCountSeconds / 2);
    // Halfway through, only the range is checked, which leaves the curve of the count free. The
    // label must show this running value and not the target of 3500.
    const int32_t halfway = money_->CurValue;
    EXPECT_GT(halfway, 1000);
    EXPECT_LT(halfway, 3500);
    EXPECT_EQ(Shown(money_->m_Text), FormatMoney(halfway));
    engine_->RunFor(GameMoneyView::kCountSeconds / 2 + 0.1);
    EXPECT_EQ(Shown(money_->m_Text), "$3,500");
}

TEST_F(ArcadeHud, TheShipCountTakesTheWordOfANewLanguageAndKeepsItsNumber) {
    EXPECT_EQ(Shown(ships_->m_Text), "Ships 7");
    GameMoney::GetInstance().shipCountArcade2 = 8;
    ships_->NotifyUpdate();
    // No frame runs between the notice and this check: unlike the money, the ship count does not
    // count up.
    EXPECT_EQ(Shown(ships_->m_Text), "Ships 8");
    // There is no NotifyUpdate after the switch, so the label itself has to follow the language
    // and keep the 8.
    ASSERT_TRUE(engine_->i18n().SetCurrentLanguage("Russian"));
    EXPECT_EQ(Shown(ships_->m_Text), "Корабли 8");
    EXPECT_EQ(Shown(money_->m_Text), "$1,000");
}

TEST_F(ArcadeHud, CoinsFlyFromTheShipToTheMoneyAndAreGoneAfterwards) {
    const auto shown = [this] {
        int n = 0;
        for (const auto& coin : coins_->m_curImage) n += coin->gameObject().ActiveSelf() ? 1 : 0;
        return n;
    };
    coins_->BackAnimation();
    // The coins start one after another, and none shows in the moment of the call.
    EXPECT_EQ(shown(), 0);
    engine_->RunFor(MoneyMoving2d::kLatestStart + 0.05);
    EXPECT_EQ(shown(), MoneyMoving2d::kCoins);  // all under way, none arrived yet
    for (const auto& coin : coins_->m_curImage) {
        const ek::Vec2 at = coin->gameObject().GetComponent<ek::RectTransform>()->AnchorMin();
        // The place of a coin is its anchor, which must lie between the two heights. The small
        // tolerance at the lower end allows for float rounding.
        EXPECT_LT(at.y, coins_->m_target.y);
        EXPECT_GT(at.y, coins_->m_destination.y - 1e-4f);
    }
    // The last coin set off at most kLatestStart after the call, so one more flight time and a
    // margin see it home too.
    engine_->RunFor(MoneyMoving2d::kFlightSeconds + 0.1);
    EXPECT_EQ(shown(), 0);
}

}  // namespace
}  // namespace keel
