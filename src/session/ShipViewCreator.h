#pragma once
// The hull builder of a ship: it scales the hull to the deck's width and lines up as many middle
// sections as the deck's length needs, stretched a little so that they end exactly at the stern.
//
// What the ship template provides: this component on the hull object, which stands at the middle
// of the deck (m_anchor, in its parent's frame) with the hull's own -z pointing to the stern;
// m_middlesStorageTransform, a child that holds the sections; m_backOfShip, the stern, whose
// joining face is at z = +size_of_middle_part / 2 of its own frame; and m_middlePartPrefab, the
// builder of one section (centred on its origin, size_of_middle_part long along z). At scale 1
// the hull is made for a deck eight cells wide.
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/core/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Handle.h"

namespace keel {

class ShipViewCreator : public ek::Component {
  public:
    using SectionBuilder = std::function<void(ek::GameObject& section)>;

    // The length of one middle section at scale 1.
    static constexpr float size_of_middle_part = 5.78f;
    // The hull's scale per deck cell across (a deck of 8 is scale 1).
    static constexpr float kScalePerCell = 0.125f;

    // Builds the hull for a grid size (x across, z along the ship).
    void Init(const ek::IVec3& inGridSize);

    // The hull's scale, the length its sections cover (in the ship's units, centred on the
    // anchor), the number of sections and their stretch, for a grid size.
    static float HullScale(const ek::IVec3& inGridSize);
    static float CoveredLength(const ek::IVec3& inGridSize);
    static int32_t SectionCount(const ek::IVec3& inGridSize);
    static float SectionStretch(const ek::IVec3& inGridSize);

    SectionBuilder m_middlePartPrefab;
    ek::Handle<ek::GameObject> m_backOfShip;
    ek::Handle<ek::GameObject> m_middlesStorageTransform;
    std::vector<ek::Handle<ek::GameObject>> m_listMiddleParts;  // reused, never destroyed
    ek::Vec3 m_anchor{0.0f};  // the hull's place before it is shifted along the ship

  private:
    ek::GameObject* MiddlePart(size_t index);
};

}  // namespace keel
