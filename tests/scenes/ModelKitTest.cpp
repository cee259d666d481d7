// The shapes models are built of face outwards, so the camera sees them from outside.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "scenes/ModelKit.h"

namespace keel {
namespace {

using ek::Vec2;
using ek::Vec3;

// Builds meshes with the model kit and checks their geometry triangle by triangle, reading the
// index list three entries at a time. A table of convex solids goes through one shared check
// against a point inside each of them. The hoop has a hole, so that check can't serve it: its
// triangles are sorted into end faces, outer wall and inner wall first. The tiled box is tested by
// area, which shows gaps and doubled tiles that a check of directions would miss.
const ek::Color kPaint{0.5f, 0.5f, 0.5f, 1.0f};

struct ShapeCase {
    std::string name;
    std::function<void(ek::MeshBuilder&)> build;
    Vec3 inside;  // a point inside the solid
};

// Every triangle's front (as wound) and its vertices' normals face away from a point inside the
// solid: for a convex solid that is outwards.
void ExpectFacingOut(const ek::Mesh& mesh, const Vec3& inside) {
    ASSERT_FALSE(mesh.indices.empty());
    for (size_t i = 0; i < mesh.indices.size(); i += 3) {
        const ek::Vertex& a = mesh.vertices[mesh.indices[i]];
        const ek::Vertex& b = mesh.vertices[mesh.indices[i + 1]];
        const ek::Vertex& c = mesh.vertices[mesh.indices[i + 2]];
        // The order of the indices decides which way this cross product points, so swapping two
        // corners of a triangle turns its front round.
        const Vec3 front = glm::cross(b.position - a.position, c.position - a.position);
        // A collapsed triangle has a cross product of about zero and no direction to test. Without
        // this skip the strict comparison below would fail for it.
        if (glm::length(front) < 1e-9f) continue;  // the tip of a cone
        const Vec3 middle = (a.position + b.position + c.position) / 3.0f;
        EXPECT_GT(glm::dot(front, middle - inside), 0.0f) << "triangle " << i / 3;
        // The stored normal is checked apart from the winding because the two can disagree. A zero
        // normal fails as well, since its dot product is 0.
        EXPECT_GT(glm::dot(a.normal, middle - inside), 0.0f) << "triangle " << i / 3;
    }
}

TEST(ModelKit, ShapesFaceOutwardsWhicheverWayTheyAreDrawn) {
    // Each turn of this outline is to the left and its signed area is +3, so it is convex and
    // anticlockwise with y upwards. Convexity matters: the shared check holds only for convex
    // solids.
    const std::vector<Vec2> anticlockwise{{0, 0}, {2, 0}, {2, 1}, {1, 2}, {0, 1}};
    // The same five points in reverse order, so a profile builder that trusted the order it was
    // given would turn its faces inwards for one of the two lists.
    const std::vector<Vec2> clockwise(anticlockwise.rbegin(), anticlockwise.rend());
    const ShapeCase cases[] = {
        {"cylinder along x",
         [](ek::MeshBuilder& b) {
             model::Cylinder(b, {-1, 2, 0}, {3, 2, 0}, 0.5f, kPaint);
         },
         {1, 2, 0}},
        {"cylinder slanting down",
         [](ek::MeshBuilder& b) {
             model::Cylinder(b, {0, 3, 0}, {1, 0, 1}, 0.3f, kPaint);
         },
         {0.5f, 1.5f, 0.5f}},
        {"cone upright",
         [](ek::MeshBuilder& b) {
             // The end radius of 0 brings the whole top rim to one point, which is where collapsed
             // triangles can come from.
             model::Frustum(b, {0, 0, 0}, {0, 2, 0}, 1.0f, 0.0f, kPaint);
         },
         {0, 0.5f, 0}},
        {"flared funnel",
         [](ek::MeshBuilder& b) {
             model::Frustum(b, {0, 0, 0}, {0, 0, 1}, 0.2f, 0.8f, kPaint);
         },
         {0, 0, 0.5f}},
        {"side profile wound anticlockwise",
         [&](ek::MeshBuilder& b) { model::SideProfile(b, anticlockwise, -1.0f, 0.0f, kPaint); },
         {1, 1, -0.5f}},
        {"side profile wound clockwise",
         [&](ek::MeshBuilder& b) { model::SideProfile(b, clockwise, 5.0f, 6.0f, kPaint); },
         {1, 1, 5.5f}},
        {"end profile",
         [&](ek::MeshBuilder& b) { model::EndProfile(b, clockwise, 2.0f, 7.0f, kPaint); },
         {4.5f, 1, 1}},
        {"wedge",
         [](ek::MeshBuilder& b) {
             model::Wedge(b, {1, 1, 1}, {2, 1, 3}, kPaint);
         },
         {0.5f, 0.8f, 1}},
        {"tiled box",
         [](ek::MeshBuilder& b) {
             model::TiledBox(b, {1, 2, 3}, {25, 4, 7}, kPaint, 6.0f);
         },
         {1, 2, 3}},
        {"wedge turned round",
         [](ek::MeshBuilder& b) {
             // The negative x size turns the slope round about x = 1, so the inside point moves
             // from x = 0.5 to x = 1.5. Mirroring also reverses winding, which the wedge has to
             // make up for.
             model::Wedge(b, {1, 1, 1}, {-2, 1, 3}, kPaint);
         },
         {1.5f, 0.8f, 1}},
    };
    for (const ShapeCase& c : cases) {
        SCOPED_TRACE(c.name);
        ek::MeshBuilder builder;
        c.build(builder);
        // The built mesh is held until the call returns, so the reference passed here stays valid
        // throughout the check.
        ExpectFacingOut(*builder.Build(), c.inside);
    }
}

// A hoop is a ring: its outer wall faces away from the axis, its inner wall towards it.
TEST(ModelKit, AHoopsInnerWallFacesItsAxis) {
    ek::MeshBuilder builder;
    model::Hoop(builder, {0, 1, 0}, {0, 1, 0.2f}, 1.0f, 0.25f, kPaint, 12);
    const ek::MeshPtr mesh = builder.Build();
    int outer = 0, inner = 0;
    for (size_t i = 0; i < mesh->indices.size(); i += 3) {
        const ek::Vertex& a = mesh->vertices[mesh->indices[i]];
        const ek::Vertex& b = mesh->vertices[mesh->indices[i + 1]];
        const ek::Vertex& c = mesh->vertices[mesh->indices[i + 2]];
        const Vec3 front = glm::cross(b.position - a.position, c.position - a.position);
        const Vec3 middle = (a.position + b.position + c.position) / 3.0f;
        // The axis runs along z at y = 1, so taking 1 from y and dropping z leaves the offset
        // straight out from it.
        const Vec3 fromAxis(middle.x, middle.y - 1.0f, 0.0f);
        if (std::abs(front.z) > glm::length(front) * 0.9f) {
            // A face of the ring: towards its own side.
            EXPECT_GT(front.z * (middle.z - 0.1f), 0.0f);
        } else if (glm::length(fromAxis) > 0.9f) {
            // With 12 segments the outer wall's flat sides come no nearer the axis than cos 15° =
            // 0.966 of the radius, so 0.9 parts them from the inner wall.
            EXPECT_GT(glm::dot(front, fromAxis), 0.0f);
            ++outer;
        } else {
            EXPECT_LT(glm::dot(front, fromAxis), 0.0f);
            ++inner;
        }
    }
    // Twelve segments of two triangles each give 24 per wall. The counts also catch a wall that is
    // absent, which the loop alone would pass.
    EXPECT_EQ(outer, 24);
    EXPECT_EQ(inner, 24);
}

// A tiled box covers each face's old area exactly once, in tiles short enough for fog from the
// corners, and leaves out the faces it is told to.
TEST(ModelKit, ATiledBoxCoversItsFacesOnceInShortTiles) {
    const Vec3 size{80.45f, 3.98f, 140.0f};
    constexpr float kTile = 12.0f;
    ek::MeshBuilder builder;
    model::TiledBox(builder, {-39.0f, -2.0f, 20.0f}, size, kPaint, kTile,
                    model::kBoxAll & ~model::kBoxBottom);
    const ek::MeshPtr mesh = builder.Build();
    Vec3 positiveArea(0.0f), negativeArea(0.0f);
    for (size_t i = 0; i < mesh->indices.size(); i += 3) {
        const Vec3 a = mesh->vertices[mesh->indices[i]].position;
        const Vec3 b = mesh->vertices[mesh->indices[i + 1]].position;
        const Vec3 c = mesh->vertices[mesh->indices[i + 2]].position;
        const Vec3 front = glm::cross(b - a, c - a) * 0.5f;  // area along the normal
        // Opposite faces would cancel in a plain sum, so the parts facing up and down each axis
        // are added separately. A gap then lowers a total and a doubled tile raises it.
        positiveArea += glm::max(front, Vec3(0.0f));
        negativeArea += glm::max(-front, Vec3(0.0f));
        const float longest =
            std::max({glm::length(b - a), glm::length(c - b), glm::length(a - c)});
        // A square tile of 12 has a diagonal of about 16.97, the longest edge a triangle may have.
        EXPECT_LE(longest, kTile * std::sqrt(2.0f) + 1e-3f) << "triangle " << i / 3;
    }
    const Vec3 faceArea{size.y * size.z, size.x * size.z, size.x * size.y};
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_NEAR(positiveArea[axis], faceArea[axis], faceArea[axis] * 1e-5f) << axis;
        // The bottom was left out of the mask, so nothing may face down the y axis.
        const float bottom = axis == 1 ? 0.0f : faceArea[axis];
        EXPECT_NEAR(negativeArea[axis], bottom, faceArea[axis] * 1e-5f) << axis;
    }
    // The walls still reach down to y = -2 - 1.99 = -3.99 though no bottom face is drawn there.
    EXPECT_EQ(mesh->BoundsMin(), Vec3(-39.0f, -2.0f, 20.0f) - size * 0.5f);
}

}  // namespace
}  // namespace keel
