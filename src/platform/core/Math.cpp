/*
 * Converts between Euler angles and quaternions and does ray, plane and perspective geometry,
 * without shared state. The two Euler functions depend on one axis order: a change to the product
 * in one needs new matrix elements in the other.
 */
#include "platform/core/Math.h"

#include <algorithm>
#include <cmath>

namespace ek {

Quat QuatFromEulerDegrees(const Vec3& degrees) {
    const Vec3 r = degrees * kDegToRad;
    const Quat qx = glm::angleAxis(r.x, Vec3(1, 0, 0));
    const Quat qy = glm::angleAxis(r.y, Vec3(0, 1, 0));
    const Quat qz = glm::angleAxis(r.z, Vec3(0, 0, 1));
    return glm::normalize(qy * qx * qz);
}

static float WrapDegrees(float d) {
    d = std::fmod(d, 360.0f);
    if (d < 0.0f) d += 360.0f;
    // Angles a hair below a full turn become 0: -0.0001 turns into 359.9999 and then 0.
    if (d >= 359.9995f) d = 0.0f;
    return d;
}

Vec3 EulerDegreesFromQuat(const Quat& qIn) {
    // Inverse of R = Ry * Rx * Rz.
    const Mat3 m = glm::mat3_cast(glm::normalize(qIn));
    // m[col][row]
    const float sx = -m[2][1];
    float x, y, z;
    // Near 90 degrees up or down, y and z turn about the same axis and cannot be told apart. There
    // z is set to 0 and y takes the whole turn: (90, 50, 20) comes back as (90, 30, 0).
    if (std::fabs(sx) < 0.99999f) {
        x = std::asin(sx);
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        x = sx > 0 ? kPi / 2 : -kPi / 2;
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    return {WrapDegrees(x * kRadToDeg), WrapDegrees(y * kRadToDeg), WrapDegrees(z * kRadToDeg)};
}

Quat AngleAxis(float degrees, const Vec3& axis) {
    // The axis may have any length except zero, which cannot be normalised.
    return glm::angleAxis(degrees * kDegToRad, glm::normalize(axis));
}

Plane Plane::FromNormalAndPoint(const Vec3& normal, const Vec3& point) {
    const Vec3 n = glm::normalize(normal);
    return {n, -glm::dot(n, point)};
}

bool IntersectRayPlane(const Ray& ray, const Plane& plane, float& outDistance) {
    const float denom = glm::dot(plane.normal, ray.direction);
    if (std::fabs(denom) < 1e-7f) return false;
    const float t = -(glm::dot(plane.normal, ray.origin) + plane.distance) / denom;
    if (t < 0.0f) return false;
    outDistance = t;
    return true;
}

ScreenBounds PerspectiveBounds(std::span<const Vec3> points, const Vec3& eye, const Vec3& forward,
                               const Vec3& right, const Vec3& up, Vec2 tanHalfAngles) {
    // Without points the box stays inside out, with low above high.
    ScreenBounds bounds;
    for (const Vec3& p : points) {
        const Vec3 d = p - eye;
        // The minimum depth avoids a division by zero and a flipped sign for points behind the
        // eye.
        const float depth = std::max(0.1f, glm::dot(d, forward));
        const Vec2 ndc(glm::dot(d, right) / (depth * tanHalfAngles.x),
                       glm::dot(d, up) / (depth * tanHalfAngles.y));
        bounds.low = glm::min(bounds.low, ndc);
        bounds.high = glm::max(bounds.high, ndc);
    }
    return bounds;
}

}  // namespace ek
