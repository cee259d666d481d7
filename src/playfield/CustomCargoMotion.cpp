// The timed steps of a piece: quarter turns, the lift by the crane, the drop and the landing.
// Every step runs on the engine's tweens (game time); the moving mark m_isMooving is set while
// one runs, and the input refuses new commands for the piece meanwhile.
#include <spdlog/spdlog.h>

#include <algorithm>

#include "platform/app/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/scene/Scene.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/TweenManager.h"
#include "playfield/CustomCargo.h"
#include "playfield/CustomField.h"
#include "playfield/PlayfieldSession.h"
#include "session/CraneElement.h"
#include "session/PanelRotation.h"

namespace keel {

namespace {

constexpr float kColliderGrowth = 1.5f;  // a carried piece is easier to touch
constexpr float kHorizontalTurnSeconds = 0.5f;
constexpr float kUpsideDownStageSeconds = 0.5f;  // each of the three stages of that turn
constexpr float kHookDownSeconds = 0.5f;
constexpr float kRiseSeconds = 0.5f;
constexpr float kDropSeconds = 0.5f;
constexpr float kSettleSeconds = 0.2f;
// Colliders tagged this way (the shadow cells) never stop a falling piece.
constexpr const char* kShadowTag = "Shadow";

const ek::Quat kUnrotated(1.0f, 0.0f, 0.0f, 0.0f);

// How many layers a field's surface stands above the storage floor, in the crane frame.
int32_t FloorLayer(const CustomField& field) {
    return field.m_isShip ? CustomField::DeckRaise(field.m_GridSize.x) : 0;
}

}  // namespace

bool CustomCargo::CanAnimate(const char* step) const {
    if (gameObject().GetScene().HasEngine()) return true;
    spdlog::error("Cargo \"{}\": the {} needs a running engine, it is shown at once", m_namePrefab,
                  step);
    return false;
}

ek::Sequence& CustomCargo::NewStep() {
    // Owned by the piece: if the piece goes, its steps go with it, callbacks and all.
    return engine().tweens().CreateSequence(*this);
}

float CustomCargo::HeightInCraneFrame() const {
    const ek::GameObject* frame = m_GameManager ? m_GameManager->CraneFrame() : nullptr;
    const ek::Vec3 world = gameObject().Position();
    return frame ? frame->InverseTransformPoint(world).y : world.y;
}

// ---- turns ----

void CustomCargo::RotatePlus(Direction direction) {
    if (direction != Direction::UpsideDown && m_GameManager)
        if (CraneElement* hook = m_GameManager->LiftingCrane())
            hook->NotifyChangeRotation(direction == Direction::Clockwise);
    m_CurrentState = QuarterTurn(direction) * m_CurrentState;
    ImplementRotationState(direction == Direction::UpsideDown, false);
}

float CustomCargo::TurningCraneReach() const {
    float reach = 0.0f;
    for (const ek::IVec3& offset : m_currentShape)
        if (offset.z == 0) reach = std::max(reach, static_cast<float>(offset.x));
    return reach;
}

void CustomCargo::StartHorizontalTurn() {
    RebuildColumnMaps();
    AlignShadowCells(false);
    PanelRotation* panel = m_GameManager ? m_GameManager->RotationPanel() : nullptr;
    if (panel) panel->ActualLayDownButton(m_LayDownAvailable, false);
    m_isMooving = true;
    ek::Sequence& step = NewStep();
    if (ek::GameObject* body = m_realObject.Get())
        step.Append(ek::DOLocalRotate(engine().tweens(), *body, VisibleRotation(m_CurrentState),
                                      kHorizontalTurnSeconds));
    else
        step.AppendInterval(kHorizontalTurnSeconds);
    step.OnComplete([this] { FinishTurn(false); });
}

void CustomCargo::StartUpsideDownTurn(float turningCraneReach) {
    m_isMooving = true;
    ek::TweenManager& tweens = engine().tweens();
    IPlayfieldSession* session = m_GameManager;
    CraneElement* turning = session ? session->TurningCrane() : nullptr;
    CraneElement* lifting = session ? session->LiftingCrane() : nullptr;
    ek::GameObject* frame = session ? session->CraneFrame() : nullptr;
    const float height = static_cast<float>(m_heightOfLoad);
    ek::Sequence& turn = NewStep();

    // 0 - 0.5 s: the turning crane comes down beside the piece and grips it.
    if (turning && frame) {
        turning->PlaceAt(*frame,
                         ek::Vec3(static_cast<float>(m_currentPos.x) + turningCraneReach + 1.0f,
                                  height + 4.0f, static_cast<float>(m_currentPos.z)));
        turn.Append(turning->AnimationUpsideDownRotationStart(height));
    } else {
        turn.AppendInterval(kUpsideDownStageSeconds);
    }
    // 0.5 s: the new cells are judged.
    turn.AppendCallback([this] {
        RebuildColumnMaps();
        AlignShadowCells(false);
        if (PanelRotation* panel = m_GameManager ? m_GameManager->RotationPanel() : nullptr)
            panel->ActualLayDownButton(m_LayDownAvailable, false);
    });
    // 0.5 - 1 s: the body turns with the ropes of both crane parts.
    const float turnStart = kUpsideDownStageSeconds;
    if (ek::GameObject* body = m_realObject.Get())
        turn.Insert(turnStart, ek::DOLocalRotate(tweens, *body, VisibleRotation(m_CurrentState),
                                                 kUpsideDownStageSeconds));
    if (turning) turn.Insert(turnStart, turning->AnimationRopeRotationUpsideDownSecond());
    if (lifting) turn.Insert(turnStart, lifting->AnimationRopeElementUpsideDownSecond());
    // 1 - 1.5 s: the lifting hook lets go and rises away; the turning part now holds the piece.
    const float releaseStart = 2.0f * kUpsideDownStageSeconds;
    if (lifting && frame) {
        turn.InsertCallback(releaseStart,
                            [lifting, frame] { lifting->gameObject().SetParent(frame, true); });
        turn.Insert(releaseStart, lifting->AnimationRemoveCraneElement(height));
    } else {
        turn.Insert(releaseStart, NewStep().AppendInterval(kUpsideDownStageSeconds));
    }
    turn.OnComplete([this] { FinishTurn(true); });
}

void CustomCargo::FinishTurn(bool cranesChangeRoles) {
    if (PanelRotation* panel = m_GameManager ? m_GameManager->RotationPanel() : nullptr)
        panel->SetWaitingState(false);
    if (cranesChangeRoles && m_GameManager) {
        // The part that turned the piece holds it from now on and travels with it.
        if (CraneElement* holder = m_GameManager->TurningCrane())
            holder->gameObject().SetParent(&gameObject(), true);
        m_GameManager->SwapCraneParts();
    }
    m_isMooving = false;
    if (m_GameManager) m_GameManager->OnCargoRotateExternalEvent();
}

// ---- lifting ----

void CustomCargo::SelectObject(int32_t iHeight) {
    // A piece still dropping or landing counts as resting but may not be taken yet.
    if (!m_LayDown || m_isMooving) return;
    if (!CanAnimate("lift")) return;
    OnSelectCargo(iHeight);
    CustomField* field = m_ParentField.Get();
    if (field && field->m_isShip) field->UpdateWeight();
    AlignShadowCells(true);
}

void CustomCargo::GrowColliders(bool grow) {
    if (m_bCollidersGrown == grow) return;
    m_bCollidersGrown = grow;
    const float factor = grow ? kColliderGrowth : 1.0f / kColliderGrowth;
    for (const auto& handle : m_listBoxColliderObject)
        if (ek::BoxCollider* box = handle.Get()) box->SetSize(box->Size() * factor);
}

void CustomCargo::OnSelectCargo(int32_t height) {
    CustomField* field = m_ParentField.Get();
    if (!field) {
        spdlog::error("Cargo \"{}\" lifted without a field", m_namePrefab);
        return;
    }
    GrowColliders(true);
    m_isMooving = true;
    m_heightOfLoad = height - m_iMinimumPossibleY;
    if (ek::GameObject* shadow = m_shadowGrid.Get()) shadow->SetActive(true);
    const ek::IVec2 column = field->FieldColumn(m_currentPos);
    const int32_t columnHeight = field->m_arrayHeightMap.At(column.x, column.y);

    m_LayDown = false;
    m_startCurrentPos = m_currentPos;
    m_startCurrentState = m_CurrentState;
    m_startParentField = field;
    if (m_GameManager) m_GameManager->SetSelectedCargo(this);
    field->UpdateHeightMap();
    for (CustomCargo* lower : m_setAtDown.Items()) lower->m_setAtUp.Erase(this);
    m_setAtDown.Clear();

    // The hook comes down over the piece.
    ek::Sequence& down = NewStep();
    CraneElement* hook = m_GameManager ? m_GameManager->LiftingCrane() : nullptr;
    ek::GameObject* frame = m_GameManager ? m_GameManager->CraneFrame() : nullptr;
    if (hook && frame) {
        hook->PlaceAt(*frame, ek::Vec3(static_cast<float>(m_currentPos.x) - 0.5f,
                                       static_cast<float>(m_heightOfLoad) + 4.0f,
                                       static_cast<float>(m_currentPos.z) - 0.5f));
        const float hookEnd = static_cast<float>(columnHeight + FloorLayer(*field)) - 0.5f;
        down.Append(
            ek::DOLocalMoveY(engine().tweens(), hook->gameObject(), hookEnd, kHookDownSeconds)
                .SetEase(ek::Ease::InSine));
    } else {
        down.AppendInterval(kHookDownSeconds);
    }
    down.OnComplete([this, columnHeight] { AttachToCrane(columnHeight); });
}

void CustomCargo::AttachToCrane(int32_t columnHeight) {
    IPlayfieldSession* session = m_GameManager;
    ek::GameObject* frame = session ? session->CraneFrame() : nullptr;
    CraneElement* hook = session ? session->LiftingCrane() : nullptr;
    if (frame) gameObject().SetParent(frame, true);
    if (hook) hook->gameObject().SetParent(&gameObject(), true);
    CustomField* field = m_ParentField.Get();
    if (field && field->m_isShip) field->CalcTiltAndRotate(this, true);
    AlignMaterialsOnGet();

    // The piece rises to its carrying layer, its frame turning back to unrotated.
    ek::TweenManager& tweens = engine().tweens();
    ek::Sequence& rise = NewStep();
    rise.Insert(0.0f, ek::DOLocalMove(tweens, gameObject(),
                                      ek::Vec3(static_cast<float>(m_currentPos.x),
                                               static_cast<float>(m_heightOfLoad),
                                               static_cast<float>(m_currentPos.z)),
                                      kRiseSeconds));
    rise.Insert(0.0f, ek::DOLocalRotate(tweens, gameObject(), kUnrotated, kRiseSeconds));
    if (hook)
        rise.Insert(0.0f, hook->AnimationUpAndAlign(
                              static_cast<float>(columnHeight - m_currentPos.y - 1), kRiseSeconds));
    rise.OnComplete([this] { FinishLift(); });
}

void CustomCargo::FinishLift() {
    m_isMooving = false;
    IPlayfieldSession* session = m_GameManager;
    if (!session) return;
    if (PanelRotation* panel = session->RotationPanel()) {
        if (!session->InTutorial()) panel->SetVisibilityButton(m_ProtectDirection);
        panel->Show(true);
    }
    session->AlignPanelRotation();
    session->OnSelectCargoExternalEvent();
    CustomField* field = m_ParentField.Get();
    if (field && field->m_isShip && field->m_bIsAligned) session->NotifyShipAligned(*field);
}

// ---- laying down, the drop and the landing ----

void CustomCargo::OnUnSelectCargo(OnFinishUnselectCallback cb) {
    CustomField* field = m_ParentField.Get();
    if (!field || !CanAnimate("drop")) return;
    IPlayfieldSession* session = m_GameManager;
    GrowColliders(false);
    m_isMooving = true;
    m_currentPos.y = DropLayer();
    m_LayDown = true;

    if (cb) {
        callbackOnFinishUnselect = [this, cb = std::move(cb)](bool bFieldAlignedNeedStop) {
            cb(bFieldAlignedNeedStop);
            if (m_GameManager) m_GameManager->OnPutCargoExternalEvent(*this);
        };
    } else {
        callbackOnFinishUnselect = [this](bool) {
            if (!m_GameManager) return;
            m_GameManager->SetSelectedCargo(nullptr);
            m_GameManager->OnPutCargoExternalEvent(*this);
        };
    }
    if (PanelRotation* panel = session ? session->RotationPanel() : nullptr) panel->Show(false);
    field->UpdateHeightMap();
    field->SetAllCargoUnderHierarchy(*this);

    // Down to the layer below the drop layer: the landing stops the piece on the way.
    const ek::IVec2 column = field->FieldColumn(m_currentPos);
    const ek::Vec3 below(static_cast<float>(column.x), static_cast<float>(m_currentPos.y) - 0.5f,
                         static_cast<float>(column.y));
    const ek::GameObject* plane = field->m_CargoPlane.Get();
    const ek::Vec3 target = plane ? plane->TransformPoint(below) : below;
    ek::Sequence& drop = NewStep();
    drop.Append(ek::DOMove(engine().tweens(), gameObject(), target, kDropSeconds)
                    .SetEase(ek::Ease::InQuad));
    // Nothing touched (a field without a collision box): the piece lands where it is.
    drop.OnComplete([this] {
        m_movingYTween.Reset();
        spdlog::warn("Cargo \"{}\" fell through its drop without a contact", m_namePrefab);
        Land();
    });
    m_movingYTween = drop;
    m_startCoordShape.clear();
}

void CustomCargo::OnContactEnter(ek::Collider& mine, ek::Collider& other) {
    (void)mine;
    if (!m_movingYTween) return;
    if (other.gameObject().Tag() == kShadowTag || other.BodyObject().Tag() == kShadowTag) return;
    m_movingYTween.Kill();
    m_movingYTween.Reset();
    Land();
}

void CustomCargo::Land() {
    CustomField* field = m_ParentField.Get();
    if (!field) return;
    IPlayfieldSession* session = m_GameManager;
    CraneElement* hook = session ? session->LiftingCrane() : nullptr;
    ek::GameObject* frame = session ? session->CraneFrame() : nullptr;
    const float hookHeight = HeightInCraneFrame();
    // The hook lets go of the piece and stays in the crane's frame.
    if (hook && frame && hook->gameObject().IsChildOf(gameObject()))
        hook->gameObject().SetParent(frame, true);
    if (ek::GameObject* plane = field->m_CargoPlane.Get()) gameObject().SetParent(plane, true);

    ek::TweenManager& tweens = engine().tweens();
    const ek::IVec2 column = field->FieldColumn(m_currentPos);
    const ek::Vec3 rest(static_cast<float>(column.x), static_cast<float>(m_currentPos.y) + 0.5f,
                        static_cast<float>(column.y));
    ek::Sequence& settle = NewStep();
    settle.Append(ek::DOLocalMove(tweens, gameObject(), rest, kSettleSeconds));
    settle.Join(ek::DOLocalRotate(tweens, gameObject(), kUnrotated, kSettleSeconds));
    if (hook)
        settle.Append(hook->AnimationSimpleRemoveCraneElement(hookHeight));
    else
        settle.AppendInterval(CraneElement::kRemoveSeconds);
    settle.OnComplete([this] { FinishLanding(); });

    if (field->m_isShip) field->CalcTiltAndRotate(this, false);
}

void CustomCargo::FinishLanding() {
    m_isMooving = false;
    if (callbackOnFinishUnselect) {
        OnFinishUnselectCallback finish = std::move(callbackOnFinishUnselect);
        callbackOnFinishUnselect = nullptr;
        finish(false);
    }
    CustomField* field = m_ParentField.Get();
    if (field && field->m_isShip && field->m_bIsAligned && m_GameManager)
        m_GameManager->NotifyShipAligned(*field);
    if (ek::GameObject* shadow = m_shadowGrid.Get()) shadow->SetActive(false);
    AlignMaterialsOnLayDownAndTrueIfGameover();
}

}  // namespace keel
