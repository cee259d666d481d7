/*
 * Plays the arcade tutorial as a chain of steps kept in curStep. OnStartStep enters the current
 * step: those shared with the base class are translated by TwinOf and handed to EnterTwinStep, the
 * others are played here. A dialog step moves on when its dialog is clicked, a cargo step when the
 * piece is laid on its cell, and a send step when the next stage starts. The ship's size is chosen
 * from curStep too, so moving a step also changes what GetConfigLevel returns.
 */
#include "tutorials/LevelTutorialArcade.h"

#include <array>
#include <optional>

#include "levels/AnalyticsEvents.h"
#include "levels/MainCameraScript.h"
#include "levels/SendShipControl.h"
#include "persistence/GameMoney.h"
#include "platform/app/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "playfield/CustomField.h"
#include "screens/PanelExchangeShip.h"
#include "session/GameManagerScript.h"

namespace keel {
namespace {

using Step = LevelTutorialArcade::StepsOfTutorial;

// Indexed by the step's value less one, so the order must match StepsOfTutorial:
// Step4FirstCargoActions has the value 5 and stands at index 4. The names also end the dialog
// phrase keys.
constexpr std::array<const char*, 19> kStepNames{
    "Step1Initial",
    "Step2text",
    "Step2_5camera",
    "Step3text",
    "Step4FirstCargoActions",
    "Step5FinishFirstCargo",
    "Step6SecondCargoBegin",
    "Step7SecondCargoActions",
    "Step8FirstShipIsOut",
    "Step9AboutProgress",
    "Step10SendShip",
    "Step11WaitSecondShip",
    "Step12BeginSecondShip",
    "Step13SecondShipFirstCargo",
    "Step14SecondShipSecondCargoDialog",
    "Step15SecondShipSecondCargo",
    "Step16AboutNotNeedAlign",
    "Step17SendShip",
    "Step18FinishOfTutorial",
};

using Twin = LevelTutorialBase::TwinStep;

// The steps entered as the logic tutorial's twins.
std::optional<Twin> TwinOf(Step step) {
    switch (step) {
        case Step::Step1Initial:
        case Step::Step2text:
            return Twin::dialog;
        case Step::Step2_5camera:
            return Twin::cameraDialog;
        case Step::Step3text:
            return Twin::pieceDialog;
        case Step::Step4FirstCargoActions:
            return Twin::firstCargo;
        case Step::Step5FinishFirstCargo:
        case Step::Step8FirstShipIsOut:
            return Twin::tiltDialog;
        case Step::Step6SecondCargoBegin:
            return Twin::newPieceDialog;
        case Step::Step7SecondCargoActions:
            return Twin::secondCargo;
        case Step::Step12BeginSecondShip:
        case Step::Step18FinishOfTutorial:
            return Twin::clearDialog;
        case Step::Step13SecondShipFirstCargo:
            return Twin::thirdCargo;
        case Step::Step14SecondShipSecondCargoDialog:
            return Twin::lastPieceDialog;
        case Step::Step15SecondShipSecondCargo:
            return Twin::fourthCargo;
        default:
            return std::nullopt;
    }
}

}  // namespace

const char* LevelTutorialArcade::StepName(StepsOfTutorial step) {
    // A value of 0 wraps round to a huge index and fails the range check, so it gives "" just as
    // 20 does.
    const auto index = static_cast<size_t>(step) - 1;
    return index < kStepNames.size() ? kStepNames[index] : "";
}

std::string LevelTutorialArcade::DialogPhrase(StepsOfTutorial step) {
    return std::string(kPhrasePrefix) + StepName(step);
}

std::vector<OneFieldInfo> LevelTutorialArcade::GetConfigLevel() {
    // Step11WaitSecondShip is already past this limit, so a ship configured while the player's
    // first send is awaited measures 4 by 8 by 4.
    return FieldRecords(curStep <= Step::Step10SendShip ? ek::IVec3{3, 7, 4} : ek::IVec3{4, 8, 4});
}

bool LevelTutorialArcade::CheckNextStageNeeded(CustomField&) {
    return curStep == Step::Step12BeginSecondShip;
}

void LevelTutorialArcade::ConfigShipAccordingStage(CustomField& ship) {
    // FieldRecords lists the storage first and the ship last, hence back().
    ship.Init(GetConfigLevel().back().fieldSize, kShipCapacity, 0);
    ship.m_iPrice = kShipPrice;
}

void LevelTutorialArcade::MarkStarted() {
    // Start saves the game right after MarkStarted returns, so the flag has to be set in here to
    // be stored.
    GameMoney::GetInstance().m_bTutorialArcadePassed = true;
    Analytics::StartTutorialArcade(m_gameManager->engine().settings());
    HoldSendButton(true);
}

void LevelTutorialArcade::Finish() {
    Analytics::FinishTutorialArcadeFull();
    if (auto* controller = dynamic_cast<MainCameraScript*>(m_gameManager->m_MainCameraScript))
        controller->m_ArcadeTutorialWasFinished = true;
    FinishIntoNextLevel(kFinishPhrase, [] {
        CurrentLevelInfo::Global().m_GlobalAskTypeLevel = CodesOfLevels::LevelArcade;
    });
}

void LevelTutorialArcade::OnStartStep() {
    if (!tutorialPanel) return;
    switch (curStep) {
        case Step::Step9AboutProgress:
            ClearSpots();
            SpotScreenElement("Canvas/ProgressBar", true);
            ShowDialog();
            break;
        case Step::Step10SendShip:
            ClearSpots();
            SpotSendButton();
            ShowDialog();
            break;
        case Step::Step11WaitSecondShip:
            WaitForPlayerSend(kSecondShipDelay);
            break;
        case Step::Step16AboutNotNeedAlign:
            SpotScreenElement("Canvas/ManagerShipIcon", false);
            SpotSendButton();
            ShowDialog();
            break;
        case Step::Step17SendShip:
            WaitForPlayerSend(kFinishDelay);
            break;
        default:
            if (const auto twin = TwinOf(curStep)) EnterTwinStep(*twin);
            break;
    }
}

void LevelTutorialArcade::SpotSendButton() {
    HoldSendButton(false);
    SpotScreenElement(SendShipControl::kPlacePath, false);
}

// Ends the step by the next stage start instead of a click or a laid piece; `delay` then passes
// before the following step is entered.
void LevelTutorialArcade::WaitForPlayerSend(float delay) {
    if (auto* panel = m_gameManager->gameObject().GetScene().FindComponent<PanelExchangeShip>(true))
        if (ek::RectTransform* cancel = panel->m_ButtonCancel.Get())
            if (auto* button = cancel->gameObject().GetComponent<ek::Button>())
                button->SetInteractable(false);
    HintLine(kSendShipHint);
    // Serves one stage start only: it puts the plain locking callback back in its own place. Init
    // calls a copy, so `this` and `delay` stay valid after that replacement.
    SetStageStart([this, delay] {
        LockStoragePiece(true);
        HoldSendButton(true);
        HintLine("");
        SetStageStart([this] { LockStoragePiece(true); });
        // Must come before the timer is set, because OnStartStep reads curStep when it fires: 12
        // (Step11WaitSecondShip) becomes 13, and 18 (Step17SendShip) becomes 19.
        curStep = static_cast<Step>(static_cast<uint8_t>(curStep) + 1);
        ScheduleStep(delay);
    });
}

void LevelTutorialArcade::HoldSendButton(bool held) {
    ek::GameObject* place =
        m_gameManager->gameObject().GetScene().Find(SendShipControl::kPlacePath);
    if (auto* control = place ? place->GetComponent<SendShipControl>() : nullptr)
        control->Hold(held);
}

}  // namespace keel
