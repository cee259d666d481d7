#include "platform/physics/Collider.h"

#include <spdlog/spdlog.h>

#include <cmath>
#include <unordered_map>

#include "platform/physics/PhysicsBody.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/GameObject.h"

namespace ek {

namespace {

// The colliders of each live scene, so that a world finds them without scanning every
// component of the scene. Never destroyed: scenes may outlive static destruction order.
std::unordered_map<const Scene*, std::vector<Collider*>>& Registry() {
    static auto* registry = new std::unordered_map<const Scene*, std::vector<Collider*>>();
    return *registry;
}

std::uint64_t NextSerial() {
    static std::uint64_t next = 1;
    return next++;
}

bool IsFinite(const Vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

}  // namespace

void Collider::Awake() {
    scene_ = &gameObject().GetScene();
    serial_ = NextSerial();
    auto& list = Registry()[scene_];
    registryIndex_ = list.size();
    list.push_back(this);
}

Collider::~Collider() {
    PhysicsWorld::Release(*this);
    if (!scene_) return;
    auto found = Registry().find(scene_);
    if (found == Registry().end()) return;
    auto& list = found->second;
    list[registryIndex_] = list.back();
    list[registryIndex_]->registryIndex_ = registryIndex_;
    list.pop_back();
    if (list.empty()) Registry().erase(found);
}

const std::vector<Collider*>& Collider::AllInScene(const Scene& scene) {
    static const std::vector<Collider*> none;
    auto found = Registry().find(&scene);
    return found == Registry().end() ? none : found->second;
}

void Collider::SetCenter(const Vec3& localCenter) {
    if (!IsFinite(localCenter)) {
        spdlog::error("Collider on '{}': ignored a non-finite centre", gameObject().Path());
        return;
    }
    center_ = localCenter;
}

GameObject& Collider::BodyObject() const {
    for (GameObject* o = &gameObject(); o; o = o->Parent())
        if (o->GetComponent<PhysicsBody>()) return *o;
    return gameObject();
}

}  // namespace ek
