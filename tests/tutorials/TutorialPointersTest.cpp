// The tutorials' pointers and panels: the hand's demonstrations and its rest, the shadow's cell
// jumps, the hint panels' state guard, the camera hints, the send button's pulse, the waiting
// dots, the green footprint on a ship, and the back key in the middle of a dialog.
#include <gtest/gtest.h>

#include <cmath>

#include "hud/PulseButton.h"
#include "levels/LevelManagerArcade.h"
#include "levels/LevelTestKit.h"
#include "platform/app/Engine.h"
#include "platform/input/Input.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/time/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIBuilders.h"
#include "playfield/CustomField.h"
#include "screens/ScreenStack.h"
#include "session/PanelRotation.h"
#include "support/GameHarness.h"
#include "tutorials/FingerTutorial.h"
#include "tutorials/LevelTutorialArcade.h"
#include "tutorials/ShadowGreenTutorial.h"
#include "tutorials/TutorialCameraRotate.h"
#include "tutorials/TutorialCameraZoom.h"
#include "tutorials/TutorialPanel.h"
#include "tutorials/WaitingButtonNotUsed.h"
#include "tutorials/tutorialPanelMoving.h"
#include "tutorials/tutorialPanelStepSelectCargo.h"
#include "tutorials/tutorialPanelStepSelectCargoSecond.h"

