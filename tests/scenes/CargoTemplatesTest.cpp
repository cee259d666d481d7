// What each of the twelve cargo templates provides to a piece made from it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "platform/physics/BoxCollider.h"
#include "platform/render/CubeBodyRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Scene.h"
#include "platform/scene/TemplateRegistry.h"
#include "playfield/CustomCargo.h"
#include "playfield/Grid.h"
#include "playfield/PoolCargos.h"
#include "playfield/ShadowCell.h"
#include "scenes/CargoTemplates.h"

namespace keel {
namespace {

using Cell = std::tuple<int, int, int>;

// A tuple has the ordering that std::set needs for its keys, which the vector type does not offer.
Cell ToCell(const ek::IVec3& c) {
    return {c.x, c.y, c.z};
}

// The 24 orientations a piece can reach by quarter turns.
std::vector<ek::Mat4> AllOrientations() {
    // Grows the list while walking it: each orientation found is turned both ways, and new results
    // are appended to be turned in their own time. The loop ends when no turn gives anything new.
    // It goes by index because push_back may move the elements.
    std::vector<ek::Mat4> found{ek::Mat4(1.0f)};
    for (size_t i = 0; i < found.size(); ++i) {
        for (CargoDirection turn : {CargoDirection::Clockwise, CargoDirection::UpsideDown}) {
            const ek::Mat4 next = QuarterTurn(turn) * found[i];
            // Compared with a tolerance because repeated matrix products pick up rounding errors.
            // An exact comparison could take the same orientation for a new one and keep the list
            // growing.
            const bool known = std::any_of(found.begin(), found.end(), [&](const ek::Mat4& m) {
                return OrientationsNearEqual(m, next);
            });
            if (!known) found.push_back(next);
        }
    }
    return found;
}

// True if the cubes form one block joined by whole faces and no two share a cell. It spreads from
// one cell to its six neighbours and checks that it got everywhere. The shape must not be empty,
// since the first cell is read unchecked.
bool FaceConnected(const std::vector<ek::Vec3>& shape) {
    std::set<Cell> cells;
    for (const ek::Vec3& c : shape) cells.insert(ToCell(ek::IVec3(glm::round(c))));
    std::set<Cell> reached{*cells.begin()};
    std::vector<Cell> open{*cells.begin()};
    while (!open.empty()) {
        const auto [x, y, z] = open.back();
        open.pop_back();
        // A neighbour is queued only when it belongs to the shape and its insert into reached is
        // new, so each cell is visited once and the loop must end.
        for (const Cell& n : {Cell{x + 1, y, z}, Cell{x - 1, y, z}, Cell{x, y + 1, z},
                              Cell{x, y - 1, z}, Cell{x, y, z + 1}, Cell{x, y, z - 1}})
            if (cells.count(n) && reached.insert(n).second) open.push_back(n);
    }
    // The second test catches duplicates, which the set has merged: three cubes with two in the
    // same cell give 2 cells against a shape size of 3, so the result is false.
    return reached.size() == cells.size() && cells.size() == shape.size();
}

TEST(CargoTemplates, TheTwelveNamesAreRegisteredInIdOrder) {
    const std::vector<std::string> ids = {
        "objects/obj1",    "objects/obj1x1",   "objects/obj2",          "objects/obj2x2",
        "objects/objArc",  "objects/obj2x3p1", "objects/objPWithSings", "objects/objP",
        "objects/objStar", "objects/objG",     "objects/obj2x1",        "objects/objP2"};
    std::vector<std::string> names;
    for (const CargoTemplateDef& def : CargoTemplateDefs()) names.emplace_back(def.name);
    EXPECT_EQ(names, ids);
    ek::TemplateRegistry registry;
    RegisterCargoTemplates(registry);
    for (const std::string& name : ids) EXPECT_TRUE(registry.Has(name)) << name;
    EXPECT_EQ(FindCargoTemplateDef("objects/objUnknown"), nullptr);
}

TEST(CargoTemplates, NoTwoTemplatesShareAColour) {
    const auto& defs = CargoTemplateDefs();
    for (size_t a = 0; a < defs.size(); ++a) {
        for (size_t b = a + 1; b < defs.size(); ++b) {
            // The distance is taken over red, green and blue, without alpha. Colours 0.1 apart in
            // one channel fail, while 0.1 apart in two channels gives about 0.14 and passes.
            const float distance = glm::length(ek::Vec3(defs[a].color - defs[b].color));
            EXPECT_GT(distance, 0.12f) << defs[a].name << " and " << defs[b].name;
        }
    }
}

TEST(CargoTemplates, MinimumPossibleYIsTheLowestLayerAnyTurnReaches) {
    const auto orientations = AllOrientations();
    ASSERT_EQ(orientations.size(), 24u);
    for (const CargoTemplateDef& def : CargoTemplateDefs()) {
        // Brute force over every orientation and cube gives the value to compare with. Starting at
        // 0 means the result is never above the piece's own origin layer. A cube two cells from
        // the origin along an axis, for example, can be turned down to -2.
        int lowest = 0;
        for (const ek::Mat4& m : orientations)
            for (const ek::Vec3& c : def.shape) lowest = std::min(lowest, CellOffset(m, c).y);
        EXPECT_EQ(MinimumPossibleY(def.shape), lowest) << def.name;
    }
}

}  // namespace

// GoogleTest finds this by argument-dependent lookup, so it must stand in the namespace of
// CargoTemplateDef. That is why the unnamed namespace is closed before it and opened again after
// it. Without it, failures would print the parameter as raw bytes.
void PrintTo(const CargoTemplateDef& def, std::ostream* os) {
    *os << def.name;
}

namespace {

// Runs every test below once per template, each time on a piece freshly taken from a pool in a
// scene of its own.
class CargoTemplatePiece : public ::testing::TestWithParam<CargoTemplateDef> {
  protected:
    void SetUp() override {
        RegisterCargoTemplates(templates);
        pool.UseTemplates(templates);
        cargo = pool.GetObject(GetParam().name);
        // A fatal failure in SetUp skips the test body, so the tests can use cargo without
        // checking it again.
        ASSERT_NE(cargo, nullptr);
    }

