// The send-ship panel: what it says a ship is worth, when it lets the ship go, how its buttons
// sit, and that logic levels never show it.
#include <gtest/gtest.h>

#include "levels/LevelTestKit.h"
#include "platform/time/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/LocalizedText.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIBuilders.h"

namespace keel {
namespace {

// A level manager with one plain stage, for a scene whose arcade driver does not exist yet.
class OneStageManager : public ILevelManager {
  public:
    void Init(PoolCargos&, GameManagerScript&) override {}
    bool CheckNextStageNeeded(CustomField&) override { return false; }
    std::vector<OneFieldInfo> GetConfigLevel() override { return {}; }
    // Gives the ship the same size and capacity as SetUp does, so an exchange does not change what
    // the tests work with.
    void ConfigShipAccordingStage(CustomField& ship) override {
        ship.Init({4, 7, 4}, kDefaultCapacity, 0);
    }
    void ConfigStorageAccordingStage(CustomField&, bool) override {}
    ek::IVec2 GetMaximumSizeStorage() override { return {0, 0}; }
};

// Loads the play scene as an arcade level with a fixed ship, so that a test has only the ship's
// worth and the player's money to set. The game manager keeps a plain pointer to manager_, which
// the fixture owns.
class SendShipPanel : public leveltest::LevelSceneFixture {
  protected:
    void SetUp() override {
        LevelSceneFixture::SetUp();
        CurrentLevelInfo::Global().m_GlobalAskTypeLevel = CodesOfLevels::LevelArcade;
        LoadPlayScene();
        // The game manager belongs to the loaded scene, so this can only follow LoadPlayScene.
        gm().m_GlobalLevelManager = &manager_;
        ship().Init({4, 7, 4}, kDefaultCapacity, 0);
    }
    void TearDown() override {
        // Taken back before the base class tears down, while the game manager can still be
        // reached.
        gm().m_GlobalLevelManager = nullptr;
        LevelSceneFixture::TearDown();
    }

    // A ship worth `price` when sent now (empty, tilted: no doubling).
    void SetShipWorth(int32_t price) {
        // The ship stores its price with the opposite sign: a worth of 500 is kept as -500, and a
        // worth of -300, a cost to the player, as 300.
        ship().m_iPrice = -price;
        ship().m_bIsAligned = false;
    }

    PanelExchangeShip& panel() { return leveltest::ExchangePanelOf(gm()); }
    float TimeScale() { return engine().time().TimeScale(); }

