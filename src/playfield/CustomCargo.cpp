#include "playfield/CustomCargo.h"

#include <spdlog/spdlog.h>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/render/MeshRenderer.h"
#include "playfield/CustomField.h"
#include "playfield/ShadowCell.h"

namespace keel {

bool CustomCargo::Matrix4x4NearEqual(const ek::Mat4& mat1, const ek::Mat4& mat2) {
    return OrientationsNearEqual(mat1, mat2);
}

void CustomCargo::Start() {
    ImplementRotationState(false, true);
}

void CustomCargo::OnDestroy() {
    if (CustomField* field = m_ParentField.Get()) field->RemoveCargo(*this);
}

void CustomCargo::InitAfterCreation(const std::string& name) {
    m_namePrefab = name;
    CollectBodyParts();
    if (m_listShadowCells.size() != m_BaseShape.size())
        spdlog::error("Cargo template \"{}\" has {} shadow cells for {} cubes", name,
                      m_listShadowCells.size(), m_BaseShape.size());
    // Without its boxes a piece still lands, at the end of its drop.
    if (m_listBoxColliderObject.size() != m_BaseShape.size())
        spdlog::warn("Cargo template \"{}\" has {} collision boxes for {} cubes", name,
                     m_listBoxColliderObject.size(), m_BaseShape.size());
    ImplementRotationState(false, true);
}

void CustomCargo::CollectBodyParts() {
    if (!m_realObject) m_realObject = gameObject().Find("realObject");
    // All cubes of the piece touch and land as one body.
    if (!gameObject().GetComponent<ek::PhysicsBody>()) gameObject().AddComponent<ek::PhysicsBody>();
    m_listBoxColliderObject.clear();
    if (ek::GameObject* body = m_realObject.Get())
        for (ek::BoxCollider* box : body->GetComponentsInChildren<ek::BoxCollider>(true))
            m_listBoxColliderObject.emplace_back(box);
}

void CustomCargo::FirstInit(IPlayfieldSession* gameManager, const ek::IVec3& curPositionOnField,
                            const ek::Mat4& startState, const std::string& szAdditionalSettings,
                            int32_t iWeight) {
    m_GameManager = gameManager;
    CustomField* field = m_ParentField.Get();
    if (!field) {
        spdlog::error("Cargo \"{}\" placed without a field", m_namePrefab);
        return;
    }
    if (ek::GameObject* plane = field->m_CargoPlane.Get(); plane && gameObject().Parent() != plane)
        gameObject().SetParent(plane);
    gameObject().SetLocalPosition(
        ek::Vec3(curPositionOnField.x, curPositionOnField.y + 0.5f, curPositionOnField.z));
    m_currentPos = curPositionOnField + field->m_PosOfMinimalPoint;
    m_CurrentState = startState;
    ImplementRotationState(false, true);
    m_szAdditionalSettings = szAdditionalSettings;
    if (iWeight >= 0) m_iWeight = iWeight;
}

// A record value: -1 takes the template's; any other negative is bad data and does the same.
static int32_t RecordValueOr(int32_t recordValue, int32_t templateValue, const char* what,
                             const std::string& name) {
    if (recordValue >= 0) return recordValue;
    if (recordValue != kTemplateValue)
        spdlog::error("Cargo \"{}\": {} {} in a record, the template's {} is used", name, what,
                      recordValue, templateValue);
    return templateValue;
}

void CustomCargo::ApplyRecordValues(const infoOneCargo& record) {
    m_ProtectDirection = record.ProtectDirection == kTemplateProtection ? m_ProtectDirectionDefault
                                                                        : record.ProtectDirection;
    m_iPrice = RecordValueOr(record.m_iPrice, m_iPriceDefault, "price", m_namePrefab);
    m_iWeight = RecordValueOr(record.iWeight, m_iWeightDefault, "weight", m_namePrefab);
}

void CustomCargo::ImplementRotationState(bool rotateUpsideDown, bool immidiate) {
    if (immidiate) {
        ComputeCellOffsets();
        if (ek::GameObject* body = m_realObject.Get())
            body->SetLocalRotation(VisibleRotation(m_CurrentState));
        RebuildColumnMaps();
        return;
    }
    // The turning crane grips the side the piece had before the turn.
    const float reach = rotateUpsideDown ? TurningCraneReach() : 0.0f;
    ComputeCellOffsets();
    StartTurn(rotateUpsideDown, reach);
}

void CustomCargo::ComputeCellOffsets() {
    m_currentShape.resize(m_BaseShape.size());
    m_listCubeLooks.resize(m_BaseShape.size(), CubeLook::normal);
    for (size_t i = 0; i < m_BaseShape.size(); ++i)
        m_currentShape[i] = CellOffset(m_CurrentState, m_BaseShape[i]);
}

void CustomCargo::RebuildColumnMaps() {
    m_listIndecesOfLowestShadow.Clear();
    m_listIndecesOfHigestCargoLevel.Clear();
    m_iHighestLevel = -100;
    for (size_t i = 0; i < m_currentShape.size(); ++i) {
        const ek::IVec3& offset = m_currentShape[i];
        const int32_t key = ColumnKey(offset);
        const auto cube = static_cast<int32_t>(i);
        if (offset.y > m_iHighestLevel) m_iHighestLevel = offset.y;

        // Only the lowest cube of a column may cast a shadow.
        const auto lowest = m_listIndecesOfLowestShadow.Find(key);
        if (!lowest) {
            m_listIndecesOfLowestShadow.Set(key, cube);
        } else if (offset.y < m_currentShape[*lowest].y) {
            m_listIndecesOfLowestShadow.Set(key, cube);
            SetShadowCellShown(static_cast<size_t>(*lowest), false);
        } else {
            SetShadowCellShown(i, false);
        }

        const auto highest = m_listIndecesOfHigestCargoLevel.Find(key);
        if (!highest || m_currentShape[*highest].y < offset.y)
            m_listIndecesOfHigestCargoLevel.Set(key, cube);
    }
}

bool CustomCargo::IsUnderCargo(const CustomCargo& upperCargo) const {
    for (const ColumnMap::Entry& upper : upperCargo.m_listIndecesOfLowestShadow) {
        const int32_t key = TranslateColumnKey(upper.key, upperCargo.m_currentPos, m_currentPos);
        const auto mine = m_listIndecesOfLowestShadow.Find(key);
        if (!mine) continue;
        const int32_t myY = m_currentPos.y + m_currentShape[*mine].y;
        const int32_t upperY = upperCargo.m_currentPos.y + upperCargo.m_currentShape[upper.cube].y;
        if (myY < upperY) return true;
    }
    return false;
}

infoOneCargo CustomCargo::GetCargoInfo() const {
    const bool resting = m_LayDown;
    const CustomField* field = resting ? m_ParentField.Get() : m_startParentField.Get();
    const ek::IVec3 minimalPoint = field ? field->m_PosOfMinimalPoint : ek::IVec3(0);
    const ek::IVec3 position = resting ? m_currentPos : m_startCurrentPos;
    return infoOneCargo(m_namePrefab, position - minimalPoint,
                        resting ? m_CurrentState : m_startCurrentState, m_szAdditionalSettings,
                        m_iWeight, m_ProtectDirection, m_iPrice);
}

void CustomCargo::SetToDefault() {
    m_CurrentState = ek::Mat4(1.0f);
    // Rebuilding the column maps too keeps them true to the cells while the piece is idle.
    ImplementRotationState(false, true);
    m_setAtDown.Clear();
    m_setAtUp.Clear();
    AlignMaterialsOnGet();
}

ShadowCell* CustomCargo::ShadowCellOf(size_t cube) const {
    return cube < m_listShadowCells.size() ? m_listShadowCells[cube].Get() : nullptr;
}

void CustomCargo::SetShadowCellShown(size_t cube, bool shown) {
    if (ShadowCell* cell = ShadowCellOf(cube)) cell->SetShown(shown);
}

void CustomCargo::SetCubeLook(size_t cube, CubeLook look) {
    if (cube < m_listCubeLooks.size()) m_listCubeLooks[cube] = look;
    if (cube >= m_listViewParts.size()) return;
    ek::MeshRenderer* view = m_listViewParts[cube].Get();
    if (!view) return;
    switch (look) {
        case CubeLook::normal:
            view->material = m_MaterialNormal;
            break;
        case CubeLook::yellow:
            view->material = m_MaterialYellow;
            break;
        case CubeLook::red:
            view->material = m_MaterialRed;
            break;
    }
}

}  // namespace keel
