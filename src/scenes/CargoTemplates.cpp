#include "scenes/CargoTemplates.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/render/CubeBodyRenderer.h"
#include "platform/render/MeshFactory.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/TemplateRegistry.h"
#include "playfield/CustomCargo.h"
#include "playfield/PlacementNames.h"
#include "playfield/ShadowCell.h"
#include "scenes/PatternTextures.h"
#include "scenes/ShadowLooks.h"
#include "style/Palette.h"

namespace keel {

namespace {

using ek::Color;
using ek::Vec3;
using Shape = std::vector<Vec3>;

// ---- the shapes ----------------------------------------------------------------------------
//
// Axes: x across (towards the ship), y up, z along the quay. A piece turns about its origin
// cube, so the origin sits in the middle of a shape wherever the stored levels allow it.
//
// What the stored levels fix (positions are storage cells (x, y, z); a rotation is written by
// where it sends the axes, as in "x -> -y"):
//  - obj1 is a bar of three along +x from the origin. Pack 1 level 2 lays one unturned at
//    (1, 0, 1) in a storage four wide, so it is at most three long; pack 1 level 3 stands one
//    on end at (2, 2, 3) pointing down (x -> -y), so it must reach from layer 2 to the floor:
//    at least three. Level 1 stands two bars at layer 0 pointing up (x -> +y), so the bar
//    grows from the origin, not around it.
//  - obj1x1 is one cube: in pack 1 level 7 the two singles at layer 2 sit between a big block
//    below and the arms of the T above.
//  - obj2x2 is a 2 x 2 x 2 block from the origin: pack 1 level 7 stacks two of them at
//    layers 0 and 2 of the same columns, puts them beside the bars at z = 2 and carries the
//    singles on their tops.
//  - obj2 is a T of four lying flat: bar -1..1 along x, stem at -z. In pack 1 level 7 it lies
//    on its side at (3, 3, 2) (x -> +z, y -> -x, z -> -y) with its bar on the two singles and
//    its stem standing up; it bridges the hole between them. The stem at -z (not +z) makes
//    the arcade's second orientation of obj2 (x -> x, y -> z, z -> -y) an upright T that
//    stands on the floor.
//  - objArc is a U of five lying flat, opening towards +z: in pack 2 level 1 the one at
//    (1, 0, 4) (turned half round) wraps the single at (1, 0, 3) and carries the bar standing
//    at (0, 1, 3) and the block at (1, 1, 3); the one at (3, 0, 0) stands up as a U.
//  - objG is an L of four (a capital gamma): with the U above, no other shape of four to
//    six cubes fills the four places of pack 2 level 1 (we tried every one). Its foot at -x
//    towards -z makes the arcade's second orientation (x -> y, y -> x, z -> -z) an L standing
//    on its foot.
//  Every piece of the five stored levels lies inside its storage, no two cubes share a cell and
//  every piece rests on the floor or on others. Two rest on only part of their columns: the T
//  of pack 1 level 7 and, in pack 2 level 1, the top bar and the L at (0, 1, 1).
//
// The others are free: obj2x1 a domino, objP the P pentomino (2 x 2 and a tail), objP2 a long P
// (2 x 2 and a tail of two), objPWithSings a P pentomino crated "this side up" (it may not be
// turned upside down, so it keeps its handedness: a puzzle of its own), obj2x3p1 a 2 x 3 slab
// with a knob on the middle of a long side (a U on it makes a 2 x 3 x 2 box), objStar a plus
// of five with a spike on top. They suit the tables' ships: pack 1 level 14 puts three singles,
// a T and a P exactly into two layers of its 2 x 3 deck, level 7 fills its 5 x 6 deck two
// layers high, and every piece fits flat on the smallest deck it is given.
//
// Weights are about one and a half per cube, so the ship's default limit of three per deck
// cell holds about two full layers: the stacked levels come close to it (pack 1 level 7 weighs
// 89 of 90, level 14 exactly 18 of 18) and loading an arcade ship to its limit is a choice of
// pieces, not only of room. Prices are 100 a cube, more for the fragile crate.

const Shape kBar3{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}};
const Shape kSingle{{0, 0, 0}};
const Shape kTee{{-1, 0, 0}, {0, 0, 0}, {1, 0, 0}, {0, 0, -1}};
const Shape kBlock2{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0},
                    {0, 0, 1}, {1, 0, 1}, {0, 1, 1}, {1, 1, 1}};
