#include "scenes/LocomotiveKit.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "platform/render/MeshRenderer.h"
#include "platform/scene/GameObject.h"
#include "scenes/ModelKit.h"

namespace keel::loco {

namespace {

using ek::Color;
using ek::Vec3;

const Color kRust{0.45f, 0.25f, 0.14f, 1.0f};
const Color kDeepRust{0.27f, 0.15f, 0.09f, 1.0f};
const Color kGrime{0.36f, 0.34f, 0.30f, 1.0f};
// Where the painted shine sits: on faces turned up and a little to the front, where the hangar's
// lamps and windows catch them.
const Vec3 kShineTowards = glm::normalize(Vec3(0.25f, 1.0f, 0.35f));

float Luma(const Color& c) {
    return glm::dot(Vec3(c), Vec3(0.2126f, 0.7152f, 0.0722f));
}

// A steady pseudo-random value in 0..1 for a point, so the same part always rusts the same way.
float Speckle(const Vec3& p) {
    const auto bits = [](float v) { return static_cast<std::int32_t>(std::floor(v * 7.3f)); };
    std::uint32_t h = static_cast<std::uint32_t>(bits(p.x)) * 73856093u ^
                      static_cast<std::uint32_t>(bits(p.y)) * 19349663u ^
                      static_cast<std::uint32_t>(bits(p.z)) * 83492791u;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return static_cast<float>(h & 0xffffu) / 65535.0f;
}

// Fresh paint: a bright band where faces turn towards the light, stronger on rounded parts whose
// normals sweep through it.
void Polish(ek::Mesh& mesh) {
    for (ek::Vertex& v : mesh.vertices) {
        const float facing = std::max(0.0f, glm::dot(v.normal, kShineTowards));
        const float glint = 0.4f * std::pow(facing, 10.0f);
        v.color = Color(glm::mix(Vec3(v.color), Vec3(1.0f), glint), v.color.a);
    }
}

// Worn paint: patches of deeper rust and of grime, chosen by place.
void Weather(ek::Mesh& mesh) {
    for (ek::Vertex& v : mesh.vertices) {
        const float s = Speckle(v.position);
        Vec3 c(v.color);
        if (s < 0.25f)
            c = glm::mix(c, Vec3(kDeepRust), 0.6f);
        else if (s < 0.5f)
            c = glm::mix(c, Vec3(kRust), 0.55f);
        else if (s > 0.85f)
            c = glm::mix(c, Vec3(kGrime), 0.5f);
        v.color = Color(c, v.color.a);
    }
}

ek::MeshPtr BuildLook(const PartShape& shape, Finish finish) {
    ek::MeshBuilder b;
    shape(b, Paint(finish));
    ek::MeshPtr mesh = b.Build();
    if (finish == Finish::New)
        Polish(*mesh);
    else
        Weather(*mesh);
    return mesh;
}

// The middle of everything the looks show.
Vec3 Middle(const std::vector<ek::MeshPtr>& looks) {
    Vec3 low(std::numeric_limits<float>::max()), high(std::numeric_limits<float>::lowest());
    for (const ek::MeshPtr& look : looks) {
        low = glm::min(low, look->BoundsMin());
        high = glm::max(high, look->BoundsMax());
    }
    return (low + high) * 0.5f;
}

// The part's object stands at the middle of its looks, which are drawn round it: a part that
// is scaled or turned as it is repaired does so in its own place.
ek::GameObject& PartObject(Locomotive& loco, const char* name,
                           const std::vector<ek::MeshPtr>& looks) {
    const Vec3 middle = Middle(looks);
    for (const ek::MeshPtr& look : looks) {
        for (ek::Vertex& v : look->vertices) v.position -= middle;
        look->MarkChanged();
    }
    ek::GameObject& part = loco.root.CreateChild(name);
    part.SetLocalPosition(loco.offset + middle);
    return part;
}

}  // namespace

Color Paint::operator()(const Color& fresh) const {
    if (!Worn()) return fresh;
    // Faded to half its colour and darkened, with a brown cast of rust; the patches come later.
    const Vec3 faded = glm::mix(Vec3(fresh), Vec3(Luma(fresh)), 0.5f) * 0.8f;
    return Color(glm::mix(faded, Vec3(kRust), 0.3f), fresh.a);
}

ek::GameObject& RepairablePart(Locomotive& loco, const char* name, const PartShape& shape) {
    const ek::MeshPtr worn = BuildLook(shape, Finish::Worn);
    const ek::MeshPtr fresh = BuildLook(shape, Finish::New);
    ek::GameObject& part = PartObject(loco, name, {worn, fresh});
    model::AddModel(part, "bad", worn);
    model::AddModel(part, "good", fresh).gameObject().SetActive(false);
    return part;
}

ek::GameObject& FittedPart(Locomotive& loco, const char* name, const PartShape& shape) {
    const ek::MeshPtr fresh = BuildLook(shape, Finish::New);
    ek::GameObject& part = PartObject(loco, name, {fresh});
    model::AddModel(part, "Add", fresh).gameObject().SetActive(false);
    return part;
}

void SpokedWheel(ek::MeshBuilder& b, const Vec3& centre, float radius, float outward, int spokes,
                 const Color& paint, const Color& tyre) {
    const float half = kWheelWidth * 0.5f;
    const Vec3 in = centre - Vec3(0, 0, outward * half), out = centre + Vec3(0, 0, outward * half);
    // Tread and flange, then the painted rim inside it.
    model::Hoop(b, in, out, radius, 0.06f, tyre, 20);
    model::Hoop(b, in - Vec3(0, 0, outward * 0.03f), in + Vec3(0, 0, outward * 0.03f),
                radius + 0.04f, 0.08f, tyre, 20);
    model::Hoop(b, in + Vec3(0, 0, outward * 0.02f), out - Vec3(0, 0, outward * 0.02f),
                radius - 0.06f, 0.06f, paint, 20);
    // A dark web behind the spokes, so the wheel reads as solid from every side.
    model::Cylinder(b, in + Vec3(0, 0, outward * 0.01f), in + Vec3(0, 0, outward * 0.03f),
                    radius - 0.1f, Color(Vec3(paint) * 0.35f, 1.0f), 16);
    const Vec3 spokeFace = centre + Vec3(0, 0, outward * half * 0.4f);
    for (int i = 0; i < spokes; ++i) {
        const float a = 2.0f * ek::kPi * static_cast<float>(i) / static_cast<float>(spokes);
        const Vec3 dir(std::cos(a), std::sin(a), 0.0f);
        model::Beam(b, spokeFace + dir * (radius * 0.18f), spokeFace + dir * (radius - 0.1f),
                    radius * 0.07f, paint);
    }
    model::Cylinder(b, centre - Vec3(0, 0, outward * half),
                    centre + Vec3(0, 0, outward * half * 1.6f), radius * 0.2f, paint, 12);
    model::Cylinder(b, centre + Vec3(0, 0, outward * half * 1.6f),
                    centre + Vec3(0, 0, outward * half * 2.0f), radius * 0.1f, tyre, 10);
}

void DiscWheel(ek::MeshBuilder& b, const Vec3& centre, float radius, float outward,
               const Color& paint, const Color& tyre) {
    const float half = kWheelWidth * 0.5f;
    const Vec3 in = centre - Vec3(0, 0, outward * half), out = centre + Vec3(0, 0, outward * half);
    model::Hoop(b, in, out, radius, 0.07f, tyre, 18);
    model::Hoop(b, in - Vec3(0, 0, outward * 0.03f), in + Vec3(0, 0, outward * 0.03f),
                radius + 0.04f, 0.08f, tyre, 18);
    model::Cylinder(b, in + Vec3(0, 0, outward * 0.02f), out - Vec3(0, 0, outward * 0.03f),
                    radius - 0.06f, paint, 16);
    model::Cylinder(b, out - Vec3(0, 0, outward * 0.03f), out + Vec3(0, 0, outward * 0.05f),
                    radius * 0.25f, Color(Vec3(paint) * 0.7f, 1.0f), 10);
}

void Handrail(ek::MeshBuilder& b, const Vec3& from, const Vec3& to, float footY, float step,
              const Color& color) {
    model::Cylinder(b, from, to, 0.025f, color, 6);
    const float length = glm::length(to - from);
    const int posts = std::max(1, static_cast<int>(length / step));
    for (int i = 0; i <= posts; ++i) {
        const Vec3 p = glm::mix(from, to, static_cast<float>(i) / static_cast<float>(posts));
        model::Cylinder(b, {p.x, footY, p.z}, p, 0.02f, color, 6);
    }
}

}  // namespace keel::loco
