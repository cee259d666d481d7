/*
 * Builds triangle meshes in memory for basic shapes and merged cubes. Each shape is collected in a
 * MeshBuilder and handed out by Build. Vertices go in first and triangles then refer to them by
 * index; AddTriangle settles the winding from a wanted normal, so the shapes need not track it
 * themselves. Boxes and merged cubes take their corners from the shared cube face table, which
 * keeps their textures the same way round. Colours are stored in the vertices.
 */
#include "platform/render/MeshFactory.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <set>

#include "platform/render/CubeFaces.h"

namespace ek {

std::uint32_t MeshBuilder::AddVertex(const Vertex& vertex) {
    mesh_->vertices.push_back(vertex);
    return static_cast<std::uint32_t>(mesh_->vertices.size() - 1);
}

void MeshBuilder::AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c,
                              const Vec3& normal) {
    const auto& v = mesh_->vertices;
    const Vec3 facing = glm::cross(v[b].position - v[a].position, v[c].position - v[a].position);
    // Swapping two corners reverses the cross product, so callers may list them in either
    // direction. The positions are read here, so the vertices must already be in the mesh. A
    // triangle without area gives a zero product and is kept as listed.
    if (glm::dot(facing, normal) < 0.0f) std::swap(b, c);
    mesh_->indices.insert(mesh_->indices.end(), {a, b, c});
}

void MeshBuilder::AddQuad(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d,
                          const Vec3& normal, const Color& color, const Vec4& uv) {
    const std::uint32_t ia = AddVertex({a, normal, color, {uv.x, uv.y}});
    const std::uint32_t ib = AddVertex({b, normal, color, {uv.z, uv.y}});
    const std::uint32_t ic = AddVertex({c, normal, color, {uv.z, uv.w}});
    const std::uint32_t id = AddVertex({d, normal, color, {uv.x, uv.w}});
    // The quad is split along its a-c diagonal. Its four vertices are its own, so neighbouring
    // quads can meet at an edge with different normals.
    AddTriangle(ia, ib, ic, normal);
    AddTriangle(ia, ic, id, normal);
}

void MeshBuilder::AddBeveledQuad(const Vec3 (&corners)[4], const Vec3& normal, const Color& color,
                                 const Color& edgeColor, float inset) {
    static constexpr Vec2 kCornerUv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    const Vec3 center = (corners[0] + corners[1] + corners[2] + corners[3]) * 0.25f;
    std::uint32_t outer[4];
    std::uint32_t inner[4];
    for (int k = 0; k < 4; ++k) {
        const Vec2 uv = kCornerUv[k];
        // The centre is half the quad's size from each edge, hence the factor 2: an inset of 0.1
        // moves a corner 0.2 of the way to the centre, and uv (0, 0) becomes (0.1, 0.1). Positions
        // move by the same share, so the texture is not distorted.
        const Vec2 innerUv = uv + (Vec2(0.5f) - uv) * (2.0f * inset);
        const Vec3 innerPosition = corners[k] + (center - corners[k]) * (2.0f * inset);
        // Outer and inner corners differ in colour only through their vertices; interpolation
        // across the border triangles makes the fade, and the middle stays plain.
        outer[k] = AddVertex({corners[k], normal, edgeColor, uv});
        inner[k] = AddVertex({innerPosition, normal, color, innerUv});
    }
    AddTriangle(inner[0], inner[1], inner[2], normal);
    AddTriangle(inner[0], inner[2], inner[3], normal);
    for (int k = 0; k < 4; ++k) {
        // Wraps from corner 3 back to 0, closing the ring of four border strips. With the middle,
        // a bevelled quad has 8 vertices and 10 triangles.
        const int next = (k + 1) % 4;
        AddTriangle(outer[k], outer[next], inner[next], normal);
        AddTriangle(outer[k], inner[next], inner[k], normal);
    }
}

MeshPtr MeshBuilder::Build() {
    MeshPtr built = std::move(mesh_);
    // The move leaves mesh_ null, and the other methods use it without a test, so a new mesh must
    // take its place at once. The new mesh also has its own id.
    mesh_ = std::make_shared<Mesh>();
    return built;
}

