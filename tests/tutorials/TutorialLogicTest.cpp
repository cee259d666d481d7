// The logic tutorial: its four action steps with their blocks, the ships it sends, the "passed"
// mark written at its start, and its end into the first unfinished logic pack or the hangar.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>

#include "autoplay/BotEyes.h"
#include "levels/AnalyticsEvents.h"
#include "levels/LevelManagerLogic.h"
#include "levels/MainCameraScript.h"
#include "platform/core/SettingsStore.h"
#include "platform/input/InputScript.h"
#include "run/SceneFlow.h"
#include "tutorials/LevelTutorialLogic.h"
#include "tutorials/TutorialTestKit.h"

namespace keel {
namespace {

using Step = LevelTutorialLogic::StepsOfTutorial;
using Flags = FlagsButtons;

TEST(TutorialLogicFinish, LeadsIntoTheFirstPackThatIsNotFinished) {
    struct Case {
        int32_t pack1, pack2, expected;
    };
    const Case cases[] = {
        {3, 0, 1},    // both open: pack 1 first
        {15, 0, 2},   // pack 1 done
        {15, 20, 0},  // both done: none, the hangar
        {0, 20, 1},
    };
    for (const Case& c : cases) {
        const std::unique_ptr<GameMoney> money = GameMoney::LoadFrom({});
        money->SetLevelNum(1, c.pack1);
        money->SetLevelNum(2, c.pack2);
        EXPECT_EQ(LevelTutorialLogic::FirstUnfinishedPack(*money), c.expected)
            << c.pack1 << "/15, " << c.pack2 << "/20";
    }
}

TEST(TutorialLogicPhrases, EveryLineTheTutorialShowsIsInEveryLanguage) {
    std::vector<std::string> phrases = {LevelTutorialLogic::kFinishPhrase, "Tutorial1logic.11.0",
                                        "Tutorial1logic.11.1", "Tutorial1logic.11.2",
                                        "Tutorial1logic.11.3"};
    for (int i = 0; i < 3; ++i) {
        phrases.push_back("Tutorial1logic.Step4FirstCargoActions." + std::to_string(i));
        phrases.push_back("Tutorial1logic.Step7SecondCargoActions." + std::to_string(i));
    }
    // Every step but the wait for the second ship shows a dialog.
    for (int step : {1, 2, 3, 4, 6, 7, 9, 11, 13, 15})
        phrases.push_back(LevelTutorialLogic::DialogPhrase(static_cast<Step>(step)));
    EXPECT_EQ(tutorialtest::MissingPhrases(phrases), std::vector<std::string>{});
}

class TutorialLogicFixture
    : public tutorialtest::TutorialFixture<LevelTutorialLogic, LevelManagerLogic,
                                           CodesOfLevels::TutorialLogic> {
  protected:
    MainCameraScript& controller() {
        return *engine()
                    .scene()
                    .Find(ILevelFlow::kMainCameraPath)
                    ->GetComponent<MainCameraScript>();
    }
    // Plays the first ship's two pieces, up to the dialog after the second.
    void PlayFirstShip() {
        DismissUntil(Step::Step4FirstCargoActions);
        PlaceAt(LevelTutorialBase::m_PosFirstCargo);
        DismissUntil(Step::Step7SecondCargoActions);
        harness_.RunFor(1.0);
        PlaceHalfTurnedAt(LevelTutorialBase::m_PosSecondCargo);
        ASSERT_EQ(driver_->curStep, Step::Step8FirstShipIsOut);
    }
};

TEST_F(TutorialLogicFixture, StartsWithItsFirstDialogAndCountsAsPassedAtOnce) {
    EXPECT_EQ(panel().DialogPhrase(), "Tutorial1logic.Step1Initial");
    EXPECT_EQ(engine().time().TimeScale(), 0.0f);
    EXPECT_EQ(engine().settings().GetInt(Analytics::kTutorialLogicKey, 0), 1);
    // Left at its first step: the mark is saved, and the tutorial starts afresh next time.
    QuitAndRestart();
    EXPECT_TRUE(GameMoney::GetInstance().m_bTutorialLogicPassed);
    auto* manager = dynamic_cast<LevelManagerLogic*>(gm().m_GlobalLevelManager);
    auto* again = dynamic_cast<LevelTutorialLogic*>(manager ? manager->Level() : nullptr);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->curStep, Step::Step1Initial);
    EXPECT_EQ(storage().m_listCargos.size(), 1u);
    EXPECT_TRUE(ship().m_listCargos.empty());
}

TEST_F(TutorialLogicFixture, ADismissedDialogEntersTheNextStepAtOnce) {
    panel().Dismiss();
    EXPECT_EQ(driver_->curStep, Step::Step2text);
    EXPECT_EQ(panel().DialogPhrase(), "Tutorial1logic.Step2text");
    // The piece's dialog spots it; the next step hands it over and the dialog is gone.
    DismissUntil(Step::Step3text);
    EXPECT_EQ(panel().Mask().drawedPointForActions().size(), 1u);
    EXPECT_TRUE(storage().m_listCargos.front()->m_bLocked);
    panel().Dismiss();
    EXPECT_EQ(driver_->curStep, Step::Step4FirstCargoActions);
    EXPECT_FALSE(panel().IsDialogShown());
    EXPECT_FALSE(storage().m_listCargos.front()->m_bLocked);
    EXPECT_EQ(driver_->HintState(LevelTutorialBase::HintPanel::first), 1);
    EXPECT_EQ(driver_->ShownHint(), "Tutorial1logic.Step4FirstCargoActions.0");
}

TEST_F(TutorialLogicFixture, TheFirstPieceGoesOnOnlyFromItsCellAndIsLockedThere) {
    DismissUntil(Step::Step4FirstCargoActions);
    CustomCargo& cargo = LiftStoragePiece();
    EXPECT_EQ(driver_->HintState(LevelTutorialBase::HintPanel::first), 2);
    EXPECT_TRUE(LayDownBlocked());
    const ek::IVec3 target = LevelTutorialBase::m_PosFirstCargo;
    // Onto the cell and off again: blocked again, and pressing does nothing.
    MoveTo(cargo, target);
    EXPECT_FALSE(LayDownBlocked());
    EXPECT_EQ(driver_->HintState(LevelTutorialBase::HintPanel::first), 3);
    MoveTo(cargo, {target.x, 0, target.z + 1});
    EXPECT_TRUE(LayDownBlocked());
    PressLayDown();
    harness_.RunFor(0.5);
    EXPECT_EQ(driver_->curStep, Step::Step4FirstCargoActions);
    MoveTo(cargo, target);
    PressLayDown();
    harness_.RunFor(3.0);
    EXPECT_EQ(driver_->curStep, Step::Step5FinishFirstCargo);
    EXPECT_TRUE(cargo.m_bLocked);
    EXPECT_EQ(panel().DialogPhrase(), "Tutorial1logic.Step5FinishFirstCargo");
    EXPECT_EQ(driver_->ShownHint(), "");
}

// Plays the scripted input, then a frame more so that the last release is seen.
void PlayScript(testsupport::GameHarness& harness) {
    while (!harness.Input().Done()) harness.RunFrames(1);
    harness.RunFrames(1);
}

int32_t CellsAway(const CustomCargo& cargo, const ek::IVec3& cell) {
    return std::abs(cargo.m_currentPos.x - cell.x) + std::abs(cargo.m_currentPos.z - cell.z);
}

TEST_F(TutorialLogicFixture, TheKeysAlonePlayTheFirstPiece) {
    DismissUntil(Step::Step4FirstCargoActions);
    // Tab highlights the piece, Enter lifts it.
    harness_.Input().Key(ek::Key::Tab).Wait(0.2f).Key(ek::Key::Enter).Wait(1.2f);
    PlayScript(harness_);
    CustomCargo& cargo = *storage().m_listCargos.front();
    ASSERT_EQ(gm().GetSelectedCargo(), &cargo);
    EXPECT_EQ(driver_->HintState(LevelTutorialBase::HintPanel::first), 2);
    // The arrows, whichever way the view makes them go: keep a key that brings it nearer.
    const ek::IVec3 target = LevelTutorialBase::m_PosFirstCargo;
    const ek::Key keys[] = {ek::Key::Right, ek::Key::Left, ek::Key::Up, ek::Key::Down};
    for (int i = 0; i < 40 && CellsAway(cargo, target) > 0; ++i) {
        const int32_t before = CellsAway(cargo, target);
        harness_.Input().Key(keys[i % 4]).Wait(0.4f);
        PlayScript(harness_);
        if (CellsAway(cargo, target) > before) {
            harness_.Input().Key(keys[i % 4 ^ 1]).Wait(0.4f);
            PlayScript(harness_);
        }
    }
    ASSERT_EQ(CellsAway(cargo, target), 0);
    EXPECT_FALSE(LayDownBlocked());
    harness_.Input().Key(ek::Key::Space).Wait(3.0f);
    PlayScript(harness_);
    EXPECT_EQ(driver_->curStep, Step::Step5FinishFirstCargo);
}

TEST_F(TutorialLogicFixture, BackAndALostFocusLeaveTheStepWhole) {
    auto& controller =
        *engine().scene().Find(ILevelFlow::kMainCameraPath)->GetComponent<MainCameraScript>();
    const auto closePause = [&] {
        harness_.Input().Back().Wait(0.3f);
        PlayScript(harness_);
        EXPECT_FALSE(controller.IsPauseShown());
    };
    // Over a dialog Back opens the pause; closed, the same dialog is back.
    harness_.Input().Back().Wait(0.3f);
    PlayScript(harness_);
    ASSERT_TRUE(controller.IsPauseShown());
    closePause();
    EXPECT_EQ(panel().DialogPhrase(), "Tutorial1logic.Step1Initial");
    // The window loses the focus and gets it back: the dialog stays, with no pause over it.
    engine().scene().BroadcastApplicationPause(true);
    engine().scene().BroadcastApplicationPause(false);
    harness_.RunFrames(2);
    EXPECT_FALSE(controller.IsPauseShown());
    EXPECT_EQ(panel().DialogPhrase(), "Tutorial1logic.Step1Initial");
    EXPECT_EQ(driver_->curStep, Step::Step1Initial);
    DismissUntil(Step::Step4FirstCargoActions);
    CustomCargo& cargo = LiftStoragePiece();
    MoveTo(cargo, LevelTutorialBase::m_PosFirstCargo);
    harness_.Input().Back().Wait(0.3f);
    PlayScript(harness_);
    ASSERT_TRUE(controller.IsPauseShown());
    closePause();
    EXPECT_EQ(driver_->curStep, Step::Step4FirstCargoActions);
    EXPECT_EQ(gm().GetSelectedCargo(), &cargo);
    EXPECT_FALSE(LayDownBlocked());
    PressLayDown();
    harness_.RunFor(3.0);
    EXPECT_EQ(driver_->curStep, Step::Step5FinishFirstCargo);
}

TEST_F(TutorialLogicFixture, TheSecondPieceCountsOnlyOnceTurnedByHalfATurn) {
    DismissUntil(Step::Step4FirstCargoActions);
    PlaceAt(LevelTutorialBase::m_PosFirstCargo);
    DismissUntil(Step::Step7SecondCargoActions);
    harness_.RunFor(1.0);
    // A tap on the piece laid on the ship (the wrong piece) or on open water lifts nothing.
    CustomCargo& laid = *ship().m_listCargos.front();
    EXPECT_TRUE(laid.m_bLocked);
    BotEyes eyes(engine());
    const std::optional<ek::Vec2> onLaid = eyes.AimAtPiece(laid, false);
    ASSERT_TRUE(onLaid.has_value());
    harness_.Input().Tap(*onLaid).Wait(0.5f).Tap({5.0f, 5.0f}).Wait(0.5f);
    PlayScript(harness_);
    EXPECT_EQ(gm().GetSelectedCargo(), nullptr);
    EXPECT_EQ(driver_->curStep, Step::Step7SecondCargoActions);
    CustomCargo& cargo = LiftStoragePiece();
    EXPECT_EQ(driver_->HintState(LevelTutorialBase::HintPanel::first), 4);
    // Unturned, its cell frees nothing; a quarter turn is not enough either.
    MoveTo(cargo, LevelTutorialBase::m_PosSecondCargo);
    EXPECT_TRUE(LayDownBlocked());
    gm().RotateSelectedCargoClockwise();
    harness_.RunFor(0.8);
    EXPECT_EQ(driver_->HintState(LevelTutorialBase::HintPanel::first), 4);
    gm().RotateSelectedCargoClockwise();
    harness_.RunFor(0.8);
    EXPECT_EQ(driver_->HintState(LevelTutorialBase::HintPanel::first), 5);
    EXPECT_TRUE(Blocked(Flags::RotationsClock));
    MoveTo(cargo, {3, 0, 3});
    EXPECT_TRUE(LayDownBlocked());
    MoveTo(cargo, LevelTutorialBase::m_PosSecondCargo);
    EXPECT_FALSE(LayDownBlocked());
    PressLayDown();
    harness_.RunFor(3.0);
    EXPECT_EQ(driver_->curStep, Step::Step8FirstShipIsOut);
    EXPECT_TRUE(cargo.m_bLocked);
}

TEST_F(TutorialLogicFixture, TheFirstShipLeavesByItselfAndABiggerOneComesIn) {
    PlayFirstShip();
    EXPECT_TRUE(driver_->CheckNextStageNeeded(ship()));
    EXPECT_EQ(panel().DialogPhrase(), "Tutorial1logic.Step8FirstShipIsOut");
    panel().Dismiss();
    // The wait for the second ship: no dialog until 7 s of game time have passed.
    EXPECT_EQ(driver_->curStep, Step::Step10BeginSecondShip);
    harness_.RunFor(LevelTutorialBase::kSecondShipDelay - 0.5);
    EXPECT_FALSE(panel().IsDialogShown());
    harness_.RunFor(1.0);
    EXPECT_EQ(panel().DialogPhrase(), "Tutorial1logic.Step10BeginSecondShip");
    EXPECT_EQ(ship().m_GridSize, ek::IVec3(3, 8, 4));
    EXPECT_TRUE(ship().m_listCargos.empty());
    ASSERT_EQ(storage().m_listCargos.size(), 1u);
    EXPECT_TRUE(storage().m_listCargos.front()->m_bLocked);
}

TEST_F(TutorialLogicFixture, TheSecondShipsPiecesAskForTheirTurnsFirst) {
    PlayFirstShip();
    panel().Dismiss();
    harness_.RunFor(LevelTutorialBase::kSecondShipDelay + 0.5);
    DismissUntil(Step::Step11SecondShipFirstCargo);
    // Third piece: the clockwise turns are blocked; stood upright it may go to its cell.
    CustomCargo& third = LiftStoragePiece();
    EXPECT_TRUE(Blocked(Flags::RotationsClock | Flags::LayDown));
    gm().RotateSelectedCargoUpsideDown();
    harness_.RunFor(1.5);
    EXPECT_EQ(driver_->HintState(LevelTutorialBase::HintPanel::second), 2);
    EXPECT_TRUE(Blocked(Flags::RotationsUpsideDown));
    MoveTo(third, LevelTutorialBase::m_PosFourthCargo);
    EXPECT_TRUE(LayDownBlocked()) << "a cell next to its own";
    MoveTo(third, LevelTutorialBase::m_PosThirdCargo);
    EXPECT_FALSE(LayDownBlocked());
    PressLayDown();
    harness_.RunFor(3.0);
    EXPECT_EQ(driver_->curStep, Step::Step12SecondShipSecondCargoDialog);
    DismissUntil(Step::Step13SecondShipSecondCargo);
    harness_.RunFor(1.0);
    // Fourth piece: upright turns are blocked until it has been turned by half a turn.
    CustomCargo& fourth = LiftStoragePiece();
    EXPECT_TRUE(Blocked(Flags::RotationsUpsideDown | Flags::LayDown));
    gm().RotateSelectedCargoClockwise();
    harness_.RunFor(0.8);
    EXPECT_TRUE(Blocked(Flags::RotationsUpsideDown));
    gm().RotateSelectedCargoClockwise();
    harness_.RunFor(0.8);
    EXPECT_TRUE(Blocked(Flags::RotationsClock | Flags::LayDown));
    EXPECT_FALSE(Blocked(Flags::RotationsUpsideDown));
    gm().RotateSelectedCargoUpsideDown();
    harness_.RunFor(1.5);
    EXPECT_EQ(driver_->HintState(LevelTutorialBase::HintPanel::second), 4);
    MoveTo(fourth, {LevelTutorialBase::m_PosFourthCargo.x - 1, 0, 2});
    EXPECT_TRUE(LayDownBlocked()) << "a cell next to its own";
    MoveTo(fourth, LevelTutorialBase::m_PosFourthCargo);
    EXPECT_FALSE(LayDownBlocked());
    PressLayDown();
    ASSERT_TRUE(harness_.RunUntil([&] { return driver_->curStep == Step::Step14SecondShipIsDone; },
                                  3.0, "the fourth piece landing"));
    // The second ship leaves at once; the last dialog follows 2 s later.
    EXPECT_TRUE(gm().IsShipExchangeRunning());
    harness_.RunFor(LevelTutorialBase::kFinishDelay - 0.2);
    EXPECT_FALSE(panel().IsDialogShown());
    harness_.RunFor(0.4);
    EXPECT_EQ(panel().DialogPhrase(), "Tutorial1logic.Step14SecondShipIsDone");
}

TEST_F(TutorialLogicFixture, TheLastDialogOpensTheFirstUnfinishedPack) {
    GameMoney::GetInstance().SetLevelNum(1, 3);
    GameMoney::GetInstance().SetLevelNum(2, 0);
    driver_->curStep = Step::Step14SecondShipIsDone;
    driver_->OnStartStep();
    panel().Dismiss();
    // The last step has no entry after it.
    EXPECT_EQ(static_cast<int>(driver_->curStep), 16);
    EXPECT_FALSE(panel().IsDialogShown());
    EXPECT_TRUE(controller().IsNextLevelShown());
    EXPECT_EQ(CurrentLevelInfo::Global().m_GlobalAskTypeLevel, CodesOfLevels::LevelLogic);
    EXPECT_EQ(CurrentLevelInfo::Global().m_iGlobalNumLevel, 1);
}

TEST_F(TutorialLogicFixture, WithBothPacksFinishedTheLastDialogGoesToTheHangarMenu) {
    GameMoney::GetInstance().SetLevelNum(1, 15);
    GameMoney::GetInstance().SetLevelNum(2, 20);
    SceneFlow::s_bShowMainMenu = false;
    driver_->curStep = Step::Step14SecondShipIsDone;
    driver_->OnStartStep();
    panel().Dismiss();
    EXPECT_FALSE(controller().IsNextLevelShown());
    EXPECT_TRUE(controller().toQuestScene);
    EXPECT_TRUE(SceneFlow::s_bShowMainMenu);
}

}  // namespace
}  // namespace keel
