#pragma once
// The shadow of a carried piece: one cell per cube, drawn on the surface under the piece's
// columns in a look that names the placement fault.
#include <string>

#include "platform/core/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"
#include "playfield/PlacementNames.h"

namespace keel {

class CustomCargo;
class LocalizedMaterial;

// One shadow cell, on its own scene object under the piece's shadow object. Its look is the
// localized material of its name, shown by its child "Quad" (an ek::MeshRenderer).
class ShadowCell : public ek::Component {
  public:
    // The look by material name (EnumMaterialErrors).
    void ChangeMaterial(const std::string& szMaterialName);
    const std::string& MaterialName() const { return m_szMaterialName; }

    // Puts the cell at a cell position in the shadow object's frame.
    void PlaceAt(const ek::IVec3& cell);
    const ek::IVec3& Cell() const { return m_Cell; }

    void SetShown(bool shown);
    bool IsShown() const;

  private:
    std::string m_szMaterialName = EnumMaterialErrors::NoError;
    ek::Handle<LocalizedMaterial> m_look;  // on the child "Quad"
    ek::IVec3 m_Cell{0};
};

// On the shadow object: names the piece it belongs to (the touch handler finds pieces by it).
class ShadowCellsScript : public ek::Component {
  public:
    ek::Handle<CustomCargo> m_ParentCargo;
};

}  // namespace keel
