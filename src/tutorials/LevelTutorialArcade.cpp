#include "tutorials/LevelTutorialArcade.h"

#include <spdlog/spdlog.h>

#include <array>

#include "levels/AnalyticsEvents.h"
#include "levels/SendShipControl.h"
#include "persistence/GameMoney.h"
#include "platform/app/Engine.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/time/Scheduler.h"
#include "platform/ui/Button.h"
#include "platform/ui/LocalizedText.h"
#include "platform/ui/RectTransform.h"
#include "playfield/CustomCargo.h"
#include "playfield/CustomField.h"
#include "run/CurrentLevelInfo.h"
#include "screens/PanelExchangeShip.h"
#include "session/GameManagerScript.h"
#include "session/ILevelFlow.h"
#include "session/PanelRotation.h"
#include "tutorials/TutorialPanel.h"

namespace keel {
namespace {

using Step = LevelTutorialArcade::StepsOfTutorial;
using Flags = FlagsButtons;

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

constexpr const char* kFirstHint = "Tutorial1arcade.Step4FirstCargoActions.";
constexpr const char* kSecondHint = "Tutorial1arcade.Step7SecondCargoActions.";
constexpr const char* kStepTimer = "OnStartStep";

std::string Phrase(const char* prefix, int n) {
    return prefix + std::to_string(n);
}

bool AtCell(const CustomCargo& cargo, const ek::IVec3& cell) {
    return cargo.m_currentPos.x == cell.x && cargo.m_currentPos.z == cell.z;
}

// 180 degrees about the vertical axis: (x, y, z) -> (-x, y, -z).
ek::Mat4 HalfTurnVertical() {
    ek::Mat4 m(1.0f);
    m[0][0] = -1.0f;
    m[2][2] = -1.0f;
    return m;
}

// A quarter turn about z: (x, y, z) -> (-y, x, z).
ek::Mat4 QuarterTurnZ() {
    ek::Mat4 m(0.0f);
    m[1][0] = -1.0f;
    m[0][1] = 1.0f;
    m[2][2] = 1.0f;
    m[3][3] = 1.0f;
    return m;
}

// -90 degrees about z, then 180 about the vertical: (x, y, z) -> (-y, -x, -z).
ek::Mat4 StandThenHalfTurn() {
    ek::Mat4 m(0.0f);
    m[1][0] = -1.0f;
    m[0][1] = -1.0f;
    m[2][2] = -1.0f;
    m[3][3] = 1.0f;
    return m;
}

}  // namespace

const char* LevelTutorialArcade::StepName(StepsOfTutorial step) {
    const auto index = static_cast<size_t>(step) - 1;
    return index < kStepNames.size() ? kStepNames[index] : "";
}

std::string LevelTutorialArcade::DialogPhrase(StepsOfTutorial step) {
    return std::string(kPhrasePrefix) + StepName(step);
}

LevelTutorialArcade::~LevelTutorialArcade() {
    if (TutorialPanel* panel = tutorialPanel.Get())
        panel->engine().scheduler().CancelInvoke(*panel);
}

std::map<std::string, int32_t> LevelTutorialArcade::GetPrePoolInfo() {
    return {{"objects/obj1", 2}};
}

std::vector<OneFieldInfo> LevelTutorialArcade::GetConfigLevel() {
    OneFieldInfo storage;
    storage.m_ID = kStorageFieldId;
    storage.fieldSize = {3, 7, 3};
    storage.m_iMaxCapacity = 0;
    storage.listOfCargos.emplace_back("objects/obj1", ek::IVec3{0, 0, 1}, ek::Mat4(1.0f), "",
                                      kTemplateValue, kTemplateProtection, kTemplateValue);
    OneFieldInfo ship;
    ship.m_ID = kShipFieldId;
    ship.m_iMaxCapacity = 0;
    ship.fieldSize = curStep <= Step::Step10SendShip ? ek::IVec3{3, 7, 4} : ek::IVec3{4, 8, 4};
    return {storage, ship};
}

bool LevelTutorialArcade::CheckNextStageNeeded(CustomField&) {
    return curStep == Step::Step12BeginSecondShip;
}

void LevelTutorialArcade::Init(GameManagerScript& gameManager) {
    m_gameManager = &gameManager;
    m_gameManager->m_bTutorialLevel = true;
    SetStageStart([this] { LockStoragePiece(true); });
    m_Subscriptions.push_back(gameManager.m_OnStageStartEvent.Subscribe([this] {
        if (m_StageStart) m_StageStart();
    }));
    const auto forward = [](CargoHandler& handler) {
        return [&handler](CustomCargo& cargo) {
            if (handler) handler(cargo);
        };
    };
    m_Subscriptions.push_back(
        gameManager.m_OnSelectCargoExternalEvent.Subscribe(forward(m_Select)));
    m_Subscriptions.push_back(
        gameManager.m_OnCargoRotateExternalEvent.Subscribe(forward(m_Rotate)));
    m_Subscriptions.push_back(gameManager.m_OnCargoMovedExternalEvent.Subscribe(forward(m_Moved)));
    m_Subscriptions.push_back(gameManager.m_OnPutCargoExternalEvent.Subscribe(forward(m_Put)));
    Start();
}

void LevelTutorialArcade::ConfigShipAccordingStage(CustomField& ship) {
    ship.Init(GetConfigLevel().back().fieldSize, kShipCapacity, 0);
    ship.m_iPrice = kShipPrice;
}

void LevelTutorialArcade::ConfigStorageAccordingStage(CustomField& storage, bool) {
    const ek::IVec3 size{3, 7, 3};
    storage.Init2(size, -size.x, 0, -1, 0);
}

void LevelTutorialArcade::Start() {
    ek::Scene& scene = m_gameManager->gameObject().GetScene();
    if (ek::GameObject* caption = scene.Find("Canvas/PanelLevel/TextLevel")) {
        auto* text = caption->GetComponent<ek::LocalizedText>();
        (text ? *text : caption->AddComponent<ek::LocalizedText>()).SetPhrase(kCaptionPhrase);
    }
    if (ek::GameObject* toHangar = scene.Find("Canvas/ButtonToHangar")) toHangar->SetActive(false);
    GameMoney::GetInstance().m_bTutorialArcadePassed = true;
    GameMoney::SaveFile();
    ek::GameObject* canvas = scene.Find("Canvas");
    if (!canvas) {
        spdlog::error("The arcade tutorial has no canvas to show its dialogs on");
        return;
    }
    tutorialPanel = &TutorialPanel::Create(*canvas);
    HoldSendButton(true);
    Analytics::Send(Analytics::Service::kMain, "StartTutorialArcade", {});
    ScheduleStep(kFirstStepDelay);
}

void LevelTutorialArcade::ScheduleStep(float delay) {
    TutorialPanel* panel = tutorialPanel.Get();
    if (!panel) return;
    panel->engine().scheduler().Invoke(*panel, kStepTimer, delay, [this] { OnStartStep(); });
}

void LevelTutorialArcade::ShowDialog() {
    immideatelyRunOnStartStep = true;
    Hint("");
    if (TutorialPanel* panel = tutorialPanel.Get())
        panel->ShowDialog(DialogPhrase(curStep), [this] { ClickNext(); });
}

void LevelTutorialArcade::ClickNext() {
    if (curStep == Step::Step18FinishOfTutorial) {
        Finish();
        curStep = static_cast<Step>(static_cast<uint8_t>(curStep) + 1);
        return;
    }
    curStep = static_cast<Step>(static_cast<uint8_t>(curStep) + 1);
    if (!immideatelyRunOnStartStep) return;
    immideatelyRunOnStartStep = false;
    OnStartStep();
}

void LevelTutorialArcade::Finish() {
    CurrentLevelInfo::Global().m_GlobalAskTypeLevel = CodesOfLevels::LevelArcade;
    Analytics::Send(Analytics::Service::kMain, "FinishTutorialArcadeFull", {});
    if (ILevelFlow* flow = m_gameManager->m_MainCameraScript)
        flow->ToNextLevelAfterTimeout(0.0f, false, kFinishPhrase);
}

void LevelTutorialArcade::OnStartStep() {
    TutorialPanel* panel = tutorialPanel.Get();
    if (!panel) return;
    switch (curStep) {
        case Step::Step1Initial:
        case Step::Step2text:
        case Step::Step2_5camera:
            ShowDialog();
            break;
        case Step::Step3text:
            panel->ClearAllCircles();
            SpotStoragePiece();
            ShowDialog();
            break;
        case Step::Step4FirstCargoActions:
            EnterFirstCargo();
            break;
        case Step::Step5FinishFirstCargo:
        case Step::Step8FirstShipIsOut:
            SpotTiltIndicators();
            ShowDialog();
            break;
        case Step::Step6SecondCargoBegin:
            panel->ClearAllCircles();
            BringStoragePiece();
            SpotStoragePiece();
            ShowDialog();
            break;
        case Step::Step7SecondCargoActions:
            EnterSecondCargo();
            break;
        case Step::Step9AboutProgress:
            panel->ClearAllCircles();
            SpotScreenElement("Canvas/ProgressBar", true);
            ShowDialog();
            break;
        case Step::Step10SendShip:
            panel->ClearAllCircles();
            HoldSendButton(false);
            SpotScreenElement(SendShipControl::kPlacePath, false);
            ShowDialog();
            break;
        case Step::Step11WaitSecondShip:
            WaitForPlayerSend(kSecondShipDelay);
            break;
        case Step::Step12BeginSecondShip:
        case Step::Step18FinishOfTutorial:
            panel->ClearAllCircles();
            ShowDialog();
            break;
        case Step::Step13SecondShipFirstCargo:
            EnterThirdCargo();
            break;
        case Step::Step14SecondShipSecondCargoDialog:
            panel->ClearAllCircles();
            ShowDialog();
            BringStoragePiece();
            break;
        case Step::Step15SecondShipSecondCargo:
            EnterFourthCargo();
            break;
        case Step::Step16AboutNotNeedAlign:
            SpotScreenElement("Canvas/ManagerShipIcon", false);
            HoldSendButton(false);
            SpotScreenElement(SendShipControl::kPlacePath, false);
            ShowDialog();
            break;
        case Step::Step17SendShip:
            WaitForPlayerSend(kFinishDelay);
            break;
    }
}

// ---- action steps ----

void LevelTutorialArcade::EnterFirstCargo() {
    BlockButtons(Flags::RotationsClock | Flags::RotationsUpsideDown, Flags::LayDown);
    SetHooks([this](CustomCargo&) { Hint(Phrase(kFirstHint, 1)); }, nullptr,
             [this](CustomCargo& cargo) {
                 const bool there = AtCell(cargo, m_PosFirstCargo);
                 BlockButtons(Flags::RotationsClock | Flags::RotationsUpsideDown,
                              there ? 0 : Flags::LayDown);
                 Hint(Phrase(kFirstHint, there ? 2 : 1));
             },
             [this](CustomCargo& cargo) {
                 if (!AtCell(cargo, m_PosFirstCargo)) return Hint(Phrase(kFirstHint, 0));
                 LockShipPiece(0);
                 Advance(Step::Step5FinishFirstCargo, true);
             });
    Hint(Phrase(kFirstHint, 0));
    LockStoragePiece(false);
}

void LevelTutorialArcade::EnterSecondCargo() {
    Hint(Phrase(kSecondHint, 0));
    BlockButtons(Flags::RotationsUpsideDown, Flags::LayDown);
    targetMatrix = HalfTurnVertical();
    m_bTurnedForSecond = false;
    SetHooks([this](CustomCargo&) { Hint(Phrase(kSecondHint, 1)); },
             [this](CustomCargo& cargo) {
                 if (!Near(cargo, targetMatrix)) return;
                 m_bTurnedForSecond = true;
                 BlockAlso(Flags::RotationsClock);
                 Hint(Phrase(kSecondHint, 2));
             },
             [this](CustomCargo& cargo) {
                 if (!m_bTurnedForSecond) return;
                 if (AtCell(cargo, m_PosSecondCargo)) {
                     Unblock(Flags::LayDown);
                     Hint(Phrase(kFirstHint, 2));
                 } else {
                     BlockAlso(Flags::LayDown);
                     Hint(Phrase(kSecondHint, 2));
                 }
             },
             [this](CustomCargo& cargo) {
                 if (!AtCell(cargo, m_PosSecondCargo)) return Hint(Phrase(kSecondHint, 0));
                 LockShipPiece(1);
                 Advance(Step::Step8FirstShipIsOut, true);
             });
    LockStoragePiece(false);
}

void LevelTutorialArcade::EnterThirdCargo() {
    LockStoragePiece(false);
    Hint("Tutorial1logic.11.0");
    BlockButtons(0, Flags::RotationsClock | Flags::LayDown);
    targetMatrix2 = QuarterTurnZ();
    SetHooks([](CustomCargo&) {},
             [this](CustomCargo& cargo) {
                 if (!Near(cargo, targetMatrix2)) return;
                 BlockAlso(Flags::RotationsUpsideDown);
                 Hint("Tutorial1logic.11.1");
             },
             [this](CustomCargo& cargo) {
                 if (AtCell(cargo, m_PosThirdCargo))
                     Unblock(Flags::LayDown);
                 else
                     BlockAlso(Flags::LayDown);
             },
             [this](CustomCargo& cargo) {
                 if (!AtCell(cargo, m_PosThirdCargo)) return;
                 LockShipPiece(0);
                 Advance(Step::Step14SecondShipSecondCargoDialog, true);
             });
}

void LevelTutorialArcade::EnterFourthCargo() {
    LockStoragePiece(false);
    Hint("Tutorial1logic.11.2");
    BlockButtons(0, Flags::RotationsUpsideDown | Flags::LayDown);
    targetMatrix3 = HalfTurnVertical();
    targetMatrix4 = StandThenHalfTurn();
    bWaitMatrix3 = true;
    SetHooks([this](CustomCargo&) { Hint("Tutorial1logic.11.3"); },
             [this](CustomCargo& cargo) {
                 if (bWaitMatrix3) {
                     if (!Near(cargo, targetMatrix3)) return;
                     bWaitMatrix3 = false;
                     BlockButtons(0, Flags::RotationsClock | Flags::LayDown);
                     return;
                 }
                 if (!Near(cargo, targetMatrix4)) return;
                 BlockAlso(Flags::RotationsUpsideDown);
                 Hint("Tutorial1logic.Step12SecondShipSecondCargoDialog");
             },
             [this](CustomCargo& cargo) {
                 if (AtCell(cargo, m_PosFourthCargo))
                     Unblock(Flags::LayDown);
                 else
                     BlockAlso(Flags::LayDown);
             },
             [this](CustomCargo& cargo) {
                 if (!AtCell(cargo, m_PosFourthCargo)) return;
                 LockShipPiece(1);
                 Hint("");
                 Advance(Step::Step16AboutNotNeedAlign, true);
             });
}

void LevelTutorialArcade::Advance(StepsOfTutorial next, bool atOnce) {
    SetHooks(nullptr, nullptr, nullptr, nullptr);
    curStep = next;
    if (atOnce)
        OnStartStep();
    else
        ScheduleStep(kFinishDelay);
}

void LevelTutorialArcade::WaitForPlayerSend(float delay) {
    if (auto* panel = m_gameManager->gameObject().GetScene().FindComponent<PanelExchangeShip>(true))
        if (ek::RectTransform* cancel = panel->m_ButtonCancel.Get())
            if (auto* button = cancel->gameObject().GetComponent<ek::Button>())
                button->SetInteractable(false);
    Hint("Tutorial1arcade.SendShipHint");
    SetStageStart([this, delay] {
        LockStoragePiece(true);
        HoldSendButton(true);
        Hint("");
        SetStageStart([this] { LockStoragePiece(true); });
        curStep = static_cast<Step>(static_cast<uint8_t>(curStep) + 1);
        ScheduleStep(delay);
    });
}

// ---- helpers ----

void LevelTutorialArcade::SetHooks(CargoHandler select, CargoHandler rotate, CargoHandler moved,
                                   CargoHandler put) {
    m_Select = std::move(select);
    m_Rotate = std::move(rotate);
    m_Moved = std::move(moved);
    m_Put = std::move(put);
}

void LevelTutorialArcade::SetStageStart(std::function<void()> callback) {
    m_StageStart = std::move(callback);
}

void LevelTutorialArcade::BlockButtons(uint8_t hidden, uint8_t blocked) {
    if (PanelRotation* panel = m_gameManager->m_PanelRotation.Get()) {
        panel->SetVisibilityButton(hidden);
        panel->SetBlockedButton(blocked);
    }
}

void LevelTutorialArcade::BlockAlso(uint8_t flags) {
    if (PanelRotation* panel = m_gameManager->m_PanelRotation.Get())
        panel->AppendBlockedButton(flags);
}

void LevelTutorialArcade::Unblock(uint8_t flags) {
    if (PanelRotation* panel = m_gameManager->m_PanelRotation.Get())
        panel->RemoveBlockedButton(flags);
}

void LevelTutorialArcade::LockStoragePiece(bool locked) {
    CustomField* storage = m_gameManager->m_Storage.Get();
    if (storage && !storage->m_listCargos.empty())
        storage->m_listCargos.front()->m_bLocked = locked;
}

void LevelTutorialArcade::LockShipPiece(size_t index) {
    CustomField* ship = m_gameManager->m_Ship.Get();
    if (ship && index < ship->m_listCargos.size()) ship->m_listCargos[index]->m_bLocked = true;
}

void LevelTutorialArcade::BringStoragePiece() {
    m_gameManager->AppendCargosToFieldsAndTrueIfGameover(GetConfigLevel(), false);
    if (CustomField* storage = m_gameManager->m_Storage.Get()) storage->GlobalUpdateAfterInit();
}

void LevelTutorialArcade::SpotStoragePiece() {
    CustomField* storage = m_gameManager->m_Storage.Get();
    ek::Camera* camera = m_gameManager->m_MainCamera.Get();
    TutorialPanel* panel = tutorialPanel.Get();
    if (!storage || storage->m_listCargos.empty() || !camera || !panel) return;
    const ek::Vec3 world =
        storage->m_listCargos.front()->gameObject().Position() + ek::Vec3(0.5f, 0.5f, 0.0f);
    const ek::Vec3 screen = camera->WorldToScreenPoint(world);
    panel->DrawCircle({screen.x, screen.y}, true);
}

void LevelTutorialArcade::SpotScreenElement(const char* path, bool isBig) {
    ek::GameObject* element = m_gameManager->gameObject().GetScene().Find(path);
    auto* rect = element ? element->GetComponent<ek::RectTransform>() : nullptr;
    TutorialPanel* panel = tutorialPanel.Get();
    if (!rect || !panel) {
        spdlog::warn("The tutorial has nothing to spot at \"{}\"", path);
        return;
    }
    panel->DrawCircle(rect->ScreenRect().Center(), isBig);
}

void LevelTutorialArcade::SpotTiltIndicators() {
    if (TutorialPanel* panel = tutorialPanel.Get()) panel->ClearAllCircles();
    SpotScreenElement("Canvas/ManagerShipIcon", false);
}

void LevelTutorialArcade::HoldSendButton(bool held) {
    ek::GameObject* place =
        m_gameManager->gameObject().GetScene().Find(SendShipControl::kPlacePath);
    if (auto* control = place ? place->GetComponent<SendShipControl>() : nullptr)
        control->Hold(held);
}

void LevelTutorialArcade::Hint(const std::string& phrase) {
    if (TutorialPanel* panel = tutorialPanel.Get()) panel->ShowHint(phrase);
}

bool LevelTutorialArcade::Near(const CustomCargo& cargo, const ek::Mat4& target) const {
    return CustomCargo::Matrix4x4NearEqual(cargo.m_CurrentState, target);
}

}  // namespace keel
