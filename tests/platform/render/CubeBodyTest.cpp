/*
 * Checks the mesh built for a body of unit cubes and the renderer that splits such a body into
 * parts by material. The mesh tests mostly measure total triangle area: a unit face has area 1, so
 * the area equals the number of unit faces drawn, however they are merged into larger rectangles.
 * The renderer tests then check that parts, shared meshes and appended draws follow changes of
 * material and visibility.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/render/CubeBodyMesh.h"
#include "platform/render/CubeBodyRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace ek {
namespace {

// Half the length of the cross product of two edges is a triangle's area. Writing the bound as t +
// 2 avoids unsigned wraparound on an empty index list.
float Area(const Mesh& mesh) {
    float area = 0.0f;
    for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
        const Vec3 a = mesh.vertices[mesh.indices[t]].position;
        const Vec3 b = mesh.vertices[mesh.indices[t + 1]].position;
        const Vec3 c = mesh.vertices[mesh.indices[t + 2]].position;
        area += glm::length(glm::cross(b - a, c - a)) * 0.5f;
    }
    return area;
}

// Exact comparison suffices because face normals here are whole-number axis vectors.
bool HasFaceTowards(const Mesh& mesh, Vec3 normal) {
    for (const Vertex& v : mesh.vertices)
        if (v.normal == normal) return true;
    return false;
}

// x varies fastest, then y, then z, so indices 2, 3, 6 and 7 are the cubes at y = 1. The renderer
// test relies on that order.
const std::vector<IVec3> kBlock{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0},
                                {0, 0, 1}, {1, 0, 1}, {0, 1, 1}, {1, 1, 1}};

TEST(CubeBodyMesh, DrawsOnlyOuterFacesMergingThoseInOnePlane) {
    struct Case {
        const char* name;
        std::vector<IVec3> cells;
        float faces;  // unit faces drawn
        // Counted after merging, two per rectangle. The L has 14 unit faces: its top and bottom
        // take two rectangles each and its outline six, so 10 rectangles make 20 triangles.
        size_t triangles;
    };
    const std::vector<Case> cases = {
        {"single cube", {{0, 0, 0}}, 6, 12},
        {"domino: four long sides of two", {{0, 0, 0}, {1, 0, 0}}, 10, 12},
        {"2x2x2 block: six squares", kBlock, 24, 12},
        {"L of three", {{0, 0, 0}, {1, 0, 0}, {1, 0, 1}}, 14, 20},
        {"diagonal neighbours share nothing", {{0, 0, 0}, {1, 1, 0}}, 12, 24},
        {"duplicates count once", {{0, 0, 0}, {0, 0, 0}}, 6, 12},
        {"empty", {}, 0, 0},
    };
    for (const Case& c : cases) {
        // An empty list of drawn flags means all cubes are drawn, and nullopt means no floor faces
        // are left out.
        const MeshPtr mesh = BuildCubeBodyMesh({c.cells, {}, std::nullopt, 0.2f});
        EXPECT_NEAR(Area(*mesh), c.faces, 1e-4f) << c.name;
        EXPECT_EQ(mesh->indices.size() / 3, c.triangles) << c.name;
        EXPECT_EQ(mesh->cubeEdgeDarkening, 0.2f) << c.name;
    }
}

TEST(CubeBodyMesh, UvCountsCubesSoEveryCubeKeepsItsBorder) {
    // The top of a domino along x is one quad whose uv runs over two cubes.
    const MeshPtr mesh = BuildCubeBodyMesh({{{0, 0, 0}, {1, 0, 0}}, {}, std::nullopt, 0.2f});
    // The bounds start inverted, so the first matching vertex replaces both.
    Vec2 low(1e9f), high(-1e9f);
    for (const Vertex& v : mesh->vertices) {
        if (v.normal != Vec3(0, 1, 0)) continue;
        low = glm::min(low, v.uv);
        high = glm::max(high, v.uv);
    }
    EXPECT_EQ(high - low, Vec2(2.0f, 1.0f));
    EXPECT_EQ(low, Vec2(0.0f));
}

TEST(CubeBodyMesh, SplitsByDrawnCubesWithoutTheFacesBetweenThem) {
    const std::vector<IVec3> domino{{0, 0, 0}, {1, 0, 0}};
    // The flags run parallel to the cells. An undrawn cube still hides its neighbour's touching
    // face, so each half has 5 faces rather than 6, and 5 + 5 gives the whole domino's 10.
    const MeshPtr left = BuildCubeBodyMesh({domino, {true, false}, std::nullopt, 0.0f});
    const MeshPtr right = BuildCubeBodyMesh({domino, {false, true}, std::nullopt, 0.0f});
    EXPECT_NEAR(Area(*left), 5.0f, 1e-4f);
    EXPECT_NEAR(Area(*right), 5.0f, 1e-4f);
    EXPECT_FALSE(HasFaceTowards(*left, {1, 0, 0}));
    EXPECT_FALSE(HasFaceTowards(*right, {-1, 0, 0}));
}

TEST(CubeBodyMesh, LeavesOutOnlyTheFacesOnTheFloor) {
    // A column of two on its side: the floor is along -x, only the lowest cubes lose that face.
    const std::vector<IVec3> ell{{0, 0, 0}, {0, 1, 0}, {1, 0, 0}};
    const MeshPtr lyingOnX = BuildCubeBodyMesh({ell, {}, IVec3(-1, 0, 0), 0.0f});
    EXPECT_NEAR(Area(*lyingOnX), 14.0f - 2.0f, 1e-4f);  // the two cubes at x = 0
    const MeshPtr standing = BuildCubeBodyMesh({ell, {}, IVec3(0, -1, 0), 0.0f});
    EXPECT_NEAR(Area(*standing), 14.0f - 2.0f, 1e-4f);  // the two cubes at y = 0
    // All four downward faces of the block lie on the floor, so none may remain.
    EXPECT_FALSE(
        HasFaceTowards(*BuildCubeBodyMesh({kBlock, {}, IVec3(0, -1, 0), 0.0f}), {0, -1, 0}));
}

TEST(CubeBodyRenderer, DrawsOneMeshPerLookAndSharesMeshesBetweenBodiesAlike) {
    Scene scene("test");
    Material plain;
    plain.color = Color(0.2f, 0.4f, 0.8f, 1.0f);
    Material red;
    red.color = Color(1.0f, 0.0f, 0.0f, 1.0f);
    auto& a = scene.CreateObject("a").AddComponent<CubeBodyRenderer>(kBlock, plain, 0.2f);
    auto& b = scene.CreateObject("b").AddComponent<CubeBodyRenderer>(kBlock, plain, 0.2f);
    ASSERT_EQ(a.Parts().size(), 1u);
    // Compares pointers: equal cells and equal looks must yield the very same mesh object.
    EXPECT_EQ(a.Parts()[0].mesh, b.Parts()[0].mesh);

    for (size_t cube : {2u, 3u, 6u, 7u}) a.SetCubeMaterial(cube, red);  // the top layer
    ASSERT_EQ(a.Parts().size(), 2u);
    EXPECT_EQ(a.Parts()[0].material.color, plain.color);
    EXPECT_EQ(a.Parts()[1].material.color, red.color);
    // Splitting by material must not expose faces between the layers, so the two parts still add
    // up to the block's 24.
    EXPECT_NEAR(Area(*a.Parts()[0].mesh) + Area(*a.Parts()[1].mesh), 24.0f, 1e-4f);
    EXPECT_EQ(a.CubeMaterial(7).color, red.color);
    // Sharing a mesh must not let a change to one body reach the other.
    EXPECT_EQ(b.Parts().size(), 1u);

    std::vector<MeshDraw> draws;
    a.AppendDraws(draws);
    EXPECT_EQ(draws.size(), 2u);
    a.visible = false;
    // AppendDraws adds to the list without clearing it, so an unchanged count of 2 shows that the
    // hidden body added nothing.
    a.AppendDraws(draws);
    EXPECT_EQ(draws.size(), 2u);
}

TEST(CubeBodyRenderer, RefusesAFloorThatIsNotAnAxis) {
    Scene scene("test");
    auto& body = scene.CreateObject("a").AddComponent<CubeBodyRenderer>(kBlock, Material{}, 0.2f);
    body.SetFloor(IVec3(0, -1, 0));
    // Two non-zero components name no single axis; the earlier floor must survive the refused
    // call.
    body.SetFloor(IVec3(1, -1, 0));
    EXPECT_EQ(body.Floor(), IVec3(0, -1, 0));
    body.SetCubeMaterial(99, Material{});  // out of range: nothing
    EXPECT_EQ(body.Parts().size(), 1u);
}

}  // namespace
}  // namespace ek