    OneStageManager manager_;
};

// One ship's worth against the player's money, with the text and the button state it should lead
// to. The ship can go as long as worth and money together are not below zero.
struct PriceCase {
    int32_t price;
    int32_t money;
    const char* phrase;
    const char* shown;  // parameter 1
    bool canSend;
};

class PriceTexts : public SendShipPanel, public ::testing::WithParamInterface<PriceCase> {};

TEST_P(PriceTexts, TellWhatTheLoadIsWorth) {
    const PriceCase& c = GetParam();
    SetShipWorth(c.price);
    GameMoney::GetInstance().moneyArcade2 = c.money;
    panel().ShowPanel(false);
    EXPECT_TRUE(panel().IsShown());
    EXPECT_EQ(panel().m_PriceText->Phrase(), c.phrase);
    EXPECT_EQ(panel().m_PriceText->Param1(), c.shown);
    EXPECT_EQ(panel().m_HintText->gameObject().ActiveSelf(), c.canSend);
    EXPECT_EQ(panel().m_ButtonSendShipAsButton->Interactable(), c.canSend);
    // A ship that cannot be sent has its button's text and image drawn at half strength.
    const float alpha = c.canSend ? 1.0f : 0.5f;
    EXPECT_EQ(panel().m_TextSendShip->Alpha(), alpha);
    EXPECT_EQ(panel().m_ImageSendShip->Alpha(), alpha);
    // The translation is shown with the amount in it.
    engine().RunFrames(1);
    const std::string text = panel().m_PriceText->gameObject().GetComponent<ek::Text>()->GetText();
    // The phrase for a ship that cannot be sent carries no amount, so there is nothing to look for
    // in it.
    if (*c.shown) {
        EXPECT_NE(text.find(c.shown), std::string::npos) << text;
    }
    EXPECT_FALSE(text.empty());
}

// The cases sit on both sides of the limit: a cost of 200 with 200 in hand leaves 0 and may be
// sent, while a cost of 300 leaves -100 and may not. A cost is shown without its minus sign, since
// the phrase itself tells the two apart.
INSTANTIATE_TEST_SUITE_P(
    Cases, PriceTexts,
    ::testing::Values(PriceCase{1234, 0, "SendShipPrice", "$1,234", true},
                      PriceCase{0, 0, "SendShipPrice", "$0", true},
                      PriceCase{1234567, 0, "SendShipPrice", "$1,234,567", true},
                      PriceCase{-50, 200, "SendShipPriceNegative", "$50", true},
                      PriceCase{-200, 200, "SendShipPriceNegative", "$200", true},
                      PriceCase{-300, 200, "SendShipPriceCannotSend", "", false}));

TEST_F(SendShipPanel, StopsTimeAndSendsOnlyWhenAsked) {
    SetShipWorth(500);
    panel().ShowPanel(false);
    engine().RunFrames(1);
    EXPECT_EQ(TimeScale(), 0.0f);
    // Send at the bottom left, cancel at the bottom right.
    EXPECT_EQ(panel().m_ButtonSendShip->AnchorMin(), ek::ui::kBottomLeft);
    EXPECT_EQ(panel().m_ButtonSendShip->AnchoredPosition(), ek::Vec2(60.0f, 60.0f));
    EXPECT_TRUE(panel().m_ButtonCancel->gameObject().ActiveSelf());

    panel().OnPressCancelOrDefault();
    engine().RunFrames(1);
    EXPECT_EQ(TimeScale(), 1.0f);
    EXPECT_FALSE(panel().IsShown());
    // Cancelling sets the clock going again but leaves the ship where it is.
    EXPECT_FALSE(gm().IsShipExchangeRunning());

    panel().ShowPanel(false);
    // Clicks the button itself rather than calling the panel, so the wiring between them is tested
    // too.
    panel().m_ButtonSendShipAsButton->OnPointerClick();
    EXPECT_FALSE(panel().IsShown());
    EXPECT_TRUE(gm().IsShipExchangeRunning());
}

TEST_F(SendShipPanel, WithoutCancelClosingItSendsTheShipEvenWhenItCannotBePaidFor) {
    SetShipWorth(-300);
    GameMoney::GetInstance().moneyArcade2 = 200;
    // True means the ship must go: the cancel button is hidden and the send button moves to the
    // bottom centre.
    panel().ShowPanel(true);
    EXPECT_FALSE(panel().m_ButtonCancel->gameObject().ActiveSelf());
    EXPECT_EQ(panel().m_ButtonSendShip->AnchorMin(), ek::ui::kBottom);
    EXPECT_EQ(panel().m_ButtonSendShip->AnchoredPosition(), ek::Vec2(0.0f, 60.0f));
    panel().OnPressSendShip();  // the unusable button does nothing
    EXPECT_TRUE(panel().IsShown());
    EXPECT_FALSE(gm().IsShipExchangeRunning());
    // The call that cancelled in the test above sends the ship here, because the panel was opened
    // without a cancel. The missing 100 does not stop it, so the player cannot get stuck on a
    // panel with no usable button.
    panel().OnPressCancelOrDefault();  // the back key
    EXPECT_FALSE(panel().IsShown());
    EXPECT_TRUE(gm().IsShipExchangeRunning());
}

TEST_F(SendShipPanel, ClosingAClosedPanelDoesNothing) {
    panel().OnPressCancelOrDefault();
    panel().OnPressSendShip();
    EXPECT_FALSE(gm().IsShipExchangeRunning());
    EXPECT_EQ(TimeScale(), 1.0f);
}

TEST_F(SendShipPanel, IsNeverShownInALogicLevel) {
    CurrentLevelInfo::Global().m_GlobalAskTypeLevel = CodesOfLevels::LevelLogic;
    // In a logic level the call skips the question and starts the exchange at once, with the clock
    // still running.
    panel().ShowPanel(true);
    EXPECT_FALSE(panel().IsShown());
    EXPECT_EQ(engine().time().TimeScale(), 1.0f);
    EXPECT_TRUE(gm().IsShipExchangeRunning());
}

}  // namespace
}  // namespace keel
