#pragma once
// The solver's pure model of a level: both fields as grids of columns, and for every piece
// the shapes it can take and the corners where each shape may stand on each field.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "levelkit/LevelSolver.h"
#include "levelkit/solver/PieceShapes.h"
#include "playfield/MovingLimits.h"

namespace keel::solver {

inline constexpr int32_t kStorage = 0;
inline constexpr int32_t kShip = 1;

struct FieldModel {
    int32_t sizeX = 0;
    int32_t sizeZ = 0;
    ek::IVec3 minimalPoint{0};  // on the play grid
    int32_t capacity = 0;       // weight limit; 0 = none
    int32_t layerLimit = 0;     // layers the model may use

    int32_t Columns() const { return sizeX * sizeZ; }
    int32_t Column(int32_t x, int32_t z) const { return x * sizeZ + z; }
};

// Where a shape's corner may stand on a field, with an orientation whose origin the crane can
// reach there, and the field columns under the shape.
struct Spot {
    int16_t x = 0;
    int16_t z = 0;
    int16_t member = 0;   // index into Shape::members
    int32_t columns = 0;  // first of the shape's column indices in PieceModel::spotColumns
};

// Where a piece is: its field, its shape, and the cell of its shape's corner.
struct PiecePlace {
    int8_t field = kStorage;
    int8_t shape = 0;
    int16_t x = 0;
    int16_t y = 0;
    int16_t z = 0;

    bool operator==(const PiecePlace&) const = default;
};

struct PieceModel {
    std::string name;
    int32_t weight = 0;
    int32_t cubes = 0;
    bool isQuest = true;
    uint64_t identity = 0;  // equal for pieces that are interchangeable
    OrientationSet orientations;
    std::vector<Shape> shapes;
    std::vector<uint64_t> shapeKeys;                      // a hash of each shape's cells
    std::array<std::vector<std::vector<Spot>>, 2> spots;  // [field][shape]
    std::vector<int32_t> spotColumns;
    PiecePlace start;
};

// The box in which the crane moves a carried piece's origin, and the border between the fields.
struct MovingBox {
    MovingLimits limits;

    bool Reaches(const ek::IVec2& origin, int32_t field) const;
};

struct LevelModel {
    std::array<FieldModel, 2> fields;
    MovingBox box;
    std::vector<PieceModel> pieces;
    int32_t totalCubes = 0;
    int32_t totalWeight = 0;

    // The play-grid origin of a piece whose shape corner stands at (x, z) on a field.
    ek::IVec2 Origin(int32_t field, const ek::IVec2& corner, const Shape::Member& member) const;
};

// Builds the model; problems (unknown templates, bad records) are appended and answer nothing.
std::optional<LevelModel> BuildLevelModel(const SolverLevel& level, const CargoCatalog& catalog,
                                          const SolverOptions& options,
                                          std::vector<std::string>& problems);

// The field columns and layers a piece's cells occupy.
std::vector<ek::IVec3> CellsOf(const PieceModel& piece, const PiecePlace& state);

}  // namespace keel::solver
