/*
 * Connects a field's grid rules to its scene objects and to the pieces lying on it. Calculations
 * on the grid are handed to m_state, while this code sizes the visible parts, fits the body's
 * collider and keeps m_listCargos. Initialise the field first, then append pieces, then refresh
 * the height map and the resting relations, because appending alone updates neither.
 */
#include "playfield/CustomField.h"

#include <spdlog/spdlog.h>

#include <algorithm>

#include "platform/physics/BoxCollider.h"
#include "playfield/CustomCargo.h"
#include "playfield/PlayfieldSession.h"

namespace keel {

int32_t CustomField::ShipMinimalPointX(int32_t sizeX) {
    return FieldState::ShipMinimalPointX(sizeX);
}

int32_t CustomField::DeckRaise(int32_t sizeX) {
    return FieldState::DeckRaise(sizeX);
}

EnumOnShipPosition CustomField::PitchStateFor(float pitch) {
    return FieldState::PitchStateFor(pitch);
}

EnumForcePosition CustomField::ForcePositionFor(float pitch, EnumForcePosition cargoPosition,
                                                bool up) {
    return FieldState::ForcePositionFor(pitch, cargoPosition, up);
}

void CustomField::Init(const ek::IVec3& inGridSize, int32_t iMaxCapacity, int32_t iMaxHeight) {
    Init2(inGridSize, ShipMinimalPointX(inGridSize.x), 0, iMaxCapacity, iMaxHeight);
}

void CustomField::Init2(const ek::IVec3& inGridSize, int32_t posMinimalPointX,
                        int32_t posMinimalPointZ, int32_t iMaxCapacity, int32_t iMaxHeight) {
    m_state.Init(inGridSize, posMinimalPointX, posMinimalPointZ, iMaxCapacity, iMaxHeight);
    if (GridObject* grid = m_GridPlane.Get()) grid->InitGrid(m_GridSize.x, m_GridSize.z);
    if (m_isShip)
        LayOutShipParts();
    else
        LayOutStorageParts();
    // Runs after the layout because a ship's layout moves the body, and the box centre is worked
    // out from the body's final transform.
    FitBodyCollider();
}

// Refills one shared buffer in list order with pointers into the live pieces, so use the result
// before the next call or any change to the list.
FieldState::Pieces CustomField::PieceStates() const {
    m_pieceStates.clear();
    for (const CustomCargo* cargo : m_listCargos) m_pieceStates.push_back(&cargo->m_state);
    return m_pieceStates;
}

void CustomField::LayOutShipParts() {
    if (m_BuildHull) m_BuildHull(m_GridSize);
    if (m_GameManager) m_GameManager->ShowShipLevelAtOnce(*this);
    // The deck stands higher on wider ships.
    if (ek::GameObject* body = m_ShipBody.Get()) {
        ek::Vec3 p = body->LocalPosition();
        // Half a unit per column of width: 4 columns give 0, 6 columns give 1.
        p.y = static_cast<float>(m_GridSize.x) * 0.125f * 4.0f - 2.0f;
        body->SetLocalPosition(p);
    }
}

void CustomField::FitBodyCollider() {
    ek::GameObject* body = m_ShipBody.Get();
    if (!body) return;
    ek::BoxCollider* box = body->GetComponent<ek::BoxCollider>();
    if (!box) box = &body->AddComponent<ek::BoxCollider>();
    // Cells are centred on whole numbers, so 4 columns span -0.5 to 3.5 with their middle at 1.5.
    // With a height of 1, the box's top lies at 0, where the lowest cubes stand.
    const ek::Vec3 centre((m_GridSize.x - 1) * 0.5f, -0.5f, (m_GridSize.z - 1) * 0.5f);
    const ek::GameObject* plane = m_CargoPlane.Get();
    // The centre is given in the cargo plane's space and goes through world space into the body's
    // own.
    box->SetCenter(plane ? body->InverseTransformPoint(plane->TransformPoint(centre)) : centre);
    // The box is scaled with its object: divide the body's scale out.
    const ek::Vec3 scale = glm::max(glm::abs(body->LossyScale()), ek::Vec3(1e-6f));
    box->SetSize(ek::Vec3(m_GridSize.x, 1.0f, m_GridSize.z) / scale);
}

void CustomField::LayOutStorageParts() {
    const float sizeX = static_cast<float>(m_GridSize.x);
    const float sizeZ = static_cast<float>(m_GridSize.z);
    if (ek::GameObject* square = m_StorageSquare.Get()) {
        square->SetLocalScale({sizeX + 2.0f, sizeX + 2.0f, sizeZ + 2.0f});
        const ek::Vec3 p = square->LocalPosition();
        square->SetLocalPosition({(sizeX - 1.0f) * 0.5f, p.y, (sizeZ - 1.0f) * 0.5f});
    }
    if (ek::GameObject* fence = m_FenceAfter.Get()) {
        const ek::Vec3 p = fence->LocalPosition();
        // The last row is centred at sizeZ - 1, so this is one cell beyond it.
        fence->SetLocalPosition({p.x, p.y, sizeZ});
    }
}

bool CustomField::HoldsCargo(const CustomCargo& cargo) const {
    return std::find(m_listCargos.begin(), m_listCargos.end(), &cargo) != m_listCargos.end();
}

bool CustomField::RemoveCargo(const CustomCargo& cargo) {
    return std::erase(m_listCargos, &cargo) > 0;
}

// Moves the piece between lists without touching either field's height map. Appending it again to
// the same field adds no second entry.
void CustomField::AppendCargoWithoutCheck(CustomCargo& cargo) {
    // A piece is on one field's list only.
    if (CustomField* previous = cargo.m_ParentField.Get(); previous && previous != this)
        previous->RemoveCargo(cargo);
    if (!HoldsCargo(cargo)) m_listCargos.push_back(&cargo);
    if (ek::GameObject* plane = m_CargoPlane.Get()) cargo.gameObject().SetParent(plane);
    if (ek::GameObject* shadow = cargo.m_shadowGrid.Get())
        if (GridObject* grid = m_GridPlane.Get()) shadow->SetParent(&grid->gameObject());
    cargo.m_ParentField = this;
    cargo.m_LayDown = true;
}

void CustomField::AppendCargoFromRecord(CustomCargo& cargo, const infoOneCargo& record) {
    AppendCargoWithoutCheck(cargo);
    // FirstInit places the piece on the field in m_ParentField, so the append must come first.
    cargo.FirstInit(m_GameManager, record.currentPos, record.currentState,
                    record.szAdditionalSettings, record.iWeight);
    cargo.ApplyRecordValues(record);
}

void CustomField::UpdateHeightMap() {
    m_state.UpdateHeightMap(PieceStates());
}

// Links are stored on both pieces, because lifting a piece walks its m_setAtDown to erase it from
// each lower piece's m_setAtUp.
void CustomField::SetAllCargoUnderHierarchy(CustomCargo& upperCargo) {
    for (CustomCargo* cargo : m_listCargos) {
        if (cargo == &upperCargo || !cargo->IsUnderCargo(upperCargo)) continue;
        upperCargo.m_setAtDown.Insert(cargo);
        cargo->m_setAtUp.Insert(&upperCargo);
    }
}

void CustomField::UpdateAfterAppendCargo(CustomCargo& curCargo) {
    UpdateHeightMap();
    SetAllCargoUnderHierarchy(curCargo);
}

void CustomField::GlobalUpdateAfterInit() {
    UpdateHeightMap();
    // Needs the full list: each piece takes its turn as the upper one, so the order of appending
    // doesn't matter.
    for (CustomCargo* cargo : m_listCargos) SetAllCargoUnderHierarchy(*cargo);
}

}  // namespace keel
