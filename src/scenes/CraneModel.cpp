#include "scenes/CraneModel.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "platform/app/Engine.h"
#include "platform/render/MeshFactory.h"
#include "platform/render/MeshRenderer.h"
#include "platform/time/Time.h"
#include "playfield/CustomCargo.h"
#include "scenes/ModelKit.h"
#include "scenes/SceneryTextures.h"

namespace keel {

namespace {

using ek::Color;
using ek::Vec3;

const Color kCranePaint{0.96f, 0.74f, 0.14f, 1.0f};
const Color kCraneShade{0.74f, 0.55f, 0.10f, 1.0f};
const Color kAccent{0.80f, 0.21f, 0.15f, 1.0f};
const Color kSpreader{0.98f, 0.77f, 0.12f, 1.0f};
const Color kSteelDark{0.16f, 0.16f, 0.18f, 1.0f};
const Color kConcreteBlock{0.55f, 0.55f, 0.53f, 1.0f};
const Color kCab{0.92f, 0.93f, 0.94f, 1.0f};

// Tower crane measures, in its own frame (the foot of the mast at the origin).
constexpr float kMastHeight = 16.0f;
constexpr float kMastHalf = 0.7f;
constexpr float kJibLength = 26.0f;
constexpr float kCounterJib = 8.0f;
constexpr float kJibLow = 16.0f;
constexpr float kJibHigh = 17.2f;
// Where a crane part waits before its first lift: over the gap between the fields.
const Vec3 kIdlePlace{0.5f, 8.0f, 2.5f};
constexpr float kFollowRate = 8.0f;  // 1/s: how briskly the top slews after the hook
constexpr float kHookTop = 1.18f;    // where the rope meets the hook block

ek::MeshPtr HookMesh() {
    ek::MeshBuilder b;
    constexpr float h = 0.45f;
    for (const float s : {-1.0f, 1.0f}) {
        model::Box(b, {s * h, 0.07f, 0.0f}, {0.1f, 0.12f, 2 * h + 0.1f}, kSpreader);
        model::Box(b, {0.0f, 0.07f, s * h}, {2 * h - 0.1f, 0.12f, 0.1f}, kSpreader);
    }
    for (const float sx : {-1.0f, 1.0f})
        for (const float sz : {-1.0f, 1.0f})
            model::Beam(b, {sx * (h - 0.03f), 0.12f, sz * (h - 0.03f)}, {0.0f, 0.86f, 0.0f}, 0.035f,
                        kSteelDark);
    model::Box(b, {0.0f, 1.0f, 0.0f}, {0.44f, 0.36f, 0.3f}, kAccent);
    model::Box(b, {0.0f, 1.0f, 0.0f}, {0.2f, 0.2f, 0.34f}, kSteelDark);
    return b.Build();
}

// One unit of rope, standing on its origin: three-sided, as thin as it is.
ek::MeshPtr CableMesh() {
    ek::MeshBuilder b;
    for (const float x : {-0.07f, 0.07f})
        model::Post(b, {x, 0.0f, 0.0f}, 0.025f, 1.0f, kSteelDark, 3);
    return b.Build();
}

// A crane part as its timed steps move it: the hook and the rope, without a look of their own.
CraneElement& BuildPart(ek::GameObject& frame, const char* name) {
    ek::GameObject& part = frame.CreateChild(name);
    part.SetLocalPosition(kIdlePlace);
    part.CreateChild("CraneElement");
    part.CreateChild("Ropes");
    return part.AddComponent<CraneElement>();
}

// The piece a crane part holds: the part hangs under it while it does.
const CustomCargo* HeldPiece(const CraneElement& part) {
    const ek::GameObject* parent = part.gameObject().Parent();
    return parent ? parent->GetComponentInParent<CustomCargo>() : nullptr;
}

// The middle of the top of a piece's cubes, in the world.
Vec3 TopOf(const CustomCargo& piece) {
    Vec3 low(1e9f);
    Vec3 high(-1e9f);
    for (const Vec3& cube : piece.CubeWorldCentres()) {
        low = glm::min(low, cube);
        high = glm::max(high, cube);
    }
    if (low.x > high.x) return piece.gameObject().Position();
    return {0.5f * (low.x + high.x), high.y + 0.5f, 0.5f * (low.z + high.z)};
}

// The four sides of a square lattice column from y0 to y1, each bay `step` high.
void LatticeColumn(ek::MeshBuilder& b, float half, float y0, float y1, float step) {
    const Vec3 corners[4] = {
        {-half, 0, -half}, {half, 0, -half}, {half, 0, half}, {-half, 0, half}};
    std::vector<std::array<Vec3, 4>> sides;
    for (int side = 0; side < 4; ++side) {
        const Vec3 p = corners[side], q = corners[(side + 1) % 4];
        sides.push_back(
            {p + Vec3(0, y0, 0), q + Vec3(0, y0, 0), q + Vec3(0, y1, 0), p + Vec3(0, y1, 0)});
    }
    // The texture holds two bays.
    model::LatticeTube(b, sides, 2.0f * step, kCranePaint);
}

// The see-through steel: a lit, blended material whose texture draws posts and bracing.
ek::Material LatticeLook() {
    ek::Material look;
    look.transparent = true;
    look.texture = scenery::LatticeBay();
    return look;
}

// The mast's foot.
ek::MeshPtr MastFootMesh() {
    ek::MeshBuilder b;
    model::Box(b, {0.0f, 0.3f, 0.0f}, {3.0f, 0.6f, 3.0f}, kConcreteBlock);
    return b.Build();
}

ek::MeshPtr MastLatticeMesh() {
    ek::MeshBuilder b;
    LatticeColumn(b, kMastHalf, 0.6f, kMastHeight, 1.4f);
    return b.Build();
}

// The slewing top's solid parts: the jib's tip, the counter-jib with its weights, the stays
// from the peak, the cab.
ek::MeshPtr TopMesh() {
    ek::MeshBuilder b;
    const float h = 0.5f;
    model::Box(b, {0.0f, kJibLow, kJibLength}, {1.2f, 0.5f, 0.4f}, kAccent);
    model::Box(b, {0.0f, kJibLow + 0.1f, -kCounterJib * 0.5f}, {1.6f, 0.25f, kCounterJib},
               kCraneShade);
    for (float z = -kCounterJib + 0.6f; z < -kCounterJib + 3.0f; z += 0.8f)
        model::Box(b, {0.0f, kJibLow - 0.6f, z}, {1.8f, 1.4f, 0.7f}, kConcreteBlock);
    const Vec3 peak(0.0f, kJibLow + 4.0f, 0.0f);
    for (const float x : {-h, h}) {
        model::Beam(b, peak, {x, kJibLow, kJibLength * 0.6f}, 0.05f, kSteelDark);
        model::Beam(b, peak, {x, kJibLow, -kCounterJib + 0.5f}, 0.05f, kSteelDark);
    }
    model::Box(b, {0.9f, kJibLow - 0.7f, 0.9f}, {1.2f, 1.3f, 1.4f}, kCab);
    model::Box(b, {0.9f, kJibLow - 0.6f, 1.62f}, {1.1f, 0.6f, 0.04f}, kSteelDark);
    return b.Build();
}

// The jib, a three-sided lattice from the mast to its tip, and the peak's lattice over the
// slewing ring.
ek::MeshPtr TopLatticeMesh() {
    ek::MeshBuilder b;
    const float h = 0.5f, end = kJibLength - 0.2f;
    const Vec3 left(-h, kJibLow, 0.0f), right(h, kJibLow, 0.0f), top(0.0f, kJibHigh, 0.0f);
    const Vec3 run(0.0f, 0.0f, end);
    model::LatticeTube(b,
                       {{left, top, top + run, left + run},
                        {right, top, top + run, right + run},
                        {left, right, right + run, left + run}},
                       3.0f, kCranePaint);
    LatticeColumn(b, 0.45f, kJibLow, kJibLow + 4.0f, 1.0f);
    return b.Build();
}

ek::MeshPtr TrolleyMesh() {
    ek::MeshBuilder b;
    model::Box(b, {0.0f, 0.0f, 0.0f}, {1.3f, CraneRig::kTrolleyHeight, 1.1f}, kAccent);
    model::Box(b, {0.0f, -0.2f, 0.0f}, {0.5f, 0.15f, 0.5f}, kSteelDark);
    return b.Build();
}

}  // namespace

float CraneRig::TargetAngle(float current) const {
    Vec3 sum(0.0f);
    int count = 0;
    for (const Trolley& t : m_Trolleys) {
        const CraneElement* part = t.part.Get();
        if (!part || !part->gameObject().ActiveInHierarchy()) continue;
        const ek::GameObject* hook = part->m_CraneElement.Get();
        sum += hook ? hook->Position() : part->gameObject().Position();
        ++count;
    }
    if (count == 0) return current;
    const Vec3 at = sum / static_cast<float>(count);
    const float dx = at.x - kTowerX, dz = at.z - kTowerZ;
    if (dx * dx + dz * dz < 1e-4f) return current;
    return std::atan2(dx, dz) * ek::kRadToDeg;
}

size_t CraneRig::ShownPart() {
    for (size_t i = 0; i < m_Trolleys.size(); ++i)
        if (const CraneElement* part = m_Trolleys[i].part.Get(); part && HeldPiece(*part))
            m_shownPart = i;
    return m_shownPart;
}

void CraneRig::FollowPart(Trolley& t, bool shown) {
    ek::GameObject* trolley = t.trolley.Get();
    const CraneElement* part = t.part.Get();
    ek::GameObject* hook = t.hook.Get();
    ek::GameObject* cable = t.cable.Get();
    if (!trolley || !part || !hook || !cable) return;
    const bool inUse = shown && part->gameObject().ActiveInHierarchy();
    for (ek::GameObject* look : {trolley, hook, cable}) look->SetActive(inUse);
    if (!inUse) return;
    const ek::GameObject* logical = part->m_CraneElement.Get();
    const CustomCargo* held = HeldPiece(*part);
    const Vec3 at =
        held ? TopOf(*held) : (logical ? logical->Position() : part->gameObject().Position());
    const ek::Quat turn = m_Top ? m_Top->Rotation() : ek::Quat(1.0f, 0.0f, 0.0f, 0.0f);
    // Upright, turned as the jib is, whatever the piece under it does.
    hook->SetPosition(at);
    hook->SetRotation(turn);
    trolley->SetPosition({at.x, kTrolleyUnderside + kTrolleyHeight * 0.5f, at.z});
    trolley->SetRotation(turn);
    const float bottom = at.y + kHookTop;
    cable->SetPosition({at.x, bottom, at.z});
    cable->SetRotation(turn);
    cable->SetLocalScale({1.0f, std::max(0.05f, kTrolleyUnderside - bottom), 1.0f});
}

void CraneRig::LateUpdate() {
    ek::GameObject* top = m_Top.Get();
    if (!top) return;
    const float dt = engine().time().DeltaTime();
    const float current = top->LocalEulerAngles().y;
    // The shorter way round.
    const float turn = std::remainder(TargetAngle(current) - current, 360.0f);
    const Vec3 e = top->LocalEulerAngles();
    top->SetLocalEulerAngles({e.x, current + turn * (1.0f - std::exp(-kFollowRate * dt)), e.z});
    const size_t shown = ShownPart();
    for (size_t i = 0; i < m_Trolleys.size(); ++i) FollowPart(m_Trolleys[i], i == shown);
}

CraneParts BuildCrane(ek::GameObject& craneFrame, ek::GameObject& world) {
    CraneParts parts;
    parts.lifting = &BuildPart(craneFrame, "CraneHook");
    parts.turning = &BuildPart(craneFrame, "CraneTurner");
    // The turning part waits out of sight until the first upside-down turn.
    parts.turning->gameObject().SetActive(false);

    ek::GameObject& tower = world.CreateChild("TowerCrane");
    tower.SetLocalPosition({CraneRig::kTowerX, 0.0f, CraneRig::kTowerZ});
    model::AddModel(tower, "Mast", MastFootMesh());
    model::AddModel(tower, "MastLattice", MastLatticeMesh(), {}, LatticeLook());
    // The top slews about the mast; it sways in the wind about the slewing ring.
    ek::GameObject& top = tower.CreateChild("Top");
    top.SetLocalPosition({0.0f, kMastHeight, 0.0f});
    ek::GameObject& sway = top.CreateChild("Sway");
    sway.AddComponent<CraneWindSwing>();
    model::AddModel(sway, "Jib", TopMesh(), {0.0f, -kMastHeight, 0.0f});
    model::AddModel(sway, "JibLattice", TopLatticeMesh(), {0.0f, -kMastHeight, 0.0f},
                    LatticeLook());

    CraneRig& rig = tower.AddComponent<CraneRig>();
    rig.m_Top = &top;
    static const ek::MeshPtr trolleyMesh = TrolleyMesh();
    static const ek::MeshPtr hookMesh = HookMesh();
    static const ek::MeshPtr cableMesh = CableMesh();
    CraneElement* elements[2] = {parts.lifting, parts.turning};
    for (size_t i = 0; i < 2; ++i) {
        const std::string suffix = i == 0 ? "" : "Turner";
        ek::MeshRenderer& trolley =
            model::AddModel(world, ("Trolley" + suffix).c_str(), trolleyMesh);
        ek::MeshRenderer& hook = model::AddModel(world, ("HookView" + suffix).c_str(), hookMesh);
        ek::MeshRenderer& cable = model::AddModel(world, ("Cable" + suffix).c_str(), cableMesh);
        rig.m_Trolleys[i] = {&trolley.gameObject(), elements[i], &cable.gameObject(),
                             &hook.gameObject()};
    }
    return parts;
}

}  // namespace keel
