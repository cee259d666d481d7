/*
 * Builds simple solids as coloured vertices and triangles, then hangs a finished mesh in the scene
 * as a child object. The shape functions append to the caller's mesh builder and keep no state of
 * their own, so several shapes can go into one mesh in whatever order suits. Boxes and beams end
 * in one skewed-box routine, side and end profiles and wedges in one extrusion, posts in the
 * prism, and cylinders in the frustum. Most of them work out which way a face points by comparing
 * it with the middle of the solid, so callers need not care about winding.
 */
#include "scenes/ModelKit.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/render/MeshRenderer.h"
#include "platform/scene/GameObject.h"

namespace keel::model {

namespace {

// A quad with corners in order round its edge, facing `normal`.
void Face(ek::MeshBuilder& builder, const ek::Vec3& a, const ek::Vec3& b, const ek::Vec3& c,
          const ek::Vec3& d, const ek::Color& color) {
    // One normal serves all four corners, so the quad is shaded flat. The points a, b and c must
    // not lie in one line, or the cross product has no length to normalise.
    const ek::Vec3 normal = glm::normalize(glm::cross(b - a, c - a));
    builder.AddQuad(a, b, c, d, normal, color);
}

// The eight corners of a box spanned by an origin and three edge vectors, and its faces: bits of
// `faces` for the faces at w = 0, w = 1, v = 0, v = 1, u = 0, u = 1 (BoxFace for a box).
void Parallelepiped(ek::MeshBuilder& builder, const ek::Vec3& o, const ek::Vec3& u,
                    const ek::Vec3& v, const ek::Vec3& w, const ek::Color& color,
                    unsigned faces = kBoxAll) {
    // The middle of the solid is the reference for "outwards", so the three edge vectors may be
    // left- or right-handed, or negative.
    const ek::Vec3 centre = o + (u + v + w) * 0.5f;
    unsigned bit = 1;
    const auto face = [&](ek::Vec3 a, ek::Vec3 b, ek::Vec3 c, ek::Vec3 d) {
        const bool wanted = (faces & bit) != 0;
        // The bit moves on before the early return, so a face that is left out still uses up its
        // place.
        bit <<= 1;
        if (!wanted) return;
        const ek::Vec3 mid = (a + b + c + d) * 0.25f;
        const ek::Vec3 n = glm::cross(b - a, c - a);
        // Wind every face outwards.
        if (glm::dot(n, mid - centre) < 0.0f)
            Face(builder, a, d, c, b, color);
        else
            Face(builder, a, b, c, d, color);
    };
    // The order of these six calls is what ties a face to its bit: the first tests 1, the fourth
    // (v = 1) tests 8, the sixth 32. Moving one changes what a mask means.
    face(o, o + u, o + u + v, o + v);
    face(o + w, o + u + w, o + u + v + w, o + v + w);
    face(o, o + u, o + u + w, o + w);
    face(o + v, o + u + v, o + u + v + w, o + v + w);
    face(o, o + v, o + v + w, o + w);
    face(o + u, o + u + v, o + u + v + w, o + u + w);
}

// A flat face from `o` spanned by `u` and `v`, as a grid of nu x nv tiles facing `normal`.
void TiledFace(ek::MeshBuilder& builder, const ek::Vec3& o, const ek::Vec3& u, const ek::Vec3& v,
               int nu, int nv, const ek::Vec3& normal, const ek::Color& color) {
    const auto corner = [&](int i, int j) {
        const ek::Vec3 p = o + u * (static_cast<float>(i) / static_cast<float>(nu)) +
                           v * (static_cast<float>(j) / static_cast<float>(nv));
        return builder.AddVertex({p, normal, color, {}});
    };
    // Neighbouring tiles share their corner vertices. Rows of nu + 1 corners follow each other, so
    // for 2 x 1 tiles there are 6 vertices and at(1, 1) is 1 * 3 + 1 = 4.
    std::vector<std::uint32_t> grid;
    for (int j = 0; j <= nv; ++j)
        for (int i = 0; i <= nu; ++i) grid.push_back(corner(i, j));
    const auto at = [&](int i, int j) { return grid[static_cast<size_t>(j * (nu + 1) + i)]; };
    for (int j = 0; j < nv; ++j)
        for (int i = 0; i < nu; ++i) {
            // The corner order follows `u` and `v`, which may turn against `normal`: for the back
            // of TiledBox, u x v points to +z and the normal to -z. The wanted normal therefore
            // goes along with each triangle.
            builder.AddTriangle(at(i, j), at(i + 1, j), at(i + 1, j + 1), normal);
            builder.AddTriangle(at(i, j), at(i + 1, j + 1), at(i, j + 1), normal);
        }
}

// Rounds up, so a tile is never noticeably longer than `tile`: length 7 with tile 2 gives 4 tiles
// of 1.75. The small subtraction keeps rounding noise from adding one (3.00005 still gives 3), and
// a zero length still gives 1. `tile` must be above zero.
int TileCount(float length, float tile) {
    return std::max(1, static_cast<int>(std::ceil(std::fabs(length) / tile - 1e-4f)));
}

// Two unit vectors across the axis `dir` (unit), at right angles to it and to each other.
void AcrossAxis(const ek::Vec3& dir, ek::Vec3& u, ek::Vec3& v) {
    // The cross product with a helper nearly parallel to `dir` would be close to zero, so steep
    // axes use x instead of y. For dir = (0, 1, 0) this gives u = (0, 0, -1) and v = (-1, 0, 0).
    const ek::Vec3 helper = std::fabs(dir.y) < 0.9f ? ek::Vec3(0, 1, 0) : ek::Vec3(1, 0, 0);
    u = glm::normalize(glm::cross(dir, helper));
    // No normalising is needed here, as `dir` and `u` are unit vectors at right angles.
    v = glm::cross(dir, u);
}

// Step i of `segments` round the circle, starting at `u` and turning towards `v`: with 12
// segments, i = 3 is a quarter turn and gives `v`.
ek::Vec3 Around(const ek::Vec3& u, const ek::Vec3& v, int i, int segments) {
    const float angle = 2.0f * ek::kPi * static_cast<float>(i) / static_cast<float>(segments);
    return u * std::cos(angle) + v * std::sin(angle);
}

// A flat disc facing `normal`, of the ring of directions round it.
void Disc(ek::MeshBuilder& builder, const ek::Vec3& centre, const ek::Vec3& normal,
          const ek::Vec3& u, const ek::Vec3& v, float radius, int segments,
          const ek::Color& color) {
    // The disc has vertices of its own even where a side wall meets it, because the rim needs this
    // normal and not the wall's.
    const auto middle = builder.AddVertex({centre, normal, color, {0.5f, 0.5f}});
    std::uint32_t first = 0, previous = 0;
    for (int i = 0; i < segments; ++i) {
        const auto index =
            builder.AddVertex({centre + Around(u, v, i, segments) * radius, normal, color, {}});
        if (i == 0)
            first = index;
        else
            builder.AddTriangle(middle, previous, index, normal);
        previous = index;
    }
    // Closes the fan from the last rim vertex back to the first; without it one slice would be
    // open.
    builder.AddTriangle(middle, previous, first, normal);
}

// A convex polygon and its extrusion along `depth`: `outline` spans the plane of `right` and
// `up`; the sides face away from the middle.
void Extrude(ek::MeshBuilder& builder, const std::vector<ek::Vec2>& outline, const ek::Vec3& right,
             const ek::Vec3& up, const ek::Vec3& start, const ek::Vec3& depth,
             const ek::Color& color) {
    if (outline.size() < 3) return;
    ek::Vec2 middle(0.0f);
    for (const ek::Vec2& p : outline) middle += p;
    // For a convex outline the average of its points lies inside, which both the outward test and
    // the cap fans rely on.
    middle /= static_cast<float>(outline.size());
    const auto at = [&](ek::Vec2 p) { return start + right * p.x + up * p.y; };
    const ek::Vec3 centre = at(middle) + depth * 0.5f;
    for (size_t i = 0; i < outline.size(); ++i) {
        const ek::Vec3 a = at(outline[i]), b = at(outline[(i + 1) % outline.size()]);
        const ek::Vec3 n = glm::cross(b - a, depth);
        // A repeated outline point makes an edge of no length; skipping it avoids normalising a
        // zero vector.
        if (glm::length(n) < 1e-9f) continue;
        // The normal is flipped when it points towards the middle of the solid, so the outline may
        // run either way round.
        const ek::Vec3 out = glm::dot(n, (a + b) * 0.5f + depth * 0.5f - centre) < 0.0f
                                 ? -glm::normalize(n)
                                 : glm::normalize(n);
        builder.AddQuad(a, b, b + depth, a + depth, out, color);
    }
    // The caps face along the extrusion, so `depth` must not be zero and should stand at right
    // angles to the outline's plane. A negative direction works too, since the normals turn with
    // it.
    const ek::Vec3 back = -glm::normalize(depth);
    for (const bool far : {false, true}) {
        const ek::Vec3 normal = far ? -back : back;
        const ek::Vec3 shift = far ? depth : ek::Vec3(0.0f);
        // Each cap is a fan round the outline's middle, with its own vertices so that the edge to
        // the sides stays sharp.
        const auto hub = builder.AddVertex({at(middle) + shift, normal, color, {0.5f, 0.5f}});
        std::vector<std::uint32_t> ring;
        for (const ek::Vec2& p : outline)
            ring.push_back(builder.AddVertex({at(p) + shift, normal, color, {}}));
        for (size_t i = 0; i < ring.size(); ++i)
            builder.AddTriangle(hub, ring[i], ring[(i + 1) % ring.size()], normal);
    }
}

}  // namespace

// With x, y and z as the three edges, the face bits run back (low z), front, bottom, top, left
// (low x), right.
void Box(ek::MeshBuilder& builder, const ek::Vec3& centre, const ek::Vec3& size,
         const ek::Color& color, unsigned faces) {
    Parallelepiped(builder, centre - size * 0.5f, {size.x, 0, 0}, {0, size.y, 0}, {0, 0, size.z},
                   color, faces);
}

void TiledBox(ek::MeshBuilder& builder, const ek::Vec3& centre, const ek::Vec3& size,
              const ek::Color& color, float tile, unsigned faces) {
    // The normals below are fixed for each face and not worked out from the corners, so the sizes
    // must be positive for them to point outwards.
    const ek::Vec3 lo = centre - size * 0.5f, hi = centre + size * 0.5f;
    // Tiles are counted once per axis, so two faces meeting at an edge split it at the same points
    // and no gaps can open between them.
    const int nx = TileCount(size.x, tile), ny = TileCount(size.y, tile),
              nz = TileCount(size.z, tile);
    const ek::Vec3 x(size.x, 0, 0), y(0, size.y, 0), z(0, 0, size.z);
    const auto wanted = [&](unsigned face) { return (faces & face) != 0; };
    if (wanted(kBoxBack)) TiledFace(builder, lo, x, y, nx, ny, {0, 0, -1}, color);
    if (wanted(kBoxFront)) TiledFace(builder, {lo.x, lo.y, hi.z}, x, y, nx, ny, {0, 0, 1}, color);
    if (wanted(kBoxBottom)) TiledFace(builder, lo, x, z, nx, nz, {0, -1, 0}, color);
    if (wanted(kBoxTop)) TiledFace(builder, {lo.x, hi.y, lo.z}, x, z, nx, nz, {0, 1, 0}, color);
    if (wanted(kBoxLeft)) TiledFace(builder, lo, z, y, nz, ny, {-1, 0, 0}, color);
    if (wanted(kBoxRight)) TiledFace(builder, {hi.x, lo.y, lo.z}, z, y, nz, ny, {1, 0, 0}, color);
}

void Beam(ek::MeshBuilder& builder, const ek::Vec3& a, const ek::Vec3& b, float thickness,
          const ek::Color& color) {
    const ek::Vec3 along = b - a;
    // Ends that nearly coincide give no direction to normalise, so nothing is added.
    if (glm::length(along) < 1e-5f) return;
    const ek::Vec3 dir = glm::normalize(along);
    const ek::Vec3 helper = std::fabs(dir.y) < 0.9f ? ek::Vec3(0, 1, 0) : ek::Vec3(1, 0, 0);
    // `side` and `up` carry the thickness as their length, which makes the cross-section a square
    // of that width.
    const ek::Vec3 side = glm::normalize(glm::cross(dir, helper)) * thickness;
    const ek::Vec3 up = glm::normalize(glm::cross(side, dir)) * thickness;
    // Starting half a side and half an up back puts the line from a to b in the middle of the
    // beam. For a = (0, 0, 0), b = (0, 3, 0) and thickness 0.2, the beam covers -0.1 to 0.1 in x
    // and z.
    Parallelepiped(builder, a - (side + up) * 0.5f, along, side, up, color);
}

// The outline lies on the ground plane: its second coordinate is z, not height. It should be
// convex, because the outward test and the top both work from its average point.
void Prism(ek::MeshBuilder& builder, const std::vector<ek::Vec2>& outline, float y0, float y1,
           const ek::Color& color, PrismFaces faces) {
    if (outline.size() < 3) return;
    ek::Vec2 middle(0.0f);
    for (const ek::Vec2& p : outline) middle += p;
    middle /= static_cast<float>(outline.size());
    const ek::Vec3 up(0.0f, 1.0f, 0.0f);
    const ek::Vec3 top(middle.x, y1, middle.y);
    for (size_t i = 0; i < outline.size(); ++i) {
        const ek::Vec2 p = outline[i];
        const ek::Vec2 q = outline[(i + 1) % outline.size()];
        const ek::Vec3 a(p.x, y0, p.y), b(q.x, y0, q.y), c(q.x, y1, q.y), d(p.x, y1, p.y);
        // The side faces away from the middle.
        const ek::Vec3 out((p.x + q.x) * 0.5f - middle.x, 0.0f, (p.y + q.y) * 0.5f - middle.y);
        const ek::Vec3 n = glm::cross(b - a, c - a);
        // Side i runs from point i to the next, so `firstSide` governs the wall between points 0
        // and 1, for example where another shape covers it.
        if (faces.sides && (i > 0 || faces.firstSide)) {
            if (glm::dot(n, out) < 0.0f)
                Face(builder, a, d, c, b, color);
            else
                Face(builder, a, b, c, d, color);
        }
        // Only a top is ever made; the underside stays open.
        if (!faces.top) continue;
        // Each edge gets its own three top vertices instead of a shared fan, so the texture's u
        // can run from 0 to 1 along every edge.
        const auto ia = builder.AddVertex({top, up, color, {0.5f, 0.5f}});
        const auto ib = builder.AddVertex({d, up, color, {0.0f, 0.0f}});
        const auto ic = builder.AddVertex({c, up, color, {1.0f, 0.0f}});
        builder.AddTriangle(ia, ib, ic, up);
    }
}

void RingTop(ek::MeshBuilder& builder, const std::vector<ek::Vec2>& outer,
             const std::vector<ek::Vec2>& inner, float y, const ek::Color& color) {
    const ek::Vec3 up(0.0f, 1.0f, 0.0f);
    // Point i of one outline is joined to point i of the other, so both must start at the same
    // place and run the same way. Extra points of the longer one are ignored, and the ring closes
    // at the shorter count.
    const size_t n = std::min(outer.size(), inner.size());
    for (size_t i = 0; i < n; ++i) {
        const size_t j = (i + 1) % n;
        const auto at = [y](ek::Vec2 p) { return ek::Vec3(p.x, y, p.y); };
        const auto a = builder.AddVertex({at(outer[i]), up, color, {0.0f, 0.0f}});
        const auto b = builder.AddVertex({at(outer[j]), up, color, {1.0f, 0.0f}});
        const auto c = builder.AddVertex({at(inner[j]), up, color, {1.0f, 1.0f}});
        const auto d = builder.AddVertex({at(inner[i]), up, color, {0.0f, 1.0f}});
        builder.AddTriangle(a, b, c, up);
        builder.AddTriangle(a, c, d, up);
    }
}

// `base` is the middle of the foot. The walls are flat facets and the foot is open, as Prism makes
// them; fewer than 3 segments add nothing.
void Post(ek::MeshBuilder& builder, const ek::Vec3& base, float radius, float height,
          const ek::Color& color, int segments) {
    std::vector<ek::Vec2> ring;
    for (int i = 0; i < segments; ++i) {
        const float a = 2.0f * ek::kPi * static_cast<float>(i) / static_cast<float>(segments);
        ring.emplace_back(base.x + radius * std::cos(a), base.z + radius * std::sin(a));
    }
    Prism(builder, ring, base.y, base.y + height, color);
}

void Cylinder(ek::MeshBuilder& builder, const ek::Vec3& a, const ek::Vec3& b, float radius,
              const ek::Color& color, int segments) {
    // Equal radii make the lean zero, so the side normals point straight out from the axis.
    Frustum(builder, a, b, radius, radius, color, segments);
}

void Frustum(ek::MeshBuilder& builder, const ek::Vec3& a, const ek::Vec3& b, float radiusA,
             float radiusB, const ek::Color& color, int segments) {
    const float length = glm::length(b - a);
    // Checked before the division below, which needs a real length.
    if (length < 1e-5f) return;
    const int n = std::max(3, segments);
    const ek::Vec3 dir = (b - a) / length;
    ek::Vec3 u, v;
    AcrossAxis(dir, u, v);
    // The side leans back by the taper, so a cone's shading follows its slope.
    const float lean = (radiusA - radiusB) / length;
    // One pair more than there are segments: the last pair repeats the first, and i % n gives it
    // exactly the same position, so the seam has no crack.
    for (int i = 0; i <= n; ++i) {
        const ek::Vec3 radial = Around(u, v, i % n, n);
        const ek::Vec3 normal = glm::normalize(radial + dir * lean);
        const auto bottom = builder.AddVertex({a + radial * radiusA, normal, color, {}});
        builder.AddVertex({b + radial * radiusB, normal, color, {}});
        if (i == 0) continue;
        // The quad between the previous pair of vertices and this one.
        const std::uint32_t previous = bottom - 2;
        // This relies on each pair taking two consecutive indices, bottom then top, so nothing
        // else may add vertices inside the loop. At a cone's tip the second triangle shrinks to
        // nothing.
        builder.AddTriangle(previous, bottom, bottom + 1, radial);
        builder.AddTriangle(previous, bottom + 1, previous + 1, radial);
    }
    // A radius of practically zero is a point and needs no cap.
    if (radiusA > 1e-4f) Disc(builder, a, -dir, u, v, radiusA, n, color);
    if (radiusB > 1e-4f) Disc(builder, b, dir, u, v, radiusB, n, color);
}

void Hoop(ek::MeshBuilder& builder, const ek::Vec3& a, const ek::Vec3& b, float radius, float width,
          const ek::Color& color, int segments) {
    const float length = glm::length(b - a);
    if (length < 1e-5f) return;
    // At least 3 segments also keep the facet normal valid: with 2, the directions r0 and r1 would
    // be opposite and add up to zero.
    const int n = std::max(3, segments);
    const ek::Vec3 dir = (b - a) / length;
    ek::Vec3 u, v;
    AcrossAxis(dir, u, v);
    // `width` is the wall's thickness, measured inwards: radius 0.5 and width 0.1 leave a hole of
    // radius 0.4. A width beyond the radius closes the hole.
    const float inner = std::max(0.0f, radius - width);
    for (int i = 0; i < n; ++i) {
        const ek::Vec3 r0 = Around(u, v, i, n), r1 = Around(u, v, i + 1, n);
        const ek::Vec3 out = glm::normalize(r0 + r1);
        // Each segment adds four quads in turn: the outer wall, the inner wall facing the axis,
        // and the flat rims at `a` and at `b`.
        builder.AddQuad(a + r0 * radius, a + r1 * radius, b + r1 * radius, b + r0 * radius, out,
                        color);
        builder.AddQuad(a + r0 * inner, b + r0 * inner, b + r1 * inner, a + r1 * inner, -out,
                        color);
        builder.AddQuad(a + r0 * inner, a + r1 * inner, a + r1 * radius, a + r0 * radius, -dir,
                        color);
        builder.AddQuad(b + r0 * inner, b + r0 * radius, b + r1 * radius, b + r1 * inner, dir,
                        color);
    }
}

void SideProfile(ek::MeshBuilder& builder, const std::vector<ek::Vec2>& outline, float z0, float z1,
                 const ek::Color& color) {
    // The outline is given as x and y, and z0 and z1 may come in either order but must differ.
    Extrude(builder, outline, {1, 0, 0}, {0, 1, 0}, {0, 0, z0}, {0, 0, z1 - z0}, color);
}

void EndProfile(ek::MeshBuilder& builder, const std::vector<ek::Vec2>& outline, float x0, float x1,
                const ek::Color& color) {
    // Here the outline's first coordinate is z and its second y, while the extrusion runs along x.
    Extrude(builder, outline, {0, 0, 1}, {0, 1, 0}, {x0, 0, 0}, {x1 - x0, 0, 0}, color);
}

void Wedge(ek::MeshBuilder& builder, const ek::Vec3& centre, const ek::Vec3& size,
           const ek::Color& color) {
    // The section is a right-angled triangle, upright at low x and sloping down to the bottom edge
    // at high x. Size (2, 1, 3) at the origin gives corners (-1, -0.5), (1, -0.5) and (-1, 0.5),
    // with z from -1.5 to 1.5.
    const float hx = size.x * 0.5f, hy = size.y * 0.5f;
    SideProfile(builder,
                {{centre.x - hx, centre.y - hy},
                 {centre.x + hx, centre.y - hy},
                 {centre.x - hx, centre.y + hy}},
                centre.z - size.z * 0.5f, centre.z + size.z * 0.5f, color);
}

void LatticeTube(ek::MeshBuilder& builder, const std::vector<std::array<ek::Vec3, 4>>& panels,
                 float tileLength, const ek::Color& color) {
    // Written as a negation so that a NaN length is turned away along with zero and negative ones.
    if (panels.empty() || !(tileLength > 0.0f)) return;
    ek::Vec3 middle(0.0f);
    for (const auto& p : panels) middle += (p[0] + p[1] + p[2] + p[3]) * 0.25f;
    middle /= static_cast<float>(panels.size());
    // Every panel is added twice with opposite normals, so the tube has faces towards both the
    // outside and the inside.
    for (const float side : {-1.0f, 1.0f}) {
        for (const auto& [a, b, c, d] : panels) {
            ek::Vec3 out = glm::normalize(glm::cross(b - a, d - a));
            if (glm::dot(out, (a + c) * 0.5f - middle) < 0.0f) out = -out;
            // The texture repeats along the edge from b to c: an edge of 6 with a tile length of 2
            // gives 3 repeats, while the other direction spans the texture once.
            const float run = glm::length(c - b) / tileLength;
            builder.AddQuad(a, b, c, d, out * side, color, {0.0f, 0.0f, 1.0f, run});
        }
    }
}

ek::Material Painted() {
    return ek::Material{};
}

// The position is relative to `parent`. The returned renderer belongs to the new child, so the
// reference is good only while that object keeps it.
ek::MeshRenderer& AddModel(ek::GameObject& parent, const char* name, ek::MeshPtr mesh,
                           const ek::Vec3& position, ek::Material material) {
    ek::GameObject& object = parent.CreateChild(name);
    object.SetLocalPosition(position);
    return object.AddComponent<ek::MeshRenderer>(std::move(mesh), std::move(material));
}

}  // namespace keel::model