namespace keel {
namespace {

namespace ui = ek::ui;

TEST(ShadowJump, TheShadowSnapsAheadCellByCellAndTakesTheDriveAtTheEnds) {
    struct Case {
        float shadow, previous, drive, expected;
    };
    // Jumps of 100 towards 240, as the first drag of the first hint panel.
    const Case cases[] = {
        {0, 20, 30, 0},        // still within the cell
        {0, 50, 60, 0},        // exactly at the lead: not past it
        {0, 55, 61, 100},      // past 100 - 40: a whole cell ahead
        {100, 61, 65, 100},    // the shadow waits ahead of the drive
        {100, 155, 161, 200},  // the next cell
        {200, 230, 240, 240},  // the end: the shadow takes the drive
        {100, 150, 245, 245},  // a big step past the lead and the end
        {200, 240, 120, 120},  // went back below the shadow: it follows at once
        {240, 240, 0, 0},      // the loop starts again
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(ShadowJumpX(c.shadow, c.previous, c.drive, 100, 240), c.expected)
            << c.shadow << " driven from " << c.previous << " to " << c.drive;

    const ek::Vec2 end{240, -110};
    EXPECT_EQ(ShadowJump2D({0, -83}, {50, -90}, 100, end), ek::Vec2(0, -83));
    EXPECT_EQ(ShadowJump2D({0, -83}, {61, -90}, 100, end), ek::Vec2(61, -90));
    EXPECT_EQ(ShadowJump2D({61, -90}, {60, -95}, 100, end), ek::Vec2(60, -95));
    EXPECT_EQ(ShadowJump2D({161, -100}, end, 100, end), end);
}

// A canvas with every pointer on it, in a scene of its own.
class TutorialPointers : public ::testing::Test {
  protected:
    void SetUp() override {
        engine_ = &harness_.StartEngine(testsupport::EngineOptions::Seeded(5));
        engine_->scenes().Register("Pointers", [this](ek::Scene& scene) {
            ek::GameObject& canvas = ui::CreateCanvas(scene, "Canvas").gameObject();
            finger_ = &FingerTutorial::Create(canvas);
            moving_ = &tutorialPanelMoving::Create(canvas);
            panel1_ = &tutorialPanelStepSelectCargo::Create(canvas);
            panel2_ = &tutorialPanelStepSelectCargoSecond::Create(canvas);
            rotate_ = &TutorialCameraRotate::Create(canvas);
            zoom_ = &TutorialCameraZoom::Create(canvas);
            waiting_ = &WaitingButtonNotUsed::Create(canvas);
            button_ = &ui::CreateRect(canvas, "ButtonChangeShip", ui::Layout::Centered({300, 120}))
                           .gameObject();
            sendButton_ =
                &ui::CreateRect(canvas, "ButtonSendShip", ui::Layout::Centered({300, 120}))
                     .gameObject();
            pulse_ = &PulseButton::Create(*button_);
            pulse_->AddButton(*sendButton_);
        });
        ASSERT_TRUE(engine_->scenes().LoadNow("Pointers"));
        engine_->RunFrames(1);
    }

    // The game is frozen: only what runs on real time moves.
    void Freeze() { hold_ = engine_->time().Hold(*finger_); }
    void Run(double seconds) { engine_->RunFor(seconds); }
    static ek::Vec2 Place(const ek::Handle<ek::RectTransform>& rect) {
        return rect->AnchoredPosition();
    }

    testsupport::GameHarness harness_{""};
    ek::Engine* engine_ = nullptr;
    FingerTutorial* finger_ = nullptr;
    tutorialPanelMoving* moving_ = nullptr;
    tutorialPanelStepSelectCargo* panel1_ = nullptr;
    tutorialPanelStepSelectCargoSecond* panel2_ = nullptr;
    TutorialCameraRotate* rotate_ = nullptr;
    TutorialCameraZoom* zoom_ = nullptr;
    WaitingButtonNotUsed* waiting_ = nullptr;
    ek::GameObject* button_ = nullptr;
    ek::GameObject* sendButton_ = nullptr;
    PulseButton* pulse_ = nullptr;
    ek::TimeHold hold_;
};

TEST_F(TutorialPointers, ATapDemonstrationPlaysOnRealTimeAndStopStepPutsTheHandAtRest) {
    Freeze();
    finger_->NewMoveToPosAndClick({365, -100}, {100, -10});
    EXPECT_FALSE(finger_->IsShown());  // shown once the loop starts
    Run(0.1);
    EXPECT_TRUE(finger_->IsShown());
    // Half-way to its target, then pressing on it with the circle filling.
    Run(0.9);
    const ek::Vec2 halfWay = Place(finger_->thisRectTransform);
    EXPECT_LT(halfWay.x, 365.0f);
    EXPECT_GT(halfWay.x, 100.0f);
    Run(1.0);
    EXPECT_EQ(Place(finger_->thisRectTransform), ek::Vec2(100, -10));
    EXPECT_GT(finger_->circle->FillAmount(), 0.5f);
    EXPECT_GT(Place(finger_->finger).y, FingerTutorial::kRestPosition.y);

    finger_->StopStep();
    EXPECT_FALSE(finger_->IsRunning());
    EXPECT_FALSE(finger_->IsShown());
    EXPECT_EQ(Place(finger_->finger), FingerTutorial::kRestPosition);
    EXPECT_EQ(finger_->finger->SizeDelta(), FingerTutorial::kRestSize);
    EXPECT_FLOAT_EQ(finger_->circle->FillAmount(), 0.0f);
    // Nothing runs on behind its back.
    Run(1.0);
    EXPECT_FALSE(finger_->IsShown());
    EXPECT_EQ(Place(finger_->finger), FingerTutorial::kRestPosition);
}

TEST_F(TutorialPointers, TheDemonstrationLoopsAndANewOneReplacesIt) {
    finger_->NewMoveToPosAndDoubleClick({365, -100}, {-20, 60});
    // One pass: 0.5 + 1 + two taps of 1 s with 0.1 between + 1 + 1.
    Run(5.7);
    ASSERT_TRUE(finger_->IsRunning());
    EXPECT_EQ(finger_->seq_step.Get()->CompletedLoops(), 1);
    finger_->NewLeftRight({120, 20}, {20, 20}, {220, 20});
    EXPECT_TRUE(finger_->IsShown());  // the swipe shows the hand from the start
    EXPECT_EQ(Place(finger_->thisRectTransform), ek::Vec2(120, 20));
    EXPECT_EQ(finger_->seq_step.Get()->CompletedLoops(), 0);
}

TEST_F(TutorialPointers, TheMovingCardSwipesFromItsStart) {
    FingerTutorial& hand = *moving_->m_FingerTutorial;
    ASSERT_TRUE(hand.IsRunning());
    EXPECT_TRUE(hand.IsShown());
    // Pressed at 120 (0.5 s and a wait of 0.5 s), then over to 20 and across to 220.
    Run(0.5 + 0.5 + 1.0 + 0.1 + 1.5 + 0.05);
    EXPECT_EQ(Place(hand.thisRectTransform), ek::Vec2(220, 20));
    EXPECT_GT(hand.circle->FillAmount(), 0.9f);
}

TEST_F(TutorialPointers, TheMousePlayerSeesAMousePointerAndTheTouchPlayerAHand) {
    engine_->input().NoteDevice(ek::InputDevice::KeyboardMouse);
    finger_->NewMoveToPosAndClick({365, -100}, {100, -10});
    EXPECT_TRUE(finger_->ShowsMouse());
    engine_->input().NoteDevice(ek::InputDevice::Touch);
    finger_->NewMoveToPosAndClick({365, -100}, {100, -10});
    EXPECT_FALSE(finger_->ShowsMouse());
}

TEST_F(TutorialPointers, AskingForTheStepShownLeavesItsDemonstrationRunning) {
    panel1_->SetShown(true);
    panel1_->StepTwo("Tutorial1arcade.Step4FirstCargoActions.1");
    EXPECT_EQ(panel1_->m_CurState, 2);
    Run(2.0);
    ek::Tween* running = panel1_->m_FingerTutorial->seq_step.Get();
    ASSERT_NE(running, nullptr);
    const float elapsed = running->Elapsed();
    panel1_->StepTwo("Tutorial1arcade.Step4FirstCargoActions.1");
    EXPECT_EQ(panel1_->m_FingerTutorial->seq_step.Get(), running);
    EXPECT_FLOAT_EQ(running->Elapsed(), elapsed);
    // The drag (from 2.5 s to 3.5 s) carries the shadow in cell jumps onto the target.
    Run(0.9);
    EXPECT_FLOAT_EQ(
        panel1_->m_imgCargoShadow->GetComponent<ek::RectTransform>()->AnchoredPosition().x, 100.0f);
    Run(0.7);
    EXPECT_FLOAT_EQ(
        panel1_->m_imgCargoShadow->GetComponent<ek::RectTransform>()->AnchoredPosition().x, 240.0f);
    // Another step replaces it and resizes the panel on game time.
    panel1_->StepThree("Tutorial1arcade.Step4FirstCargoActions.2");
    EXPECT_EQ(panel1_->m_CurState, 3);
    EXPECT_NE(panel1_->m_FingerTutorial->seq_step.Get(), running);
    EXPECT_FALSE(panel1_->m_imgCargoShadow->ActiveSelf());
    EXPECT_TRUE(panel1_->m_imgButtonLayDown->ActiveSelf());
    Run(TutorialHintPanel::kResizeSeconds + 0.1);
    EXPECT_EQ(panel1_->gameObject().GetComponent<ek::RectTransform>()->SizeDelta(),
              TutorialHintPanel::kNarrowSize);
}

TEST_F(TutorialPointers, TheSecondPanelsOwnLoopEndsWithStopStep) {
    panel2_->SetShown(true);
    // The first demonstration picks the loose piece, then shows it on the hook.
    panel2_->StepOne("Tutorial1logic.11.0");
    EXPECT_TRUE(panel2_->m_imgCargoOnly->ActiveInHierarchy());
    Run(3.6);
    EXPECT_FALSE(panel2_->m_imgCargoOnly->ActiveInHierarchy());
    EXPECT_TRUE(panel2_->m_imgCargoWithCrane->ActiveInHierarchy());

    panel2_->StepThree("Tutorial1logic.11.2");
    panel2_->StepThreeChangeText("Tutorial1logic.11.3");
    EXPECT_EQ(panel2_->m_CurState, 3);
    EXPECT_EQ(panel2_->Phrase(), "Tutorial1logic.11.3");
    panel2_->StepFour("Tutorial1logic.Step12SecondShipSecondCargoDialog");
    EXPECT_FALSE(panel2_->m_FingerTutorial->IsRunning());  // the panel's loop drives it
    ASSERT_TRUE(panel2_->seq_step.IsActive());
    Run(3.0);
    EXPECT_TRUE(panel2_->m_FingerTutorial->IsShown());
    panel2_->StopStep();
    EXPECT_FALSE(panel2_->seq_step.IsActive());
    EXPECT_FALSE(panel2_->m_FingerTutorial->IsShown());
    EXPECT_EQ(Place(panel2_->m_FingerTutorial->finger), FingerTutorial::kRestPosition);
}

TEST_F(TutorialPointers, CameraHintsLoopOnRealTimeAndRestWhenStopped) {
    Freeze();
    rotate_->StartAnimation();
    zoom_->StartAnimation();
    EXPECT_TRUE(rotate_->gameObject().ActiveSelf());
    Run(TutorialCameraRotate::kTurnSeconds + 0.02);
    // The fingers have circled a quarter turn, each staying upright.
    EXPECT_NEAR(rotate_->Turn(), -90.0f, 0.5f);
    const ek::Vec2 right = Place(rotate_->m_FingerRight);
    EXPECT_NEAR(right.x, 0.0f, 5.0f);
    EXPECT_NEAR(right.y, -TutorialCameraHint::kFingerSpread, 1.0f);
    // Spread apart.
    EXPECT_NEAR(Place(zoom_->m_FingerLeft).x, -TutorialCameraZoom::kSpreadX, 1.0f);
    EXPECT_NEAR(Place(zoom_->m_FingerRight).x, TutorialCameraZoom::kSpreadX, 1.0f);
    // Arrows mirrored for the way back.
    Run(0.6);
    EXPECT_FLOAT_EQ(rotate_->m_ArrowLeft->gameObject().LocalScale().x, -1.0f);

    rotate_->StopAnimation();
    zoom_->StopAnimation();
    EXPECT_FALSE(rotate_->IsRunning());
    EXPECT_FALSE(zoom_->gameObject().ActiveSelf());
    EXPECT_FLOAT_EQ(rotate_->Turn(), 0.0f);
    EXPECT_FLOAT_EQ(Place(zoom_->m_FingerLeft).x, -TutorialCameraHint::kFingerSpread);
}

TEST_F(TutorialPointers, CameraHintsNameTheMouseGestureOnlyToAMousePlayer) {
    engine_->input().NoteDevice(ek::InputDevice::KeyboardMouse);
    rotate_->StartAnimation();
    EXPECT_EQ(rotate_->MousePhrase(), TutorialCameraRotate::kMousePhrase);
    engine_->input().NoteDevice(ek::InputDevice::Touch);
    zoom_->StartAnimation();
    EXPECT_EQ(zoom_->MousePhrase(), "");
}

TEST_F(TutorialPointers, AStoppedPulseFinishesAndBothButtonsRestAtTheirSize) {
    pulse_->StartAnimation();
    Run(PulseButton::kSwellSeconds);
    EXPECT_GT(button_->LocalScale().x, 1.2f);
    EXPECT_EQ(sendButton_->LocalScale(), button_->LocalScale());
    pulse_->StopAnimation();
    Run(0.2);
    EXPECT_GT(button_->LocalScale().x, 1.0f);  // the pulse under way goes on
    Run(2.0);
    EXPECT_FALSE(pulse_->IsPlaying());
    EXPECT_EQ(button_->LocalScale(), ek::Vec3(1.0f));
    EXPECT_EQ(sendButton_->LocalScale(), ek::Vec3(1.0f));
    // Wanted again, it starts from the beginning.
    pulse_->StartAnimation();
    EXPECT_TRUE(pulse_->IsPlaying());
    Run(0.1);
    EXPECT_GT(button_->LocalScale().x, 1.0f);
}

TEST_F(TutorialPointers, APulseKeepsGoingWhileWantedEvenWithTheGameFrozen) {
    Freeze();
    pulse_->StartAnimation();
    // Past three whole pulses of 1.45 s.
    Run(3 * 1.45 + PulseButton::kSwellSeconds);
    EXPECT_TRUE(pulse_->IsPlaying());
    EXPECT_GT(button_->LocalScale().x, 1.2f);
}

TEST_F(TutorialPointers, TheWaitingDotsFadeOneAfterAnotherOnGameTime) {
    waiting_->StartWaiting();
    EXPECT_TRUE(waiting_->gameObject().ActiveSelf());
    const auto alpha = [this](int i) { return waiting_->m_arrPoints[i]->Alpha(); };
    Run(0.3);
    EXPECT_LT(alpha(0), 0.9f);
    EXPECT_FLOAT_EQ(alpha(1), 1.0f);  // starts at a third of a second
    EXPECT_FLOAT_EQ(alpha(2), 1.0f);
    Run(0.2);
    EXPECT_NEAR(alpha(0), 0.0f, 0.05f);
    EXPECT_LT(alpha(1), 1.0f);
    EXPECT_FLOAT_EQ(alpha(2), 1.0f);  // two thirds
    Run(0.5);
    EXPECT_NEAR(alpha(0), 1.0f, 0.05f);  // back in
    EXPECT_LT(alpha(2), 0.9f);
    // Frozen, the dots stand still; stopped, they hide and pause.
    Freeze();
    const float frozen = alpha(1);
    Run(0.3);
    EXPECT_FLOAT_EQ(alpha(1), frozen);
    hold_.Release();
    waiting_->StopWaiting();
    EXPECT_FALSE(waiting_->gameObject().ActiveSelf());
    EXPECT_FALSE(waiting_->m_arrAnimations[0].IsPlaying());
    waiting_->StartWaiting();
    EXPECT_TRUE(waiting_->m_arrAnimations[2].IsPlaying());
}

class GreenShadowOnShip : public leveltest::LevelSceneFixture {
  protected:
    void SetUp() override {
        LevelSceneFixture::SetUp();
        CurrentLevelInfo::Global().m_GlobalAskTypeLevel = CodesOfLevels::TutorialArcade;
        LoadPlayScene();
        auto* manager = dynamic_cast<LevelManagerArcade*>(gm().m_GlobalLevelManager);
        ASSERT_NE(manager, nullptr);
        driver_ = dynamic_cast<LevelTutorialArcade*>(manager->Level());
        ASSERT_NE(driver_, nullptr);
        harness_.RunFor(LevelTutorialArcade::kFirstStepDelay + 0.1);
    }
    TutorialPanel& panel() { return *driver_->tutorialPanel; }

    LevelTutorialArcade* driver_ = nullptr;
};

TEST_F(GreenShadowOnShip, TheFootprintStandsOnTheShipsGridTurnedAsAsked) {
    ShadowGreenTutorial& shadow = panel().GreenShadow();
    EXPECT_FALSE(shadow.IsShown());
    const ek::Mat4 quarter = glm::rotate(ek::Mat4(1.0f), glm::radians(90.0f), {0, 1, 0});
    shadow.PlaceOn(ship(), {2, 0, 3}, quarter);
    ASSERT_TRUE(shadow.IsShown());
    EXPECT_EQ(shadow.gameObject().Parent(), &ship().m_GridPlane->gameObject());
    EXPECT_EQ(shadow.gameObject().LocalPosition(), ek::Vec3(2, 0, 3));
    // Its second cell lies one cell along the turned x axis: along -z of the grid.
    const ek::Vec3 second =
        ship().m_GridPlane->gameObject().InverseTransformPoint(shadow.cell2->Position());
    EXPECT_NEAR(second.x, 2.0f, 1e-4f);
    EXPECT_NEAR(second.z, 2.0f, 1e-4f);
    // The marker stands on the deck: its cube's middle is half a cell up.
    const ek::Vec3 cube = ship().m_GridPlane->gameObject().InverseTransformPoint(
        shadow.cell2->Find("Cube")->Position());
    EXPECT_NEAR(cube.y, 0.5f, 1e-4f);

    shadow.ForVertical2();
    EXPECT_FALSE(shadow.cell3->ActiveSelf());
    EXPECT_EQ(shadow.cell1->LocalPosition(), ek::Vec3(0, 2, 0));
    EXPECT_EQ(shadow.cell2->LocalPosition(), ek::Vec3(0, 1, 1));
    shadow.ResetCells();
    EXPECT_TRUE(shadow.cell3->ActiveSelf());
    EXPECT_EQ(shadow.cell1->LocalPosition(), ek::Vec3(0, 0, 0));
    shadow.Hide();
    EXPECT_FALSE(shadow.IsShown());
    EXPECT_EQ(shadow.gameObject().Parent(), nullptr);
}

TEST_F(GreenShadowOnShip, AShipWithoutAGridGetsNoFootprintAndNoCrash) {
    CustomField& bare = engine().scene().CreateObject("BareShip").AddComponent<CustomField>();
    panel().GreenShadow().PlaceOn(bare, {0, 0, 0}, ek::Mat4(1.0f));
    EXPECT_FALSE(panel().GreenShadow().IsShown());
}

TEST_F(GreenShadowOnShip, TheTutorialPanelHoldsEveryPartHiddenAndShowsOneHintPanel) {
    EXPECT_FALSE(panel().HintPanel1().IsShown());
    EXPECT_FALSE(panel().HintPanel2().IsShown());
    EXPECT_FALSE(panel().CameraZoom().gameObject().ActiveSelf());
    EXPECT_FALSE(panel().CameraRotate().gameObject().ActiveSelf());
    panel().ShowHintPanel(1);
    panel().HintPanel1().StepOne("Tutorial1arcade.Step4FirstCargoActions.0");
    EXPECT_TRUE(panel().HintPanel1().IsShown());
    panel().ShowHintPanel(2);
    EXPECT_FALSE(panel().HintPanel1().IsShown());
    EXPECT_FALSE(panel().HintPanel1().m_FingerTutorial->IsRunning());
    EXPECT_TRUE(panel().HintPanel2().IsShown());
    panel().ShowHintPanel(7);  // no such panel: both go
    EXPECT_FALSE(panel().HintPanel2().IsShown());
}

TEST_F(GreenShadowOnShip, TheRotationButtonsKeepClearOfTheHintCards) {
    const auto kept = [this](const ek::GameObject& part) {
        const auto* rect = part.GetComponent<ek::RectTransform>();
        for (const auto& clear : play_.panel->m_KeepClear)
            if (clear.Get() == rect) return true;
        return false;
    };
    EXPECT_TRUE(kept(panel().HintPanel1().gameObject()));
    EXPECT_TRUE(kept(*panel().HintPanel2().gameObject().Find("Caption")));
    EXPECT_TRUE(kept(*panel().panelHintTutorial));
}

TEST_F(GreenShadowOnShip, TheBackKeyInADialogOpensThePauseAndClosingItBringsTheDialogBack) {
    ASSERT_TRUE(panel().IsDialogShown());
    const std::string phrase = panel().DialogPhrase();
    const auto step = driver_->curStep;
    ScreenStack& stack = ScreenStack::Of(engine().scene());
    stack.PressBack();
    engine().RunFrames(1);
    EXPECT_TRUE(panel().IsBehindPause());
    EXPECT_NE(stack.Top(), nullptr);
    EXPECT_NE(stack.Top(), &panel());  // the pause is on top
    EXPECT_FALSE(panel().tutorialPanel->ActiveSelf());
    EXPECT_EQ(engine().time().TimeScale(), 0.0f);
    // A click meant for the pause does not dismiss the dialog behind it.
    panel().Dismiss();
    EXPECT_EQ(driver_->curStep, step);

    stack.PressBack();  // the pause's own answer: resume
    harness_.RunFor(1.0);
    EXPECT_FALSE(panel().IsBehindPause());
    EXPECT_EQ(stack.Top(), &panel());
    EXPECT_TRUE(panel().tutorialPanel->ActiveSelf());
    EXPECT_EQ(panel().DialogPhrase(), phrase);
    EXPECT_EQ(driver_->curStep, step);
    EXPECT_EQ(engine().time().TimeScale(), 0.0f);
    panel().Dismiss();
    engine().RunFrames(1);
    EXPECT_NE(panel().DialogPhrase(), phrase);  // the tutorial goes on from there
}

TEST_F(GreenShadowOnShip, TheEngineDriverSlidesInAtTheFirstDialogOnly) {
    const ek::RectTransform& henry = *panel().imgHenry->GetComponent<ek::RectTransform>();
    EXPECT_LT(henry.AnchoredPosition().x, TutorialPanel::kCharacterX);  // still coming
    harness_.RunFor(TutorialPanel::kCharacterSlideSeconds);
    EXPECT_FLOAT_EQ(henry.AnchoredPosition().x, TutorialPanel::kCharacterX);
    panel().Dismiss();
    engine().RunFrames(2);
    ASSERT_TRUE(panel().IsDialogShown());
    EXPECT_FLOAT_EQ(henry.AnchoredPosition().x, TutorialPanel::kCharacterX);
}

}  // namespace
}  // namespace keel
