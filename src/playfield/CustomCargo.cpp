/*
 * Keeps a piece's visible body, shadow cells and cube materials in step with the cell data held in
 * m_state. InitAfterCreation names the piece and gathers its parts, and FirstInit puts it on its
 * parent field, which must be set beforehand. A change of orientation goes through
 * ImplementRotationState, which works from m_CurrentState, so that matrix is written first. One
 * cube index serves the shape, shadow cell, view and look lists alike.
 */
#include "playfield/CustomCargo.h"

#include <spdlog/spdlog.h>

#include <algorithm>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/render/CubeBodyRenderer.h"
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
    // Runs before the checks because it fills the box and view lists they count. A mismatch is
    // only logged and setup goes on, which is why later lookups by cube check their range.
    CollectBodyParts();
    if (m_listShadowCells.size() != m_BaseShape.size())
        spdlog::error("Cargo template \"{}\" has {} shadow cells for {} cubes", name,
                      m_listShadowCells.size(), m_BaseShape.size());
    if (m_listViewParts.size() != m_BaseShape.size())
        spdlog::error("Cargo template \"{}\" has {} cube views for {} cubes", name,
                      m_listViewParts.size(), m_BaseShape.size());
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
    // Both lists are emptied before filling, so collecting again does not double the entries.
    m_listBoxColliderObject.clear();
    if (ek::GameObject* body = m_realObject.Get())
        for (ek::BoxCollider* box : body->GetComponentsInChildren<ek::BoxCollider>(true))
            m_listBoxColliderObject.emplace_back(box);
    m_listViewParts.clear();
    if (ek::CubeBodyRenderer* view = m_bodyView.Get())
        for (size_t cube = 0; cube < view->CubeCount(); ++cube)
            m_listViewParts.emplace_back(*view, cube);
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
    // Only y gets the half cell: cell (2, 1, 3) puts the piece at local (2, 1.5, 3).
    gameObject().SetLocalPosition(
        ek::Vec3(curPositionOnField.x, curPositionOnField.y + 0.5f, curPositionOnField.z));
    // The argument counts from the field's minimal point, while m_currentPos includes it: (2, 0,
    // 3) on a field whose minimal point is (4, 0, 1) becomes (6, 0, 4).
    m_currentPos = curPositionOnField + field->m_PosOfMinimalPoint;
    m_CurrentState = startState;
    ImplementRotationState(false, true);
    m_szAdditionalSettings = szAdditionalSettings;
    // A negative weight means none was given, and the piece keeps the one it has; 0 is a real
    // value.
    if (iWeight >= 0) m_iWeight = iWeight;
    // Comes last because it reads the position, orientation and cells set above.
    ShowRestingFaces();
}

void CustomCargo::ApplyRecordValues(const infoOneCargo& record) {
    m_state.ApplyRecordValues(
        record, {m_iWeightDefault, m_iPriceDefault, m_ProtectDirectionDefault}, m_namePrefab);
}

// The immediate path updates cells, body rotation and column maps in one go. The other path
// updates the cells at once but leaves the body to StartTurn, and does not rebuild the column maps
// here.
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
    m_state.ComputeCells();
    // Added cubes start as normal, while cubes already listed keep their look.
    m_listCubeLooks.resize(m_BaseShape.size(), CubeLook::normal);
}

// This pass hides shadow cells and shows none: with two cubes in one column the upper one's cell
// is hidden and the lower one's stays as it was.
void CustomCargo::RebuildColumnMaps() {
    m_state.RebuildColumnMaps();
    // Only the lowest cube of a column may cast a shadow.
    for (size_t i = 0; i < m_currentShape.size(); ++i)
        if (!m_state.IsLowestOfColumn(i)) SetShadowCellShown(i, false);
}

bool CustomCargo::IsUnderCargo(const CustomCargo& upperCargo) const {
    return m_state.IsUnder(upperCargo.m_state);
}

