// The hint's search, as a player waits for it: from the start of the largest logic levels, and
// from the position after the plan's first move was played to a wrong place (a piece on the ship
// that has to move again).
#include <benchmark/benchmark.h>

#include <vector>

#include "levelkit/PositionHint.h"
#include "levels/data/LogicLevels.h"
#include "persistence/GameMoney.h"
#include "playfield/Grid.h"
#include "scenes/CargoTemplates.h"

namespace {

using namespace keel;

CargoCatalog GameCatalog() {
    CargoCatalog catalog;
    for (const CargoTemplateDef& def : CargoTemplateDefs())
        catalog.Add(
            {def.name, def.shape, def.weight, def.price, def.protectDirection, def.isQuest});
    return catalog;
}

// The level's records with the storage's last piece moved to the ship's corner.
std::vector<OneFieldInfo> OneMoveAstray(std::vector<OneFieldInfo> fields) {
    OneFieldInfo* storage = &fields[0];
    OneFieldInfo* ship = &fields[1];
    if (storage->m_ID != kStorageFieldId) std::swap(storage, ship);
    infoOneCargo piece = storage->listOfCargos.back();
    storage->listOfCargos.pop_back();
    // Standing on the deck's corner, its cells from (0, 0, 0) on.
    ek::IVec3 low(1000);
    if (const CargoTemplateDef* def = FindCargoTemplateDef(piece.szPrefabName))
        for (const ek::Vec3& centre : def->shape)
            low = glm::min(low, CellOffset(piece.currentState, centre));
    piece.currentPos = -low;
    ship->listOfCargos.push_back(piece);
    return fields;
}

void BM_HintFromTheStart(benchmark::State& state) {
    const CargoCatalog catalog = GameCatalog();
    const auto& level = LogicLevelsOfPack(kLogicPack2).at(static_cast<size_t>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(HintFromPosition(level, catalog));
}
BENCHMARK(BM_HintFromTheStart)->Arg(0)->Arg(14)->Arg(18)->Unit(benchmark::kMillisecond);

void BM_HintAfterAWrongMove(benchmark::State& state) {
    const CargoCatalog catalog = GameCatalog();
    const std::vector<OneFieldInfo> position =
        OneMoveAstray(LogicLevelsOfPack(kLogicPack2).at(static_cast<size_t>(state.range(0))));
    for (auto _ : state) benchmark::DoNotOptimize(HintFromPosition(position, catalog));
}
BENCHMARK(BM_HintAfterAWrongMove)->Arg(0)->Arg(14)->Arg(18)->Unit(benchmark::kMillisecond);

}  // namespace
