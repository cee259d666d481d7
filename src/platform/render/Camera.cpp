/*
 * Converts between world space, view space and screen pixels, and picks the camera that stands for
 * a scene. The setters reject or clamp bad input before storing it, so the matrices, rays and
 * point conversions can divide and take tangents without checks of their own. Rays and both point
 * conversions size the view through HalfExtentsOfView, which keeps them in step with what
 * ProjectionMatrix draws. The pose is read from the game object on every call, so moving the
 * object needs no refresh here.
 */
#include "platform/render/Camera.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace ek {

namespace {

constexpr float kMinFieldOfView = 1.0f;
constexpr float kMaxFieldOfView = 179.0f;
constexpr float kMinNear = 1e-4f;
// Keeps the depth range from collapsing when far would not lie beyond near.
constexpr float kMinDepthRange = 1e-3f;

}  // namespace

void Camera::SetFieldOfView(float degrees) {
    // NaN must be caught here: it fails both range comparisons below, and std::clamp would pass it
    // through.
    if (!std::isfinite(degrees)) {
        spdlog::error("Camera: ignored a non-finite field of view");
        return;
    }
    if (degrees < kMinFieldOfView || degrees > kMaxFieldOfView)
        spdlog::error("Camera: field of view {} clamped to {}..{} degrees", degrees,
                      kMinFieldOfView, kMaxFieldOfView);
    fieldOfView_ = std::clamp(degrees, kMinFieldOfView, kMaxFieldOfView);
}

void Camera::SetClipPlanes(float nearDistance, float farDistance) {
    if (!std::isfinite(nearDistance) || !std::isfinite(farDistance)) {
        spdlog::error("Camera: ignored non-finite clip planes");
        return;
    }
    if (nearDistance < kMinNear || farDistance < nearDistance + kMinDepthRange)
        spdlog::error("Camera: clip planes {}..{} adjusted to keep near > 0 and far > near",
                      nearDistance, farDistance);
    near_ = std::max(nearDistance, kMinNear);
    // Uses the near_ just stored, not the argument, so near must be set first. Planes 0 and 0
    // become 0.0001 and 0.0011.
    far_ = std::max(farDistance, near_ + kMinDepthRange);
}

void Camera::SetOrthographicSize(float halfHeight) {
    if (!std::isfinite(halfHeight) || halfHeight <= 0.0f) {
        spdlog::error("Camera: ignored orthographic size {}", halfHeight);
        return;
    }
    orthographicSize_ = halfHeight;
}

void Camera::SetViewportSize(IVec2 pixels) {
    // At least one pixel each way, since Aspect and NormalizedScreenPoint divide by the viewport.
    viewport_ = glm::max(pixels, IVec2(1));
}

Mat4 Camera::ViewMatrix() const {
    const Mat4 pose = glm::translate(Mat4(1.0f), gameObject().Position()) *
                      glm::mat4_cast(gameObject().Rotation());
    // The flip comes after the inverse pose: a point 5 units ahead has local z 5 and leaves with z
    // -5, in front for OpenGL projections.
    return glm::scale(Mat4(1.0f), Vec3(1.0f, 1.0f, -1.0f)) * glm::inverse(pose);
}

Mat4 Camera::ProjectionMatrix() const {
    if (orthographic_) {
        const Vec2 half = HalfExtentsOfView();
        return glm::ortho(-half.x, half.x, -half.y, half.y, near_, far_);
    }
    return glm::perspective(fieldOfView_ * kDegToRad, Aspect(), near_, far_);
}

Vec2 Camera::HalfExtentsOfView() const {
    // At 60 degrees the half height is tan(30), about 0.577; a 1280x720 viewport widens that to
    // about 1.026.
    const float halfHeight =
        orthographic_ ? orthographicSize_ : std::tan(fieldOfView_ * kDegToRad * 0.5f);
    return {halfHeight * Aspect(), halfHeight};
}

Vec2 Camera::NormalizedScreenPoint(Vec2 screenPx) const {
    // With a 1280 pixel wide viewport, x 0 gives -1, 640 gives 0 and 1280 gives 1.
    return screenPx / Vec2(viewport_) * 2.0f - 1.0f;
}

Ray Camera::ScreenPointToRay(Vec2 screenPx) const {
    const Vec2 offset = NormalizedScreenPoint(screenPx) * HalfExtentsOfView();
    const Vec3 position = gameObject().Position();
    const Quat rotation = gameObject().Rotation();
    if (orthographic_) {
        const Vec3 local(offset.x, offset.y, near_);
        return {position + rotation * local, rotation * Vec3(0.0f, 0.0f, 1.0f)};
    }
    const Vec3 localDirection(offset.x, offset.y, 1.0f);
    // localDirection has z 1, so scaling it by near_ lands exactly on the near plane. It is
    // normalized only afterwards; hit distances therefore count from that plane, not from the
    // camera.
    return {position + rotation * (localDirection * near_),
            glm::normalize(rotation * localDirection)};
}

Vec3 Camera::WorldToScreenPoint(const Vec3& world) const {
    const Vec3 local = glm::inverse(gameObject().Rotation()) * (world - gameObject().Position());
    Vec2 offset(local.x, local.y);
    if (!orthographic_) {
        // A point in the camera's own plane has no screen position; keep it finite.
        const float depth = std::fabs(local.z) < 1e-6f ? std::copysign(1e-6f, local.z) : local.z;
        offset /= depth;
    }
    const Vec2 normalized = offset / HalfExtentsOfView();
    const Vec2 pixels = (normalized + 1.0f) * 0.5f * Vec2(viewport_);
    return {pixels.x, pixels.y, local.z};
}

Vec3 Camera::ScreenToWorldPoint(const Vec3& screenPxAndDepth) const {
    const float depth = screenPxAndDepth.z;
    Vec2 offset = NormalizedScreenPoint(Vec2(screenPxAndDepth)) * HalfExtentsOfView();
    // Undoes the division by depth in WorldToScreenPoint. A negative depth mirrors the offset both
    // times, so points behind the camera survive the round trip.
    if (!orthographic_) offset *= depth;
    return gameObject().Position() + gameObject().Rotation() * Vec3(offset, depth);
}

Camera* Camera::Main(const Scene& scene) {
    // Asked several times a frame; the answer only changes when the scene does.
    return scene.Registry<Camera>().Remembered(
        scene.ChangeCount(), [](const std::vector<Camera*>& cameras) {
            Camera* first = nullptr;
            for (Camera* camera : cameras) {
                if (!Scene::Usable(*camera, false) || !camera->IsActiveAndEnabled()) continue;
                if (camera->gameObject().Tag() == "MainCamera") return camera;
                // Kept only as a fallback: the loop goes on, because a tagged camera later in the
                // list still wins.
                if (!first) first = camera;
            }
            return first;
        });
}

}  // namespace ek
