#pragma once
// The grid lines drawn on a field, on the cell borders: a tiled texture of a cell's border,
// blended over the surface and drawn by a child "Lines" as strips along the lines only (as wide as
// a line and its soft edge), so the clear inside of the cells costs no blending. The shadows of
// the field's pieces hang under this object, whose origin is the centre of field column (0, 0) on
// the surface.
#include <cstdint>

#include "platform/core/Math.h"
#include "platform/scene/Component.h"

namespace keel {

class GridObject : public ek::Component {
  public:
    static constexpr float kLineWidth = 0.05f;
    // Just above the surface, so the lines are not hidden in it.
    static constexpr float kLift = 0.005f;

    void InitGrid(int32_t xSize, int32_t zSize);

    ek::IVec2 m_SizeGrid{0};
};

}  // namespace keel
