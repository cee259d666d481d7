#pragma once
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/Mesh.h"

namespace ek {

// Winding: a triangle's front is the side its cross(b - a, c - a) points to. Seen through the
// camera (whose view mirrors Z) front faces appear clockwise on screen.

// Collects vertices and triangles; every shape below is made with it, and game code can use it
// for its own procedural models.
class MeshBuilder {
  public:
    std::uint32_t AddVertex(const Vertex& vertex);
    // A triangle of existing vertices, wound so that its front faces `normal`.
    void AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c, const Vec3& normal);
    // A flat quad with corners a, b, c, d in order round its edge. As seen from the front, a is
    // the texture's bottom-left (uv.x, uv.y) and c its top-right (uv.z, uv.w).
    void AddQuad(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d, const Vec3& normal,
                 const Color& color, const Vec4& uv = {0.0f, 0.0f, 1.0f, 1.0f});
    // A flat quad whose border (`inset` of its size wide) fades from `edgeColor` at the edge to
    // `color` inside: a cheap bevel that makes cube edges readable.
    void AddBeveledQuad(const Vec3 (&corners)[4], const Vec3& normal, const Color& color,
                        const Color& edgeColor, float inset);

    size_t VertexCount() const { return mesh_->vertices.size(); }
    size_t TriangleCount() const { return mesh_->indices.size() / 3; }
    // The mesh built so far; the builder starts afresh afterwards.
    MeshPtr Build();

  private:
    MeshPtr mesh_ = std::make_shared<Mesh>();
};

namespace MeshFactory {

// Unit cube centred on the origin, one normal per face, uv 0..1 on every face.
MeshPtr Cube(const Color& color = Color(1.0f));
// Cuboid of the given size, centred on the origin.
MeshPtr Box(const Vec3& size, const Color& color = Color(1.0f));
// Flat grid in the XZ plane facing +Y, centred, `subdivisions` cells a side (at least 1).
MeshPtr Plane(float width, float depth, int subdivisions = 1, const Color& color = Color(1.0f));
// Rectangle in the XY plane facing -Z (towards a camera looking along +Z), centred.
MeshPtr Quad(float width = 1.0f, float height = 1.0f, const Color& color = Color(1.0f));
// Lines of a grid of columns x rows cells in the XZ plane facing +Y, centred, as thin quads:
// columns + 1 full-length lines along Z, and rows + 1 lines along X cut into one segment per
// column so that no two quads overlap (transparent lines blend evenly).
MeshPtr GridLines(int columns, int rows, float cellSize, float lineWidth,
                  const Color& color = Color(1.0f));
// Upright cylinder along Y, centred, with smooth sides and flat caps.
MeshPtr Cylinder(float radius, float height, int segments = 16, const Color& color = Color(1.0f));
// One mesh for a piece made of unit cubes centred on integer cells: only the faces between a
// cube and an empty cell are kept. `edgeDarkening` (0..1) darkens each face's border so the
// piece still reads as made of cubes; 0 gives plain faces.
MeshPtr MergeCubes(const std::vector<IVec3>& cells, const Color& color = Color(1.0f),
                   float edgeDarkening = 0.25f);

}  // namespace MeshFactory

}  // namespace ek
