#pragma once
#include "platform/scene/Component.h"

namespace ek {

// Marks the object whose colliders form one body: its own colliders and those of its
// descendants, down to (not including) the next object below that carries a PhysicsBody.
// Contacts are reported once per pair of bodies (see PhysicsWorld). It has no dynamics; it
// marks the body while attached, enabled or not.
class PhysicsBody : public Component {
  public:
    // Nothing to do every frame: left out of the frame's update walks.
    bool TakesFrameUpdates() const final { return false; }
    void Update() final {}
    void LateUpdate() final {}
};

}  // namespace ek
