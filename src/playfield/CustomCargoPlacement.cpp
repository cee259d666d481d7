// The placement rules of a piece: the shadow projection, the placement test and the storage
// colouring near the layer limit.
#include <algorithm>
#include <string>

#include "playfield/CustomCargo.h"
#include "playfield/CustomField.h"
#include "playfield/PlacementNames.h"
#include "playfield/PlayfieldSession.h"
#include "playfield/ShadowCell.h"

namespace keel {

namespace {

constexpr int32_t kNoBase = -1000;  // the drop base while no column lies inside the field

// A column of the piece at a position: its field column and the height of the surface there.
struct ColumnOnField {
    ek::IVec2 column;
    int32_t surface = 0;  // height-map entry
    bool inside = false;
};

ColumnOnField LocateColumn(const CustomField& field, const ek::IVec3& position,
                           const ek::IVec3& lowestOffset) {
    ColumnOnField c;
    c.column = field.FieldColumn(position + lowestOffset);
    c.inside = field.ContainsColumn(c.column);
    if (c.inside) c.surface = field.m_arrayHeightMap.At(c.column.x, c.column.y);
    return c;
}

}  // namespace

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
    m_LayDownAvailable = true;
    ShowShadowOn(*field);
    m_tmpList.clear();
    if (needStoreCoords) m_startCoordShape.clear();

    std::string error = EnumCargoErrors::None;
    int32_t base = kNoBase;
    for (const ColumnMap::Entry& entry : m_listIndecesOfLowestShadow) {
        const ek::IVec3& lowest = m_currentShape[entry.cube];
        const ColumnOnField c = LocateColumn(*field, m_currentPos, lowest);
        if (needStoreCoords) m_startCoordShape.insert({c.column.x, c.column.y});
        if (!c.inside) {
            SetShadowCellShown(entry.cube, false);
            m_LayDownAvailable = false;
            error = EnumCargoErrors::CargoOutside;
            continue;
        }
        SetShadowCellShown(entry.cube, true);
        base = std::max(base, c.surface - lowest.y);
        m_tmpList.push_back(
            {c.column.x, entry.cube, c.column.y, *m_listIndecesOfHigestCargoLevel.Find(entry.key)});
    }

    const bool tooHeavy =
        field->m_iMaxCapacity > 0 && field->m_iCurrentWeght + m_iWeight > field->m_iMaxCapacity;
    if (tooHeavy) {
        m_LayDownAvailable = false;
        error = EnumCargoErrors::TooWeight;
    }

    for (const Info1& info : m_tmpList) {
        const ek::IVec3& lowest = m_currentShape[info.y];
        const int32_t surface = field->m_arrayHeightMap.At(info.x, info.z);
        ShadowCell* cell = ShadowCellOf(static_cast<size_t>(info.y));
        if (cell) cell->PlaceAt({lowest.x, surface, lowest.z});
        const char* look = EnumMaterialErrors::NoError;
        if (tooHeavy) {
            look = EnumMaterialErrors::TooWeight;
        } else if (surface - lowest.y < base) {
            look = EnumMaterialErrors::HangingDown;
            m_LayDownAvailable = false;
            error = EnumCargoErrors::HangingDown;
        } else if (field->m_iMaxHeight > 0 &&
                   base + m_currentShape[info.maxHeightIndex].y + 1 > field->m_iMaxHeight) {
            look = EnumMaterialErrors::TooHi;
            m_LayDownAvailable = false;
            error = EnumCargoErrors::TooHi;
        }
        if (cell) cell->ChangeMaterial(look);
    }

    if (m_LayDownAvailable) error = EnumCargoErrors::None;
    if (IPlayfieldSession* session = SessionFor(*field)) session->ShowPlacementError(error);
}

int32_t CustomCargo::DropLayer() const {
    int32_t layer = -100;
    const CustomField* field = m_ParentField.Get();
    if (!field) return layer;
    for (size_t i = 0; i < m_currentShape.size(); ++i) {
        const ek::IVec2 column = field->FieldColumn(CellOf(i));
        layer =
            std::max(layer, field->m_arrayHeightMap.At(column.x, column.y) - m_currentShape[i].y);
    }
    return layer;
}

IPlayfieldSession* CustomCargo::SessionFor(const CustomField& field) const {
    return field.m_GameManager ? field.m_GameManager : m_GameManager;
}

CustomCargo::TypeOfPlacement CustomCargo::IsCurrentCargoAvailableToPut(const CustomField& field,
                                                                       const ek::IVec3& curPos) {
    // The carried piece can always go back where it came from: its start columns stay free.
    const std::set<std::pair<int32_t, int32_t>>* reserved = nullptr;
    if (IPlayfieldSession* session = SessionFor(field))
        if (const CustomCargo* selected = session->GetSelectedCargo();
            selected && selected->m_startParentField.Get() == &field)
            reserved = &selected->m_startCoordShape;

    m_tmpList.clear();
    int32_t base = kNoBase;
    for (const ColumnMap::Entry& entry : m_listIndecesOfLowestShadow) {
        const ek::IVec3& lowest = m_currentShape[entry.cube];
        const ColumnOnField c = LocateColumn(field, curPos, lowest);
        if (!c.inside || (reserved && reserved->count({c.column.x, c.column.y})))
            return TypeOfPlacement::notPossible;
        base = std::max(base, c.surface - lowest.y);
        m_tmpList.push_back(
            {c.column.x, entry.cube, c.column.y, *m_listIndecesOfHigestCargoLevel.Find(entry.key)});
    }
    for (const Info1& info : m_tmpList)
        if (field.m_arrayHeightMap.At(info.x, info.z) - m_currentShape[info.y].y < base)
            return TypeOfPlacement::notPossible;

    const int32_t limit = field.m_iMaxHeight;
    if (limit <= 0) return TypeOfPlacement::good;
    const int32_t top = base + m_iHighestLevel;
    if (top < limit - 2) return TypeOfPlacement::good;
    if (top == limit - 2) return TypeOfPlacement::yellow;
    if (top == limit - 1) return TypeOfPlacement::red;
    return TypeOfPlacement::gameover;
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