const Shape kArch{{-1, 0, 0}, {0, 0, 0}, {1, 0, 0}, {-1, 0, 1}, {1, 0, 1}};
const Shape kEll{{-1, 0, -1}, {-1, 0, 0}, {0, 0, 0}, {1, 0, 0}};
const Shape kDomino{{0, 0, 0}, {1, 0, 0}};
const Shape kPee{{0, 0, -1}, {0, 0, 0}, {1, 0, 0}, {0, 0, 1}, {1, 0, 1}};
const Shape kLongPee{{0, 0, -2}, {0, 0, -1}, {0, 0, 0}, {1, 0, 0}, {0, 0, 1}, {1, 0, 1}};
const Shape kSlabWithKnob{{-1, 0, 0}, {0, 0, 0}, {1, 0, 0}, {-1, 0, 1},
                          {0, 0, 1},  {1, 0, 1}, {0, 1, 0}};
const Shape kStar{{0, 0, 0}, {-1, 0, 0}, {1, 0, 0}, {0, 0, -1}, {0, 0, 1}, {0, 1, 0}};

// Hidden while carried: the upside-down turn (the panel's flag 2).
constexpr uint8_t kNoUpsideDown = 2;

Color Rgb(float r, float g, float b) {
    return {r, g, b, 1.0f};
}

std::vector<CargoTemplateDef> MakeDefs() {
    const auto def = [](const char* name, const Shape& shape, Color color, int32_t weight,
                        int32_t price, CargoPaint paint = CargoPaint::plain, uint8_t protect = 0) {
        return CargoTemplateDef{name, shape, color, paint, weight, price, protect, true};
    };
    return {
        def("objects/obj1", kBar3, Rgb(0.95f, 0.55f, 0.18f), 4, 300),
        def("objects/obj1x1", kSingle, Rgb(0.93f, 0.89f, 0.80f), 2, 100),
        def("objects/obj2", kTee, Rgb(0.57f, 0.43f, 0.82f), 5, 400),
        def("objects/obj2x2", kBlock2, Rgb(0.22f, 0.49f, 0.78f), 12, 800),
        def("objects/objArc", kArch, Rgb(0.13f, 0.62f, 0.58f), 8, 500),
        def("objects/obj2x3p1", kSlabWithKnob, Rgb(0.64f, 0.74f, 0.24f), 10, 700),
        def("objects/objPWithSings", kPee, Rgb(0.80f, 0.64f, 0.42f), 9, 750, CargoPaint::signs,
            kNoUpsideDown),
        def("objects/objP", kPee, Rgb(0.86f, 0.40f, 0.66f), 7, 500),
        def("objects/objStar", kStar, Rgb(0.98f, 0.76f, 0.20f), 9, 600),
        def("objects/objG", kEll, Rgb(0.35f, 0.70f, 0.30f), 6, 400),
        def("objects/obj2x1", kDomino, Rgb(0.62f, 0.40f, 0.26f), 3, 200),
        def("objects/objP2", kLongPee, Rgb(0.36f, 0.38f, 0.72f), 9, 600),
    };
}

// ---- looks ---------------------------------------------------------------------------------

constexpr float kEdgeDarkening = 0.22f;
constexpr float kWarningTint = 0.72f;
constexpr float kDangerTint = 0.7f;
// The template's mark, darker than the colour it is printed on.
const Color kMarkInk = Rgb(0.55f, 0.55f, 0.55f);

Color Blend(const Color& a, const Color& b, float t) {
    return Color(glm::mix(Vec3(a), Vec3(b), t), 1.0f);
}

// ---- the piece -----------------------------------------------------------------------------

constexpr float kColliderSize = 0.9f;
constexpr float kShadowCellSize = 0.92f;
constexpr float kShadowLift = 0.02f;  // above the surface it lies on
const Vec3 kShadowColliderSize{0.96f, 0.04f, 0.96f};

