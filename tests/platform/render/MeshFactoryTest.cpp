/*
 * Checks the generated meshes by their geometry: winding against normals, bounds, vertex counts
 * and total area. The helpers at the top derive each triangle's cross product from the index list,
 * and both the area and the winding checks build on it. Area is the main measure for merged cubes
 * and grids, because hidden or overlapping faces raise it while a different tessellation does not.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/render/MeshFactory.h"

namespace ek {
namespace {

// Bounds the distance between the points, not each component separately.
void ExpectNear(const Vec3& actual, const Vec3& expected) {
    EXPECT_LT(glm::length(actual - expected), 1e-5f)
        << actual.x << ", " << actual.y << ", " << actual.z;
}

Vec3 Corner(const Mesh& mesh, std::uint32_t index) {
    return mesh.vertices[index].position;
}

// The result points out of the triangle's front and its length is twice the area, so one function
// serves both winding and area.
Vec3 TriangleCross(const Mesh& mesh, size_t triangle) {
    const Vec3 a = Corner(mesh, mesh.indices[triangle * 3]);
    const Vec3 b = Corner(mesh, mesh.indices[triangle * 3 + 1]);
    const Vec3 c = Corner(mesh, mesh.indices[triangle * 3 + 2]);
    return glm::cross(b - a, c - a);
}

// Total area of the triangles: one per unit cube face, whatever the tessellation.
float SurfaceArea(const Mesh& mesh) {
    float area = 0.0f;
    for (size_t t = 0; t < mesh.indices.size() / 3; ++t)
        area += glm::length(TriangleCross(mesh, t)) * 0.5f;
    return area;
}

// Every triangle's front (cross(b - a, c - a)) faces the way its vertex normal says, so back-face
// culling keeps exactly the outside.
void ExpectWindingMatchesNormals(const Mesh& mesh, const std::string& shape) {
    ASSERT_EQ(mesh.indices.size() % 3, 0u) << shape;
    for (size_t t = 0; t < mesh.indices.size() / 3; ++t) {
        const Vec3 cross = TriangleCross(mesh, t);
        // A triangle without area has no facing, and normalising its cross product would divide by
        // zero.
        if (glm::length(cross) < 1e-9f) continue;
        const Vec3 normal = mesh.vertices[mesh.indices[t * 3]].normal;
        // A dot product above 0.5 allows up to 60 degrees between the two, leaving room for vertex
        // normals that don't match a flat triangle exactly.
        EXPECT_GT(glm::dot(glm::normalize(cross), normal), 0.5f) << shape << " triangle " << t;
    }
}

TEST(MeshFactory, EveryShapeIsWoundToFaceItsNormals) {
    ExpectWindingMatchesNormals(*MeshFactory::Cube(), "cube");
    ExpectWindingMatchesNormals(*MeshFactory::Box({2, 3, 4}), "box");
    ExpectWindingMatchesNormals(*MeshFactory::Plane(4, 2, 3), "plane");
    ExpectWindingMatchesNormals(*MeshFactory::Quad(2, 1), "quad");
    ExpectWindingMatchesNormals(*MeshFactory::Cylinder(0.5f, 2, 12), "cylinder");
    ExpectWindingMatchesNormals(*MeshFactory::GridLines(3, 2, 1, 0.1f), "grid");
    // Runs with the default darkening, whose faces may be cut differently from the plain ones
    // checked below.
    ExpectWindingMatchesNormals(*MeshFactory::MergeCubes({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}),
                                "merged");
    ExpectWindingMatchesNormals(*MeshFactory::MergeCubes({{0, 0, 0}}, Color(1), 0.0f), "plain");
}

TEST(MeshFactory, ClosedShapesHaveOutwardNormals) {
    for (const MeshPtr& mesh : {MeshFactory::Cube(), MeshFactory::Cylinder(1, 2, 8)}) {
        for (const Vertex& v : mesh->vertices) {
            if (glm::length(v.position) < 1e-6f) continue;  // a cap's centre
            // Works because these shapes surround the origin: a normal pointing inwards would give
            // a negative product.
            EXPECT_GT(glm::dot(v.normal, v.position), 0.0f);
        }
    }
}

TEST(MeshFactory, CubeIsUnitAndCentred) {
    const MeshPtr cube = MeshFactory::Cube(Color(0.5f, 0.25f, 1.0f, 1.0f));
    // Six faces with four vertices each: corners are not shared, since each face needs its own
    // normal. Two triangles per face give 6 * 2 * 3 = 36 indices.
    EXPECT_EQ(cube->vertices.size(), 24u);
    EXPECT_EQ(cube->indices.size(), 36u);
    EXPECT_EQ(cube->BoundsMin(), Vec3(-0.5f));
    EXPECT_EQ(cube->BoundsMax(), Vec3(0.5f));
    for (const Vertex& v : cube->vertices) EXPECT_EQ(v.color, Color(0.5f, 0.25f, 1.0f, 1.0f));
}

TEST(MeshFactory, PlaneAndQuadLieWhereTheirNormalsSay) {
    const MeshPtr plane = MeshFactory::Plane(4, 2, 3);
    // Three cells per side need 4 * 4 = 16 vertices, and the 9 cells need two triangles each.
    EXPECT_EQ(plane->vertices.size(), 16u);
    EXPECT_EQ(plane->indices.size(), 3u * 2 * 9);
    EXPECT_EQ(plane->BoundsMin(), Vec3(-2, 0, -1));
    EXPECT_EQ(plane->BoundsMax(), Vec3(2, 0, 1));
    EXPECT_EQ(MeshFactory::Plane(1, 1, 0)->vertices.size(), 4u);  // at least one cell

    const MeshPtr quad = MeshFactory::Quad(2, 1);
    EXPECT_EQ(quad->vertices.front().normal, Vec3(0, 0, -1));
    // The quad is centred in the xy plane, so a width of 2 and a height of 1 reach to 1 and 0.5.
    EXPECT_EQ(quad->BoundsMax(), Vec3(1, 0.5f, 0));
}

struct MergeCase {
    const char* name;
    std::vector<IVec3> cells;
    // Unit faces left visible, compared with the area. For the L, three cubes have 18 faces and
    // two contacts hide two each, which leaves 14.
    float faces;
};

TEST(MeshFactory, MergeCubesKeepsOnlyFacesOnEmptyCells) {
    const std::vector<MergeCase> cases = {
        {"single cube", {{0, 0, 0}}, 6},
        {"two side by side", {{0, 0, 0}, {1, 0, 0}}, 10},
        {"two stacked", {{0, 0, 0}, {0, 1, 0}}, 10},
        {"diagonal neighbours share no face", {{0, 0, 0}, {1, 1, 0}}, 12},
        {"L of three", {{0, 0, 0}, {1, 0, 0}, {1, 0, 1}}, 14},
        {"2x2x2 block",
         {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}, {0, 0, 1}, {1, 0, 1}, {0, 1, 1}, {1, 1, 1}},
         24},
        {"duplicate cells count once", {{0, 0, 0}, {0, 0, 0}, {1, 0, 0}}, 10},
        {"no cells", {}, 0},
    };
    for (const MergeCase& c : cases) {
        // Darkened borders change how a face is cut up but must not change its area.
        for (const float darkening : {0.0f, 0.3f}) {
            const MeshPtr mesh = MeshFactory::MergeCubes(c.cells, Color(1), darkening);
            EXPECT_NEAR(SurfaceArea(*mesh), c.faces, 1e-4f) << c.name << ", edges " << darkening;
        }
    }
}

TEST(MeshFactory, MergeCubesLeavesNothingBetweenNeighbours) {
    const MeshPtr mesh = MeshFactory::MergeCubes({{0, 0, 0}, {1, 0, 0}});
    for (const Vertex& v : mesh->vertices) {
        // The plane x = 0.5 lies between the two cubes. Side faces may have vertices there, but a
        // normal along x would belong to a hidden inner face.
        if (std::fabs(v.position.x - 0.5f) < 1e-6f) {
            EXPECT_NE(std::fabs(v.normal.x), 1.0f);
        }
    }
    EXPECT_EQ(mesh->BoundsMin(), Vec3(-0.5f));
    // Cubes are centred on their cell coordinates, so the cell at x = 1 spans 0.5 to 1.5.
    EXPECT_EQ(mesh->BoundsMax(), Vec3(1.5f, 0.5f, 0.5f));
}

TEST(MeshFactory, MergeCubesDarkensFaceBorders) {
    const Color color(0.8f, 0.6f, 0.4f, 1.0f);
    const MeshPtr beveled = MeshFactory::MergeCubes({{0, 0, 0}}, color, 0.5f);
    int dark = 0, plain = 0;
    for (const Vertex& v : beveled->vertices) {
        // Holds just for the cube's own corners, where all three coordinates are 0.5 in size; the
        // vertices further in on a face fail it.
        const bool onEdge = glm::length(glm::abs(v.position) - Vec3(0.5f)) < 1e-6f;
        // Darkening by 0.5 halves red, green and blue, so 0.8 becomes 0.4, while alpha stays 1.
        EXPECT_EQ(v.color, onEdge ? Color(0.4f, 0.3f, 0.2f, 1.0f) : color);
        (onEdge ? dark : plain)++;
    }
    // Each of the six faces has four outer, dark vertices and four inner, plain ones.
    EXPECT_EQ(dark, 24);
    EXPECT_EQ(plain, 24);
    // Without darkening a face is just its four corners.
    EXPECT_EQ(MeshFactory::MergeCubes({{0, 0, 0}}, color, 0.0f)->vertices.size(), 24u);
}

TEST(MeshFactory, GridLinesAreNonOverlappingQuads) {
    const MeshPtr grid = MeshFactory::GridLines(3, 2, 1.0f, 0.1f);
    // 4 lines along Z, and 3 lines along X cut into 3 segments each.
    const size_t quads = 4 + 3 * 3;
    EXPECT_EQ(grid->vertices.size(), quads * 4);
    EXPECT_EQ(grid->indices.size(), quads * 6);
    // The four lines along Z are 2.1 long, half a line width past the cells at both ends: 4 * 0.1
    // * 2.1 = 0.84.
    const float along = 4 * 0.1f * (2 + 0.1f);
    // The nine crossing segments stop at the edges of the lines along Z, so each is 0.9 long: 9 *
    // 0.1 * 0.9 = 0.81.
    const float across = 3 * 3 * 0.1f * (1 - 0.1f);
    EXPECT_NEAR(SurfaceArea(*grid), along + across, 1e-4f);  // no quad covers another
    // Half of three cells plus half a line width gives 1.55; half of two cells plus the same gives
    // 1.05.
    ExpectNear(grid->BoundsMin(), Vec3(-1.55f, 0, -1.05f));
    ExpectNear(grid->BoundsMax(), Vec3(1.55f, 0, 1.05f));
}

TEST(MeshFactory, GridLinesWithoutCellsIsEmpty) {
    // Zero and negative counts still return a mesh, just one without triangles.
    EXPECT_TRUE(MeshFactory::GridLines(0, 3, 1, 0.1f)->indices.empty());
    EXPECT_TRUE(MeshFactory::GridLines(3, -1, 1, 0.1f)->indices.empty());
}

TEST(MeshFactory, BuilderStartsAfreshAfterBuild) {
    MeshBuilder builder;
    builder.AddQuad({0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 0, -1}, Color(1));
    const MeshPtr first = builder.Build();
    EXPECT_EQ(first->vertices.size(), 4u);
    EXPECT_EQ(builder.VertexCount(), 0u);
    // Building with nothing added still returns a mesh, and it has its own id.
    EXPECT_NE(builder.Build()->Id(), first->Id());
}

}  // namespace
}  // namespace ek
