// The timed steps of a piece: quarter turns, the lift, the drop and the landing. The piece
// makes the changes of each step's stages and reports the steps to its session, which animates
// them (with the crane and the rotation panel) and calls the next stage when one is over. The
// moving mark m_isMooving is set while a step runs, and the input refuses new commands for the
// piece meanwhile.
#include <spdlog/spdlog.h>

#include <algorithm>

#include "platform/physics/BoxCollider.h"
#include "platform/scene/GameObject.h"
#include "playfield/CustomCargo.h"
#include "playfield/CustomField.h"
#include "playfield/PlayfieldSession.h"

namespace keel {

namespace {

constexpr float kColliderGrowth = 1.5f;  // a carried piece is easier to touch
// Colliders tagged this way (the shadow cells) never stop a falling piece.
constexpr const char* kShadowTag = "Shadow";

const ek::Quat kUnrotated(1.0f, 0.0f, 0.0f, 0.0f);

}  // namespace

void CustomCargo::WarnNotAnimated(const char* step) const {
    spdlog::warn("Cargo \"{}\": no session animates the {}, it is done at once", m_namePrefab,
                 step);
}

// ---- turns ----

void CustomCargo::RotatePlus(Direction direction) {
    m_CurrentState = QuarterTurn(direction) * m_CurrentState;
    ImplementRotationState(direction == Direction::UpsideDown, false);
}

float CustomCargo::TurningCraneReach() const {
    float reach = 0.0f;
    for (const ek::IVec3& offset : m_currentShape)
        if (offset.z == 0) reach = std::max(reach, static_cast<float>(offset.x));
    return reach;
}

void CustomCargo::StartTurn(bool upsideDown, float turningCraneReach) {
    // A horizontal turn is judged at once; the upside-down one once the crane holds the piece.
    if (!upsideDown) JudgeTurnedCells();
    m_isMooving = true;
    if (m_GameManager && m_GameManager->OnCargoTurnStarted(*this, upsideDown, turningCraneReach))
        return;
    WarnNotAnimated("turn");
    if (upsideDown) JudgeTurnedCells();
    if (ek::GameObject* body = m_realObject.Get())
        body->SetLocalRotation(VisibleRotation(m_CurrentState));
    OnTurnFinished();
}

void CustomCargo::JudgeTurnedCells() {
    RebuildColumnMaps();
    AlignShadowCells(false);
}

void CustomCargo::OnTurnFinished() {
    m_isMooving = false;
}

// ---- lifting ----

void CustomCargo::SelectObject(int32_t iHeight) {
    // A piece still dropping or landing counts as resting but may not be taken yet.
    if (!m_LayDown || m_isMooving) return;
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
    ShowRestingFaces();
    m_startCurrentPos = m_currentPos;
    m_startCurrentState = m_CurrentState;
    m_startParentField = field;
    if (m_GameManager) m_GameManager->SetSelectedCargo(this);
    field->UpdateHeightMap();
    for (CustomCargo* lower : m_setAtDown.Items()) lower->m_setAtUp.Erase(this);
    m_setAtDown.Clear();

    if (m_GameManager && m_GameManager->OnCargoLiftStarted(*this, columnHeight)) return;
    WarnNotAnimated("lift");
    OnLiftedByCrane();
    OnLiftFinished();
}

void CustomCargo::OnLiftedByCrane() {
    CustomField* field = m_ParentField.Get();
    if (field && field->m_isShip) field->CalcTiltAndRotate(this, true);
    AlignMaterialsOnGet();
}

void CustomCargo::OnLiftFinished() {
    m_isMooving = false;
}

// ---- laying down, the drop and the landing ----

void CustomCargo::OnUnSelectCargo(OnFinishUnselectCallback cb) {
    CustomField* field = m_ParentField.Get();
    if (!field) return;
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
    field->UpdateHeightMap();
    field->SetAllCargoUnderHierarchy(*this);

    // Down to the layer below the drop layer: the landing stops the piece on the way.
    const ek::IVec2 column = field->FieldColumn(m_currentPos);
    const ek::Vec3 below(static_cast<float>(column.x), static_cast<float>(m_currentPos.y) - 0.5f,
                         static_cast<float>(column.y));
    const ek::GameObject* plane = field->m_CargoPlane.Get();
    const ek::Vec3 target = plane ? plane->TransformPoint(below) : below;
    const bool animated = m_GameManager && m_GameManager->OnCargoDropStarted(*this, target);
    m_startCoordShape.clear();
    if (animated) return;
    WarnNotAnimated("drop");
    Land();
}

void CustomCargo::OnDropEndedWithoutContact() {
    m_movingYTween.Reset();
    spdlog::warn("Cargo \"{}\" fell through its drop without a contact", m_namePrefab);
    Land();
}

void CustomCargo::OnContactEnter(ek::Collider& mine, ek::Collider& other) {
    (void)mine;
    if (!m_movingYTween) return;
    if (other.gameObject().Tag() == kShadowTag || other.BodyObject().Tag() == kShadowTag) return;
    m_movingYTween.Kill();
    m_movingYTween.Reset();
    Land();
}

ek::Vec3 CustomCargo::RestingLocalPosition() const {
    const CustomField* field = m_ParentField.Get();
    const ek::IVec2 column = field ? field->FieldColumn(m_currentPos) : ek::IVec2(0);
    return {static_cast<float>(column.x), static_cast<float>(m_currentPos.y) + 0.5f,
            static_cast<float>(column.y)};
}

void CustomCargo::Land() {
    CustomField* field = m_ParentField.Get();
    if (!field) return;
    const bool animated = m_GameManager && m_GameManager->OnCargoLanded(*this);
    if (!animated) {
        if (ek::GameObject* plane = field->m_CargoPlane.Get()) gameObject().SetParent(plane, true);
        gameObject().SetLocalPosition(RestingLocalPosition());
        gameObject().SetLocalRotation(kUnrotated);
    }
    if (field->m_isShip) field->CalcTiltAndRotate(this, false);
    if (!animated) FinishLanding();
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
    ShowRestingFaces();
}

}  // namespace keel
