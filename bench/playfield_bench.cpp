// The placement rules on play-sized fields: the shadow projection of a six-cube piece carried
// over a 9 x 12 deck, and the placement test of a piece at every cell of an 8 x 8 storage (as
// the arcade does when it looks for a free spot).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/i18n/Localization.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/CubeBodyRenderer.h"
#include "platform/render/MeshFactory.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Scene.h"
#include "playfield/CustomCargo.h"
#include "playfield/CustomField.h"
#include "playfield/LocalizedMaterial.h"
#include "playfield/PlacementNames.h"
#include "playfield/ShadowCell.h"

namespace {

using namespace keel;

// Six cubes: a 2 x 2 block with two more standing on one side, as a large template might be.
const std::vector<ek::Vec3> kSixCubes{{0, 0, 0}, {1, 0, 0}, {0, 0, 1},
                                      {1, 0, 1}, {0, 1, 0}, {0, 2, 0}};
// Three cubes in a row along x, used as the resting load in both benchmarks.
const std::vector<ek::Vec3> kBar{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}};

// Assembles a piece by hand: a body with one collider cube per shape entry, and a shadow with one
// cell per entry in the same order. The scene owns the objects, so the returned reference is good
// only as long as the scene lives. InitAfterCreation comes last, when the shape, weight, shadow
// and body view are all set.
CustomCargo& MakePiece(ek::Scene& scene, const std::vector<ek::Vec3>& shape) {
    ek::GameObject& root = scene.CreateObject("objects/bench");
    auto& cargo = root.AddComponent<CustomCargo>();
    cargo.m_BaseShape = shape;
    cargo.m_iWeight = cargo.m_iWeightDefault = 3;
    ek::GameObject& body = root.CreateChild("realObject");
    ek::GameObject& shadow = root.CreateChild("shadow");
    cargo.m_shadowGrid = &shadow;
    std::vector<ek::IVec3> cells;
    for (size_t i = 0; i < shape.size(); ++i) {
        ek::GameObject& cube = body.CreateChild("cube");
        cube.SetLocalPosition(shape[i]);
        // Cubes stand one unit apart, so a side of 0.9 leaves a gap of 0.1 between neighbours.
        cube.AddComponent<ek::BoxCollider>().SetSize(ek::Vec3(0.9f));
        // Rounded before the conversion to integers, which would cut 0.99 down to 0.
        cells.emplace_back(glm::round(shape[i]));
        ek::GameObject& cell = shadow.CreateChild("cell");
        cell.CreateChild("Quad").AddComponent<ek::MeshRenderer>(ek::MeshFactory::Quad(),
                                                                ek::Material{});
        cargo.m_listShadowCells.emplace_back(&cell.AddComponent<ShadowCell>());
    }
    // The cell list is moved away here, so this has to follow the loop that fills it.
    cargo.m_bodyView =
        &body.AddComponent<ek::CubeBodyRenderer>(std::move(cells), ek::Material{}, 0.2f);
    cargo.InitAfterCreation("objects/bench");
    return cargo;
}

// Creates the field and its two planes but gives it no size; the caller must still run Init or
// Init2 before placing pieces.
CustomField& MakeField(ek::Scene& scene, bool isShip) {
    ek::GameObject& root = scene.CreateObject(isShip ? "ship" : "storage");
    auto& field = root.AddComponent<CustomField>();
    field.m_isShip = isShip;
    field.m_GridPlane = &root.CreateChild("GridPlane").AddComponent<GridObject>();
    field.m_CargoPlane = &root.CreateChild("CargoPlane");
    return field;
}

// Puts a piece at a given cell with no placement check, so the caller must choose cells that are
// free. The piece joins the field's list first, then gets its position, and only then is the field
// updated for it.
void Rest(CustomField& field, CustomCargo& cargo, const ek::IVec3& fieldPos) {
    field.AppendCargoWithoutCheck(cargo);
    cargo.FirstInit(nullptr, fieldPos, ek::Mat4(1.0f), "", -1);
    field.UpdateAfterAppendCargo(cargo);
}