    ek::Scene scene{"test"};
    ek::TemplateRegistry templates;
    // Its initialiser uses scene, so it must be declared after it. The scene's object owns the
    // component and this is only a reference.
    PoolCargos& pool = scene.CreateObject("Pool").AddComponent<PoolCargos>();
    CustomCargo* cargo = nullptr;
};

TEST_P(CargoTemplatePiece, ItsShapeIsOneBlockOfDistinctCubes) {
    EXPECT_TRUE(FaceConnected(GetParam().shape));
    EXPECT_EQ(cargo->m_BaseShape, GetParam().shape);
    EXPECT_EQ(cargo->m_currentShape.size(), GetParam().shape.size());
}

TEST_P(CargoTemplatePiece, ItsBodyHasOneViewOfEveryCubeAndOneBoxPerCube) {
    const auto& shape = GetParam().shape;
    ek::GameObject* body = cargo->m_realObject.Get();
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->Name(), "realObject");
    EXPECT_EQ(body->Tag(), "Cargo");
    const auto boxes = body->GetComponents<ek::BoxCollider>();
    ASSERT_EQ(boxes.size(), shape.size());
    const ek::CubeBodyRenderer* view = cargo->m_bodyView.Get();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(&view->gameObject(), body);
    ASSERT_EQ(view->CubeCount(), shape.size());
    ASSERT_EQ(cargo->m_listViewParts.size(), shape.size());
    EXPECT_EQ(cargo->m_listBoxColliderObject.size(), shape.size());
    // The lists must run in step: box, drawn cell and view part number i all stand for cube i of
    // the shape.
    for (size_t i = 0; i < shape.size(); ++i) {
        EXPECT_EQ(boxes[i]->Center(), shape[i]);
        EXPECT_EQ(ek::Vec3(view->Cells()[i]), shape[i]);
        EXPECT_EQ(cargo->m_listViewParts[i].Cube(), i);
        EXPECT_EQ(cargo->m_listViewParts[i].GetMaterial().color, GetParam().color);
    }
    EXPECT_NE(body->Tag(), "Shadow");
}

// Cube faces as (cell, outward direction).
using Face = std::pair<Cell, Cell>;

// A face counts as outer when the cell on its other side is empty. Two cubes side by side have 12
// faces, less the 2 that touch, which leaves 10.
std::set<Face> OuterFaces(const std::vector<ek::Vec3>& shape) {
    std::set<Cell> cells;
    for (const ek::Vec3& c : shape) cells.insert(ToCell(ek::IVec3(glm::round(c))));
    std::set<Face> faces;
    for (const Cell& c : cells) {
        for (const ek::IVec3 d : {ek::IVec3(1, 0, 0), ek::IVec3(-1, 0, 0), ek::IVec3(0, 1, 0),
                                  ek::IVec3(0, -1, 0), ek::IVec3(0, 0, 1), ek::IVec3(0, 0, -1)}) {
            const ek::IVec3 cell(std::get<0>(c), std::get<1>(c), std::get<2>(c));
            if (!cells.count(ToCell(cell + d))) faces.insert({c, ToCell(d)});
        }
    }
    return faces;
}

// The faces of a mesh, found by the unit faces whose centres its triangles cover; the covered
// area must add up to whole faces, so nothing is drawn twice or elsewhere.
std::set<Face> DrawnFaces(const ek::Mesh& mesh, const std::set<Face>& candidates, float& area) {
    std::set<Face> drawn;
    area = 0.0f;
    // Every three indices make one triangle. The t + 2 bound keeps the loop from reading past the
    // end if the count is not a multiple of three.
    for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
        const ek::Vec3 a = mesh.vertices[mesh.indices[t]].position;
        const ek::Vec3 b = mesh.vertices[mesh.indices[t + 1]].position;
        const ek::Vec3 c = mesh.vertices[mesh.indices[t + 2]].position;
        // The cross product points the way the triangle faces, and its length is twice the
        // triangle's area. A unit square split in two gives 0.5 + 0.5 = 1.
        const ek::Vec3 cross = glm::cross(b - a, c - a);
        area += glm::length(cross) * 0.5f;
        for (const Face& face : candidates) {
            const auto [cx, cy, cz] = face.first;
            const auto [dx, dy, dz] = face.second;
            const ek::Vec3 normal(dx, dy, dz);
            // The centre of the face, half a cell out from the centre of its cube.
            const ek::Vec3 p = ek::Vec3(cx, cy, cz) + normal * 0.5f;
            // Skips faces that look another way, including the opposite one, so a triangle wound
            // backwards does not count as drawing the face.
            if (glm::dot(glm::normalize(cross), normal) < 0.99f) continue;
            // Skips faces that look the same way but lie in another plane, such as the same side
            // of a cube one cell further along.
            if (std::fabs(glm::dot(p - a, normal)) > 1e-4f) continue;
            // Inside the triangle: the same side of all three edges.
            const auto side = [&](ek::Vec3 u, ek::Vec3 v) {
                return glm::dot(glm::cross(v - u, p - u), normal);
            };
            // The small negative limit matters when the centre lies on the diagonal between two
            // triangles: rounding could otherwise put it outside both. If both accept it, the set
            // still holds the face once.
            if (side(a, b) >= -1e-5f && side(b, c) >= -1e-5f && side(c, a) >= -1e-5f)
                drawn.insert(face);
        }
    }
    return drawn;
}

