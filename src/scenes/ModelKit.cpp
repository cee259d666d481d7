#include "scenes/ModelKit.h"

#include <algorithm>
#include <cmath>

#include "platform/render/MeshRenderer.h"
#include "platform/scene/GameObject.h"

namespace keel::model {

namespace {

// A quad with corners in order round its edge, facing `normal`.
void Face(ek::MeshBuilder& builder, const ek::Vec3& a, const ek::Vec3& b, const ek::Vec3& c,
          const ek::Vec3& d, const ek::Color& color) {
    const ek::Vec3 normal = glm::normalize(glm::cross(b - a, c - a));
    builder.AddQuad(a, b, c, d, normal, color);
}

// The eight corners of a box spanned by an origin and three edge vectors, and its faces: bits of
// `faces` for the faces at w = 0, w = 1, v = 0, v = 1, u = 0, u = 1 (BoxFace for a box).
void Parallelepiped(ek::MeshBuilder& builder, const ek::Vec3& o, const ek::Vec3& u,
                    const ek::Vec3& v, const ek::Vec3& w, const ek::Color& color,
                    unsigned faces = kBoxAll) {
    const ek::Vec3 centre = o + (u + v + w) * 0.5f;
    unsigned bit = 1;
    const auto face = [&](ek::Vec3 a, ek::Vec3 b, ek::Vec3 c, ek::Vec3 d) {
        const bool wanted = (faces & bit) != 0;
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
    face(o, o + u, o + u + v, o + v);
    face(o + w, o + u + w, o + u + v + w, o + v + w);
    face(o, o + u, o + u + w, o + w);
    face(o + v, o + u + v, o + u + v + w, o + v + w);
    face(o, o + v, o + v + w, o + w);
    face(o + u, o + u + v, o + u + v + w, o + u + w);
}

}  // namespace

void Box(ek::MeshBuilder& builder, const ek::Vec3& centre, const ek::Vec3& size,
         const ek::Color& color, unsigned faces) {
    Parallelepiped(builder, centre - size * 0.5f, {size.x, 0, 0}, {0, size.y, 0}, {0, 0, size.z},
                   color, faces);
}

void Beam(ek::MeshBuilder& builder, const ek::Vec3& a, const ek::Vec3& b, float thickness,
          const ek::Color& color) {
    const ek::Vec3 along = b - a;
    if (glm::length(along) < 1e-5f) return;
    const ek::Vec3 dir = glm::normalize(along);
    const ek::Vec3 helper = std::fabs(dir.y) < 0.9f ? ek::Vec3(0, 1, 0) : ek::Vec3(1, 0, 0);
    const ek::Vec3 side = glm::normalize(glm::cross(dir, helper)) * thickness;
    const ek::Vec3 up = glm::normalize(glm::cross(side, dir)) * thickness;
    Parallelepiped(builder, a - (side + up) * 0.5f, along, side, up, color);
}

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
        if (faces.sides && (i > 0 || faces.firstSide)) {
            if (glm::dot(n, out) < 0.0f)
                Face(builder, a, d, c, b, color);
            else
                Face(builder, a, b, c, d, color);
        }
        if (!faces.top) continue;
        const auto ia = builder.AddVertex({top, up, color, {0.5f, 0.5f}});
        const auto ib = builder.AddVertex({d, up, color, {0.0f, 0.0f}});
        const auto ic = builder.AddVertex({c, up, color, {1.0f, 0.0f}});
        builder.AddTriangle(ia, ib, ic, up);
    }
}

void RingTop(ek::MeshBuilder& builder, const std::vector<ek::Vec2>& outer,
             const std::vector<ek::Vec2>& inner, float y, const ek::Color& color) {
    const ek::Vec3 up(0.0f, 1.0f, 0.0f);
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

void Post(ek::MeshBuilder& builder, const ek::Vec3& base, float radius, float height,
          const ek::Color& color, int segments) {
    std::vector<ek::Vec2> ring;
    for (int i = 0; i < segments; ++i) {
        const float a = 2.0f * ek::kPi * static_cast<float>(i) / static_cast<float>(segments);
        ring.emplace_back(base.x + radius * std::cos(a), base.z + radius * std::sin(a));
    }
    Prism(builder, ring, base.y, base.y + height, color);
}

ek::Material Painted() {
    return ek::Material{};
}

ek::MeshRenderer& AddModel(ek::GameObject& parent, const char* name, ek::MeshPtr mesh,
                           const ek::Vec3& position, ek::Material material) {
    ek::GameObject& object = parent.CreateChild(name);
    object.SetLocalPosition(position);
    return object.AddComponent<ek::MeshRenderer>(std::move(mesh), std::move(material));
}

}  // namespace keel::model
