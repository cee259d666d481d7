// The review prompt in the play scene: prepared when the send-ship panel is offered, shown 2 s
// after a ship exchange, and gone for good after either answer.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "levels/LevelFlowTestKit.h"
#include "persistence/GameMoney.h"
#include "platform/core/SettingsStore.h"
#include "platform/services/UrlOpener.h"
#include "platform/ui/Button.h"
#include "screens/RatePanel.h"
#include "screens/Screen.h"
#include "screens/ScreenStack.h"
#include "services/ReviewHelper.h"

namespace keel::flowtest {
namespace {

// Takes the review prompt from its preparation to the player's answer. The opener records each
// address instead of opening it, and the fixture installs it in ReviewHelper along with the flow
// that shows the prompt as a panel. PromptAfterAShip sends a ship and waits for the panel, and
// Click then presses one of its buttons. The answer is judged by the recorded addresses and the
// stored rated mark. The flow and opener must be in place before a ship panel is offered, since
// that is when the prompt is prepared.
class RecordingOpener : public ek::IUrlOpener {
  public:
    bool Open(const std::string& url) override {
        opened.push_back(url);
        return true;
    }
    std::vector<std::string> opened;
};

class RatePanelTest : public LevelFlowFixture {
  protected:
    void SetUp() override {
        LevelFlowFixture::SetUp();
        ReviewHelper::UseFlow(std::make_shared<RatePanelReviewFlow>());
        ReviewHelper::UseUrlOpener(opener_);
    }
    // ReviewHelper keeps both beyond a single test, so they are taken out for the tests that
    // follow.
    void TearDown() override {
        ReviewHelper::UseFlow(nullptr);
        ReviewHelper::UseUrlOpener(nullptr);
    }
    void PlayedEnough() {
        GameMoney::GetInstance().SetLevelNum(kLogicPack1, 3);
        GameMoney::GetInstance().shipCountArcade2 = 2;
    }
    // Plays the arcade with enough played before (pack-1 level 3, 2 ships) for the prompt, and
    // sends a ship from the send-ship panel; the prompt opens 2 s later.
    RatePanel* PromptAfterAShip() {
        PlayedEnough();
        Play(CodesOfLevels::LevelArcade);
        flow().ShowPanelExchangeShip(/*onlySend=*/true);
        EXPECT_TRUE(ReviewHelper::IsReviewFlowReady());
        // With onlySend there is no cancelling: closing the panel sends the ship, and the wait for
        // the prompt begins.
        exchangePanel().OnPressCancelOrDefault();
        // Checks both sides of the 2 s delay: 1.7 s after the ship there is no panel yet, and at
        // 2.3 s it is open.
        RunSeconds(MainCameraScript::kRateProcessDelaySeconds - 0.3);
        EXPECT_EQ(Panel(), nullptr) << "not before 2 s";
        RunSeconds(0.6);
        RatePanel* panel = Panel();
        EXPECT_TRUE(panel && panel->IsShown()) << "the prompt 2 s after the ship";
        return panel;
    }
    // Null as long as the scene has no prompt object, which is how its absence is tested.
    RatePanel* Panel() {
        ek::GameObject* object =
            engine().scene().Find(std::string("Canvas/") + RatePanel::kObjectName);
        return object ? object->GetComponent<RatePanel>() : nullptr;
    }
    // Each button sits in a slot named after it, so "ButtonRate" is found at
    // Window/ButtonRateSlot/ButtonRate.
    void Click(const std::string& button) {
        engine()
            .scene()
            .Find(std::string("Canvas/") + RatePanel::kObjectName + "/Window/" + button + "Slot/" +
                  button)
            ->GetComponent<ek::Button>()
            ->OnPointerClick();
        engine().RunFrames(1);
    }
    int Rated() { return engine().settings().GetInt(ReviewHelper::kRatedKey, 0); }

    std::shared_ptr<RecordingOpener> opener_ = std::make_shared<RecordingOpener>();
};

TEST_F(RatePanelTest, NotNowClosesThePromptForGoodWithoutOpeningThePage) {
    RatePanel* panel = PromptAfterAShip();
    ASSERT_NE(panel, nullptr);
    // The prompt has to be the top screen, above whatever else is in the scene.
    EXPECT_EQ(ScreenStack::Of(engine().scene()).Top(), panel->m_Screen.Get());
    Click("ButtonNotNow");
    EXPECT_FALSE(panel->IsShown());
    EXPECT_TRUE(opener_->opened.empty());
    EXPECT_EQ(Rated(), 1) << "the flow ran";
    // Declining counts as an answer too: the prompt can no longer be prepared.
    EXPECT_FALSE(ReviewHelper::ReviewPrepare());
}

TEST_F(RatePanelTest, RateOpensTheGamesPageAndNeverAsksAgain) {
    RatePanel* panel = PromptAfterAShip();
    ASSERT_NE(panel, nullptr);
    Click("ButtonRate");
    EXPECT_FALSE(panel->IsShown());
    ASSERT_EQ(opener_->opened.size(), 1u);
    EXPECT_EQ(opener_->opened[0], ReviewHelper::StorePage());
    EXPECT_EQ(Rated(), 1);
    EXPECT_FALSE(ReviewHelper::IsReviewFlowReady());
}

TEST_F(RatePanelTest, APutPreparesThePromptOnlyWithExactlyOnePieceInTheStorage) {
    PlayedEnough();
    struct Case {
        CodesOfLevels kind;
        int32_t pack;
        bool prepared;  // the level starts with one piece in the storage (else several)
    };
    for (const Case& c : {Case{CodesOfLevels::LevelLogic, kLogicPack1, false},
                          Case{CodesOfLevels::LevelArcade, CurrentLevelInfo::kNoPack, true}}) {
        Play(c.kind, c.pack);
        const std::vector<CustomCargo*>& storage = gm().m_Storage->m_listCargos;
        // Makes sure the level starts as the case assumes; otherwise the check after the put would
        // prove nothing.
        ASSERT_EQ(storage.size() == 1, c.prepared) << storage.size();
        // The put is reported straight to the game manager, with no dragging of a piece.
        gm().OnPutCargoExternalEvent(*storage.front());
        EXPECT_EQ(ReviewHelper::IsReviewFlowReady(), c.prepared) << storage.size();
    }
}

}  // namespace
}  // namespace keel::flowtest
