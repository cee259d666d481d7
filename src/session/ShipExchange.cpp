// Sending a loaded ship away and bringing the next one in: the coming stage is configured and
// filled, the ships swap roles, the departing ship sails off and the arriving one sails in;
// when it has arrived, the departed ship's pieces go back to the pool.
#include <spdlog/spdlog.h>

#include <algorithm>
#include <utility>

#include "hud/BalanceMeter.h"
#include "hud/ProgressBar.h"
#include "persistence/GameMoney.h"
#include "platform/app/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/TweenManager.h"
#include "session/GameManagerScript.h"
#include "session/HintView.h"
#include "session/ILevelMode.h"
#include "session/PlayCues.h"

namespace keel {

namespace {

const ek::Quat kUnrotated(1.0f, 0.0f, 0.0f, 0.0f);

}  // namespace

int32_t GameManagerScript::CreditSentShip(const CustomField& ship) {
    GameMoney& money = GameMoney::GetInstance();
    // A piece carried over the ship stays with the player: it is not sold with the ship.
    const auto resting = std::count_if(ship.m_listCargos.begin(), ship.m_listCargos.end(),
                                       [](const CustomCargo* cargo) { return cargo->m_LayDown; });
    money.IncrementCargoCountArcade(static_cast<int32_t>(resting));
    money.IncrementShipCountArcade(ship.m_iCurrentWeght == ship.m_iMaxCapacity, ship.m_bIsAligned);
    const int32_t price = ship.GetCurrentPrice();
    money.IncrementMoneyArcade(price);
    return price;
}

void GameManagerScript::ForceShipExchange() {
    if (m_bShipExchangeRunning) {
        spdlog::warn("A ship is still sailing; the next one cannot be sent yet");
        return;
    }
    CustomField* waiting = m_Ship2.Get();
    CustomField* storage = m_Storage.Get();
    if (!waiting || !m_Ship || !storage || !m_GlobalLevelManager) {
        spdlog::error("ForceShipExchange: a ship, the storage or the level manager is missing");
        return;
    }
    // Its listeners include the review prompt, shown 2 s later when ready (MainCameraScript).
    m_NotifyBeforeShipExchange.Invoke();
    // The send button greys out by itself while the ships change places (SendShipControl).
    m_GlobalLevelManager->ConfigShipAccordingStage(*waiting);
    m_GlobalLevelManager->ConfigStorageAccordingStage(*storage, true);
    // The ship records of the stages are empty: only the storage receives pieces here.
    AppendCargosToFieldsAndTrueIfGameover(m_GlobalLevelManager->GetConfigLevel(), false);
    // A level ends with its ship: what was played on it is not taken back.
    m_MoveHistory.Clear();
    if (HintView* hint = m_HintView.Get()) hint->Clear();
    ShipExchange();
    if (CustomField* arriving = m_Ship.Get()) arriving->GlobalUpdateAfterInit();
    storage->GlobalUpdateAfterInit();
    InitLimits();
    m_OnStageStartEvent.Invoke();
}

void GameManagerScript::ShipExchange() {
    CustomField* departing = m_Ship.Get();
    CustomField* arriving = m_Ship2.Get();
    if (!departing || !arriving) {
        spdlog::error("ShipExchange: the play scene needs two ships");
        return;
    }
    m_bShipExchangeRunning = true;
    departing->m_ReadyAfterExchangeShip = false;
    if (const ILevelMode* mode = ILevelMode::Current())
        mode->ReportStageShipped(engine().settings());

    arriving->gameObject().SetActive(true);
    std::swap(m_Ship, m_Ship2);
    ReassignCarriedCargo(*departing);
    RaisePlayCue(PlayCue::ShipLeaving);
    SailAway(*departing);
    if (m_ShipCapacity) m_ShipCapacity->UpdateValues(0.0f, 0);
    if (BalanceMeter* meter = m_BalanceMeter.Get()) meter->ShowLoad(0.0f);
    RotateShipIcon(0.0f, 0.0f);
    SailIn(*arriving, *departing);
}

void GameManagerScript::ReassignCarriedCargo(const CustomField& departing) {
    CustomCargo* cargo = m_SelectedCargo.Get();
    if (!cargo || cargo->m_LayDown) return;
    // Over the storage or the arriving ship now; it cannot be laid there before the arrival.
    MoveSelectedCargo(cargo->m_currentPos);
    // Taken from the ship that leaves: no snapshot may put it back there.
    if (cargo->m_startParentField.Get() == &departing) cargo->m_startParentField.Reset();
}

void GameManagerScript::SailAway(CustomField& departing) {
    ek::GameObject& ship = departing.gameObject();
    const ek::Vec3 target(kDepartureTarget.x, ship.LocalPosition().y, kDepartureTarget.y);
    const ek::Vec3 turn(0.0f, kDepartureTurnDegrees, 0.0f);
    ek::TweenManager& tweens = engine().tweens();
    ek::DOLocalMove(tweens, ship, target, kDepartureSeconds).SetEase(ek::Ease::InSine);
    ek::DOLocalRotate(tweens, ship, turn, kDepartureSeconds).SetEase(ek::Ease::InSine);
}

void GameManagerScript::SailIn(CustomField& arriving, CustomField& departing) {
    ek::GameObject& ship = arriving.gameObject();
    const ek::IVec3& minimal = arriving.m_PosOfMinimalPoint;
    const ek::Vec3 berth(static_cast<float>(minimal.x), ship.LocalPosition().y,
                         static_cast<float>(minimal.z));
    ek::Handle<CustomField> departed(&departing);
    ek::TweenManager& tweens = engine().tweens();
    // Owned by the controller: the arrival's end runs for as long as the play scene does.
    ek::Sequence& arrival = tweens.CreateSequence(*this);
    arrival.AppendInterval(kArrivalDelaySeconds);
    arrival.Append(
        ek::DOLocalMove(tweens, ship, berth, kArrivalSeconds).SetEase(ek::Ease::OutSine));
    arrival.Join(
        ek::DOLocalRotate(tweens, ship, kUnrotated, kArrivalSeconds).SetEase(ek::Ease::OutSine));
    arrival.OnComplete([this, departed] { FinishShipArrival(departed.Get()); });
}

void GameManagerScript::FinishShipArrival(CustomField* departed) {
    m_bShipExchangeRunning = false;
    RaisePlayCue(PlayCue::ShipArriving);
    if (departed) {
        ek::GameObject& object = departed->gameObject();
        object.SetActive(false);
        object.SetLocalPosition(spawnPosShip);
        object.SetLocalRotation(spawnRotShip);
        if (ek::GameObject* body = departed->m_ShipBody.Get()) body->SetLocalRotation(kUnrotated);
        for (CustomCargo* cargo : departed->m_listCargos) {
            ek::GameObject* shadow = cargo->m_shadowGrid.Get();
            if (!shadow) continue;
            shadow->SetParent(&cargo->gameObject());
            shadow->SetLocalScale(ek::Vec3(1.0f));
            shadow->SetLocalPosition(ek::Vec3(0.0f));
            shadow->SetLocalRotation(kUnrotated);
        }
        if (PoolCargos* pool = m_PoolCargos.Get())
            pool->ReturnObjects(departed->m_listCargos);
        else
            spdlog::error("The departed ship's pieces cannot go back: there is no cargo pool");
        departed->m_listCargos.clear();
        departed->m_iCurrentWeght = 0;
    }
    if (CustomField* current = m_Ship.Get()) current->m_ReadyAfterExchangeShip = true;
    if (CustomCargo* cargo = m_SelectedCargo.Get(); cargo && !cargo->m_LayDown) {
        cargo->AlignShadowCells(false);
        if (PanelRotation* panel = m_PanelRotation.Get())
            panel->ActualLayDownButton(cargo->m_LayDownAvailable, true);
    }
    if (CustomField* current = m_Ship.Get()) ShowShipLoad(*current);
}

}  // namespace keel