// The piece is drawn as one body of its outer faces, borders darkened per cube; pieces of a
// template in the same looks share its meshes and are drawn together.
void BuildBody(ek::GameObject& root, CustomCargo& cargo, const CargoTemplateDef& def) {
    ek::GameObject& body = root.CreateChild("realObject");
    body.SetTag("Cargo");
    cargo.m_realObject = &body;
    std::vector<ek::IVec3> cells;
    for (const Vec3& centre : def.shape) {
        ek::BoxCollider& box = body.AddComponent<ek::BoxCollider>();
        box.SetCenter(centre);
        box.SetSize(Vec3(kColliderSize));
        cells.emplace_back(glm::round(centre));
    }
    cargo.m_bodyView = &body.AddComponent<ek::CubeBodyRenderer>(
        std::move(cells), cargo.m_MaterialNormal, kEdgeDarkening);
}

// The landing cells' outline, drawn over whatever stands in front of them.
const ek::Material& SeenThroughOutline() {
    static const ek::Material outline = [] {
        ek::Material m;
        m.unlit = true;
        m.transparent = true;
        m.seenThrough = true;
        m.color = Color(1.0f, 1.0f, 1.0f, 0.9f);
        m.texture =
            patterns::Framed("ShadowOutline", Color(1.0f, 1.0f, 1.0f, 0.12f), Color(1.0f), 7);
        return m;
    }();
    return outline;
}

// The ghost of the piece where it would land: its cubes, see-through, in its colour.
void BuildGhost(ek::GameObject& grid, CustomCargo& cargo, size_t cubes) {
    static const ek::MeshPtr cubeMesh = ek::MeshFactory::Cube();
    ek::GameObject& ghost = grid.CreateChild("Ghost");
    ek::Material look;
    look.transparent = true;
    for (size_t i = 0; i < cubes; ++i) {
        ek::GameObject& cube = ghost.CreateChild("GhostCube" + std::to_string(i));
        ek::MeshRenderer& part = cube.AddComponent<ek::MeshRenderer>(cubeMesh, look);
        part.drawnWithSiblings = true;  // the whole ghost in one draw
        cargo.m_listGhostParts.emplace_back(&part);
    }
}

void BuildShadow(ek::GameObject& root, CustomCargo& cargo, size_t cubes) {
    static const ek::MeshPtr quadMesh = ek::MeshFactory::Plane(kShadowCellSize, kShadowCellSize);
    ek::GameObject& grid = root.CreateChild("ShadowGrid");
    grid.AddComponent<ShadowCellsScript>().m_ParentCargo = &cargo;
    cargo.m_shadowGrid = &grid;
    for (size_t i = 0; i < cubes; ++i) {
        ek::GameObject& cellObject = grid.CreateChild("ShadowCell" + std::to_string(i));
        cellObject.SetTag("Shadow");
        cellObject.AddComponent<ek::BoxCollider>().SetSize(kShadowColliderSize);
        ek::GameObject& quad = cellObject.CreateChild("Quad");
        quad.SetLocalPosition({0.0f, kShadowLift, 0.0f});
        quad.AddComponent<ek::MeshRenderer>(quadMesh,
                                            ShadowLookMaterial(EnumMaterialErrors::NoError));
        ek::GameObject& outline = cellObject.CreateChild("Outline");
        outline.SetLocalPosition({0.0f, kShadowLift, 0.0f});
        outline.AddComponent<ek::MeshRenderer>(quadMesh, SeenThroughOutline());
        cargo.m_listShadowCells.emplace_back(&cellObject.AddComponent<ShadowCell>());
    }
    BuildGhost(grid, cargo, cubes);
    // A piece shows its shadow only while it is carried.
    grid.SetActive(false);
}

}  // namespace

const std::vector<CargoTemplateDef>& CargoTemplateDefs() {
    static const std::vector<CargoTemplateDef> defs = MakeDefs();
    return defs;
}

const CargoTemplateDef* FindCargoTemplateDef(std::string_view name) {
    for (const CargoTemplateDef& def : CargoTemplateDefs())
        if (name == def.name) return &def;
    return nullptr;
}

