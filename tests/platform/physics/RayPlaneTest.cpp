/*
 * Runs a table of rays against two planes and checks whether each ray meets its plane and at what
 * distance. Where a meeting is expected, the returned distance is also put back into the plane
 * equation, so the result is checked without relying on the table's number.
 */
#include <gtest/gtest.h>

#include "platform/core/Math.h"

namespace ek {
namespace {

// The drag planes of the touch handler: y = 4 for a piece, y = 0 for its shadow.
TEST(RayPlaneTest, MeetsPlanesInFrontOnly) {
    const Plane up = Plane::FromNormalAndPoint({0, 1, 0}, {7, 4, -3});
    // The length-2 normal checks that the distance does not scale with the normal: from height 10
    // it must still be 10 * sqrt(2).
    const Plane ground = Plane::FromNormalAndPoint({0, 2, 0}, {0, 0, 0});
    const Vec3 down = glm::normalize(Vec3(0, -1, 1));
    struct Case {
        const char* what;
        Ray ray;
        Plane plane;
        bool meets;
        float distance;
    };
    const Case cases[] = {
        {"down onto y = 4", {{0, 10, 0}, down}, up, true, 6.0f * std::sqrt(2.0f)},
        {"up from below", {{1, -2, 1}, {0, 1, 0}}, up, true, 6.0f},
        {"down onto the ground", {{0, 10, 0}, down}, ground, true, 10.0f * std::sqrt(2.0f)},
        {"origin on the plane", {{3, 4, 3}, down}, up, true, 0.0f},
        {"parallel above", {{0, 10, 0}, {1, 0, 0}}, up, false, 0.0f},
        {"parallel in the plane", {{0, 4, 0}, {0, 0, 1}}, up, false, 0.0f},
        {"pointing away", {{0, 10, 0}, {0, 1, 0}}, up, false, 0.0f},
        {"pointing away below", {{0, -1, 0}, down}, ground, false, 0.0f},
    };
    for (const Case& c : cases) {
        float distance = -1.0f;
        EXPECT_EQ(IntersectRayPlane(c.ray, c.plane, distance), c.meets) << c.what;
        // After a miss the distance is not checked, so its value in those rows does not matter.
        if (!c.meets) continue;
        EXPECT_NEAR(distance, c.distance, 1e-4f) << c.what;
        EXPECT_NEAR(glm::dot(c.plane.normal, c.ray.PointAt(distance)) + c.plane.distance, 0.0f,
                    1e-4f)
            << c.what;
    }
}

}  // namespace
}  // namespace ek
