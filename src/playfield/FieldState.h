#pragma once
// The pure state of a field (a ship or the storage): its grid, height map and limits, and the
// weight, balance and value of what rests on it; with the rules that judge a piece on it. The
// field component owns one and shows it; the level tools play the same rules on values alone.
#include <cstdint>
#include <set>
#include <span>
#include <utility>
#include <vector>

#include "platform/core/Math.h"
#include "playfield/Grid.h"
#include "playfield/PieceState.h"
#include "playfield/ShipTilt.h"

namespace keel {

// Field columns, relative to a field's minimal point.
using ColumnSet = std::set<std::pair<int32_t, int32_t>>;

// The answer of the placement test (CustomCargo::TypeOfPlacement).
enum class PlacementType : int32_t {
    good = 0,
    yellow = 1,
    red = 2,
    gameover = 3,
    notPossible = 4,
};

// The shadow projection of a piece at its position on a field: per column of the piece (in
// its lowest map's order) where it falls and how its shadow looks, whether the piece may be
// laid, and the phrase of the last fault met.
struct PlacementVerdict {
    struct Column {
        int32_t cube = 0;          // the column's lowest cube
        int32_t highestCube = 0;   // the column's highest cube
        ek::IVec2 fieldColumn{0};  // may lie outside the field
        bool inside = false;
        int32_t surface = 0;         // height-map entry (inside only)
        const char* look = nullptr;  // shadow material (inside only)
    };
    std::vector<Column> columns;
    bool layDownAvailable = true;
    const char* error = "";
};

struct FieldState {
    // Tilt in degrees at full imbalance: (across x, along z).
    static inline const ek::Vec2 s_maxTiltInGrad{30.0f, 30.0f};

    ek::IVec3 gridSize{0};
    ek::IVec3 minimalPoint{0};  // (minX, 0, minZ) on the play grid
    HeightMap heightMap;
    int32_t currentHeight = 0;  // the greatest height-map entry, raised for a ship's deck
    ek::Vec2 massCenter{0.0f};  // middle of the grid in field columns
    bool isShip = false;
    bool acceptsPieces = true;  // false while a ship sails
    bool aligned = true;        // the ship is level
    int32_t maxCapacity = 0;    // weight limit; 0 = none
    int32_t currentWeight = 0;  // of the resting pieces
    int32_t maxHeight = 0;      // layer limit; 0 = none
    int32_t price = 0;          // the ship's own price

    using Pieces = std::span<const PieceState* const>;

    // The x of a ship's minimal point for its width: width / 3.21 + 1, rounded half to even.
    static int32_t ShipMinimalPointX(int32_t sizeX);
    // How many layers a ship's deck stands above the storage floor for its width.
    static int32_t DeckRaise(int32_t sizeX);
    static EnumOnShipPosition PitchStateFor(float pitch);
    // Where the acting piece pushes a ship at this pitch; a piece lifted off (up) pushes the
    // opposite way.
    static EnumForcePosition ForcePositionFor(float pitch, EnumForcePosition cargoPosition,
                                              bool up);

    // Size, minimal point and limits for a stage; an empty height map. A storage gets no weight
    // limit, whatever is passed; a ship's -1 is 3 x sizeX x sizeZ.
    void Init(const ek::IVec3& inGridSize, int32_t posMinimalPointX, int32_t posMinimalPointZ,
              int32_t iMaxCapacity, int32_t iMaxHeight);
    // A new size and minimal point with the limits kept (the storage between stages).
    void Resize(const ek::IVec3& inGridSize, int32_t posMinimalPointX, int32_t posMinimalPointZ);

    ek::IVec2 FieldColumn(const ek::IVec3& cell) const {
        return {cell.x - minimalPoint.x, cell.z - minimalPoint.z};
    }
    bool ContainsColumn(const ek::IVec2& column) const {
        return heightMap.Contains(column.x, column.y);
    }

    // Rebuilds the height map from the resting pieces; a cube outside the grid is logged and
    // skipped.
    void UpdateHeightMap(Pieces pieces);
    void UpdateWeight(Pieces pieces);
    // The balance (-1 .. 1 per axis) of the resting cubes; also recomputes the weight.
    ek::Vec2 CalcTilt(Pieces pieces);
    EnumForcePosition GetCargoPosition(const PieceState& piece) const;
    // Balance, weight and value after action was lifted off (up) or landed; sets aligned.
    ShipTilt CalcTiltAndLevel(Pieces pieces, const PieceState* action, bool up);
    int32_t GetCurrentPrice(Pieces pieces) const;

    // The layer the piece would rest on at its column position: the greatest (column height -
    // cube offset y) over its cubes, -100 for a piece without cubes.
    int32_t DropLayer(const PieceState& piece) const;
    // The shadow projection of the piece at its position; verdict's buffer is reused.
    void JudgePlacement(const PieceState& piece, PlacementVerdict& verdict) const;
    // The placement test of the piece at column position curPos (y ignored); reserved columns
    // count as taken.
    PlacementType PlacementAt(const PieceState& piece, const ek::IVec3& curPos,
                              const ColumnSet* reserved) const;
};

}  // namespace keel