// Members are initialised in the order they are declared, so the scene must stay above the ship
// and the carried piece, which are created in it. The constructor then sizes the ship and lays
// bars at z = 0, 3, 6 and 9, shifted in x by z % 2, that is by 0, 1, 0 and 1.
struct Deck {
    ek::Scene scene{"bench"};
    ek::Localization localization{"/nonexistent"};
    CustomField& ship = MakeField(scene, true);
    CustomCargo& carried = MakePiece(scene, kSixCubes);

    Deck() {
        auto& materials = scene.CreateObject("Materials").AddComponent<LocalizedMaterials>();
        for (const char* name : {EnumMaterialErrors::NoError, EnumMaterialErrors::HangingDown,
                                 EnumMaterialErrors::TooHi, EnumMaterialErrors::TooWeight})
            materials.Assets(&localization).SetDefault(name, ek::Material{});
        ship.Init({9, 4, 12}, -1, 4);
        // A loaded deck: bars in a few rows give the surface steps.
        for (int z = 0; z < 12; z += 3) Rest(ship, MakePiece(scene, kBar), {z % 2, 0, z});
        // The carried piece joins the ship without going through Rest, as it is in the air and not
        // part of the load. Its m_LayDown flag is cleared before the height map is updated, so the
        // update sees it as not lying down.
        ship.AppendCargoWithoutCheck(carried);
        carried.FirstInit(nullptr, {4, 0, 5}, ek::Mat4(1.0f), "", -1);
        carried.m_LayDown = false;
        ship.UpdateHeightMap();
    }
};

// Setup stays outside the timed loop. The position runs along x first, then z: step 100 gives x =
// 100 % 9 = 1 and z = 100 / 9 = 11. After 9 x 12 = 108 steps the walk starts again, with y held 5
// above the minimal point throughout.
void BM_AlignShadowCellsSixCubesOn9x12Deck(benchmark::State& state) {
    Deck deck;
    int column = 0;
    for (auto _ : state) {
        // Walk the piece across the deck, as a drag does, so columns and faults vary.
        deck.carried.m_currentPos =
            deck.ship.m_PosOfMinimalPoint + ek::IVec3(column % 9, 5, (column / 9) % 12);
        deck.carried.AlignShadowCells(false);
        benchmark::DoNotOptimize(deck.carried.m_LayDownAvailable);
        ++column;
    }
}
BENCHMARK(BM_AlignShadowCellsSixCubesOn9x12Deck);

// Four bars lie at z = 0, 2, 4 and 6, shifted in x by z % 3, that is by 0, 2, 1 and 0. The
// arriving piece is never appended to the storage here, so each pass tests against the same load.
void BM_PlacementTestEveryCellOf8x8Storage(benchmark::State& state) {
    ek::Scene scene("bench");
    CustomField& storage = MakeField(scene, false);
    storage.Init2({8, 5, 8}, -8, 0, 0, 5);
    for (int z = 0; z < 8; z += 2) Rest(storage, MakePiece(scene, kBar), {z % 3, 0, z});
    CustomCargo& arriving = MakePiece(scene, kSixCubes);
    int good = 0;
    for (auto _ : state) {
        // One pass tries the 64 floor cells, counted from the field's minimal point; each
        // comparison adds 1 for a good spot and 0 otherwise.
        for (int x = 0; x < 8; ++x)
            for (int z = 0; z < 8; ++z)
                good += arriving.IsCurrentCargoAvailableToPut(
                            storage, storage.m_PosOfMinimalPoint + ek::IVec3(x, 0, z)) ==
                        CustomCargo::TypeOfPlacement::good;
        benchmark::DoNotOptimize(good);
    }
    // Counts single placement tests, 64 to a pass, so the reported rate is per test while the time
    // is per pass.
    state.SetItemsProcessed(state.iterations() * 64);
}
BENCHMARK(BM_PlacementTestEveryCellOf8x8Storage);

}  // namespace
