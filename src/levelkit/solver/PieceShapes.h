#pragma once
// How a piece can lie: the orientations the rotation panel's turns reach from its start, the
// shortest turns between any two of them, and the distinct shapes they give on the grid.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "playfield/Grid.h"

namespace keel::solver {

// The turns the rotation panel offers while it hides the buttons of a protection
// (FlagsButtons).
std::vector<CargoDirection> AllowedTurns(uint8_t protect);

// The orientations reachable from a start, each with its cell offsets (as the game computes
// them), and the shortest turn sequence between any two.
class OrientationSet {
  public:
    OrientationSet() = default;
    OrientationSet(const std::vector<ek::Vec3>& baseShape, const ek::Mat4& start,
                   const std::vector<CargoDirection>& turns);

    size_t Size() const { return matrices_.size(); }
    const ek::Mat4& Matrix(size_t i) const { return matrices_[i]; }
    const std::vector<ek::IVec3>& Offsets(size_t i) const { return offsets_[i]; }
    // Turns, in the order the player makes them, that take orientation `from` to `to`.
    const std::vector<CargoDirection>& Turns(size_t from, size_t to) const {
        return turns_[from * matrices_.size() + to];
    }
    // The orientation near-equal to m, or -1.
    int32_t Find(const ek::Mat4& m) const;

  private:
    std::vector<ek::Mat4> matrices_;  // index 0 is the start
    std::vector<std::vector<ek::IVec3>> offsets_;
    std::vector<std::vector<CargoDirection>> turns_;
};

// One column of a shape: where it is, and the layers of its lowest and highest cube.
struct ShapeColumn {
    int32_t dx = 0;
    int32_t dz = 0;
    int32_t low = 0;
    int32_t high = 0;
};

// The cells of one or more orientations, moved so that their smallest corner is (0, 0, 0).
struct Shape {
    // An orientation that gives this shape, and where its origin lies relative to the corner:
    // origin = corner - shift.
    struct Member {
        int32_t orientation = 0;
        ek::IVec3 shift{0};
    };

    std::vector<ek::IVec3> cells;  // sorted
    std::vector<ShapeColumn> columns;
    std::vector<Member> members;
    ek::IVec3 extent{0};  // cells span 0 .. extent - 1 on each axis
    int32_t sumX = 0;     // sums of the cells' x and z, for the balance
    int32_t sumZ = 0;
};

// Groups the orientations of a set by the shape they give.
std::vector<Shape> ShapesOf(const OrientationSet& orientations);

}  // namespace keel::solver
