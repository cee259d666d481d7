// The arcade tutorial: its spotlight holes for a window size, its step order with the blocks
// of an action step, the ships it plays and its end into the first arcade level.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "levels/LevelManagerArcade.h"
#include "levels/LevelTestKit.h"
#include "levels/MainCameraScript.h"
#include "platform/i18n/Localization.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "playfield/CustomCargo.h"
#include "session/PanelRotation.h"
#include "tutorials/LevelTutorialArcade.h"
#include "tutorials/SpotlightMask.h"
#include "tutorials/TutorialPanel.h"
#include "tutorials/TutorialTestKit.h"

namespace keel {
namespace {

using Step = LevelTutorialArcade::StepsOfTutorial;

// A hole is centred on its point and then pushed inside. For (10, 700) the 256 pixel hole would
// start at (-118, 572), which becomes (0, 464), as 720 - 256 = 464. For the small hole at (360,
// 1279) only the second value is held, to 1280 - 55 = 1225.
TEST(SpotlightMask, HolesAreSizedByTheWidthAndStayOnTheScreen) {
    struct Case {
        ek::IVec2 screen;
        ek::Vec2 point;
        bool big;
        ek::IVec2 corner;
        int32_t size;
    };
    const Case cases[] = {
        {{1280, 720}, {640, 360}, true, {512, 232}, 256},  // a fifth of 1280
        {{1280, 720}, {640, 360}, false, {591, 311}, 98},  // a thirteenth
        {{1280, 720}, {10, 700}, true, {0, 464}, 256},     // pushed in at the corner
        {{720, 1280}, {700, 20}, true, {576, 0}, 144},     // a tall window: a fifth of 720
        {{720, 1280}, {360, 1279}, false, {333, 1225}, 55},
    };
    for (const Case& c : cases) {
        const SpotlightMask::Spot spot = SpotlightMask::SpotAt(c.point, c.big, c.screen);
        EXPECT_EQ(spot.corner, c.corner) << c.screen.x << "x" << c.screen.y;
        EXPECT_EQ(spot.size, c.size);
    }
    // The square's middle is open, its corners stay dim.
    EXPECT_TRUE(SpotlightMask::IsHolePixel(128, 128, 256));
    // The middle of an edge lies just on the circle and still counts as open, while a corner is
    // about 181 pixels from the middle, well beyond the radius of 128.
    EXPECT_TRUE(SpotlightMask::IsHolePixel(0, 128, 256));
    EXPECT_FALSE(SpotlightMask::IsHolePixel(0, 0, 256));
    EXPECT_FALSE(SpotlightMask::IsHolePixel(255, 255, 256));
}

TEST(TutorialArcadePhrases, EveryLineTheTutorialShowsIsInEveryLanguage) {
    std::vector<std::string> phrases = {
        TutorialPanel::kContinuePhrase,
        LevelTutorialArcade::kCaptionPhrase,
        LevelTutorialArcade::kFinishPhrase,
        "Tutorial1arcade.SendShipHint",
        "Tutorial1logic.11.0",
        "Tutorial1logic.11.1",
        "Tutorial1logic.11.2",
        "Tutorial1logic.11.3",
        "Tutorial1logic.Step12SecondShipSecondCargoDialog",
    };
    // The action steps have three hints each: one at the start, one when the piece is lifted and
    // one when it can be laid down.
    for (int i = 0; i < 3; ++i) {
        phrases.push_back("Tutorial1arcade.Step4FirstCargoActions." + std::to_string(i));
        phrases.push_back("Tutorial1arcade.Step7SecondCargoActions." + std::to_string(i));
    }
    // The steps that show a dialog.
    for (int step : {1, 2, 3, 4, 6, 7, 9, 10, 11, 13, 15, 17, 19})
        phrases.push_back(LevelTutorialArcade::DialogPhrase(static_cast<Step>(step)));
    // Comparing with an empty list, instead of counting, makes a failure print the missing
    // phrases.
    EXPECT_EQ(tutorialtest::MissingPhrases(phrases), std::vector<std::string>{});
}

class TutorialArcadeFixture
    : public tutorialtest::TutorialFixture<LevelTutorialArcade, LevelManagerArcade,
                                           CodesOfLevels::TutorialArcade> {
  protected:
    // Set in the constructor, which runs before SetUp, so the scene is built with a flow that
    // records the requests for a next level and does not carry them out.
    TutorialArcadeFixture() { recordLevelFlow_ = true; }
};

TEST_F(TutorialArcadeFixture, DialogsComeInOrderAndTheGameIsFrozenBehindThem) {
    EXPECT_EQ(panel().DialogPhrase(), "Tutorial1arcade.Step1Initial");
    EXPECT_EQ(engine().time().TimeScale(), 0.0f);
    panel().Dismiss();
    engine().RunFrames(1);
    EXPECT_EQ(panel().DialogPhrase(), "Tutorial1arcade.Step2text");
    // The piece's dialog has one big hole, a fifth of the window wide.
    DismissUntil(Step::Step3text);
    ASSERT_EQ(panel().Mask().drawedPointForActions().size(), 1u);
    EXPECT_EQ(panel().Mask().drawedPointForActions()[0].size,
              SpotlightMask::SpotSize(engine().ScreenSize().x, true));
    DismissUntil(Step::Step4FirstCargoActions);
    // An action step shows a hint in place of a dialog, since the player has to reach the game.
    EXPECT_FALSE(panel().IsDialogShown());
    EXPECT_EQ(driver_->ShownHint(), "Tutorial1arcade.Step4FirstCargoActions.0");
    // The tutorial counts as passed from the first action step on, long before its last dialog.
    EXPECT_TRUE(GameMoney::GetInstance().m_bTutorialArcadePassed);
}

TEST_F(TutorialArcadeFixture, TheFirstPieceGoesOnOnlyFromItsCell) {
    DismissUntil(Step::Step4FirstCargoActions);
    CustomCargo& cargo = LiftStoragePiece();
    EXPECT_EQ(driver_->ShownHint(), "Tutorial1arcade.Step4FirstCargoActions.1");
    EXPECT_TRUE(LayDownBlocked());
    // A wrong cell keeps the button blocked and the step where it is.
    MoveTo(cargo, {LevelTutorialArcade::m_PosFirstCargo.x, 0, 2});
    EXPECT_TRUE(LayDownBlocked());
    // Pressing the blocked button must do nothing, neither lay the piece down nor move the step
    // on.
    PressLayDown();
    harness_.RunFor(0.5);
    EXPECT_EQ(driver_->curStep, Step::Step4FirstCargoActions);
    // The right cell frees it; laying it there moves on to the next dialog.
    MoveTo(cargo, LevelTutorialArcade::m_PosFirstCargo);
    EXPECT_FALSE(LayDownBlocked());
    EXPECT_EQ(driver_->ShownHint(), "Tutorial1arcade.Step4FirstCargoActions.2");
    PressLayDown();
    // Gives the piece time to come down; the step changes only after that.
    harness_.RunFor(3.0);
    EXPECT_EQ(driver_->curStep, Step::Step5FinishFirstCargo);
    // Once laid on its cell the piece is locked.
    EXPECT_TRUE(cargo.m_bLocked);
    EXPECT_EQ(panel().DialogPhrase(), "Tutorial1arcade.Step5FinishFirstCargo");
}

// The first piece has to be laid for real, as the second action step comes only after it.
TEST_F(TutorialArcadeFixture, TheSecondPieceCountsOnlyOnceTurnedByHalfATurn) {
    DismissUntil(Step::Step4FirstCargoActions);
    CustomCargo& first = LiftStoragePiece();
    MoveTo(first, LevelTutorialArcade::m_PosFirstCargo);
    PressLayDown();
    harness_.RunFor(3.0);
    DismissUntil(Step::Step7SecondCargoActions);
    harness_.RunFor(1.0);
    CustomCargo& second = LiftStoragePiece();
    // Unturned, its cell changes nothing.
    MoveTo(second, LevelTutorialArcade::m_PosSecondCargo);
    EXPECT_TRUE(LayDownBlocked());
    // Each call is a quarter turn, and the wait after it lets the turn finish. One quarter leaves
    // the step as it was; the second makes the half turn that counts.
    gm().RotateSelectedCargoClockwise();
    harness_.RunFor(0.8);
    EXPECT_EQ(driver_->curStep, Step::Step7SecondCargoActions);
    gm().RotateSelectedCargoClockwise();
    harness_.RunFor(0.8);
    EXPECT_EQ(driver_->ShownHint(), "Tutorial1arcade.Step7SecondCargoActions.2");
    // With the half turn reached, clockwise turning is blocked, so the piece cannot be turned out
    // of its position again.
    EXPECT_NE(play_.panel->m_globalBlockedButtons & FlagsButtons::RotationsClock, 0);
    // The piece was already on its cell before it was turned, so it is moved away and back to
    // arrive there with the right turn.
    MoveTo(second, {3, 0, 3});
    MoveTo(second, LevelTutorialArcade::m_PosSecondCargo);
    EXPECT_FALSE(LayDownBlocked());
}

// The storage is drawn where its cells are, left of the quay's edge, and not under the ship.
TEST_F(TutorialArcadeFixture, TheStoragePiecesStandOnTheirCellsBesideTheShip) {
    // With an empty storage the loop would check nothing and the test would pass.
    ASSERT_FALSE(storage().m_listCargos.empty());
    for (const CustomCargo* cargo : storage().m_listCargos) {
        const ek::Vec3 at = cargo->gameObject().Position();
        // One cell is one world unit with no offset, so a piece's cell numbers are also its x and
        // z in the world.
        EXPECT_NEAR(at.x, static_cast<float>(cargo->m_currentPos.x), 1e-4f);
        EXPECT_NEAR(at.z, static_cast<float>(cargo->m_currentPos.z), 1e-4f);
        // The pieces must keep more than one unit of free space before the ship's lowest x.
        EXPECT_LT(at.x, static_cast<float>(ship().m_PosOfMinimalPoint.x) - 1.0f);
    }
}

TEST_F(TutorialArcadeFixture, TheShipHasItsCapacityAndPriceAndNeverLeavesByItself) {
    EXPECT_EQ(ship().m_iMaxCapacity, LevelTutorialArcade::kShipCapacity);
    EXPECT_EQ(ship().m_iPrice, LevelTutorialArcade::kShipPrice);
    EXPECT_FALSE(driver_->CheckNextStageNeeded(ship()));
}

TEST_F(TutorialArcadeFixture, TheLastDialogLeadsIntoTheFirstArcadeLevel) {
    // Jumps straight to the last step and starts it by hand, which spares playing the whole
    // tutorial.
    driver_->curStep = Step::Step18FinishOfTutorial;
    driver_->OnStartStep();
    panel().Dismiss();
    EXPECT_EQ(CurrentLevelInfo::Global().m_GlobalAskTypeLevel, CodesOfLevels::LevelArcade);
    // No frame is run after Dismiss: the request must be there as soon as it returns, and only
    // once.
    ASSERT_EQ(flow().requests.size(), 1u);
    EXPECT_EQ(flow().requests[0].phrase, LevelTutorialArcade::kFinishPhrase);
    EXPECT_FALSE(flow().requests[0].toQuestScene);
}

TEST_F(TutorialArcadeFixture, TheSecondShipsDialogComesSevenSecondsAfterThePlayerSentTheFirst) {
    DismissUntil(Step::Step4FirstCargoActions);
    PlaceAt(LevelTutorialBase::m_PosFirstCargo);
    DismissUntil(Step::Step7SecondCargoActions);
    harness_.RunFor(1.0);
    PlaceHalfTurnedAt(LevelTutorialBase::m_PosSecondCargo);
    DismissUntil(Step::Step11WaitSecondShip);
    // While the tutorial waits for the ship to be sent, the panel cannot be cancelled, so sending
    // is the one way on.
    EXPECT_FALSE(leveltest::ExchangePanelOf(gm())
                     .m_ButtonCancel->gameObject()
                     .GetComponent<ek::Button>()
                     ->Interactable());
    // What the send-ship panel's button does.
    gm().ForceShipExchange();
    // The step changes at once with the exchange, while its dialog waits for the delay.
    EXPECT_EQ(driver_->curStep, Step::Step12BeginSecondShip);
    // Looks 0.3 seconds before the delay is over and then 0.3 seconds after it, so a dialog that
    // comes early fails as well as one that comes late.
    harness_.RunFor(LevelTutorialBase::kSecondShipDelay - 0.3);
    EXPECT_FALSE(panel().IsDialogShown());
    harness_.RunFor(0.6);
    EXPECT_EQ(panel().DialogPhrase(), "Tutorial1arcade.Step12BeginSecondShip");
    EXPECT_FALSE(gm().IsShipExchangeRunning()) << "the second ship is in by then";
    // The grid size tells that the ship now at the quay is the second one.
    EXPECT_EQ(ship().m_GridSize, ek::IVec3(4, 8, 4));
}

// With the game's own scene-flow controller.
class TutorialArcadeEndFixture
    : public tutorialtest::TutorialFixture<LevelTutorialArcade, LevelManagerArcade,
                                           CodesOfLevels::TutorialArcade> {};

TEST_F(TutorialArcadeEndFixture, TheEndMarksTheTutorialFinishedAndKeepsTheArcadesSavedLevel) {
    const std::filesystem::path saved =
        GameMoney::GetSaveFolder() / LevelSerializer::kArcadeFileName;
    // The stream is a temporary and closes at the end of this statement, so the file is complete
    // before the tutorial ends. Its text is never read as a level here; only its presence is
    // checked.
    std::ofstream(saved) << "an arcade level in progress";
    driver_->curStep = Step::Step18FinishOfTutorial;
    driver_->OnStartStep();
    panel().Dismiss();
    auto& controller =
        *engine().scene().Find(ILevelFlow::kMainCameraPath)->GetComponent<MainCameraScript>();
    EXPECT_TRUE(controller.m_ArcadeTutorialWasFinished);
    EXPECT_TRUE(controller.IsNextLevelShown());
    EXPECT_EQ(CurrentLevelInfo::Global().m_GlobalAskTypeLevel, CodesOfLevels::LevelArcade);
    // Asking for the arcade level must not clear away the player's saved one.
    EXPECT_TRUE(std::filesystem::exists(saved));
}

}  // namespace
}  // namespace keel
