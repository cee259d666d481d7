#pragma once
#include <cstddef>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace ek {

class Camera;
class Collider;
class GameObject;
class Scene;

// What a ray met. The pointers stay valid until the end of the frame, when destroyed objects
// are deleted.
struct RaycastHit {
    Collider* collider = nullptr;
    GameObject* gameObject = nullptr;  // the collider's own object
    GameObject* body = nullptr;        // the collider's body object (Collider::BodyObject)
    Vec3 point{0.0f};
    Vec3 normal{0.0f};      // unit, on the face the ray entered through
    float distance = 0.0f;  // from the ray's origin
};

// Which colliders a ray cast may hit. A collider's tags are the tag of its own object and the
// tag of its body object: it matches a list when either of them is in it.
struct RaycastFilter {
    std::vector<std::string> includeTags;  // empty: any tag
    std::vector<std::string> ignoreTags;   // wins over includeTags
    float maxDistance = std::numeric_limits<float>::infinity();
};

// The collision world of the colliders of a scene, on Bullet's collision module (no dynamics).
//
// Contacts: two boxes touch when they overlap or when the gap between them is at most
// kContactTolerance, so boxes resting face to face (a cube standing on another) touch. Step
// reports each pair of bodies once when they start touching: OnContactEnter(mine, other) goes to
// every active, enabled component on each body object and, when it differs, on the object of
// that body's reporting collider ("mine"), for both sides. The pair is reported again only after
// the two bodies have had no touching colliders for at least one Step. When several colliders of
// the two bodies touch, the reporting pair is the one with the lowest creation serials.
// Colliders of one body never report each other. Colliders whose own or body tag is in the
// contact-ignore list take part in ray casts only.
//
// Ray casts see every collider as it is when they are made: they bring the world up to date
// with the scene first. A ray that starts inside a box does not hit that box.
//
// A world serves the scenes it is given; colliders of other scenes are never hit or reported.
class PhysicsWorld {
  public:
    // Largest gap between two boxes that still counts as touching.
    static constexpr float kContactTolerance = 1e-4f;

    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // Once a frame, after animations: brings colliders up to date, finds touches and delivers
    // the new contact reports.
    void Step(Scene& scene);
    // Brings the world up to date with the scene (new, moved, resized, switched colliders)
    // without reporting contacts. Ray casts do it themselves.
    void SyncPoses(Scene& scene);

    // The nearest hit within maxDistance (and the filter's maximum).
    bool Raycast(Scene& scene, const Ray& ray, float maxDistance, RaycastHit& hit,
                 const RaycastFilter& filter = {});
    // Every hit within reach, nearest first; one hit per collider.
    std::vector<RaycastHit> RaycastAll(Scene& scene, const Ray& ray, float maxDistance,
                                       const RaycastFilter& filter = {});
    // The nearest hit of the camera's ray through a screen point (pixels, origin bottom-left).
    bool ScreenRaycast(Scene& scene, const Camera& camera, Vec2 screenPx, float maxDistance,
                       RaycastHit& hit, const RaycastFilter& filter = {});

    // Tags whose colliders report no contacts (they can still be hit by rays).
    void SetContactIgnoreTags(std::vector<std::string> tags);

    // Colliders this world keeps, and how many of them take part now.
    std::size_t ColliderCount() const;
    std::size_t ActiveColliderCount() const;

  private:
    friend class Collider;
    friend struct ColliderEntry;
    friend struct FrameGroup;
    struct Impl;
    // Called by a collider that is being deleted: forgets it in whichever world holds it.
    static void Release(Collider& collider);

    std::unique_ptr<Impl> impl_;
};

}  // namespace ek
