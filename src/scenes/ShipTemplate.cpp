#include "scenes/ShipTemplate.h"

#include <algorithm>
#include <vector>

#include "platform/physics/PhysicsFrame.h"
#include "platform/render/MeshFactory.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/TemplateRegistry.h"
#include "playfield/ContactShadows.h"
#include "playfield/CustomField.h"
#include "playfield/GridObject.h"
#include "scenes/ModelKit.h"
#include "scenes/PortModels.h"
#include "session/GameManagerScript.h"
#include "session/ShipViewCreator.h"
#include "session/WaveMovingScript.h"

namespace keel {

namespace {

using ek::Color;

// The height the session stands ships at, in the crane's frame.
float RootHeight() {
    return GameManagerScript::spawnPosShip.y;
}
using ek::Vec2;
using ek::Vec3;

// Hull measures at scale 1 (a deck of 8 x n cells): the deck top is y = 0, the deck plate is
// exactly 8 wide so that its edges are the outer cell borders.
constexpr float kHalfBeam = 4.3f;
constexpr float kHalfDeck = 4.0f;
constexpr float kKeel = -4.5f;
constexpr float kBootTopLow = -2.7f;
constexpr float kBootTopHigh = -2.5f;
constexpr float kTopsideHigh = -0.05f;
constexpr float kBulwarkHigh = 0.45f;
constexpr float kBulwarkThickness = 0.3f;
constexpr float kJoint = ShipViewCreator::size_of_middle_part * 0.5f;

const Color kAntifouling{0.60f, 0.17f, 0.15f, 1.0f};
const Color kBootTop{0.10f, 0.10f, 0.12f, 1.0f};
const Color kTopside{0.13f, 0.25f, 0.42f, 1.0f};
const Color kSheer{0.93f, 0.93f, 0.90f, 1.0f};
const Color kDeck{0.36f, 0.47f, 0.41f, 1.0f};
const Color kHouse{0.95f, 0.95f, 0.92f, 1.0f};
const Color kWindows{0.13f, 0.17f, 0.24f, 1.0f};
const Color kFunnel{0.82f, 0.24f, 0.16f, 1.0f};

// A wall along a→b on the floor outline, from y0 to y1, `thickness` thick, with its cap (whose
// top covers the wall's).
void Wall(ek::MeshBuilder& b, Vec2 from, Vec2 to, float y0, float y1, float thickness) {
    const Vec2 along = glm::normalize(to - from);
    const Vec2 side = Vec2(-along.y, along.x) * (thickness * 0.5f);
    model::Prism(b, {from - side, to - side, to + side, from + side}, y0, y1, kTopside,
                 {.top = false});
    model::Prism(b,
                 {from - side * 1.15f, to - side * 1.15f, to + side * 1.15f, from + side * 1.15f},
                 y1, y1 + 0.06f, kSheer);
}

// The painted bands of the hull over a floor outline, the deck plate and the bulwark along every
// edge of the outline but the first (the joint with the next part). Only what can be seen is
// built, so the deck is shaded once: the bands' outer sides (the topside's joint side is covered
// by the middle section, the antifouling's is wider than the middle's and shows), the rim of
// the topside between the outline and the deck, and the deck's top.
void HullPart(ek::MeshBuilder& b, const std::vector<Vec2>& outline,
              const std::vector<Vec2>& deckOutline) {
    model::Prism(b, outline, kKeel, kBootTopLow, kAntifouling, {.top = false});
    model::Prism(b, outline, kBootTopLow, kBootTopHigh, kBootTop,
                 {.top = false, .firstSide = false});
    model::Prism(b, outline, kBootTopHigh, kTopsideHigh, kTopside,
                 {.top = false, .firstSide = false});
    model::RingTop(b, outline, deckOutline, kTopsideHigh, kTopside);
    model::Prism(b, deckOutline, kTopsideHigh - 0.07f, 0.0f, kDeck, {.sides = false});
    for (size_t i = 1; i < outline.size(); ++i) {
        const Vec2 from = glm::mix(outline[i], deckOutline[i], 0.5f);
        const Vec2 to = glm::mix(outline[(i + 1) % outline.size()],
                                 deckOutline[(i + 1) % deckOutline.size()], 0.5f);
        Wall(b, from, to, kTopsideHigh, kBulwarkHigh, kBulwarkThickness);
    }
}

// One middle section: sections meet end to end and the bands stack, so their ends, bottoms and
// the tops that a band or the deck covers are left out; what is left is the outer strips, the
// sheer's narrow ledge, the deck cap and the bulwarks with their caps, each shaded once.
ek::MeshPtr MiddleSectionMesh() {
    using namespace model;
    ek::MeshBuilder b;
    const float len = ShipViewCreator::size_of_middle_part;
    Box(b, {0, (kKeel + kBootTopLow) * 0.5f, 0}, {kHalfBeam * 2 - 0.3f, kBootTopLow - kKeel, len},
        kAntifouling, kBoxSides);
    Box(b, {0, (kBootTopLow + kBootTopHigh) * 0.5f, 0},
        {kHalfBeam * 2, kBootTopHigh - kBootTopLow, len}, kBootTop, kBoxSides);
    Box(b, {0, (kBootTopHigh + kTopsideHigh) * 0.5f, 0},
        {kHalfBeam * 2, kTopsideHigh - kBootTopHigh, len}, kTopside, kBoxSides);
    for (const float side : {-1.0f, 1.0f}) {
        // The sheer stands out of the topside by 0.02 on each side.
        constexpr float kSheerOut = 0.02f;
        Box(b, {side * (kHalfBeam + kSheerOut * 0.5f), -0.28f, 0}, {kSheerOut, 0.14f, len}, kSheer,
            kBoxTop | (side < 0 ? kBoxLeft : kBoxRight));
    }
    Box(b, {0, -0.06f, 0}, {kHalfDeck * 2, 0.12f, len}, kDeck, kBoxTop);
    for (const float side : {-1.0f, 1.0f}) {
        const float x = side * (kHalfDeck + kBulwarkThickness * 0.5f);
        Box(b, {x, (kTopsideHigh + kBulwarkHigh) * 0.5f, 0},
            {kBulwarkThickness, kBulwarkHigh - kTopsideHigh, len}, kTopside, kBoxSides);
        Box(b, {x, kBulwarkHigh + 0.03f, 0}, {kBulwarkThickness * 1.15f, 0.06f, len}, kSheer,
            kBoxSides | kBoxTop);
    }
    return b.Build();
}

// The bow's floor outline, from the joint at z = +kJoint forward (towards +z of the hull).
const std::vector<Vec2>& BowOutline() {
    static const std::vector<Vec2> outline = {{-kHalfBeam, kJoint},   {kHalfBeam, kJoint},
                                              {4.0f, kJoint + 1.4f},  {2.9f, kJoint + 3.0f},
                                              {1.0f, kJoint + 4.2f},  {-1.0f, kJoint + 4.2f},
                                              {-2.9f, kJoint + 3.0f}, {-4.0f, kJoint + 1.4f}};
    return outline;
}

// The stern's floor outline, from the joint at z = +kJoint back.
const std::vector<Vec2>& SternOutline() {
    static const std::vector<Vec2> outline = {
        {-kHalfBeam, kJoint}, {kHalfBeam, kJoint}, {kHalfBeam, 0.2f}, {3.8f, -0.7f},
        {2.6f, -1.3f},        {-2.6f, -1.3f},      {-3.8f, -0.7f},    {-kHalfBeam, 0.2f}};
    return outline;
}

ek::MeshPtr BowMesh() {
    const std::vector<Vec2>& outline = BowOutline();
    std::vector<Vec2> deck;
    for (const Vec2& p : outline) deck.push_back({p.x * 0.93f, kJoint + (p.y - kJoint) * 0.93f});
    ek::MeshBuilder b;
    HullPart(b, outline, deck);
    model::Post(b, {0.0f, 0.0f, kJoint + 3.1f}, 0.12f, 3.2f, kHouse);
    model::Box(b, {0.0f, 3.2f, kJoint + 3.1f}, {0.3f, 0.3f, 0.3f}, kFunnel);
    return b.Build();
}

// The stern with the deckhouse and the funnel.
ek::MeshPtr SternMesh() {
    const std::vector<Vec2>& outline = SternOutline();
    std::vector<Vec2> deck;
    for (const Vec2& p : outline) deck.push_back({p.x * 0.93f, kJoint + (p.y - kJoint) * 0.93f});
    ek::MeshBuilder b;
    HullPart(b, outline, deck);
    model::Box(b, {0.0f, 1.6f, 0.6f}, {6.4f, 3.2f, 2.8f}, kHouse);
    model::Box(b, {0.0f, 2.45f, 0.6f}, {6.44f, 0.45f, 2.84f}, kWindows);
    model::Box(b, {0.0f, 3.6f, 0.9f}, {8.2f, 0.8f, 2.0f}, kHouse);
    model::Box(b, {0.0f, 3.65f, 0.9f}, {8.24f, 0.34f, 2.04f}, kWindows);
    model::Box(b, {0.0f, 4.9f, -0.2f}, {1.4f, 1.8f, 1.4f}, kFunnel);
    model::Box(b, {0.0f, 5.95f, -0.2f}, {1.46f, 0.35f, 1.46f}, kBootTop);
    return b.Build();
}

// The convex hull of points, counter-clockwise.
std::vector<Vec2> ConvexHull(std::vector<Vec2> points) {
    std::sort(points.begin(), points.end(),
              [](const Vec2& a, const Vec2& b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    const auto cross = [](const Vec2& o, const Vec2& a, const Vec2& b) {
        return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
    };
    std::vector<Vec2> hull(points.size() * 2);
    size_t k = 0;
    for (size_t i = 0; i < points.size(); ++i) {
        while (k >= 2 && cross(hull[k - 2], hull[k - 1], points[i]) <= 0.0f) --k;
        hull[k++] = points[i];
    }
    for (size_t i = points.size() - 1, lower = k + 1; i-- > 0;) {
        while (k >= lower && cross(hull[k - 2], hull[k - 1], points[i]) <= 0.0f) --k;
        hull[k++] = points[i];
    }
    hull.resize(k > 1 ? k - 1 : k);
    return hull;
}

// Where the hull meets the water, around the middle of the deck (x across, y along the ship):
// the sections cover the middle, the bow lies towards -z and the stern towards +z.
std::vector<Vec2> WaterlineOutline(const ek::IVec3& size) {
    const float s = ShipViewCreator::HullScale(size);
    const float half = ShipViewCreator::CoveredLength(size) * 0.5f;
    std::vector<Vec2> points;
    for (const Vec2& p : BowOutline()) points.push_back({p.x * s, -half - (p.y - kJoint) * s});
    for (const Vec2& p : SternOutline()) points.push_back({p.x * s, half + (kJoint - p.y) * s});
    return ConvexHull(points);
}

// A band of foam round the waterline, fading outwards.
ek::MeshPtr FoamMesh(const std::vector<Vec2>& outline) {
    constexpr float kWidth = 0.45f;
    const Color inner(1.0f, 1.0f, 1.0f, 0.55f), outer(1.0f, 1.0f, 1.0f, 0.0f);
    ek::MeshBuilder b;
    const Vec3 up(0.0f, 1.0f, 0.0f);
    const size_t n = outline.size();
    const auto normalAt = [&](size_t i) {
        const Vec2 prev = outline[(i + n - 1) % n], next = outline[(i + 1) % n];
        const Vec2 d = glm::normalize(next - prev);
        return Vec2(d.y, -d.x);  // outwards for a counter-clockwise outline
    };
    for (size_t i = 0; i < n; ++i) {
        const size_t j = (i + 1) % n;
        const Vec2 a = outline[i], c = outline[j];
        const Vec2 ao = a + normalAt(i) * kWidth, co = c + normalAt(j) * kWidth;
        const auto ia = b.AddVertex({{a.x, 0, a.y}, up, inner, {0, 0}});
        const auto ic = b.AddVertex({{c.x, 0, c.y}, up, inner, {1, 0}});
        const auto ico = b.AddVertex({{co.x, 0, co.y}, up, outer, {1, 1}});
        const auto iao = b.AddVertex({{ao.x, 0, ao.y}, up, outer, {0, 1}});
        b.AddTriangle(ia, ic, ico, up);
        b.AddTriangle(ia, ico, iao, up);
    }
    return b.Build();
}

struct HullMeshes {
    ek::MeshPtr middle = MiddleSectionMesh();
    ek::MeshPtr bow = BowMesh();
    ek::MeshPtr stern = SternMesh();
};

const HullMeshes& Meshes() {
    static const HullMeshes meshes;
    return meshes;
}

ShipViewCreator& BuildHull(ek::GameObject& body) {
    ek::GameObject& hull = body.CreateChild("Hull");
    // The hull's own -z points to the stern, which lies at the far end of the deck (+z).
    hull.SetLocalEulerAngles({0.0f, 180.0f, 0.0f});
    ShipViewCreator& creator = hull.AddComponent<ShipViewCreator>();
    model::AddModel(hull, "Bow", Meshes().bow);
    creator.m_middlesStorageTransform = &hull.CreateChild("Middles");
    creator.m_backOfShip = &model::AddModel(hull, "Stern", Meshes().stern).gameObject();
    creator.m_middlePartPrefab = [](ek::GameObject& section) {
        section.AddComponent<ek::MeshRenderer>(Meshes().middle, model::Painted());
    };
    return creator;
}

}  // namespace

void BuildShip(ek::GameObject& root) {
    CustomField& field = root.AddComponent<CustomField>();
    field.m_isShip = true;
    ek::GameObject& pivot = root.CreateChild("WavePivot");
    // The waves move the pivot about this height: the storage floor's, seen from the root.
    pivot.SetLocalPosition({0.0f, -RootHeight(), 0.0f});
    field.m_WaveSubobject = &pivot.AddComponent<WaveMovingScript>();
    ek::GameObject& body = pivot.CreateChild("ShipBody");
    field.m_ShipBody = &body;
    // The load rocks with the body: the physics keeps its boxes in the body's frame.
    body.AddComponent<ek::PhysicsFrame>();
    ShipViewCreator& hull = BuildHull(body);
    ek::GameObject& grid = body.CreateChild("GridPlane");
    field.m_GridPlane = &grid.AddComponent<GridObject>();
    grid.AddComponent<ContactShadows>().m_Field = &field;
    ek::GameObject& cargoPlane = body.CreateChild("CargoPlane");
    field.m_CargoPlane = &cargoPlane;
    ek::Material foamLook;
    foamLook.unlit = true;
    foamLook.transparent = true;
    ek::MeshRenderer& foam = model::AddModel(root, "Foam", nullptr, {}, foamLook);

    // Init2 raises the body by width / 2 - 2; the deck goes to the whole layer DeckRaise above
    // the storage floor, the pivot to the middle of the deck.
    field.m_BuildHull = [pivotH = ek::Handle<ek::GameObject>(&pivot),
                         gridH = ek::Handle<ek::GameObject>(&grid),
                         planeH = ek::Handle<ek::GameObject>(&cargoPlane),
                         hullH = ek::Handle<ShipViewCreator>(&hull),
                         foamH = ek::Handle<ek::MeshRenderer>(&foam)](const ek::IVec3& size) {
        const float middleX = (static_cast<float>(size.x) - 1.0f) * 0.5f;
        const float middleZ = (static_cast<float>(size.z) - 1.0f) * 0.5f;
        const float bodyRaise = static_cast<float>(size.x) * 0.125f * 4.0f - 2.0f;
        const float deckY = static_cast<float>(CustomField::DeckRaise(size.x)) - bodyRaise;
        if (ek::GameObject* p = pivotH.Get())
            p->SetLocalPosition({middleX, p->LocalPosition().y, middleZ});
        for (ek::GameObject* plane : {gridH.Get(), planeH.Get()})
            if (plane) plane->SetLocalPosition({-middleX, deckY, -middleZ});
        if (ShipViewCreator* creator = hullH.Get()) {
            creator->m_anchor = {0.0f, deckY, 0.0f};
            creator->Init(size);
        }
        // The foam stays on the water while the hull rides the waves.
        if (ek::MeshRenderer* f = foamH.Get()) {
            f->mesh = FoamMesh(WaterlineOutline(size));
            f->gameObject().SetLocalPosition({middleX, kSeaLevel - RootHeight() + 0.02f, middleZ});
        }
    };
}

void RegisterShipTemplate(ek::TemplateRegistry& registry) {
    registry.Register(kShipTemplateName, BuildShip);
}

}  // namespace keel
