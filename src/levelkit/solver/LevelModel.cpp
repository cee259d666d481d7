/*
 * Translates a level into the tables the search works on. The sizes and the piece count are
 * checked first, then both fields and the crane's box are set up, and only then is each piece
 * expanded into orientations, shapes and the spots where those shapes can stand. That order
 * matters, because the spots are computed from the finished fields and box. Problems are gathered
 * as text along the way, and a single new one means that no model is returned.
 */
#include "levelkit/solver/LevelModel.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "playfield/FieldState.h"
#include "playfield/PieceState.h"
#include "playfield/Protection.h"

namespace keel::solver {

namespace {

// The limits of the model's grids and piece counts.
constexpr int32_t kMaxFieldSide = 64;
constexpr size_t kMaxPieces = 64;

// The splitmix64 step, which spreads a change in one input bit over the whole word. Chained as h =
// Mix(h ^ value), it makes the result depend on the order of the values.
uint64_t Mix(uint64_t x) {
    x += 0x9e3779b97f4a7c15ULL;
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ULL;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebULL;
    return x ^ (x >> 31);
}

// Starts from the cell count and packs each cell into 16 bits per axis, so (1, 0, 2) becomes
// 0x200000001. Equal shapes hash equally only if their cells come in the same order, which the
// sorting in ShapesOf provides.
uint64_t HashCells(const std::vector<ek::IVec3>& cells) {
    uint64_t h = cells.size();
    for (const ek::IVec3& c : cells)
        h = Mix(h ^
                (static_cast<uint64_t>(c.x & 0xffff) | static_cast<uint64_t>(c.y & 0xffff) << 16 |
                 static_cast<uint64_t>(c.z & 0xffff) << 32));
    return h;
}

// A pure rotation: every entry near 0 or +-1, one +-1 per row and column, nothing moved.
bool IsQuarterTurnRotation(const ek::Mat4& m) {
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) {
            const float v = m[c][r];
            // The second test is needed for whole numbers such as 2, which equal their own
            // rounding and would pass the first.
            if (std::fabs(v - std::round(v)) > kOrientationTolerance || std::fabs(v) > 1.01f)
                return false;
        }
    for (int i = 0; i < 3; ++i) {
        int rowCount = 0;
        int columnCount = 0;
        for (int j = 0; j < 3; ++j) {
            rowCount += std::fabs(m[j][i]) > 0.5f;
            columnCount += std::fabs(m[i][j]) > 0.5f;
        }
        if (rowCount != 1 || columnCount != 1) return false;
        // Matrices are indexed column first: m[3][i] is the translation, which must be zero, and
        // m[i][3] is the bottom row.
        if (std::fabs(m[3][i]) > kOrientationTolerance ||
            std::fabs(m[i][3]) > kOrientationTolerance)
            return false;
    }
    return std::fabs(m[3][3] - 1.0f) <= kOrientationTolerance;
}

// A field set up as the game sets it up for the level, in the search's terms.
FieldModel MakeField(const FieldState& state, int32_t layerCap) {
    FieldModel field;
    field.sizeX = state.gridSize.x;
    field.sizeZ = state.gridSize.z;
    field.minimalPoint = state.minimalPoint;
    field.capacity = state.maxCapacity;
    // A maximum height of zero or less sets no limit of its own, so the caller's layer cap bounds
    // the model instead.
    field.layerLimit = state.maxHeight > 0 ? state.maxHeight : layerCap;
    return field;
}

// Needs piece.shapes filled. For each field and shape it walks the corners at which the shape
// stays inside the grid: a shape 2 cells wide on a field 5 wide is tried at x = 0 to 3.
void AddSpots(const LevelModel& model, PieceModel& piece) {
    for (int32_t f = 0; f < 2; ++f) {
        const FieldModel& field = model.fields[f];
        piece.spots[f].resize(piece.shapes.size());
        for (size_t s = 0; s < piece.shapes.size(); ++s) {
            const Shape& shape = piece.shapes[s];
            for (int32_t x = 0; x + shape.extent.x <= field.sizeX; ++x)
                for (int32_t z = 0; z + shape.extent.z <= field.sizeZ; ++z)
                    for (size_t m = 0; m < shape.members.size(); ++m) {
                        // Members of one shape have their origins in different places, so a corner
                        // out of reach with one orientation may be reachable with the next.
                        const ek::IVec2 origin = model.Origin(f, {x, z}, shape.members[m]);
                        if (!model.box.Reaches(origin, f)) continue;
                        // The offset is read before the columns are appended, so it points at the
                        // spot's first entry. The spot's run is as long as shape.columns and in
                        // the same order.
                        Spot spot{static_cast<int16_t>(x), static_cast<int16_t>(z),
                                  static_cast<int16_t>(m),
                                  static_cast<int32_t>(piece.spotColumns.size())};
                        for (const ShapeColumn& c : shape.columns)
                            piece.spotColumns.push_back(field.Column(x + c.dx, z + c.dz));
                        piece.spots[f][s].push_back(spot);
                        // One reachable orientation is enough; the first in member order is kept,
                        // and a corner is listed at most once per shape.
                        break;
                    }
        }
    }
}

// The shape keys are sorted first, so two pieces that start in different orientations but reach
// the same shapes get the same identity. The keys must be filled in before the call.
uint64_t PieceIdentity(const PieceModel& piece, uint8_t protect) {
    std::vector<uint64_t> keys = piece.shapeKeys;
    std::sort(keys.begin(), keys.end());
    uint64_t h = std::hash<std::string>{}(piece.name);
    h = Mix(h ^ static_cast<uint32_t>(piece.weight));
    h = Mix(h ^ (static_cast<uint64_t>(protect) << 1 | piece.isQuest));
    for (uint64_t k : keys) h = Mix(h ^ k);
    return h;
}

// Answers nullopt after adding a problem that names the piece by index and template. The steps
// build on each other: orientations give shapes, shapes give keys, and the identity and the spots
// need those.
std::optional<PieceModel> BuildPiece(const LevelModel& model, const infoOneCargo& record,
                                     const CargoCatalog& catalog, const SolverOptions& options,
                                     size_t index, int32_t startField,
                                     std::vector<std::string>& problems) {
    const std::string where = "piece " + std::to_string(index) + " (" + record.szPrefabName + ")";
    const CargoTemplateInfo* info = catalog.Find(record.szPrefabName);
    if (!info) {
        problems.push_back(where + ": unknown cargo template");
        return std::nullopt;
    }
    if (info->baseShape.empty()) {
        problems.push_back(where + ": the template has no cubes");
        return std::nullopt;
    }
    if (!IsQuarterTurnRotation(record.currentState)) {
        problems.push_back(where + ": the orientation is not a quarter-turn rotation");
        return std::nullopt;
    }
    // The record's values as the piece takes them.
    PieceState values;
    values.ApplyRecordValues(record, {info->weight, info->price, info->protect}, info->name);
    PieceModel piece;
    piece.name = record.szPrefabName;
    piece.weight = values.weight;
    piece.cubes = static_cast<int32_t>(info->baseShape.size());
    piece.isQuest = info->isQuest;
    const uint8_t protect = values.protection;
    // Without side turns the upside-down flag is added to the piece's own protection. The identity
    // is hashed from this combined value, so pieces differing only in that flag can still be
    // interchangeable.
    const uint8_t allowed =
        options.sideTurns ? protect : protect | FlagsButtons::RotationsUpsideDown;
    piece.orientations =
        OrientationSet(info->baseShape, record.currentState, AllowedTurns(allowed));
    piece.shapes = ShapesOf(piece.orientations);
    for (const Shape& shape : piece.shapes) piece.shapeKeys.push_back(HashCells(shape.cells));
    piece.identity = PieceIdentity(piece, allowed);
    AddSpots(model, piece);

    // The start: the shape of orientation 0 and its corner on its field.
    for (size_t s = 0; s < piece.shapes.size(); ++s)
        for (const Shape::Member& m : piece.shapes[s].members)
            if (m.orientation == 0) {
                // The inverse of origin = corner - shift: a record at (2, 0, 3) with shift (-1, 0,
                // 0) has its corner at (1, 0, 3). Orientation 0 is the record's own matrix and
                // belongs to just one shape.
                const ek::IVec3 corner = record.currentPos + m.shift;
                piece.start = {static_cast<int8_t>(startField), static_cast<int8_t>(s),
                               static_cast<int16_t>(corner.x), static_cast<int16_t>(corner.y),
                               static_cast<int16_t>(corner.z)};
            }
    return piece;
}

}  // namespace

