// The arcade tutorial: its spotlight holes for a window size, its step order with the blocks
// of an action step, the ships it plays and its end into the first arcade level.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "levels/LevelManagerArcade.h"
#include "levels/LevelTestKit.h"
#include "platform/i18n/Localization.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "playfield/CustomCargo.h"
#include "session/PanelRotation.h"
#include "tutorials/LevelTutorialArcade.h"
#include "tutorials/SpotlightMask.h"
#include "tutorials/TutorialPanel.h"

namespace keel {
namespace {

using Step = LevelTutorialArcade::StepsOfTutorial;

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
    for (int i = 0; i < 3; ++i) {
        phrases.push_back("Tutorial1arcade.Step4FirstCargoActions." + std::to_string(i));
        phrases.push_back("Tutorial1arcade.Step7SecondCargoActions." + std::to_string(i));
    }
    // The steps that show a dialog.
    for (int step : {1, 2, 3, 4, 6, 7, 9, 10, 11, 13, 15, 17, 19})
        phrases.push_back(LevelTutorialArcade::DialogPhrase(static_cast<Step>(step)));
    for (const std::string& language : ek::Localization::Languages()) {
        std::ifstream in(std::string(EVENKEEL_ASSET_DIR) + "/i18n/" + language + ".json");
        const nlohmann::json table = nlohmann::json::parse(in);
        for (const std::string& phrase : phrases)
            EXPECT_TRUE(table.contains(phrase) && !table[phrase].get<std::string>().empty())
                << language << ": " << phrase;
    }
}

class TutorialArcadeFixture : public leveltest::LevelSceneFixture {
  protected:
    TutorialArcadeFixture() { recordLevelFlow_ = true; }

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

    // Dismisses dialogs until the step is reached.
    void DismissUntil(Step step) {
        for (int i = 0; i < 30 && driver_->curStep != step; ++i) {
            ASSERT_TRUE(panel().IsDialogShown()) << static_cast<int>(driver_->curStep);
            panel().Dismiss();
            engine().RunFrames(1);
        }
        ASSERT_EQ(driver_->curStep, step);
    }

    CustomCargo& LiftStoragePiece() {
        CustomCargo& cargo = *storage().m_listCargos.front();
        cargo.SelectObject(gm().GetMaxHeight());
        harness_.RunFor(1.2);
        return cargo;
    }

    void MoveTo(CustomCargo& cargo, const ek::IVec3& cell) {
        gm().MoveSelectedCargo({cell.x, cargo.m_heightOfLoad, cell.z});
        harness_.RunFor(1.5);
        ASSERT_EQ(cargo.m_currentPos.x, cell.x);
        ASSERT_EQ(cargo.m_currentPos.z, cell.z);
    }

    // What a click on the lay-down button (or its key) does: nothing while it is unusable.
    void PressLayDown() {
        ek::Button& button = *play_.panel->m_ButtonLayDown;
        if (button.Interactable()) button.OnPointerClick();
    }

    bool LayDownBlocked() {
        return (play_.panel->m_globalBlockedButtons & FlagsButtons::LayDown) != 0;
    }

    LevelTutorialArcade* driver_ = nullptr;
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
    EXPECT_FALSE(panel().IsDialogShown());
    EXPECT_EQ(panel().HintPhrase(), "Tutorial1arcade.Step4FirstCargoActions.0");
    EXPECT_TRUE(GameMoney::GetInstance().m_bTutorialArcadePassed);
}

TEST_F(TutorialArcadeFixture, TheFirstPieceGoesOnOnlyFromItsCell) {
    DismissUntil(Step::Step4FirstCargoActions);
    CustomCargo& cargo = LiftStoragePiece();
    EXPECT_EQ(panel().HintPhrase(), "Tutorial1arcade.Step4FirstCargoActions.1");
    EXPECT_TRUE(LayDownBlocked());
    // A wrong cell keeps the button blocked and the step where it is.
    MoveTo(cargo, {LevelTutorialArcade::m_PosFirstCargo.x, 0, 2});
    EXPECT_TRUE(LayDownBlocked());
    PressLayDown();
    harness_.RunFor(0.5);
    EXPECT_EQ(driver_->curStep, Step::Step4FirstCargoActions);
    // The right cell frees it; laying it there moves on to the next dialog.
    MoveTo(cargo, LevelTutorialArcade::m_PosFirstCargo);
    EXPECT_FALSE(LayDownBlocked());
    EXPECT_EQ(panel().HintPhrase(), "Tutorial1arcade.Step4FirstCargoActions.2");
    PressLayDown();
    harness_.RunFor(3.0);
    EXPECT_EQ(driver_->curStep, Step::Step5FinishFirstCargo);
    EXPECT_TRUE(cargo.m_bLocked);
    EXPECT_EQ(panel().DialogPhrase(), "Tutorial1arcade.Step5FinishFirstCargo");
}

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
    gm().RotateSelectedCargoClockwise();
    harness_.RunFor(0.8);
    EXPECT_EQ(driver_->curStep, Step::Step7SecondCargoActions);
    gm().RotateSelectedCargoClockwise();
    harness_.RunFor(0.8);
    EXPECT_EQ(panel().HintPhrase(), "Tutorial1arcade.Step7SecondCargoActions.2");
    EXPECT_NE(play_.panel->m_globalBlockedButtons & FlagsButtons::RotationsClock, 0);
    MoveTo(second, {3, 0, 3});
    MoveTo(second, LevelTutorialArcade::m_PosSecondCargo);
    EXPECT_FALSE(LayDownBlocked());
}

TEST_F(TutorialArcadeFixture, TheShipHasItsCapacityAndPriceAndNeverLeavesByItself) {
    EXPECT_EQ(ship().m_iMaxCapacity, LevelTutorialArcade::kShipCapacity);
    EXPECT_EQ(ship().m_iPrice, LevelTutorialArcade::kShipPrice);
    EXPECT_FALSE(driver_->CheckNextStageNeeded(ship()));
}

TEST_F(TutorialArcadeFixture, TheLastDialogLeadsIntoTheFirstArcadeLevel) {
    driver_->curStep = Step::Step18FinishOfTutorial;
    driver_->OnStartStep();
    panel().Dismiss();
    EXPECT_EQ(CurrentLevelInfo::Global().m_GlobalAskTypeLevel, CodesOfLevels::LevelArcade);
    ASSERT_EQ(flow().requests.size(), 1u);
    EXPECT_EQ(flow().requests[0].phrase, LevelTutorialArcade::kFinishPhrase);
    EXPECT_FALSE(flow().requests[0].toQuestScene);
}

}  // namespace
}  // namespace keel
