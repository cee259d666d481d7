#pragma once
// The pure state of a cargo piece: its cubes, orientation, cell offsets and column summaries,
// where it is, whether it rests, and the values it carries. The piece component owns one and
// shows it; the level tools play the same rules on values alone.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "playfield/Grid.h"
#include "playfield/Records.h"

namespace keel {

// The values a piece record's sentinels stand for.
struct PieceDefaults {
    int32_t weight = 0;
    int32_t price = 0;
    uint8_t protection = 0;
};

struct PieceState {
    std::vector<ek::Vec3> baseShape;  // cube centres in the template's own orientation
    ek::Mat4 orientation{1.0f};
    std::vector<ek::IVec3> cells;  // cell offset of each cube
    ek::IVec3 position{0};         // play-grid cell of the piece's origin
    bool resting = false;          // counts in height maps, weight, tilt and price
    int32_t weight = 0;
    int32_t price = 0;
    uint8_t protection = 0;       // hidden rotation-panel buttons (FlagsButtons)
    int32_t highestLevel = -100;  // the greatest y among the cell offsets
    ColumnMap lowest;             // per column, the cube with the smallest y
    ColumnMap highest;            // per column, the cube with the greatest y

    // Cell offsets from the orientation (rounded half to even), then the column maps.
    void ApplyOrientation();
    void ComputeCells();
    void RebuildColumnMaps();
    // One quarter turn about the origin cube: new orientation = R * old.
    void Turn(CargoDirection direction);

    size_t CubeCount() const { return baseShape.size(); }
    ek::IVec3 CellOf(size_t cube) const { return position + cells.at(cube); }
    // False for a cube that another cube of its column lies under: it casts no shadow.
    bool IsLowestOfColumn(size_t cube) const;
    // In some shared column this piece's lowest cube lies below the other's lowest cube.
    bool IsUnder(const PieceState& upper) const;

    // Protection, price and weight from a record, each sentinel replaced by the default; any
    // other negative weight or price is bad data, logged (naming the piece) and replaced too.
    void ApplyRecordValues(const infoOneCargo& record, const PieceDefaults& defaults,
                           const std::string& name);
};

}  // namespace keel
