/*
 * Changes a box's edge lengths, with both setters ending in SetSize so that the stored size stays
 * finite and at least kMinSize.
 */
#include "platform/physics/BoxCollider.h"

#include <spdlog/spdlog.h>

#include <cmath>

#include "platform/scene/GameObject.h"

namespace ek {

void BoxCollider::SetSize(const Vec3& size) {
    if (!std::isfinite(size.x) || !std::isfinite(size.y) || !std::isfinite(size.z)) {
        spdlog::error("BoxCollider on '{}': ignored a non-finite size", gameObject().Path());
        return;
    }
    if (size.x < 0.0f || size.y < 0.0f || size.z < 0.0f)
        spdlog::error("BoxCollider on '{}': a negative size was raised to the smallest box",
                      gameObject().Path());
    size_ = glm::max(size, Vec3(kMinSize));
    NoteShapeChange();
}

void BoxCollider::Inflate(float amount) {
    if (!std::isfinite(amount)) {
        spdlog::error("BoxCollider on '{}': ignored a non-finite inflation", gameObject().Path());
        return;
    }
    // An edge of 1 inflated by 0.25 becomes 1.5; by -0.6 it comes to -0.2, which SetSize logs and
    // raises to kMinSize.
    SetSize(size_ + Vec3(2.0f * amount));
}

}  // namespace ek
