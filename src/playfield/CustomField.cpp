#include "playfield/CustomField.h"

#include <spdlog/spdlog.h>

#include <algorithm>

#include "platform/core/Rounding.h"
#include "platform/physics/BoxCollider.h"
#include "playfield/CustomCargo.h"
#include "playfield/PlayfieldSession.h"

namespace keel {

int32_t CustomField::ShipMinimalPointX(int32_t sizeX) {
    return ek::RoundHalfEven(static_cast<float>(sizeX) / 3.21f + 1.0f);
}

int32_t CustomField::DeckRaise(int32_t sizeX) {
    return ek::RoundHalfEven(static_cast<float>(sizeX) * 0.125f * 4.0f - 2.0f);
}

void CustomField::Init(const ek::IVec3& inGridSize, int32_t iMaxCapacity, int32_t iMaxHeight) {
    Init2(inGridSize, ShipMinimalPointX(inGridSize.x), 0, iMaxCapacity, iMaxHeight);
}

int32_t CustomField::WeightLimitFor(const ek::IVec3& size, int32_t iMaxCapacity) const {
    if (!m_isShip) return 0;
    if (iMaxCapacity >= 0) return iMaxCapacity;
    if (iMaxCapacity != kDefaultCapacity)
        spdlog::error("Ship weight limit {} is not valid, the default is used", iMaxCapacity);
    return 3 * size.x * size.z;
}

// A negative grid size is bad data: it counts as 0.
static ek::IVec3 ValidGridSize(const ek::IVec3& size) {
    if (size.x >= 0 && size.y >= 0 && size.z >= 0) return size;
    spdlog::error("Field grid size ({};{};{}) is not valid, negative sizes count as 0", size.x,
                  size.y, size.z);
    return glm::max(size, ek::IVec3(0));
}

void CustomField::Init2(const ek::IVec3& inGridSize, int32_t posMinimalPointX,
                        int32_t posMinimalPointZ, int32_t iMaxCapacity, int32_t iMaxHeight) {
    const ek::IVec3 size = ValidGridSize(inGridSize);
    m_iMaxCapacity = WeightLimitFor(size, iMaxCapacity);
    m_iMaxHeight = iMaxHeight;
    m_GridSize = size;
    m_PosOfMinimalPoint = {posMinimalPointX, 0, posMinimalPointZ};
    if (GridObject* grid = m_GridPlane.Get()) grid->InitGrid(size.x, size.z);
    m_MassCenter = {size.x * 0.5f - 0.5f, size.z * 0.5f - 0.5f};
    m_arrayHeightMap = HeightMap(size.x, size.z);
    m_iCurrentHeight = 0;
    if (m_isShip)
        LayOutShipParts();
    else
        LayOutStorageParts();
    FitBodyCollider();
}

void CustomField::LayOutShipParts() {
    if (m_BuildHull) m_BuildHull(m_GridSize);
    if (m_GameManager) m_GameManager->ShowShipLevelAtOnce(*this);
    // The deck stands higher on wider ships.
    if (ek::GameObject* body = m_ShipBody.Get()) {
        ek::Vec3 p = body->LocalPosition();
        p.y = static_cast<float>(m_GridSize.x) * 0.125f * 4.0f - 2.0f;
        body->SetLocalPosition(p);
    }
}

void CustomField::FitBodyCollider() {
    ek::GameObject* body = m_ShipBody.Get();
    if (!body) return;
    ek::BoxCollider* box = body->GetComponent<ek::BoxCollider>();
    if (!box) box = &body->AddComponent<ek::BoxCollider>();
    const ek::Vec3 centre((m_GridSize.x - 1) * 0.5f, -0.5f, (m_GridSize.z - 1) * 0.5f);
    const ek::GameObject* plane = m_CargoPlane.Get();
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
        fence->SetLocalPosition({p.x, p.y, sizeZ});
    }
}

bool CustomField::HoldsCargo(const CustomCargo& cargo) const {
    return std::find(m_listCargos.begin(), m_listCargos.end(), &cargo) != m_listCargos.end();
}

bool CustomField::RemoveCargo(const CustomCargo& cargo) {
    return std::erase(m_listCargos, &cargo) > 0;
}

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
    cargo.FirstInit(m_GameManager, record.currentPos, record.currentState,
                    record.szAdditionalSettings, record.iWeight);
    cargo.ApplyRecordValues(record);
}

void CustomField::UpdateHeightMap() {
    m_arrayHeightMap = HeightMap(m_GridSize.x, m_GridSize.z);
    m_iCurrentHeight = 0;
    for (const CustomCargo* cargo : m_listCargos) {
        if (!cargo->m_LayDown) continue;
        for (size_t i = 0; i < cargo->m_currentShape.size(); ++i) {
            const ek::IVec3 cell = cargo->CellOf(i);
            const ek::IVec2 column = FieldColumn(cell);
            if (!ContainsColumn(column)) {
                spdlog::error("Error in UpdateHeightMap() - ({};{}) ({};{})", column.x, column.y,
                              m_GridSize.x, m_GridSize.z);
                continue;
            }
            const int32_t top = cell.y + 1;
            if (top <= m_arrayHeightMap.At(column.x, column.y)) continue;
            m_arrayHeightMap.Set(column.x, column.y, top);
            m_iCurrentHeight = std::max(m_iCurrentHeight, top);
        }
    }
    if (m_isShip) m_iCurrentHeight += DeckRaise(m_GridSize.x);
}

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
    for (CustomCargo* cargo : m_listCargos) SetAllCargoUnderHierarchy(*cargo);
}

}  // namespace keel
