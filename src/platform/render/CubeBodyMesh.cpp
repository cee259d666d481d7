#include "platform/render/CubeBodyMesh.h"

#include <algorithm>
#include <array>
#include <map>
#include <set>

#include "platform/render/CubeFaces.h"
#include "platform/render/MeshFactory.h"

namespace ek {

namespace {

using Cell = std::array<int, 3>;

Cell ToCell(const IVec3& v) {
    return {v.x, v.y, v.z};
}

int Dot(const IVec3& a, const IVec3& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

// The exposed faces of one direction, by plane, as (right, up) coordinates in the plane.
using FacePlanes = std::map<int, std::set<std::pair<int, int>>>;

// Covers the plane's faces with rectangles, row by row: each grows along `right` as far as the
// faces go, then along `up` while the whole row below it is there.
void EmitRectangles(std::set<std::pair<int, int>> faces, int plane, const CubeFace& axes,
                    MeshBuilder& builder) {
    // Ordered by up, then right.
    std::set<std::pair<int, int>> byRow;
    for (const auto& [r, u] : faces) byRow.insert({u, r});
    const Vec3 n(axes.normal), right(axes.right), up(axes.up);
    const Vec3 base = n * (static_cast<float>(plane) + 0.5f);
    while (!byRow.empty()) {
        // Plain names rather than a structured binding: the lambda below captures them.
        const int u0 = byRow.begin()->first, r0 = byRow.begin()->second;
        int width = 1;
        while (byRow.count({u0, r0 + width})) ++width;
        int height = 1;
        const auto rowThere = [&](int u) {
            for (int r = r0; r < r0 + width; ++r)
                if (!byRow.count({u, r})) return false;
            return true;
        };
        while (rowThere(u0 + height)) ++height;
        for (int u = u0; u < u0 + height; ++u)
            for (int r = r0; r < r0 + width; ++r) byRow.erase({u, r});
        const float rLow = r0 - 0.5f, rHigh = r0 + width - 0.5f;
        const float uLow = u0 - 0.5f, uHigh = u0 + height - 0.5f;
        const auto corner = [&](float r, float u) { return base + r * right + u * up; };
        builder.AddQuad(corner(rLow, uLow), corner(rHigh, uLow), corner(rHigh, uHigh),
                        corner(rLow, uHigh), n, Color(1.0f),
                        {rLow + 0.5f, uLow + 0.5f, rHigh + 0.5f, uHigh + 0.5f});
    }
}

}  // namespace

MeshPtr BuildCubeBodyMesh(const CubeBodyFaces& faces) {
    std::set<Cell> filled;
    std::set<Cell> drawn;
    for (size_t i = 0; i < faces.cells.size(); ++i) {
        filled.insert(ToCell(faces.cells[i]));
        if (faces.drawn.empty() || (i < faces.drawn.size() && faces.drawn[i]))
            drawn.insert(ToCell(faces.cells[i]));
    }
    int floorLevel = 0;  // along the floor axis, the lowest cubes' plane
    if (faces.floor && !faces.cells.empty()) {
        floorLevel = Dot(faces.cells.front(), *faces.floor);
        for (const IVec3& c : faces.cells) floorLevel = std::max(floorLevel, Dot(c, *faces.floor));
    }
    MeshBuilder builder;
    for (const CubeFace& axes : kCubeFaces) {
        const bool onFloor = faces.floor && *faces.floor == axes.normal;
        FacePlanes planes;
        for (const Cell& cell : drawn) {
            const IVec3 c(cell[0], cell[1], cell[2]);
            if (filled.count(ToCell(c + axes.normal))) continue;
            const int plane = Dot(c, axes.normal);
            if (onFloor && plane == floorLevel) continue;
            planes[plane].insert({Dot(c, axes.right), Dot(c, axes.up)});
        }
        for (auto& [plane, inPlane] : planes)
            EmitRectangles(std::move(inPlane), plane, axes, builder);
    }
    MeshPtr mesh = builder.Build();
    mesh->cubeEdgeDarkening = std::clamp(faces.edgeDarkening, 0.0f, 1.0f);
    return mesh;
}

}  // namespace ek
