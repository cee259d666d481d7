#pragma once
// Single-precision vector, quaternion and matrix types used throughout the game.
#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <span>

namespace ek {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using IVec2 = glm::ivec2;
using IVec3 = glm::ivec3;
using Quat = glm::quat;
using Mat3 = glm::mat3;
using Mat4 = glm::mat4;

// RGBA colour, each channel 0..1.
using Color = glm::vec4;

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDegToRad = kPi / 180.0f;
inline constexpr float kRadToDeg = 180.0f / kPi;

// Rotation from Euler angles in degrees, applied Z, then X, then Y (the usual game-engine order).
Quat QuatFromEulerDegrees(const Vec3& degrees);
// Euler angles in degrees (each in [0, 360)) of a rotation, inverse of QuatFromEulerDegrees.
Vec3 EulerDegreesFromQuat(const Quat& q);
// Rotation of `degrees` about `axis`.
Quat AngleAxis(float degrees, const Vec3& axis);

struct Ray {
    Vec3 origin{0.0f};
    Vec3 direction{0.0f, 0.0f, 1.0f};  // unit length
    Vec3 PointAt(float distance) const { return origin + direction * distance; }
};

// The plane of points p with dot(normal, p) + distance == 0.
struct Plane {
    Vec3 normal{0.0f, 1.0f, 0.0f};
    float distance = 0.0f;
    static Plane FromNormalAndPoint(const Vec3& normal, const Vec3& point);
};

// Distance along the ray to the plane; nothing when the ray is parallel to it or points away.
bool IntersectRayPlane(const Ray& ray, const Plane& plane, float& outDistance);

// The smallest box, in normalised device units, holding the points as a perspective lens at
// `eye` shows them: looking along `forward`, with `right` and `up` across it (an orthonormal
// frame) and its half angles given by their tangents. A point behind the eye counts as just in
// front of it.
struct ScreenBounds {
    Vec2 low{1e9f};
    Vec2 high{-1e9f};
};
ScreenBounds PerspectiveBounds(std::span<const Vec3> points, const Vec3& eye, const Vec3& forward,
                               const Vec3& right, const Vec3& up, Vec2 tanHalfAngles);

// Screen rectangle in pixels; origin at the bottom-left corner, y grows upwards.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    bool Contains(const Vec2& p) const {
        return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height;
    }
    Vec2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    Vec2 Min() const { return {x, y}; }
    Vec2 Max() const { return {x + width, y + height}; }
};

}  // namespace ek