// Being inside the box is not enough: the side of the border on which the origin lies decides
// which field the piece is over.
bool MovingBox::Reaches(const ek::IVec2& origin, int32_t field) const {
    return limits.Contains(origin) && limits.OverStorage(origin.x) == (field == kStorage);
}

// The y of the 2D vectors carries the grid's z. With a minimal x of -5, corner 2 and shift -1, the
// origin is at x = -2.
ek::IVec2 LevelModel::Origin(int32_t field, const ek::IVec2& corner,
                             const Shape::Member& member) const {
    const ek::IVec3& min = fields[field].minimalPoint;
    return {min.x + corner.x - member.shift.x, min.z + corner.y - member.shift.z};
}

std::optional<LevelModel> BuildLevelModel(const SolverLevel& level, const CargoCatalog& catalog,
                                          const SolverOptions& options,
                                          std::vector<std::string>& problems) {
    // The caller's list may already hold entries, so only growth beyond this count is taken as
    // failure.
    const size_t before = problems.size();
    for (const ek::IVec3& size : {level.storageSize, level.shipSize})
        if (size.x <= 0 || size.z <= 0 || size.x > kMaxFieldSide || size.z > kMaxFieldSide)
            problems.push_back("a field size of " + std::to_string(size.x) + " x " +
                               std::to_string(size.z) + " is not usable");
    if (level.pieces.size() > kMaxPieces)
        problems.push_back("more than " + std::to_string(kMaxPieces) + " pieces");
    if (problems.size() != before) return std::nullopt;

    LevelModel model;
    FieldState storage;
    storage.Init(level.storageSize, -level.storageSize.x, 0, kDefaultCapacity,
                 level.storageMaxHeight);
    FieldState ship;
    ship.isShip = true;
    ship.Init(level.shipSize, FieldState::ShipMinimalPointX(level.shipSize.x), 0,
              level.shipCapacity, level.shipMaxHeight);
    model.fields[kStorage] = MakeField(storage, options.layerCap);
    model.fields[kShip] = MakeField(ship, options.layerCap);
    // The crane's reach and the border between the fields, as the session sets them up.
    model.box.limits = MovingLimits::Between(storage.minimalPoint, storage.gridSize,
                                             ship.minimalPoint, ship.gridSize);

    // The pieces on the ship are the last ones in the list: with 10 pieces and 3 on the ship,
    // indices 7 to 9 start there. The min keeps the unsigned subtraction from wrapping when the
    // count exceeds the list.
    const size_t firstOnShip =
        level.pieces.size() - std::min(level.piecesOnShip, level.pieces.size());
    for (size_t i = 0; i < level.pieces.size(); ++i) {
        std::optional<PieceModel> piece = BuildPiece(model, level.pieces[i], catalog, options, i,
                                                     i >= firstOnShip ? kShip : kStorage, problems);
        // Going on after a bad piece lets one call report the problems of all pieces.
        if (!piece) continue;
        model.totalCubes += piece->cubes;
        model.totalWeight += piece->weight;
        model.pieces.push_back(std::move(*piece));
    }
    if (problems.size() != before) return std::nullopt;
    return model;
}

// Cells are relative to the field's own corner, not to the play grid, and keep the sorted order of
// the shape.
std::vector<ek::IVec3> CellsOf(const PieceModel& piece, const PiecePlace& state) {
    std::vector<ek::IVec3> cells;
    const ek::IVec3 corner{state.x, state.y, state.z};
    for (const ek::IVec3& c : piece.shapes[state.shape].cells) cells.push_back(corner + c);
    return cells;
}

}  // namespace keel::solver
