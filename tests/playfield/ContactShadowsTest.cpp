#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "playfield/ContactShadows.h"

namespace keel {
namespace {

HeightMap Map(int32_t sizeX, int32_t sizeZ, std::initializer_list<int32_t> rowsFromZ0) {
    HeightMap map(sizeX, sizeZ);
    int32_t i = 0;
    for (const int32_t h : rowsFromZ0) {
        map.Set(i % sizeX, i / sizeX, h);
        ++i;
    }
    return map;
}

std::set<float> Heights(const ek::Mesh& mesh) {
    std::set<float> ys;
    for (const ek::Vertex& v : mesh.vertices) ys.insert(v.position.y - ContactShadows::kLift);
    return ys;
}

float Darkest(const ek::Mesh& mesh) {
    float alpha = 0.0f;
    for (const ek::Vertex& v : mesh.vertices) alpha = std::max(alpha, v.color.a);
    return alpha;
}

TEST(ContactShadows, DarkenTheLowerSideOfEveryStepAndTheOuterCorners) {
    // A stack of two in the middle of an empty 3 x 3 field: four strips at its sides and four
    // corner patches, all on the floor, none on its own top.
    const ek::MeshPtr stack = ContactShadows::BuildMesh(Map(3, 3, {0, 0, 0, 0, 2, 0, 0, 0, 0}));
    EXPECT_EQ(stack->indices.size() / 3, 16u);
    EXPECT_EQ(Heights(*stack), std::set<float>{0.0f});
    EXPECT_FLOAT_EQ(Darkest(*stack), 0.42f);
    for (const ek::Vertex& v : stack->vertices) {
        const float fromMiddle =
            std::max(std::fabs(v.position.x - 1.0f), std::fabs(v.position.z - 1.0f));
        EXPECT_GE(fromMiddle, 0.5f - 1e-5f) << "nothing under the stack";
        EXPECT_LE(fromMiddle, 0.5f + ContactShadows::kReach + 1e-5f) << "a short reach";
        if (v.color.a > 0.0f) {
            EXPECT_NEAR(fromMiddle, 0.5f, 1e-5f) << "darkest at the foot";
        }
    }

    // Steps up in a row: a strip on each lower top, lighter for a step of one.
    const ek::MeshPtr steps = ContactShadows::BuildMesh(Map(3, 1, {0, 1, 2}));
    EXPECT_EQ(steps->indices.size() / 3, 4u);
    EXPECT_EQ(Heights(*steps), (std::set<float>{0.0f, 1.0f}));
    EXPECT_FLOAT_EQ(Darkest(*steps), 0.32f);

    EXPECT_TRUE(ContactShadows::BuildMesh(Map(2, 2, {1, 1, 1, 1}))->indices.empty())
        << "a flat load casts nothing";
    EXPECT_TRUE(ContactShadows::BuildMesh(HeightMap())->indices.empty());
}

}  // namespace
}  // namespace keel