TEST_P(CargoTemplatePiece, ItsBodyDrawsExactlyItsOuterFacesInFewTriangles) {
    const std::vector<ek::CubeBodyRenderer::Part>& parts = cargo->m_bodyView->Parts();
    ASSERT_EQ(parts.size(), 1u);  // one look, one mesh
    const std::set<Face> outer = OuterFaces(GetParam().shape);
    float area = 0.0f;
    // The two checks work together. The set shows that no outer face is missing, and the area
    // shows that nothing is drawn beyond them: two joined cubes must give 10, and drawing the
    // hidden pair as well would give 12. DrawnFaces also fills area, so this line must come first.
    EXPECT_EQ(DrawnFaces(*parts[0].mesh, outer, area), outer);
    EXPECT_NEAR(area, static_cast<float>(outer.size()), 1e-3f);
    // Two triangles for each unit face at most; coplanar neighbours share theirs.
    EXPECT_LE(parts[0].mesh->indices.size() / 3, outer.size() * 2);
    EXPECT_GT(parts[0].mesh->cubeEdgeDarkening, 0.0f);
}

TEST_P(CargoTemplatePiece, ItsShadowHasOneCellWithAQuadPerCube) {
    ek::GameObject* grid = cargo->m_shadowGrid.Get();
    ASSERT_NE(grid, nullptr);
    const ShadowCellsScript* script = grid->GetComponent<ShadowCellsScript>();
    ASSERT_NE(script, nullptr);
    EXPECT_EQ(script->m_ParentCargo.Get(), cargo);
    ASSERT_EQ(cargo->m_listShadowCells.size(), GetParam().shape.size());
    for (const auto& handle : cargo->m_listShadowCells) {
        const ShadowCell* cell = handle.Get();
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->gameObject().Tag(), "Shadow");
        EXPECT_EQ(cell->gameObject().Parent(), grid);
        const ek::GameObject* quad = cell->gameObject().Find("Quad");
        ASSERT_NE(quad, nullptr);
        EXPECT_NE(quad->GetComponent<ek::MeshRenderer>(), nullptr);
    }
}

