#include "tutorials/ShotFraming.h"

#include <algorithm>
#include <limits>

namespace keel {

namespace {

// Along one screen axis, a point seen at depth d sits at n (-1..1) when its side offset from
// the camera is n * half * d. For the camera at depth c (its own view frame) every point lies
// between the frame's edges n0 and n1 when the camera's side offset s is within
// [max(p - n1 half p.z) + n1 half c, min(p - n0 half p.z) + n0 half c]: an interval that
// narrows as the camera comes closer.
struct AxisFit {
    float lowBound = std::numeric_limits<float>::lowest();  // of max(p - n1 half p.z)
    float highBound = std::numeric_limits<float>::max();    // of min(p - n0 half p.z)
    float n0 = -1.0f;
    float n1 = 1.0f;
    float half = 1.0f;

    void Add(float side, float depth) {
        lowBound = std::max(lowBound, side - n1 * half * depth);
        highBound = std::min(highBound, side - n0 * half * depth);
    }
    // The nearest camera depth at which the interval is not empty.
    float NearestDepth() const { return (highBound - lowBound) / ((n1 - n0) * half); }
    float Middle(float depth) const {
        return 0.5f * (lowBound + n1 * half * depth + highBound + n0 * half * depth);
    }
};

}  // namespace

ek::Vec3 FramePoints(const ek::Quat& rotation, const std::vector<ek::Vec3>& points,
                     ek::Vec2 halfExtents, const ScreenFrame& frame, float leastDepth) {
    if (points.empty()) return ek::Vec3(0.0f);
    const ek::Quat toView = glm::inverse(rotation);
    AxisFit x{
        .n0 = frame.low.x * 2.0f - 1.0f, .n1 = frame.high.x * 2.0f - 1.0f, .half = halfExtents.x};
    AxisFit y{
        .n0 = frame.low.y * 2.0f - 1.0f, .n1 = frame.high.y * 2.0f - 1.0f, .half = halfExtents.y};
    float nearestPoint = std::numeric_limits<float>::max();
    for (const ek::Vec3& point : points) {
        const ek::Vec3 local = toView * point;
        x.Add(local.x, local.z);
        y.Add(local.y, local.z);
        nearestPoint = std::min(nearestPoint, local.z);
    }
    const float depth = std::min({x.NearestDepth(), y.NearestDepth(), nearestPoint - leastDepth});
    return rotation * ek::Vec3(x.Middle(depth), y.Middle(depth), depth);
}

}  // namespace keel
