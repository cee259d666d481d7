/*
 * Turns height differences between neighbouring columns into dark, fading quads. LateUpdate
 * compares the field's height map with the copy in m_builtFor and, on a difference, stores a new
 * copy and has BuildMesh make the whole mesh again for the child's renderer. BuildMesh looks at
 * each column from the lower side, so a shadow lies on the lower column's top.
 */
#include "playfield/ContactShadows.h"

#include <algorithm>

#include "platform/render/MeshFactory.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/GameObject.h"
#include "playfield/CustomField.h"

namespace keel {

namespace {

using ek::Vec3;

// Darker at the foot of a taller wall, up to two layers' difference.
float Darkness(int32_t difference) {
    // Callers pass a difference of at least 1: a column of 1 beside one of 2 gets 0.32, beside one
    // of 3 or 5 it gets 0.42.
    return difference >= 2 ? 0.42f : 0.32f;
}

ek::Color Shade(float alpha) {
    return {0.0f, 0.0f, 0.0f, alpha};
}

// A quad on a column's top whose corners carry their own darkness.
void AddPatch(ek::MeshBuilder& b, const Vec3 (&corners)[4], const float (&alpha)[4]) {
    const Vec3 up(0.0f, 1.0f, 0.0f);
    uint32_t index[4];
    for (int k = 0; k < 4; ++k) index[k] = b.AddVertex({corners[k], up, Shade(alpha[k]), {}});
    // Both triangles share corner 0, the one dark vertex of a corner patch, so its fade is even on
    // either side of the diagonal.
    b.AddTriangle(index[0], index[1], index[2], up);
    b.AddTriangle(index[0], index[2], index[3], up);
}

struct Column {
    int32_t x, z, height;
};

// The strip along the edge towards (dx, dz), fading from the edge into the column.
void AddEdgeStrip(ek::MeshBuilder& b, const Column& c, int dx, int dz, float darkness) {
    const float y = static_cast<float>(c.height) + ContactShadows::kLift;
    const Vec3 centre(static_cast<float>(c.x), y, static_cast<float>(c.z));
    const Vec3 out(dx * 0.5f, 0.0f, dz * 0.5f);    // centre to the edge
    const Vec3 along(dz * 0.5f, 0.0f, dx * 0.5f);  // half the edge
    // For column (2, 3) and side (1, 0) the edge lies at x = 2.5 from z = 2.5 to 3.5, and the
    // strip fades to nothing at x = 2.18.
    const Vec3 inward = -glm::normalize(out) * ContactShadows::kReach;
    const Vec3 corners[4] = {centre + out - along, centre + out + along,
                             centre + out + along + inward, centre + out - along + inward};
    const float alpha[4] = {darkness, darkness, 0.0f, 0.0f};
    AddPatch(b, corners, alpha);
}

// The patch at the corner towards (dx, dz) when only the diagonal neighbour stands taller.
void AddCornerPatch(ek::MeshBuilder& b, const Column& c, int dx, int dz, float darkness) {
    const float y = static_cast<float>(c.height) + ContactShadows::kLift;
    const Vec3 corner(c.x + dx * 0.5f, y, c.z + dz * 0.5f);
    const float r = ContactShadows::kReach;
    const Vec3 corners[4] = {corner, corner - Vec3(dx * r, 0.0f, 0.0f),
                             corner - Vec3(dx * r, 0.0f, dz * r),
                             corner - Vec3(0.0f, 0.0f, dz * r)};
    const float alpha[4] = {darkness, 0.0f, 0.0f, 0.0f};
    AddPatch(b, corners, alpha);
}

}  // namespace

ek::MeshPtr ContactShadows::BuildMesh(const HeightMap& heights) {
    ek::MeshBuilder b;
    constexpr int kSides[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    constexpr int kCorners[4][2] = {{1, 1}, {1, -1}, {-1, 1}, {-1, -1}};
    for (int32_t z = 0; z < heights.SizeZ(); ++z) {
        for (int32_t x = 0; x < heights.SizeX(); ++x) {
            const Column c{x, z, heights.At(x, z)};
            // Contains is tested first, so At is not asked for a column off the map; the map's
            // border casts no shadow inward.
            const auto taller = [&](int dx, int dz) {
                return heights.Contains(x + dx, z + dz) && heights.At(x + dx, z + dz) > c.height;
            };
            for (const auto& [dx, dz] : kSides)
                if (taller(dx, dz))
                    AddEdgeStrip(b, c, dx, dz, Darkness(heights.At(x + dx, z + dz) - c.height));
            // A taller side neighbour already has a strip along the full edge, which covers this
            // corner; a patch on top would blend there a second time.
            for (const auto& [dx, dz] : kCorners)
                if (taller(dx, dz) && !taller(dx, 0) && !taller(0, dz))
                    AddCornerPatch(b, c, dx, dz, Darkness(heights.At(x + dx, z + dz) - c.height));
        }
    }
    return b.Build();
}

void ContactShadows::LateUpdate() {
    const CustomField* field = m_Field.Get();
    if (!field) return;
    const HeightMap& heights = field->m_arrayHeightMap;
    // Compared in place: no allocation while nothing changes.
    const size_t count = static_cast<size_t>(heights.SizeX()) * heights.SizeZ() + 2;
    // The size test comes first because m_builtFor starts empty and has no [0] to read. The two
    // dimensions are compared as well, since a 4 by 2 map and a 2 by 4 map both give 10 entries.
    bool same = m_builtFor.size() == count && m_builtFor[0] == heights.SizeX() &&
                m_builtFor[1] == heights.SizeZ();
    // Entries run along x within each z, the order the copy is written in below: in a map 3 wide,
    // column (1, 2) is at 2 + 2 * 3 + 1 = 9.
    for (int32_t z = 0; same && z < heights.SizeZ(); ++z)
        for (int32_t x = 0; same && x < heights.SizeX(); ++x)
            same = m_builtFor[2 + static_cast<size_t>(z) * heights.SizeX() + x] == heights.At(x, z);
    if (same) return;
    m_builtFor = {heights.SizeX(), heights.SizeZ()};
    for (int32_t z = 0; z < heights.SizeZ(); ++z)
        for (int32_t x = 0; x < heights.SizeX(); ++x) m_builtFor.push_back(heights.At(x, z));

    ek::GameObject* shadows = gameObject().Find("ContactShadows");
    if (!shadows) shadows = &gameObject().CreateChild("ContactShadows");
    ek::MeshRenderer* renderer = shadows->GetComponent<ek::MeshRenderer>();
    // The child and its renderer are reused, so the material is set up once and later rebuilds
    // swap only the mesh.
    if (!renderer) {
        renderer = &shadows->AddComponent<ek::MeshRenderer>();
        renderer->material.unlit = true;
        renderer->material.transparent = true;
    }
    // Assigned even when the new mesh is empty, so old shadows go when the last stack does.
    renderer->mesh = BuildMesh(heights);
}

}  // namespace keel
