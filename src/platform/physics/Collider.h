#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/Math.h"
#include "platform/scene/Component.h"

namespace ek {

class GameObject;
class Scene;
struct ColliderEntry;

// A collision shape on a scene object: ray casts hit it, and its touches are reported to the
// components of its body (see PhysicsBody). It takes part only while it is enabled, its object
// is active in the hierarchy and neither it nor any object above it is waiting to be destroyed.
// A collider belongs to the first PhysicsWorld that steps or queries its scene, and leaves that
// world by itself when it is deleted.
class Collider : public Component {
  public:
    ~Collider() override;

    // Offset of the shape's centre in the object's local space (scaled with the object).
    const Vec3& Center() const { return center_; }
    void SetCenter(const Vec3& localCenter);

    // Edge lengths of the box the shape fills in its object's space, before the object's scale.
    virtual Vec3 LocalSize() const = 0;

    // The object whose components hear this collider's contacts: the nearest object, this one
    // or above it, that carries a PhysicsBody; without one, the collider's own object.
    GameObject& BodyObject() const;

    // Creation order over the process; contact reports are ordered by it.
    std::uint64_t Serial() const { return serial_; }

    // Every collider attached to an object of the scene, active or not, in creation order.
    static const std::vector<Collider*>& AllInScene(const Scene& scene);

    // Numbers the collider; subclasses cannot replace it.
    void Awake() final;
    // Nothing to do every frame: left out of the frame's update walks.
    bool TakesFrameUpdates() const final { return false; }
    void Update() final {}
    void LateUpdate() final {}

  private:
    friend class PhysicsWorld;

    Vec3 center_{0.0f};
    std::uint64_t serial_ = 0;
    ColliderEntry* entry_ = nullptr;  // this collider's record in a PhysicsWorld, if any
};

}  // namespace ek
