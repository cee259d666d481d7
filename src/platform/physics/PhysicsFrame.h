#pragma once
#include "platform/scene/Component.h"

namespace ek {

// Marks an object that carries many colliders as one (a ship's body rocking on the waves): the
// colliders of it and its descendants, down to the next object that carries a PhysicsFrame,
// are kept in its frame, so moving it costs the physics world one transform and the touches
// inside it are measured again only when something moved within it. It changes nothing a ray
// cast or a contact report sees. The frame's own scale and the scales above it must be uniform
// and positive; otherwise its colliders are kept as if it were not marked. It marks the frame
// while attached, enabled or not.
class PhysicsFrame : public Component {
  public:
    // Nothing to do every frame: left out of the frame's update walks.
    bool TakesFrameUpdates() const final { return false; }
    void Update() final {}
    void LateUpdate() final {}
};

}  // namespace ek
