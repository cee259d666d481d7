// The placement rules of a piece: the shadow projection, the placement test and the storage
// colouring near the layer limit.
#include <algorithm>

#include "platform/render/MeshRenderer.h"
#include "platform/scene/GameObject.h"
#include "playfield/CustomCargo.h"
#include "playfield/CustomField.h"
#include "playfield/PlacementNames.h"
#include "playfield/PlayfieldSession.h"
#include "playfield/ShadowCell.h"

namespace keel {

void CustomCargo::ShowShadowOn(const CustomField& field) {
    ek::GameObject* shadow = m_shadowGrid.Get();
    if (!shadow) return;
    // On the grid plane at the piece's field column; its cells carry the surface heights.
    const ek::IVec2 column = field.FieldColumn(m_currentPos);
    shadow->SetLocalPosition(ek::Vec3(column.x, 0.0f, column.y));
    shadow->SetActive(true);
}

void CustomCargo::AlignShadowCells(bool needStoreCoords) {
    CustomField* field = m_ParentField.Get();
    if (!field || !field->m_ReadyAfterExchangeShip) {
        m_LayDownAvailable = false;
        if (ek::GameObject* shadow = m_shadowGrid.Get()) shadow->SetActive(false);
        return;
    }
    ShowShadowOn(*field);
    m_tmpList.clear();
    if (needStoreCoords) m_startCoordShape.clear();
    field->m_state.JudgePlacement(m_state, m_verdict);
    for (const PlacementVerdict::Column& c : m_verdict.columns) {
        if (needStoreCoords) m_startCoordShape.insert({c.fieldColumn.x, c.fieldColumn.y});
        const auto cube = static_cast<size_t>(c.cube);
        SetShadowCellShown(cube, c.inside);
        if (!c.inside) continue;
        m_tmpList.push_back({c.fieldColumn.x, c.cube, c.fieldColumn.y, c.highestCube});
        if (ShadowCell* cell = ShadowCellOf(cube)) {
            const ek::IVec3& lowest = m_currentShape[cube];
            cell->PlaceAt({lowest.x, c.surface, lowest.z});
            cell->ChangeMaterial(c.look);
        }
    }
    m_LayDownAvailable = m_verdict.layDownAvailable;
    PlaceGhost();
    if (IPlayfieldSession* session = SessionFor(*field))
        session->ShowPlacementError(m_verdict.error);
}

void CustomCargo::PlaceGhost() {
    // The drop layer: the highest of (surface - lowest cube) over the columns on the field.
    bool anyInside = false;
    int32_t dropLayer = 0;
    for (const PlacementVerdict::Column& c : m_verdict.columns) {
        if (!c.inside) continue;
        const int32_t base = c.surface - m_currentShape[static_cast<size_t>(c.cube)].y;
        dropLayer = anyInside ? std::max(dropLayer, base) : base;
        anyInside = true;
    }
    ek::Color look = m_MaterialNormal.color;
    look.a = kGhostOpacity;
    for (size_t i = 0; i < m_listGhostParts.size(); ++i) {
        ek::MeshRenderer* ghost = m_listGhostParts[i].Get();
        if (!ghost) continue;
        ghost->gameObject().SetActive(anyInside && i < m_currentShape.size());
        if (!anyInside || i >= m_currentShape.size()) continue;
        const ek::IVec3& cell = m_currentShape[i];
        // A cube stands on its layer: its centre half a cell above the surface.
        ghost->gameObject().SetLocalPosition(ek::Vec3(static_cast<float>(cell.x),
                                                      static_cast<float>(dropLayer + cell.y) + 0.5f,
                                                      static_cast<float>(cell.z)));
        ghost->material.color = look;
    }
}

int32_t CustomCargo::DropLayer() const {
    const CustomField* field = m_ParentField.Get();
    return field ? field->m_state.DropLayer(m_state) : -100;
}

IPlayfieldSession* CustomCargo::SessionFor(const CustomField& field) const {
    return field.m_GameManager ? field.m_GameManager : m_GameManager;
}

CustomCargo::TypeOfPlacement CustomCargo::IsCurrentCargoAvailableToPut(const CustomField& field,
                                                                       const ek::IVec3& curPos) {
    // The carried piece can always go back where it came from: its start columns stay free.
    const ColumnSet* reserved = nullptr;
    if (IPlayfieldSession* session = SessionFor(field))
        if (const CustomCargo* selected = session->GetSelectedCargo();
            selected && selected->m_startParentField.Get() == &field)
            reserved = &selected->m_startCoordShape;
    return field.m_state.PlacementAt(m_state, curPos, reserved);
}

// A storage with a layer limit, where pieces near the limit are coloured.
static const CustomField* ColouredStorage(const CustomField* field) {
    return field && !field->m_isShip && field->m_iMaxHeight > 0 ? field : nullptr;
}

bool CustomCargo::AlignMaterialsOnLayDownAndTrueIfGameover() {
    const CustomField* storage = ColouredStorage(m_ParentField.Get());
    if (!storage) return false;
    const int32_t limit = storage->m_iMaxHeight;
    const bool wasRed = m_bHasMaterialRed;
    const bool wasYellow = m_bHasMaterialYellow;
    bool reachesLimit = false;
    for (size_t i = 0; i < m_currentShape.size(); ++i) {
        const int32_t layer = m_currentPos.y + m_currentShape[i].y;
        if (layer >= limit - 1) {
            SetCubeLook(i, CubeLook::red);
            m_bHasMaterialRed = true;
        } else if (layer >= limit - 2) {
            SetCubeLook(i, CubeLook::yellow);
            m_bHasMaterialYellow = true;
        }
        if (layer >= limit) reachesLimit = true;
    }
    // The counters count pieces: a piece coloured again is not counted twice.
    if (m_bHasMaterialRed && !wasRed) ++s_iCountRedCargo;
    if (m_bHasMaterialYellow && !wasYellow) ++s_iCountYellowCargo;
    return reachesLimit;
}

void CustomCargo::AlignMaterialsOnGet() {
    if (!ColouredStorage(m_ParentField.Get())) return;
    for (size_t i = 0; i < m_listCubeLooks.size(); ++i) SetCubeLook(i, CubeLook::normal);
    if (m_bHasMaterialRed) {
        --s_iCountRedCargo;
        m_bHasMaterialRed = false;
    }
    if (m_bHasMaterialYellow) {
        --s_iCountYellowCargo;
        m_bHasMaterialYellow = false;
    }
}

}  // namespace keel
