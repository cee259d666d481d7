/*
 * Numbers a collider when it awakes, keeps its centre finite, finds its body and takes it out of
 * its physics world on destruction.
 */
#include "platform/physics/Collider.h"

#include <spdlog/spdlog.h>

#include <cmath>

#include "platform/physics/PhysicsBody.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace ek {

namespace {

std::uint64_t NextSerial() {
    // Starts at 1, so 0 is left for a collider whose Awake has not run; PhysicsWorld also marks a
    // free pair slot with serial 0.
    static std::uint64_t next = 1;
    return next++;
}

bool IsFinite(const Vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

}  // namespace

void Collider::Awake() {
    serial_ = NextSerial();
}

Collider::~Collider() {
    PhysicsWorld::Release(*this);
}

const std::vector<Collider*>& Collider::AllInScene(const Scene& scene) {
    return scene.Registered<Collider>();
}

void Collider::SetCenter(const Vec3& localCenter) {
    if (!IsFinite(localCenter)) {
        spdlog::error("Collider on '{}': ignored a non-finite centre", gameObject().Path());
        return;
    }
    center_ = localCenter;
    NoteShapeChange();
}

GameObject& Collider::BodyObject() const {
    // Starts at the collider's own object, so a PhysicsBody there wins over one on a parent.
    for (GameObject* o = &gameObject(); o; o = o->Parent())
        if (o->GetComponent<PhysicsBody>()) return *o;
    return gameObject();
}

}  // namespace ek
