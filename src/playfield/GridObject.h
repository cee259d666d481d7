#pragma once
// The grid lines drawn on a field, on the cell borders. The shadows of the field's pieces hang
// under this object.
#include <cstdint>

#include "platform/core/Math.h"
#include "platform/scene/Component.h"

namespace keel {

class GridObject : public ek::Component {
  public:
    void InitGrid(int32_t xSize, int32_t zSize);

    ek::IVec2 m_SizeGrid{0};
};

}  // namespace keel
