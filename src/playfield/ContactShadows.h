#pragma once
// The soft shadows where cargo meets what it stands on: wherever a column of a field stands
// taller than its neighbour, the neighbour's top darkens along their shared edge, fading out
// over a fraction of a cell (and round the outer corners of a stack). Built from the field's
// height map into one blended mesh, and rebuilt only when the map changes.
//
// Lives on the field's grid plane (its origin the centre of column (0, 0) on the surface) and
// draws through a child "ContactShadows".
#include <cstdint>
#include <vector>

#include "platform/render/Mesh.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"
#include "playfield/Grid.h"

namespace keel {

class CustomField;

class ContactShadows : public ek::Component {
  public:
    // How far a shadow reaches from the foot of the taller column, in cells.
    static constexpr float kReach = 0.32f;
    // Above the surface it lies on, clear of it in the depth test.
    static constexpr float kLift = 0.008f;

    // The shadow mesh of a height map, in the grid plane's space: vertex colours black, their
    // alpha the shadow's darkness. Empty when no column stands above a neighbour.
    static ek::MeshPtr BuildMesh(const HeightMap& heights);

    void LateUpdate() override;

    ek::Handle<CustomField> m_Field;

  private:
    std::vector<int32_t> m_builtFor;  // size x, size z, then every entry
};

}  // namespace keel
