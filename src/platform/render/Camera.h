#pragma once
#include "platform/core/Math.h"
#include "platform/scene/Component.h"

namespace ek {

class Scene;

// A view into the scene from its object's world pose (scale ignored). The camera looks along
// its object's +Z (GameObject::Forward) with +X to the right of the screen and +Y up. The view
// matrix mirrors Z so that OpenGL's right-handed projections (depth -1..1) apply. Screen points
// are pixels with the origin at the bottom-left corner of the viewport and y growing upwards.
class Camera : public Component {
  public:
    // Vertical field of view in degrees, kept within 1..179.
    float FieldOfView() const { return fieldOfView_; }
    void SetFieldOfView(float degrees);
    // Clip planes, distances along the view; near stays positive and far beyond near.
    float NearClip() const { return near_; }
    float FarClip() const { return far_; }
    void SetClipPlanes(float nearDistance, float farDistance);
    const Color& ClearColor() const { return clearColor_; }
    void SetClearColor(const Color& color) { clearColor_ = color; }
    // Orthographic projection instead of perspective; the size is half the view's height in
    // world units.
    bool Orthographic() const { return orthographic_; }
    void SetOrthographic(bool orthographic) { orthographic_ = orthographic; }
    float OrthographicSize() const { return orthographicSize_; }
    void SetOrthographicSize(float halfHeight);

    // The engine sets the screen size in pixels every frame; sizes below 1 count as 1 (a
    // minimised window).
    void SetViewportSize(IVec2 pixels);
    IVec2 ViewportSize() const { return viewport_; }
    float Aspect() const { return float(viewport_.x) / float(viewport_.y); }

    Mat4 ViewMatrix() const;
    Mat4 ProjectionMatrix() const;

    // The ray from the near plane through a screen point; its direction is unit length.
    Ray ScreenPointToRay(Vec2 screenPx) const;
    // x, y in pixels; z the distance in front of the camera along its forward (negative behind).
    Vec3 WorldToScreenPoint(const Vec3& world) const;
    // Inverse of WorldToScreenPoint: z is the distance in front of the camera.
    Vec3 ScreenToWorldPoint(const Vec3& screenPxAndDepth) const;

    // The first active, enabled camera on an object tagged "MainCamera"; else the first active,
    // enabled camera of the scene; else nullptr.
    static Camera* Main(const Scene& scene);

  private:
    // The screen point as a view-plane offset: x, y in -1..1 across the viewport.
    Vec2 NormalizedScreenPoint(Vec2 screenPx) const;
    // Half the view's width and height at distance 1 (perspective) or in world units (ortho).
    Vec2 HalfExtentsOfView() const;

    float fieldOfView_ = 60.0f;
    float near_ = 0.3f;
    float far_ = 1000.0f;
    Color clearColor_{0.53f, 0.72f, 0.86f, 1.0f};
    bool orthographic_ = false;
    float orthographicSize_ = 5.0f;
    IVec2 viewport_{1280, 720};
};

}  // namespace ek