TEST_P(CargoTemplatePiece, ItsDefaultsFillTheRecordSentinels) {
    const CargoTemplateDef& def = GetParam();
    // The last three arguments, -1, 255 and -1, are the record's marks for "not given". Applying
    // them must leave the template's own weight, price and protection in place.
    cargo->ApplyRecordValues(infoOneCargo(def.name, {0, 0, 0}, ek::Mat4(1.0f), "", -1, 255, -1));
    EXPECT_EQ(cargo->m_iWeight, def.weight);
    EXPECT_EQ(cargo->m_iPrice, def.price);
    EXPECT_EQ(cargo->m_ProtectDirection, def.protectDirection);
    EXPECT_TRUE(cargo->m_isQuest);
    EXPECT_GT(def.weight, 0);
    EXPECT_NE(cargo->m_MaterialYellow.color, cargo->m_MaterialNormal.color);
    EXPECT_NE(cargo->m_MaterialRed.color, cargo->m_MaterialYellow.color);
}

INSTANTIATE_TEST_SUITE_P(Templates, CargoTemplatePiece, ::testing::ValuesIn(CargoTemplateDefs()),
                         [](const auto& info) {
                             // Test names may not contain a slash, so the folder is cut off.
                             // sizeof counts the closing zero, so 9 - 1 = 8 characters go, and
                             // "objects/obj1x1" becomes "obj1x1".
                             return std::string(info.param.name).substr(sizeof("objects/") - 1);
                         });

TEST(CargoTemplates, OnlyTheCrateWithSignsMayNotBeTurnedOver) {
    for (const CargoTemplateDef& def : CargoTemplateDefs()) {
        const bool signs = std::string(def.name) == "objects/objPWithSings";
        // Comparing for every template checks both ways: the crate with signs has the value 2, and
        // no other template has anything but 0.
        EXPECT_EQ(def.protectDirection, signs ? 2 : 0) << def.name;
        EXPECT_EQ(def.paint == CargoPaint::signs, signs) << def.name;
    }
}

TEST(CargoTemplates, EachTemplateCarriesAMarkOfItsOwn) {
    std::set<const ek::Texture*> marks;
    for (const CargoTemplateDef& def : CargoTemplateDefs()) {
        const ek::Material look = NormalLook(def);
        ASSERT_NE(look.texture, nullptr) << def.name;
        // Textures are told apart by address and not by their pixels. Two templates sharing one
        // texture object would leave the set smaller than the list of templates.
        marks.insert(look.texture.get());
    }
    EXPECT_EQ(marks.size(), CargoTemplateDefs().size());
}

}  // namespace
}  // namespace keel
