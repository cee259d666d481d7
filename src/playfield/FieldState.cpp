/*
 * Keeps a field's numbers and judges pieces against them, with no scene objects involved. Init or
 * Resize sets the grid, UpdateHeightMap then rebuilds the column heights from the resting pieces,
 * and the placement tests read those heights. Weight and balance are likewise recomputed from the
 * resting pieces, and the weight test and the price use the stored results. These stored values do
 * not follow the pieces by themselves: after a piece lands, leaves or moves, the height map and
 * the weight must be refreshed before the next judgement.
 */
#include "playfield/FieldState.h"

#include <spdlog/spdlog.h>

#include <algorithm>

#include "platform/core/Rounding.h"
#include "playfield/PlacementNames.h"

namespace keel {

namespace {

constexpr int32_t kNoBase = -1000;  // the drop base while no column lies inside the field

// The hull leans at most this far, in degrees.
constexpr float kMaxLeanDown = -6.0f;
constexpr float kMaxLeanUp = 5.0f;

// Clamps only the angles shown by the hull: 30 degrees becomes 5 and -30 becomes -6, while the
// pitch and roll in ShipTilt keep their full values.
float Lean(float degrees) {
    return std::max(kMaxLeanDown, std::min(degrees, kMaxLeanUp));
}

// Offset of a mean column from the middle, as a fraction of the half size. A grid one column
// wide has its middle on that column, so its balance is 0 there.
float BalanceComponent(float mean, float middle) {
    // With 8 columns the middle is 3.5, so a mean of 7 gives 1, a mean of 0 gives -1 and a mean of
    // 1.75 gives -0.5.
    return middle == 0.0f ? 0.0f : (mean - middle) / middle;
}

// A negative grid size is bad data: it counts as 0.
ek::IVec3 ValidGridSize(const ek::IVec3& size) {
    if (size.x >= 0 && size.y >= 0 && size.z >= 0) return size;
    spdlog::error("Field grid size ({};{};{}) is not valid, negative sizes count as 0", size.x,
                  size.y, size.z);
    // The maximum is taken per component, so (-2, 1, 5) becomes (0, 1, 5) and the valid sizes
    // survive.
    return glm::max(size, ek::IVec3(0));
}

// A ship's limit of 0 or more is taken as it is, 0 meaning no limit. Other negative values than
// kDefaultCapacity are logged, then treated like it: a 4 x 6 deck gets 3 * 4 * 6 = 72.
int32_t WeightLimitFor(bool isShip, const ek::IVec3& size, int32_t iMaxCapacity) {
    if (!isShip) return 0;
    if (iMaxCapacity >= 0) return iMaxCapacity;
    if (iMaxCapacity != kDefaultCapacity)
        spdlog::error("Ship weight limit {} is not valid, the default is used", iMaxCapacity);
    return 3 * size.x * size.z;
}

}  // namespace

int32_t FieldState::ShipMinimalPointX(int32_t sizeX) {
    // Width 4 gives 4 / 3.21 + 1 = 2.25, hence 2; width 5 gives 2.56, hence 3.
    return ek::RoundHalfEven(static_cast<float>(sizeX) / 3.21f + 1.0f);
}

int32_t FieldState::DeckRaise(int32_t sizeX) {
    // This is half the width less 2, with halves going to the even number: width 6 gives 1, width
    // 5 gives 0.5 and so 0, width 7 gives 1.5 and so 2.
    return ek::RoundHalfEven(static_cast<float>(sizeX) * 0.125f * 4.0f - 2.0f);
}

// The limits are not symmetric. At 30 degrees for full imbalance, front starts at a balance of
// about -0.17 and back already at 0.1; both limits belong to the outer states.
EnumOnShipPosition FieldState::PitchStateFor(float pitch) {
    if (pitch <= -5.0f) return EnumOnShipPosition::front;
    if (pitch >= 3.0f) return EnumOnShipPosition::back;
    return EnumOnShipPosition::middle;
}

EnumForcePosition FieldState::ForcePositionFor(float pitch, EnumForcePosition cargoPosition,
                                               bool up) {
    // Within one degree of level the ship counts as pushed in the middle, whatever the piece did.
    if (pitch >= -1.0f && pitch <= 1.0f) return EnumForcePosition::middleFrontToDown;
    if (!up) return cargoPosition;
    if (cargoPosition == EnumForcePosition::frontDown) return EnumForcePosition::frontUp;
    if (cargoPosition == EnumForcePosition::frontUp) return EnumForcePosition::frontDown;
    return cargoPosition;
}

// isShip must be set beforehand, since the weight limit depends on it. Price, current weight and
// the aligned flag are not reset here.
void FieldState::Init(const ek::IVec3& inGridSize, int32_t posMinimalPointX,
                      int32_t posMinimalPointZ, int32_t iMaxCapacity, int32_t iMaxHeight) {
    const ek::IVec3 size = ValidGridSize(inGridSize);
    maxCapacity = WeightLimitFor(isShip, size, iMaxCapacity);
    maxHeight = iMaxHeight;
    gridSize = size;
    minimalPoint = {posMinimalPointX, 0, posMinimalPointZ};
    massCenter = {size.x * 0.5f - 0.5f, size.z * 0.5f - 0.5f};
    heightMap = HeightMap(size.x, size.z);
    currentHeight = 0;
}

// The height map keeps its old dimensions here, and ContainsColumn asks that map, so
// UpdateHeightMap must follow before any column is tested.
void FieldState::Resize(const ek::IVec3& inGridSize, int32_t posMinimalPointX,
                        int32_t posMinimalPointZ) {
    gridSize = inGridSize;
    minimalPoint = {posMinimalPointX, 0, posMinimalPointZ};
    massCenter = {inGridSize.x * 0.5f - 0.5f, inGridSize.z * 0.5f - 0.5f};
}

void FieldState::UpdateHeightMap(Pieces pieces) {
    heightMap = HeightMap(gridSize.x, gridSize.z);
    currentHeight = 0;
    for (const PieceState* piece : pieces) {
        // A piece still being carried must not raise the surface it is about to be judged against.
        if (!piece->resting) continue;
        for (size_t i = 0; i < piece->cells.size(); ++i) {
            const ek::IVec3 cell = piece->CellOf(i);
            const ek::IVec2 column = FieldColumn(cell);
            if (!ContainsColumn(column)) {
                spdlog::error("Error in UpdateHeightMap() - ({};{}) ({};{})", column.x, column.y,
                              gridSize.x, gridSize.z);
                continue;
            }
            // The entry is the first free layer: a cube in layer 0 makes it 1. Pieces come in any
            // order, so a lower cube must not overwrite a higher entry.
            const int32_t top = cell.y + 1;
            if (top <= heightMap.At(column.x, column.y)) continue;
            heightMap.Set(column.x, column.y, top);
            currentHeight = std::max(currentHeight, top);
        }
    }
    // The deck is added to the overall height only; the map entries stay counted from the field's
    // own surface.
    if (isShip) currentHeight += DeckRaise(gridSize.x);
}

// ---- weight, balance and value ----

void FieldState::UpdateWeight(Pieces pieces) {
    currentWeight = 0;
    for (const PieceState* piece : pieces)
        if (piece->resting) currentWeight += piece->weight;
}

// Averages the columns of the resting cubes and compares the mean with the middle. On a grid 8
// long, cubes at z = 7 and z = 5 have mean 6, giving (6 - 3.5) / 3.5 = 0.71.
ek::Vec2 FieldState::CalcTilt(Pieces pieces) {
    currentWeight = 0;
    ek::IVec2 sum{0};
    int32_t count = 0;
    for (const PieceState* piece : pieces) {
        if (!piece->resting) continue;
        for (size_t i = 0; i < piece->cells.size(); ++i) {
            sum += FieldColumn(piece->CellOf(i));
            ++count;
        }
        currentWeight += piece->weight;
    }
    // An empty field is level; returning here also avoids dividing by zero, with the weight
    // already set to its new value.
    if (count == 0) return {0.0f, 0.0f};
    const float n = static_cast<float>(count);
    return {BalanceComponent(static_cast<float>(sum.x) / n, massCenter.x),
            BalanceComponent(static_cast<float>(sum.y) / n, massCenter.y)};
}

// Compares the mean z column of the piece's cubes with the middle: a smaller z is frontDown, a
// larger one frontUp.
EnumForcePosition FieldState::GetCargoPosition(const PieceState& piece) const {
    if (piece.cells.empty()) return EnumForcePosition::middleFrontToDown;
    int32_t sumZ = 0;
    for (size_t i = 0; i < piece.cells.size(); ++i) sumZ += FieldColumn(piece.CellOf(i)).y;
    const float d =
        static_cast<float>(sumZ) / static_cast<float>(piece.cells.size()) - massCenter.y;
    if (d < 0.0f) return EnumForcePosition::frontDown;
    if (d > 0.0f) return EnumForcePosition::frontUp;
    return EnumForcePosition::middleFrontToDown;
}

// The action piece only determines the force. The balance uses the resting flags as they stand, so
// the caller must update the lifted or landed piece first.
ShipTilt FieldState::CalcTiltAndLevel(Pieces pieces, const PieceState* action, bool up) {
    ShipTilt tilt;
    tilt.balance = CalcTilt(pieces);
    tilt.pitch = tilt.balance.y * s_maxTiltInGrad.y;
    tilt.roll = tilt.balance.x * s_maxTiltInGrad.x;
    tilt.pitchState = PitchStateFor(tilt.pitch);
    const EnumForcePosition cargoPosition =
        action ? GetCargoPosition(*action) : EnumForcePosition::middleFrontToDown;
    tilt.force = ForcePositionFor(tilt.pitch, cargoPosition, up);
    tilt.bodyEulerDegrees = {Lean(tilt.pitch), 0.0f, Lean(-tilt.roll)};
    // Exact comparison: the slightest imbalance loses the aligned bonus. An empty ship is aligned.
    aligned = tilt.pitch == 0.0f && tilt.roll == 0.0f;
    tilt.isAligned = aligned;
    tilt.weight = currentWeight;
    // A ship without a weight limit shows an empty bar rather than a division by zero.
    tilt.loadPercent = maxCapacity > 0 ? static_cast<float>(currentWeight) * 100.0f /
                                             static_cast<float>(maxCapacity)
                                       : 0.0f;
    // Must come after CalcTilt and the aligned flag, because the price reads both the weight and
    // that flag.
    tilt.price = GetCurrentPrice(pieces);
    return tilt;
}

// A loss is returned undoubled. For a ship price of 100 and pieces worth 160 the value is 60, 120
// if the ship is aligned, and 240 if its weight also equals the limit exactly.
int32_t FieldState::GetCurrentPrice(Pieces pieces) const {
    int32_t value = -price;
    for (const PieceState* piece : pieces)
        if (piece->resting) value += piece->price;
    if (value <= 0) return value;
    if (aligned) value *= 2;
    if (maxCapacity == currentWeight) value *= 2;
    return value;
}

// ---- judging a piece ----

int32_t FieldState::DropLayer(const PieceState& piece) const {
    int32_t layer = -100;
    for (size_t i = 0; i < piece.cells.size(); ++i) {
        const ek::IVec2 column = FieldColumn(piece.CellOf(i));
        // Each cube asks for the layer at which the piece's origin must stop. Over heights 2 and 0
        // with offsets 0 and -1 the answers are 2 and 1, so the piece stops at 2.
        layer = std::max(layer, heightMap.At(column.x, column.y) - piece.cells[i].y);
    }
    return layer;
}

// Works in two passes, because whether a column hangs is known only once the highest contact over
// all the columns is found. Later faults overwrite earlier ones in the error phrase.
void FieldState::JudgePlacement(const PieceState& piece, PlacementVerdict& verdict) const {
    verdict.columns.clear();
    verdict.layDownAvailable = true;
    verdict.error = EnumCargoErrors::None;
    int32_t base = kNoBase;
    for (const ColumnMap::Entry& entry : piece.lowest) {
        const ek::IVec3& low = piece.cells[entry.cube];
        PlacementVerdict::Column c;
        c.cube = entry.cube;
        // Each key in lowest must also exist in highest; the result is dereferenced without a
        // test.
        c.highestCube = *piece.highest.Find(entry.key);
        c.fieldColumn = FieldColumn(piece.position + low);
        c.inside = ContainsColumn(c.fieldColumn);
        if (c.inside) {
            c.surface = heightMap.At(c.fieldColumn.x, c.fieldColumn.y);
            base = std::max(base, c.surface - low.y);
        } else {
            verdict.layDownAvailable = false;
            verdict.error = EnumCargoErrors::CargoOutside;
        }
        verdict.columns.push_back(c);
    }

    // The piece must not yet be counted in currentWeight. Reaching the limit exactly is still
    // allowed.
    const bool tooHeavy = maxCapacity > 0 && currentWeight + piece.weight > maxCapacity;
    if (tooHeavy) {
        verdict.layDownAvailable = false;
        verdict.error = EnumCargoErrors::TooWeight;
    }
    for (PlacementVerdict::Column& c : verdict.columns) {
        if (!c.inside) continue;
        c.look = EnumMaterialErrors::NoError;
        if (tooHeavy) {
            c.look = EnumMaterialErrors::TooWeight;
        } else if (c.surface - piece.cells[c.cube].y < base) {
            c.look = EnumMaterialErrors::HangingDown;
            verdict.layDownAvailable = false;
            verdict.error = EnumCargoErrors::HangingDown;
        } else if (maxHeight > 0 && base + piece.cells[c.highestCube].y + 1 > maxHeight) {
            c.look = EnumMaterialErrors::TooHi;
            verdict.layDownAvailable = false;
            verdict.error = EnumCargoErrors::TooHi;
        }
    }
    if (verdict.layDownAvailable) verdict.error = EnumCargoErrors::None;
}

// Unlike JudgePlacement this gives up at the first column that is outside or reserved, and it does
// not look at the weight.
PlacementType FieldState::PlacementAt(const PieceState& piece, const ek::IVec3& curPos,
                                      const ColumnSet* reserved) const {
    int32_t base = kNoBase;
    for (const ColumnMap::Entry& entry : piece.lowest) {
        const ek::IVec2 column = FieldColumn(curPos + piece.cells[entry.cube]);
        if (!ContainsColumn(column) || (reserved && reserved->count({column.x, column.y})))
            return PlacementType::notPossible;
        base = std::max(base, heightMap.At(column.x, column.y) - piece.cells[entry.cube].y);
    }
    // Every column must touch at the common base, so uneven ground that the piece does not fit is
    // refused.
    for (const ColumnMap::Entry& entry : piece.lowest) {
        const ek::IVec2 column = FieldColumn(curPos + piece.cells[entry.cube]);
        if (heightMap.At(column.x, column.y) - piece.cells[entry.cube].y < base)
            return PlacementType::notPossible;
    }
    if (maxHeight <= 0) return PlacementType::good;
    // With a limit of 10, a top of 7 or less is good, 8 is yellow, 9 is red, and 10 or more is
    // gameover.
    const int32_t top = base + piece.highestLevel;
    if (top < maxHeight - 2) return PlacementType::good;
    if (top == maxHeight - 2) return PlacementType::yellow;
    if (top == maxHeight - 1) return PlacementType::red;
    return PlacementType::gameover;
}

}  // namespace keel
