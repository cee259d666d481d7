// The arcade's send-ship control in the play scene as the game builds it: usable once cargo
// rests on the ship at the quay, and Enter opens the send-ship panel as the button does.
#include <gtest/gtest.h>

#include <memory>

#include "hud/ButtonWithImage.h"
#include "levels/MainCameraScript.h"
#include "levels/SendShipControl.h"
#include "persistence/GameMoney.h"
#include "platform/app/Engine.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/core/TempDir.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "scenes/GameScenes.h"
#include "scenes/StartChoice.h"
#include "screens/GameOverPanel.h"
#include "screens/PanelExchangeShip.h"
#include "services/AdManager.h"
#include "session/GameManagerScript.h"
#include "session/SessionTestKit.h"
#include "support/GameHarness.h"

namespace keel {
namespace {

// Runs the arcade play scene without a window and drives the send control through scripted key
// presses and direct calls on the session. The fixture loads the scene once for each test and
// keeps pointers to the session and the control. The tests put cargo on the ship, let a frame pass
// and then read the button, since its state is looked at only after the scene has run. One test
// follows the way from Enter to a running ship exchange, the other covers play with the game-over
// screen and uncovers it again.
class ArcadeSendControl : public ::testing::Test {
  protected:
    void SetUp() override {
        // The money and the start choice are set before the scene is loaded, so that the scene is
        // built with them in place.
        GameMoney::GetInstance().moneyArcade2 = 5000;
        ApplyStartChoice({StartKind::Arcade, false});
        engine_ = &harness_.StartEngine(testsupport::EngineOptions::Game(5));
        ASSERT_TRUE(harness_.LoadScene(FirstSceneName()));
        engine_->RunFrames(3);
        session_ = engine_->scene().FindComponent<GameManagerScript>();
        control_ =
            engine_->scene().Find(SendShipControl::kPlacePath)->GetComponent<SendShipControl>();
        ASSERT_NE(control_, nullptr);
    }

    void PressEnter() {
        auto& headless = static_cast<ek::HeadlessBackend&>(engine_->backend());
        headless.Script().Key(SendShipControl::kSendKey);
        while (!headless.Script().Done()) engine_->RunFrames(1);
        // One more frame after the script has run out gives the scene time to act on the last key
        // event before the caller looks.
        engine_->RunFrames(1);
    }

    testsupport::GameHarness harness_{""};
    // These three own nothing: they point into what the harness runs and are set anew by SetUp for
    // each test.
    ek::Engine* engine_ = nullptr;
    GameManagerScript* session_ = nullptr;
    SendShipControl* control_ = nullptr;
};

TEST_F(ArcadeSendControl, EnterOpensTheSendPanelOnceCargoRestsOnTheShip) {
    PanelExchangeShip& panel = *engine_->scene().FindComponent<PanelExchangeShip>(true);
    EXPECT_FALSE(control_->m_Button->Interactable());
    // The key is tried while the button is greyed out, to show that the keyboard can't get round
    // the button's state.
    PressEnter();
    EXPECT_FALSE(panel.IsShown());  // an empty ship is not sent

    OneFieldInfo ship;
    ship.m_ID = kShipFieldId;
    // A single piece on the ship's field is enough to make the ship ready to send.
    ship.listOfCargos = {sessionkit::Piece("objects/obj1x1", {1, 0, 1})};
    session_->AppendCargosToFieldsAndTrueIfGameover({ship}, true);
    engine_->RunFrames(1);
    EXPECT_TRUE(control_->m_Button->Interactable());
    PressEnter();
    EXPECT_TRUE(panel.IsShown());
    // Under the panel the key does nothing more; its send button sends the ship.
    panel.OnPressSendShip();
    EXPECT_TRUE(session_->IsShipExchangeRunning());
    engine_->RunFrames(1);
    // The exchange now running must grey the button out again, so the same ship can't be sent
    // twice.
    EXPECT_FALSE(control_->m_Button->Interactable());
}

TEST_F(ArcadeSendControl, AScreenOverPlayGreysTheButtonOutUntilItCloses) {
    OneFieldInfo ship;
    ship.m_ID = kShipFieldId;
    ship.listOfCargos = {sessionkit::Piece("objects/obj1x1", {1, 0, 1})};
    session_->AppendCargosToFieldsAndTrueIfGameover({ship}, true);
    engine_->RunFrames(1);
    const ek::Button& button = *control_->m_Button;
    // Held by reference, so the later comparisons read the live tint and not a copy taken here.
    const ek::Graphic& caption = *control_->m_Look->m_Image;
    ASSERT_TRUE(button.Interactable());
    // The tint is compared with the button's own colours, so a change of palette doesn't break the
    // test.
    EXPECT_EQ(caption.Tint(), button.GetColors().normal);

    auto& flow = *engine_->scene().FindComponent<MainCameraScript>();
    flow.ToGameOver(false);
    engine_->RunFrames(1);
    EXPECT_FALSE(button.Interactable());
    // The caption is a separate graphic, so it has to follow the button into its disabled colour
    // and back.
    EXPECT_EQ(caption.Tint(), button.GetColors().disabled);
    flow.gameoverPanel->Hide();  // as a rescue closes it
    engine_->RunFrames(1);
    // The cargo was never taken off, so closing the screen alone must bring the button back.
    EXPECT_TRUE(button.Interactable());
    EXPECT_EQ(caption.Tint(), button.GetColors().normal);
}

}  // namespace
}  // namespace keel
