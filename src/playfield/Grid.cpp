/*
 * Supplies the arithmetic of the play grid: orientation matrices turn base centres into whole cell
 * offsets, and an offset's x and z pack into one column key. ColumnMap links such keys to cube
 * indices, while HeightMap stores a layer for each field column. Nothing here depends on the
 * scene, and each function works only on its arguments or its own object.
 */
#include "playfield/Grid.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Rounding.h"

namespace keel {

// The entries are exactly 0, 1 or -1, so repeated turns of an exact orientation gather no rounding
// error. Clockwise takes (2, 0, 1) to (1, 0, -2).
ek::Mat4 QuarterTurn(CargoDirection direction) {
    // glm matrices are built from columns: the images of the x, y and z axes.
    using ek::Vec4;
    switch (direction) {
        case CargoDirection::Clockwise:
            return ek::Mat4(Vec4(0, 0, -1, 0), Vec4(0, 1, 0, 0), Vec4(1, 0, 0, 0),
                            Vec4(0, 0, 0, 1));
        case CargoDirection::NotClockwise:
            return ek::Mat4(Vec4(0, 0, 1, 0), Vec4(0, 1, 0, 0), Vec4(-1, 0, 0, 0),
                            Vec4(0, 0, 0, 1));
        case CargoDirection::UpsideDown:
            return ek::Mat4(Vec4(0, 1, 0, 0), Vec4(-1, 0, 0, 0), Vec4(0, 0, 1, 0),
                            Vec4(0, 0, 0, 1));
    }
    // Reached only with a value outside the enum, which then leaves the orientation unchanged.
    return ek::Mat4(1.0f);
}

bool OrientationsNearEqual(const ek::Mat4& a, const ek::Mat4& b) {
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r)
            if (std::fabs(a[c][r] - b[c][r]) > kOrientationTolerance) return false;
    return true;
}

ek::IVec3 CellOffset(const ek::Mat4& orientation, const ek::Vec3& baseCentre) {
    // The 1 as fourth component lets a translation in the matrix take effect too.
    const ek::Vec4 p = orientation * ek::Vec4(baseCentre, 1.0f);
    return {ek::RoundHalfEven(p.x), ek::RoundHalfEven(p.y), ek::RoundHalfEven(p.z)};
}

// The height is dropped. Offset (1, y, -2) gives 254, the same as (0, y, 254), so keys stay unique
// only while the z offsets of a piece span fewer than 256 cells.
int32_t ColumnKey(const ek::IVec3& offset) {
    return offset.x * kColumnKeyFactor + offset.z;
}

// Key 256 (offset x = 1) of a piece at x = 5, seen from x = 3, becomes 256 + 1280 - 768 = 768,
// which is offset x = 3.
int32_t TranslateColumnKey(int32_t key, const ek::IVec3& fromPosition,
                           const ek::IVec3& toPosition) {
    return key + fromPosition.x * kColumnKeyFactor + fromPosition.z -
           toPosition.x * kColumnKeyFactor - toPosition.z;
}

// Any unit vector perpendicular to v (v non-zero).
static ek::Vec3 SomePerpendicular(const ek::Vec3& v) {
    // Picks an axis well away from v, taken as a unit vector, because the cross product of
    // near-parallel vectors has almost no length to normalize.
    const ek::Vec3 axis = std::fabs(v.x) < 0.9f ? ek::Vec3(1, 0, 0) : ek::Vec3(0, 1, 0);
    return glm::normalize(glm::cross(axis, v));
}

ek::Quat VisibleRotation(const ek::Mat4& orientation) {
    ek::Vec3 forward(orientation[2]);
    ek::Vec3 up(orientation[1]);
    if (glm::length(forward) < 1e-6f) return ek::Quat(1, 0, 0, 0);  // a broken record
    forward = glm::normalize(forward);
    ek::Vec3 right = glm::cross(up, forward);
    // If up runs along forward their cross product vanishes, so some perpendicular direction
    // stands in.
    right = glm::length(right) < 1e-6f ? SomePerpendicular(forward) : glm::normalize(right);
    // Up is rebuilt from the other two axes: quat_cast needs a pure rotation, and forward is the
    // axis kept exactly.
    up = glm::cross(forward, right);
    return glm::normalize(glm::quat_cast(ek::Mat3(right, up, forward)));
}

// The entry count uses the clamped sizes, so sizeX_ and sizeZ_ must stay declared before entries_.
HeightMap::HeightMap(int32_t sizeX, int32_t sizeZ)
    : sizeX_(std::max(sizeX, 0)),
      sizeZ_(std::max(sizeZ, 0)),
      entries_(static_cast<size_t>(sizeX_) * static_cast<size_t>(sizeZ_), 0) {}

int32_t HeightMap::At(int32_t x, int32_t z) const {
    if (!Contains(x, z)) return 0;
    // Entries with the same x lie together: with sizeZ 4, column (2, 1) is entry 2 * 4 + 1 = 9.
    return entries_[static_cast<size_t>(x) * static_cast<size_t>(sizeZ_) + static_cast<size_t>(z)];
}

void HeightMap::Set(int32_t x, int32_t z, int32_t value) {
    if (!Contains(x, z)) return;
    entries_[static_cast<size_t>(x) * static_cast<size_t>(sizeZ_) + static_cast<size_t>(z)] = value;
}

std::optional<int32_t> ColumnMap::Find(int32_t key) const {
    for (const Entry& e : entries_)
        if (e.key == key) return e.cube;
    return std::nullopt;
}

void ColumnMap::Set(int32_t key, int32_t cube) {
    for (Entry& e : entries_)
        if (e.key == key) {
            e.cube = cube;
            return;
        }
    entries_.push_back({key, cube});
}

}  // namespace keel
