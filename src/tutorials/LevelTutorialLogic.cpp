/*
 * Walks curStep through the fifteen steps, looking up each one's entry in a table and handing it
 * to the base class to carry out. The wait for the second ship is the exception, handled in
 * OnStartStep as a delayed entry. curStep also decides the ship's size and when a stage is over,
 * so moving it changes the play as well as the dialogs. At the end the saved progress chooses
 * between a next pack and the hangar.
 */
#include "tutorials/LevelTutorialLogic.h"

#include <spdlog/spdlog.h>

#include <array>

#include "levels/AnalyticsEvents.h"
#include "levels/MainCameraScript.h"
#include "persistence/GameMoney.h"
#include "platform/app/Engine.h"
#include "playfield/CustomField.h"
#include "session/GameManagerScript.h"

namespace keel {
namespace {

using Step = LevelTutorialLogic::StepsOfTutorial;

// The order must match StepsOfTutorial, since a name is found at the step's value minus one.
// Step2_5camera takes a value of its own, so from there on values run one ahead of the names:
// Step3text is 4 and sits at index 3.
constexpr std::array<const char*, 15> kStepNames{
    "Step1Initial",
    "Step2text",
    "Step2_5camera",
    "Step3text",
    "Step4FirstCargoActions",
    "Step5FinishFirstCargo",
    "Step6SecondCargoBegin",
    "Step7SecondCargoActions",
    "Step8FirstShipIsOut",
    "Step9WaitSecondShip",
    "Step10BeginSecondShip",
    "Step11SecondShipFirstCargo",
    "Step12SecondShipSecondCargoDialog",
    "Step13SecondShipSecondCargo",
    "Step14SecondShipIsDone",
};

using Twin = LevelTutorialBase::TwinStep;
// The entry of every step but the wait for the second ship (which takes its place here).
constexpr std::array<Twin, 15> kTwinSteps{
    Twin::dialog,          Twin::dialog,      Twin::cameraDialog,   Twin::pieceDialog,
    Twin::firstCargo,      Twin::tiltDialog,  Twin::newPieceDialog, Twin::secondCargo,
    Twin::tiltDialog,      Twin::clearDialog, Twin::clearDialog,    Twin::thirdCargo,
    Twin::lastPieceDialog, Twin::fourthCargo, Twin::clearDialog,
};

}  // namespace

const char* LevelTutorialLogic::StepName(StepsOfTutorial step) {
    const auto index = static_cast<size_t>(step) - 1;
    return index < kStepNames.size() ? kStepNames[index] : "";
}

std::string LevelTutorialLogic::DialogPhrase(StepsOfTutorial step) {
    return std::string(kPhrasePrefix) + StepName(step);
}

int32_t LevelTutorialLogic::FirstUnfinishedPack(const GameMoney& money) {
    for (const auto& [pack, level] : money.m_levelsInfo) {
        const auto size = GameMoney::m_MaxLevelsInfo.find(pack);
        // A pack with no entry in the table of sizes is passed over, and a level equal to the size
        // already counts as finished.
        if (size != GameMoney::m_MaxLevelsInfo.end() && level < size->second) return pack;
    }
    return 0;
}

std::vector<OneFieldInfo> LevelTutorialLogic::GetConfigLevel() {
    return FieldRecords(curStep <= Step::Step7SecondCargoActions ? ek::IVec3{3, 7, 4}
                                                                 : ek::IVec3{3, 8, 4});
}

bool LevelTutorialLogic::CheckNextStageNeeded(CustomField&) {
    return curStep == Step::Step8FirstShipIsOut || curStep == Step::Step14SecondShipIsDone;
}

void LevelTutorialLogic::ConfigShipAccordingStage(CustomField& ship) {
    ship.Init(GetConfigLevel().back().fieldSize, -1, 0);
}

void LevelTutorialLogic::MarkStarted() {
    // Set at the start and not in Finish, so a tutorial left halfway already counts as passed.
    GameMoney::GetInstance().m_bTutorialLogicPassed = true;
    Analytics::StartTutorialLogic(m_gameManager->engine().settings());
}

void LevelTutorialLogic::Finish() {
    Analytics::FinishTutorialLogicFull();
    if (const int32_t pack = FirstUnfinishedPack(GameMoney::GetInstance())) {
        FinishIntoNextLevel(kFinishPhrase, [pack] {
            CurrentLevelInfo& level = CurrentLevelInfo::Global();
            level.m_GlobalAskTypeLevel = CodesOfLevels::LevelLogic;
            level.m_iGlobalNumLevel = pack;
        });
        return;
    }
    if (auto* controller = dynamic_cast<MainCameraScript*>(m_gameManager->m_MainCameraScript))
        controller->ToAngar(true);
    else
        spdlog::error("The logic tutorial has no scene-flow controller to go to the hangar with");
}

void LevelTutorialLogic::OnStartStep() {
    if (!tutorialPanel) return;
    if (curStep == Step::Step9WaitSecondShip) {
        // The first ship is leaving; the next dialog waits for the second to come in.
        curStep = Step::Step10BeginSecondShip;
        // curStep has already moved on, so the delayed entry finds Step10; left at Step9 it would
        // start the wait over.
        ScheduleStep(kSecondShipDelay);
        return;
    }
    const auto index = static_cast<size_t>(curStep) - 1;
    // The value after Step14 is 16, which gives index 15 and enters nothing.
    if (index < kTwinSteps.size()) EnterTwinStep(kTwinSteps[index]);
}

}  // namespace keel