namespace MeshFactory {

namespace {

// Corners of a face of a box of `size` centred at `center`, in AddQuad order.
std::array<Vec3, 4> FaceCorners(const CubeFace& face, const Vec3& center, const Vec3& size) {
    const Vec3 half = size * 0.5f;
    const Vec3 n = Vec3(face.normal);
    auto corner = [&](float r, float u) {
        // The normal moves the point out to the face, while r and u, each -1 or 1, pick the
        // corner. For a unit box at the origin, the first corner of the +X face is (0.5, -0.5,
        // -0.5).
        return center + (n + r * Vec3(face.right) + u * Vec3(face.up)) * half;
    };
    return {corner(-1, -1), corner(1, -1), corner(1, 1), corner(-1, 1)};
}

}  // namespace

MeshPtr Cube(const Color& color) {
    return Box(Vec3(1.0f), color);
}

MeshPtr Box(const Vec3& size, const Color& color) {
    MeshBuilder builder;
    for (const CubeFace& face : kCubeFaces) {
        const auto c = FaceCorners(face, Vec3(0.0f), size);
        builder.AddQuad(c[0], c[1], c[2], c[3], Vec3(face.normal), color);
    }
    return builder.Build();
}

MeshPtr Plane(float width, float depth, int subdivisions, const Color& color) {
    const int cells = std::max(1, subdivisions);
    const Vec3 up(0.0f, 1.0f, 0.0f);
    MeshBuilder builder;
    for (int j = 0; j <= cells; ++j) {
        for (int i = 0; i <= cells; ++i) {
            const Vec2 uv(static_cast<float>(i) / cells, static_cast<float>(j) / cells);
            const Vec3 position((uv.x - 0.5f) * width, 0.0f, (uv.y - 0.5f) * depth);
            builder.AddVertex({position, up, color, uv});
        }
    }
    // Must match the order in which the loops above add vertices: row by row, cells + 1 to a row.
    // With 2 cells a side there are 9 vertices, and index(1, 1) is 4, the middle one. Neighbouring
    // cells share their vertices.
    const auto index = [cells](int i, int j) {
        return static_cast<std::uint32_t>(j * (cells + 1) + i);
    };
    for (int j = 0; j < cells; ++j) {
        for (int i = 0; i < cells; ++i) {
            builder.AddTriangle(index(i, j), index(i + 1, j), index(i + 1, j + 1), up);
            builder.AddTriangle(index(i, j), index(i + 1, j + 1), index(i, j + 1), up);
        }
    }
    return builder.Build();
}

MeshPtr Quad(float width, float height, const Color& color) {
    const float w = width * 0.5f;
    const float h = height * 0.5f;
    MeshBuilder builder;
    // To a viewer looking along +Z, -X is on the left, so the texture's bottom-left corner belongs
    // at (-w, -h).
    builder.AddQuad({-w, -h, 0}, {w, -h, 0}, {w, h, 0}, {-w, h, 0}, {0, 0, -1}, color);
    return builder.Build();
}

MeshPtr GridLines(int columns, int rows, float cellSize, float lineWidth, const Color& color) {
    MeshBuilder builder;
    if (columns < 1 || rows < 1) {
        spdlog::error("grid lines: {} x {} cells is not a grid; the mesh is empty", columns, rows);
        return builder.Build();
    }
    const Vec3 up(0.0f, 1.0f, 0.0f);
    const float hw = lineWidth * 0.5f;
    // The grid is centred: 2 columns of size 1 start at -1, giving lines at -1, 0 and 1.
    const float left = -columns * cellSize * 0.5f;
    const float back = -rows * cellSize * 0.5f;
    auto addStrip = [&](float x0, float z0, float x1, float z1) {
        builder.AddQuad({x0, 0, z0}, {x1, 0, z0}, {x1, 0, z1}, {x0, 0, z1}, up, color);
    };
    for (int i = 0; i <= columns; ++i) {
        const float x = left + i * cellSize;
        // Half a line width longer at both ends, so that these lines fill the grid's outer
        // corners, which the segments along X leave out.
        addStrip(x - hw, back - hw, x + hw, -back + hw);
    }
    for (int j = 0; j <= rows; ++j) {
        const float z = back + j * cellSize;
        for (int i = 0; i < columns; ++i) {
            const float x0 = left + i * cellSize + hw;
            const float x1 = left + (i + 1) * cellSize - hw;
            // Lines as wide as a cell leave no gap between them, so there is no segment to add.
            if (x1 > x0) addStrip(x0, z - hw, x1, z + hw);
        }
    }
    return builder.Build();
}

MeshPtr Cylinder(float radius, float height, int segments, const Color& color) {
    // Fewer than three segments would enclose no volume.
    const int n = std::max(3, segments);
    const float h = height * 0.5f;
    MeshBuilder builder;
    auto ring = [&](int i) {
        const float angle = 2.0f * kPi * static_cast<float>(i) / n;
        // Step 0 points along +Z and the steps turn towards +X; step n comes round to step 0
        // again.
        return Vec3(std::sin(angle), 0.0f, std::cos(angle));
    };
    for (int i = 0; i < n; ++i) {
        const Vec3 d0 = ring(i), d1 = ring(i + 1);
        const float u0 = static_cast<float>(i) / n, u1 = static_cast<float>(i + 1) / n;
        // Each segment has its own four vertices, so u can reach 1 at the seam instead of running
        // back to 0. Neighbours still use the same radial normals along their common edge, which
        // keeps the shading smooth.
        const auto b0 = builder.AddVertex({d0 * radius + Vec3(0, -h, 0), d0, color, {u0, 0}});
        const auto b1 = builder.AddVertex({d1 * radius + Vec3(0, -h, 0), d1, color, {u1, 0}});
        const auto t1 = builder.AddVertex({d1 * radius + Vec3(0, h, 0), d1, color, {u1, 1}});
        const auto t0 = builder.AddVertex({d0 * radius + Vec3(0, h, 0), d0, color, {u0, 1}});
        // The middle direction of the segment serves only to choose the winding; shading uses the
        // vertex normals.
        const Vec3 outward = glm::normalize(d0 + d1);
        builder.AddTriangle(b0, b1, t1, outward);
        builder.AddTriangle(b0, t1, t0, outward);
    }
    // The caps cannot reuse the side vertices, whose normals point outwards and not along Y.
    for (const float side : {1.0f, -1.0f}) {
        const Vec3 normal(0.0f, side, 0.0f);
        const auto center = builder.AddVertex({normal * h, normal, color, {0.5f, 0.5f}});
        for (int i = 0; i < n; ++i) {
            const Vec3 d0 = ring(i), d1 = ring(i + 1);
            // Maps the unit circle into the texture's square: step 0, with x = 0 and z = 1, gets
            // uv (0.5, 1).
            const auto a = builder.AddVertex(
                {d0 * radius + normal * h, normal, color, Vec2(0.5f) + Vec2(d0.x, d0.z) * 0.5f});
            const auto b = builder.AddVertex(
                {d1 * radius + normal * h, normal, color, Vec2(0.5f) + Vec2(d1.x, d1.z) * 0.5f});
            builder.AddTriangle(center, a, b, normal);
        }
    }
    return builder.Build();
}

MeshPtr MergeCubes(const std::vector<IVec3>& cells, const Color& color, float edgeDarkening) {
    constexpr float kBevelInset = 0.1f;
    const float darkening = std::clamp(edgeDarkening, 0.0f, 1.0f);
    // Only the colour is scaled, not the alpha: a darkening of 0.25 leaves 0.75 of red, green and
    // blue at the border.
    const Color edgeColor(Vec3(color) * (1.0f - darkening), color.a);
    // Sorted and without duplicates, so the same cells always give the same mesh.
    const std::set<std::array<int, 3>> filled = [&] {
        std::set<std::array<int, 3>> out;
        for (const IVec3& c : cells) out.insert({c.x, c.y, c.z});
        return out;
    }();
    MeshBuilder builder;
    for (const auto& cell : filled) {
        const IVec3 position(cell[0], cell[1], cell[2]);
        for (const CubeFace& face : kCubeFaces) {
            const IVec3 neighbour = position + face.normal;
            // A face against a filled cell is hidden from both sides, and the neighbour skips its
            // own one by the same test. Two adjacent cubes therefore keep 10 of their 12 faces.
            if (filled.count({neighbour.x, neighbour.y, neighbour.z})) continue;
            const auto c = FaceCorners(face, Vec3(position), Vec3(1.0f));
            // Without darkening the border would look like the middle, so a plain quad with 4
            // vertices instead of 8 is enough.
            if (darkening > 0.0f) {
                const Vec3 corners[4] = {c[0], c[1], c[2], c[3]};
                builder.AddBeveledQuad(corners, Vec3(face.normal), color, edgeColor, kBevelInset);
            } else {
                builder.AddQuad(c[0], c[1], c[2], c[3], Vec3(face.normal), color);
            }
        }
    }
    return builder.Build();
}

}  // namespace MeshFactory

}  // namespace ek
