/*
 * Turns a piece's base shape and orientation into cell offsets, and those into per-column lookups
 * of the lowest and highest cube. The column queries index cells through these maps, so a turn
 * reruns both steps in that order. Record values are applied separately and touch only protection,
 * price and weight.
 */
#include "playfield/PieceState.h"

#include <spdlog/spdlog.h>

namespace keel {

void PieceState::ApplyOrientation() {
    ComputeCells();
    RebuildColumnMaps();
}

void PieceState::ComputeCells() {
    cells.resize(baseShape.size());
    for (size_t i = 0; i < baseShape.size(); ++i) cells[i] = CellOffset(orientation, baseShape[i]);
}

void PieceState::RebuildColumnMaps() {
    lowest.Clear();
    highest.Clear();
    // Starting floor for the maximum; a piece without cubes keeps it.
    highestLevel = -100;
    for (size_t i = 0; i < cells.size(); ++i) {
        const ek::IVec3& offset = cells[i];
        const int32_t key = ColumnKey(offset);
        const auto cube = static_cast<int32_t>(i);
        if (offset.y > highestLevel) highestLevel = offset.y;
        const auto low = lowest.Find(key);
        // The strict comparison lets the earlier cube win a tie. Cubes 0, 1, 2 at y 0, 1, -1 in
        // one column leave lowest at 2 and highest at 1.
        if (!low || offset.y < cells[*low].y) lowest.Set(key, cube);
        const auto high = highest.Find(key);
        if (!high || cells[*high].y < offset.y) highest.Set(key, cube);
    }
}

void PieceState::Turn(CargoDirection direction) {
    orientation = QuarterTurn(direction) * orientation;
    ApplyOrientation();
}

bool PieceState::IsLowestOfColumn(size_t cube) const {
    const auto low = lowest.Find(ColumnKey(cells.at(cube)));
    return low && static_cast<size_t>(*low) == cube;
}

bool PieceState::IsUnder(const PieceState& upper) const {
    for (const ColumnMap::Entry& up : upper.lowest) {
        // Column keys are relative to a piece's origin, so the other piece's key is restated for
        // this origin before the lookup.
        const int32_t key = TranslateColumnKey(up.key, upper.position, position);
        const auto mine = lowest.Find(key);
        if (!mine) continue;
        // Offsets are compared as grid heights: 0 + 0 against 1 + -1 is a tie and does not count
        // as under.
        if (position.y + cells[*mine].y < upper.position.y + upper.cells[up.cube].y) return true;
    }
    return false;
}

// A record value: -1 takes the default; any other negative is bad data and does the same.
static int32_t RecordValueOr(int32_t recordValue, int32_t defaultValue, const char* what,
                             const std::string& name) {
    // Zero is a real value and is kept.
    if (recordValue >= 0) return recordValue;
    if (recordValue != kTemplateValue)
        spdlog::error("Cargo \"{}\": {} {} in a record, the template's {} is used", name, what,
                      recordValue, defaultValue);
    return defaultValue;
}

void PieceState::ApplyRecordValues(const infoOneCargo& record, const PieceDefaults& defaults,
                                   const std::string& name) {
    // Protection has its own sentinel; any other value is taken as it stands.
    protection = record.ProtectDirection == kTemplateProtection ? defaults.protection
                                                                : record.ProtectDirection;
    price = RecordValueOr(record.m_iPrice, defaults.price, "price", name);
    weight = RecordValueOr(record.iWeight, defaults.weight, "weight", name);
}

}  // namespace keel