int32_t MinimumPossibleY(const std::vector<ek::Vec3>& shape) {
    float reach = 0.0f;
    for (const Vec3& centre : shape)
        reach = std::max({reach, std::fabs(centre.x), std::fabs(centre.y), std::fabs(centre.z)});
    return -static_cast<int32_t>(std::lround(reach));
}

// Each template's own mark, by its place in the list of templates.
ek::TexturePtr MarkOf(const CargoTemplateDef& def) {
    static const std::vector<ek::TexturePtr> marks = [] {
        std::vector<ek::TexturePtr> made;
        for (int i = 0; i < patterns::kFaceMarks; ++i)
            made.push_back(patterns::FaceMark("CargoMark" + std::to_string(i), i, kMarkInk));
        return made;
    }();
    const std::vector<CargoTemplateDef>& defs = CargoTemplateDefs();
    for (size_t i = 0; i < defs.size(); ++i)
        if (std::string_view(defs[i].name) == def.name) return marks[i % marks.size()];
    return nullptr;
}

ek::Material NormalLook(const CargoTemplateDef& def) {
    static const ek::TexturePtr signs =
        patterns::ThisSideUp("CargoThisSideUp", Rgb(0.22f, 0.16f, 0.10f));
    ek::Material material;
    material.color = def.color;
    material.texture = def.paint == CargoPaint::signs ? signs : MarkOf(def);
    return material;
}

ek::Material YellowLook(const CargoTemplateDef& def) {
    static const ek::TexturePtr stripes =
        patterns::DiagonalStripes("CargoWarning", Color(1.0f), Rgb(0.78f, 0.78f, 0.78f), 22);
    ek::Material material;
    material.color = Blend(def.color, palette::kCargoWarningAmber, kWarningTint);
    material.texture = stripes;
    return material;
}

ek::Material RedLook(const CargoTemplateDef& def) {
    static const ek::TexturePtr stripes =
        patterns::DiagonalStripes("CargoDanger", Color(1.0f), Rgb(0.42f, 0.42f, 0.42f), 16);
    ek::Material material;
    material.color = Blend(def.color, palette::kCargoDangerRed, kDangerTint);
    material.texture = stripes;
    return material;
}

void PaintCargo(CustomCargo& cargo, const ek::Color& colour) {
    cargo.m_MaterialNormal.color = colour;
    cargo.m_MaterialYellow.color = Blend(colour, palette::kCargoWarningAmber, kWarningTint);
    cargo.m_MaterialRed.color = Blend(colour, palette::kCargoDangerRed, kDangerTint);
    // A piece out of the pool shows its normal look.
    if (ek::CubeBodyRenderer* body = cargo.m_bodyView.Get())
        for (size_t cube = 0; cube < body->CubeCount(); ++cube)
            body->SetCubeMaterial(cube, cargo.m_MaterialNormal);
}

void BuildCargoPiece(ek::GameObject& root, const CargoTemplateDef& def) {
    root.AddComponent<ek::PhysicsBody>();
    CustomCargo& cargo = root.AddComponent<CustomCargo>();
    cargo.m_BaseShape = def.shape;
    cargo.m_iMinimumPossibleY = MinimumPossibleY(def.shape);
    cargo.m_iWeightDefault = cargo.m_iWeight = def.weight;
    cargo.m_iPriceDefault = cargo.m_iPrice = def.price;
    cargo.m_ProtectDirectionDefault = cargo.m_ProtectDirection = def.protectDirection;
    cargo.m_isQuest = def.isQuest;
    cargo.m_MaterialNormal = NormalLook(def);
    cargo.m_MaterialYellow = YellowLook(def);
    cargo.m_MaterialRed = RedLook(def);
    cargo.m_WarningPatternYellow = cargo.m_MaterialYellow.texture;
    cargo.m_WarningPatternRed = cargo.m_MaterialRed.texture;
    BuildBody(root, cargo, def);
    BuildShadow(root, cargo, def.shape.size());
}

void RegisterCargoTemplates(ek::TemplateRegistry& registry) {
    for (const CargoTemplateDef& def : CargoTemplateDefs())
        registry.Register(def.name, [&def](ek::GameObject& root) { BuildCargoPiece(root, def); });
}

}  // namespace keel
