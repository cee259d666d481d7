// The ship's hull as it is drawn.
#include <gtest/gtest.h>

#include <vector>

#include "platform/render/MeshRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "playfield/CustomField.h"
#include "scenes/ShipTemplate.h"
#include "session/ShipViewCreator.h"

namespace keel {
namespace {

// The upward faces of a mesh above the point (x, z), by their height.
std::vector<float> TopsAbove(const ek::Mesh& mesh, ek::Vec2 p) {
    std::vector<float> heights;
    for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
        const ek::Vec3 a = mesh.vertices[mesh.indices[t]].position;
        const ek::Vec3 b = mesh.vertices[mesh.indices[t + 1]].position;
        const ek::Vec3 c = mesh.vertices[mesh.indices[t + 2]].position;
        const ek::Vec3 n = glm::cross(b - a, c - a);
        if (glm::length(n) < 1e-9f || glm::normalize(n).y < 0.99f) continue;
        const auto side = [&](ek::Vec3 u, ek::Vec3 v) {
            return (v.x - u.x) * (p.y - u.z) - (v.z - u.z) * (p.x - u.x);
        };
        const float s1 = side(a, b), s2 = side(b, c), s3 = side(c, a);
        const bool inside = (s1 >= 0 && s2 >= 0 && s3 >= 0) || (s1 <= 0 && s2 <= 0 && s3 <= 0);
        if (inside) heights.push_back(a.y);
    }
    return heights;
}

class ShipHull : public ::testing::Test {
  protected:
    void SetUp() override {
        ek::GameObject& root = scene.CreateObject("Ship1");
        BuildShip(root);
        root.GetComponent<CustomField>()->m_BuildHull({8, 4, 12});
        hull = root.Find("WavePivot/ShipBody/Hull");
        ASSERT_NE(hull, nullptr);
    }
    const ek::Mesh& MeshOf(const char* path) {
        const ek::GameObject* part = hull->Find(path);
        EXPECT_NE(part, nullptr) << path;
        return *part->GetComponent<ek::MeshRenderer>()->mesh;
    }

    ek::Scene scene{"test"};
    ek::GameObject* hull = nullptr;
};

// Every point of the deck (off the triangles' shared edges) is covered by one upward face, the deck
// itself: no band below it is drawn there too.
TEST_F(ShipHull, TheDeckIsTheOnlySurfaceDrawnOverEachOfItsPoints) {
    const float joint = ShipViewCreator::size_of_middle_part * 0.5f;
    struct Case {
        const char* part;
        std::vector<ek::Vec2> points;  // on the deck, in the part's frame
    };
    const std::vector<Case> cases = {
        {"Middles/MiddlePart0", {{0.37f, 0.61f}, {3.9f, 2.71f}, {-3.87f, -2.63f}, {2.03f, -1.17f}}},
        {"Bow", {{0.13f, joint + 1.07f}, {2.51f, joint + 1.03f}, {-2.03f, joint + 2.21f}}},
        {"Stern", {{0.11f, 2.53f}, {3.03f, 2.47f}, {-3.47f, 2.69f}}},
    };
    for (const Case& c : cases) {
        const ek::Mesh& mesh = MeshOf(c.part);
        for (const ek::Vec2& p : c.points) {
            const std::vector<float> tops = TopsAbove(mesh, p);
            ASSERT_EQ(tops.size(), 1u) << c.part << " at " << p.x << ", " << p.y;
            EXPECT_NEAR(tops[0], 0.0f, 1e-5f) << c.part;
        }
    }
}

}  // namespace
}  // namespace keel
