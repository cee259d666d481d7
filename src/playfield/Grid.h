#pragma once
// The play grid shared by the ship and the storage: orientations of pieces, cell offsets,
// column keys and height maps.
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/core/Math.h"

namespace keel {

// The three quarter turns a piece can make (CustomCargo::Direction).
enum class CargoDirection : int32_t {
    Clockwise = 0,     // +90 degrees about y: (x, y, z) -> (z, y, -x)
    NotClockwise = 1,  // -90 degrees about y: (x, y, z) -> (-z, y, x)
    UpsideDown = 2,    // +90 degrees about z: (x, y, z) -> (-y, x, z)
};

// Orientations compare equal when no element differs by more than this.
inline constexpr float kOrientationTolerance = 0.01f;
// Column key of a cell offset (x, y, z): x * kColumnKeyFactor + z.
inline constexpr int32_t kColumnKeyFactor = 256;

// The exact turn matrix R of a direction; a turn composes from the left: new = R * old.
ek::Mat4 QuarterTurn(CargoDirection direction);

// True when every one of the 16 elements differs by at most kOrientationTolerance.
bool OrientationsNearEqual(const ek::Mat4& a, const ek::Mat4& b);

// The cell a base-shape centre occupies under an orientation: the transformed point with each
// component rounded half to even, so turn noise of 1e-7 and exact halves both land on one cell.
ek::IVec3 CellOffset(const ek::Mat4& orientation, const ek::Vec3& baseCentre);

int32_t ColumnKey(const ek::IVec3& offset);
// A column key of one piece seen from a piece at another position.
int32_t TranslateColumnKey(int32_t key, const ek::IVec3& fromPosition, const ek::IVec3& toPosition);

// The rotation of the visible body: carries z onto column 2 and y onto column 1.
ek::Quat VisibleRotation(const ek::Mat4& orientation);

// Per field column, the layer on which a cube dropped into that column would rest.
class HeightMap {
  public:
    HeightMap() = default;
    // All zeros; a negative size counts as 0.
    HeightMap(int32_t sizeX, int32_t sizeZ);

    int32_t SizeX() const { return sizeX_; }
    int32_t SizeZ() const { return sizeZ_; }
    bool Contains(int32_t x, int32_t z) const {
        return x >= 0 && z >= 0 && x < sizeX_ && z < sizeZ_;
    }
    // 0 outside the map.
    int32_t At(int32_t x, int32_t z) const;
    // Ignored outside the map.
    void Set(int32_t x, int32_t z, int32_t value);

  private:
    int32_t sizeX_ = 0;
    int32_t sizeZ_ = 0;
    std::vector<int32_t> entries_;
};

// Column key -> cube index, iterated in the order in which the keys were first entered.
class ColumnMap {
  public:
    struct Entry {
        int32_t key;
        int32_t cube;
    };

    void Clear() { entries_.clear(); }
    std::optional<int32_t> Find(int32_t key) const;
    // A new key goes to the end; an existing key keeps its place and gets the new cube.
    void Set(int32_t key, int32_t cube);

    size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    std::vector<Entry>::const_iterator begin() const { return entries_.begin(); }
    std::vector<Entry>::const_iterator end() const { return entries_.end(); }

  private:
    std::vector<Entry> entries_;
};

}  // namespace keel
