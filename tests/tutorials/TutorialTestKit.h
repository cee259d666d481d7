#pragma once
// A guided level's play scene, headless, with the moves a player makes in it: dialogs dismissed,
// the storage's piece lifted, carried to a cell, turned, laid down with the button.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "levels/LevelTestKit.h"
#include "platform/i18n/Localization.h"
#include "platform/ui/Button.h"
#include "playfield/CustomCargo.h"
#include "session/PanelRotation.h"
#include "tutorials/LevelTutorialBase.h"
#include "tutorials/TutorialPanel.h"

namespace keel::tutorialtest {

// The phrases that some language lacks or leaves empty, as "language: phrase".
inline std::vector<std::string> MissingPhrases(const std::vector<std::string>& phrases) {
    std::vector<std::string> missing;
    for (const std::string& language : ek::Localization::Languages()) {
        std::ifstream in(std::string(EVENKEEL_ASSET_DIR) + "/i18n/" + language + ".json");
        const nlohmann::json table = nlohmann::json::parse(in);
        for (const std::string& phrase : phrases)
            if (!table.contains(phrase) || table[phrase].get<std::string>().empty())
                missing.push_back(language + ": " + phrase);
    }
    return missing;
}

template <class Driver, class Manager, CodesOfLevels kKind>
class TutorialFixture : public leveltest::LevelSceneFixture {
  protected:
    using Step = typename Driver::StepsOfTutorial;

    void SetUp() override {
        LevelSceneFixture::SetUp();
        CurrentLevelInfo::Global().m_GlobalAskTypeLevel = kKind;
        LoadPlayScene();
        auto* manager = dynamic_cast<Manager*>(gm().m_GlobalLevelManager);
        ASSERT_NE(manager, nullptr);
        driver_ = dynamic_cast<Driver*>(manager->Level());
        ASSERT_NE(driver_, nullptr);
        harness_.RunFor(LevelTutorialBase::kFirstStepDelay + 0.1);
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

    bool Blocked(uint8_t flags) { return (play_.panel->m_globalBlockedButtons & flags) == flags; }
    bool LayDownBlocked() { return Blocked(FlagsButtons::LayDown); }

    // Lifts the storage's piece, carries it to `cell` and lays it down there.
    void PlaceAt(const ek::IVec3& cell) {
        CustomCargo& cargo = LiftStoragePiece();
        MoveTo(cargo, cell);
        PressLayDown();
        harness_.RunFor(3.0);
    }

    // The same, turned by half a turn first.
    void PlaceHalfTurnedAt(const ek::IVec3& cell) {
        CustomCargo& cargo = LiftStoragePiece();
        for (int i = 0; i < 2; ++i) {
            gm().RotateSelectedCargoClockwise();
            harness_.RunFor(0.8);
        }
        MoveTo(cargo, cell);
        PressLayDown();
        harness_.RunFor(3.0);
    }

    Driver* driver_ = nullptr;
};

}  // namespace keel::tutorialtest
