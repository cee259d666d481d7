#include "playfield/GridObject.h"

namespace keel {

void GridObject::InitGrid(int32_t xSize, int32_t zSize) {
    m_SizeGrid = {xSize, zSize};
    // The line mesh (0.05-wide black quads on every cell border) is built here by render/.
}

}  // namespace keel