// A piece that is not lying down is reported at its start field, position and orientation, though
// with its present weight, price and protection. Subtracting the minimal point undoes the addition
// in FirstInit; without a field nothing is subtracted.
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
    // Empties this piece's own two sets only; sets held by other pieces are not touched here.
    m_setAtDown.Clear();
    m_setAtUp.Clear();
    AlignMaterialsOnGet();
    ShowRestingFaces();
}

ShadowCell* CustomCargo::ShadowCellOf(size_t cube) const {
    return cube < m_listShadowCells.size() ? m_listShadowCells[cube].Get() : nullptr;
}

void CustomCargo::SetShadowCellShown(size_t cube, bool shown) {
    if (ShadowCell* cell = ShadowCellOf(cube)) cell->SetShown(shown);
}

void CustomCargo::SetCubeLook(size_t cube, CubeLook look) {
    // The look is recorded even for a cube without a view, and the two lists are range-checked
    // separately as their lengths can differ.
    if (cube < m_listCubeLooks.size()) m_listCubeLooks[cube] = look;
    if (cube >= m_listViewParts.size()) return;
    ek::CubeView& view = m_listViewParts[cube];
    switch (look) {
        case CubeLook::normal:
            view.SetMaterial(m_MaterialNormal);
            break;
        case CubeLook::yellow:
            view.SetMaterial(m_MaterialYellow);
            break;
        case CubeLook::red:
            view.SetMaterial(m_MaterialRed);
            break;
    }
}

void CustomCargo::ShowWarningPatterns(bool shown) {
    m_MaterialYellow.texture = shown ? m_WarningPatternYellow : nullptr;
    m_MaterialRed.texture = shown ? m_WarningPatternRed : nullptr;
    // Yellow and red cubes are given their material again so that they take up the changed
    // texture. Normal cubes use a material this method leaves alone.
    for (size_t cube = 0; cube < m_listCubeLooks.size(); ++cube)
        if (m_listCubeLooks[cube] != CubeLook::normal) SetCubeLook(cube, m_listCubeLooks[cube]);
}

void CustomCargo::ShowRestingFaces() {
    ek::CubeBodyRenderer* view = m_bodyView.Get();
    if (!view) return;
    const CustomField* field = m_ParentField.Get();
    // The test for an empty shape also guards front() below.
    bool onFloor = m_LayDown && field && !m_currentShape.empty();
    if (onFloor) {
        int32_t lowest = m_currentShape.front().y;
        for (const ek::IVec3& cell : m_currentShape) lowest = std::min(lowest, cell.y);
        // The piece's origin need not be its lowest cube: at y = 4 with cells at 0 and -1, the
        // lowest stands at 3, which is on the floor if the field's minimal y is 3.
        onFloor = m_currentPos.y + lowest == field->m_PosOfMinimalPoint.y;
    }
    if (!onFloor) {
        view->SetFloor(std::nullopt);
        return;
    }
    // The world's down, seen from the body.
    const ek::Vec3 down =
        glm::inverse(VisibleRotation(m_CurrentState)) * ek::Vec3(0.0f, -1.0f, 0.0f);
    // Rounded first because conversion to integers cuts off the fraction, turning 0.9999 into 0.
    // After a quarter turn about +x, the body's floor direction is (0, 0, 1).
    view->SetFloor(ek::IVec3(glm::round(down)));
}

std::vector<ek::Vec3> CustomCargo::CubeWorldCentres() const {
    std::vector<ek::Vec3> centres;
    const ek::GameObject* body = m_realObject.Get();
    if (!body) return centres;
    centres.reserve(m_BaseShape.size());
    // Starts from the unturned base shape and lets the body's transform do the turning, so the
    // centres follow the body as it stands now, not the cells in m_currentShape. Without a body
    // the list is empty, so callers can't count on one centre per cube.
    for (const ek::Vec3& centre : m_BaseShape) centres.push_back(body->TransformPoint(centre));
    return centres;
}

}  // namespace keel
