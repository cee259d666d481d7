/*
 * Compares the running game with rules its state should keep and answers with one text for each
 * breach found, or an empty list. BrokenInvariants runs the checks one after another over the
 * pieces, the active fields, the progress counters and the held clock. They all append to the same
 * list, so one breach does not hide the next. The fields themselves are not changed: height maps
 * are recounted on copies of their state.
 */
#include "autoplay/MonkeyChecks.h"

#include <fmt/format.h>

#include <algorithm>
#include <map>
#include <tuple>

#include "bonuses/CBonusClear.h"
#include "persistence/GameMoney.h"
#include "platform/app/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/time/Time.h"
#include "playfield/CustomCargo.h"
#include "playfield/CustomField.h"
#include "screens/ScreenStack.h"

namespace keel {
namespace {

using Problems = std::vector<std::string>;

std::string NameOf(const ek::Component& component) {
    return component.gameObject().Name();
}

// The clear bonus has taken the piece off the storage; it shrinks away to the pool.
bool IsBeingCleared(const ek::Scene& scene, const CustomCargo& cargo) {
    const std::vector<CBonusClear*>& bonuses = scene.Registered<CBonusClear>();
    return std::any_of(bonuses.begin(), bonuses.end(),
                       [&cargo](const CBonusClear* bonus) { return bonus->IsTakingAway(cargo); });
}

// A piece in play is on exactly one field (or on its way from the storage to the pool); a piece
// back in the pool is inactive, on none.
void CheckPiecesAccounted(const ek::Scene& scene, Problems& problems) {
    for (const CustomCargo* cargo : scene.Registered<CustomCargo>()) {
        // Counts entries, not fields, so a piece listed twice on one field gives 2 and is reported
        // as well.
        int lists = 0;
        for (const CustomField* field : scene.Registered<CustomField>())
            lists += static_cast<int>(
                std::count(field->m_listCargos.begin(), field->m_listCargos.end(), cargo));
        const bool inPlay = cargo->gameObject().ActiveInHierarchy();
        // Only a piece on no field at all is excused by the clear bonus; one that is still listed
        // twice goes on to the report.
        if (inPlay && lists == 0 && IsBeingCleared(scene, *cargo)) continue;
        if (inPlay && lists != 1)
            problems.push_back(
                fmt::format("piece {} in play is on {} fields", NameOf(*cargo), lists));
        if (!inPlay && lists != 0)
            problems.push_back(
                fmt::format("piece {} in the pool is still on {} fields", NameOf(*cargo), lists));
    }
}

// The sizes are compared first, so that the loops never ask b for a cell outside its grid.
bool SameHeights(const HeightMap& a, const HeightMap& b) {
    if (a.SizeX() != b.SizeX() || a.SizeZ() != b.SizeZ()) return false;
    for (int32_t x = 0; x < a.SizeX(); ++x)
        for (int32_t z = 0; z < a.SizeZ(); ++z)
            if (a.At(x, z) != b.At(x, z)) return false;
    return true;
}

using Cell = std::tuple<int32_t, int32_t, int32_t>;

// A tuple brings the ordering that std::map needs for its keys.
Cell CellKey(const ek::IVec3& cell) {
    return {cell.x, cell.y, cell.z};
}

// On the floor (the field's height with nothing on it) or on a cube of another piece, by at
// least one of its cubes.
bool IsSupported(const PieceState& piece, const FieldState& empty,
                 const std::map<Cell, const PieceState*>& owners) {
    // One supported cube is enough. With the floor at height 0, a cube at y 0 stands on it, while
    // a cube at y 2 needs an owner at y 1. The owner must be another piece: otherwise the upper
    // cube of an upright piece hanging in the air would count as held up by its own lower one.
    for (size_t cube = 0; cube < piece.CubeCount(); ++cube) {
        const ek::IVec3 cell = piece.CellOf(cube);
        const ek::IVec2 column = empty.FieldColumn(cell);
        if (cell.y == empty.heightMap.At(column.x, column.y)) return true;
        const auto below = owners.find(CellKey(cell - ek::IVec3(0, 1, 0)));
        if (below != owners.end() && below->second != &piece) return true;
    }
    return false;
}

void CheckField(const CustomField& field, Problems& problems) {
    const FieldState::Pieces pieces = field.PieceStates();
    // Recounted on a copy, so the field keeps the map under test.
    FieldState recount = field.m_state;
    recount.UpdateHeightMap(pieces);
    if (!SameHeights(recount.heightMap, field.m_state.heightMap))
        problems.push_back(fmt::format("the height map of {} differs from a recount of its pieces",
                                       NameOf(field)));

    // Only resting pieces claim cells; one on the move may pass through others. emplace keeps the
    // first owner, and two pieces that overlap in 2 cells give 2 reports. The map must be complete
    // before the support test below, as a piece can rest on one that comes later in the list.
    std::map<Cell, const PieceState*> owners;
    for (const PieceState* piece : pieces) {
        if (!piece->resting) continue;
        for (size_t cube = 0; cube < piece->CubeCount(); ++cube) {
            const ek::IVec3 cell = piece->CellOf(cube);
            if (!owners.emplace(CellKey(cell), piece).second)
                problems.push_back(fmt::format("two pieces share the cell ({}, {}, {}) on {}",
                                               cell.x, cell.y, cell.z, NameOf(field)));
        }
    }
    // Updated with no pieces, the copy's height map gives the bare floor of each column.
    FieldState empty = field.m_state;
    empty.UpdateHeightMap({});
    for (const PieceState* piece : pieces) {
        if (piece->resting && !IsSupported(*piece, empty, owners))
            problems.push_back(fmt::format("a piece at ({}, {}, {}) on {} rests on nothing",
                                           piece->position.x, piece->position.y, piece->position.z,
                                           NameOf(field)));
    }
}

void CheckProgress(Problems& problems) {
    const GameMoney& progress = GameMoney::GetInstance();
    const std::pair<const char*, int32_t> counters[] = {
        {"money", progress.moneyArcade2},
        {"pieces loaded", progress.cargoCountArcade2},
        {"ships sent", progress.shipCountArcade2},
        {"pause bonus stock", progress.bonusSecondsPause},
        {"rescue bonus stock", progress.bonusResqueCount},
        {"restarts", progress.countRestartArcadeLevel},
    };
    for (const auto& [name, value] : counters)
        if (value < 0) problems.push_back(fmt::format("the {} is negative ({})", name, value));
    if (progress.levelArcade2 < 1)
        problems.push_back(fmt::format("the arcade level is {}", progress.levelArcade2));
    for (const auto& [pack, level] : progress.m_levelsInfo) {
        const auto size = GameMoney::m_MaxLevelsInfo.find(pack);
        // A level equal to the size is valid and means a finished pack: for size 10, levels 0 to
        // 10 pass and 11 does not. A pack without a known size is not judged.
        if (size != GameMoney::m_MaxLevelsInfo.end() && (level < 0 || level > size->second))
            problems.push_back(
                fmt::format("logic pack {} is at level {} of {}", pack, level, size->second));
    }
}

void CheckTime(ek::Engine& engine, Problems& problems) {
    // Running time needs no reason. Held time needs an open screen that freezes the game, so a
    // scene without a screen stack is reported too.
    if (!engine.time().IsHeld()) return;
    const ScreenStack* stack = ScreenStack::Find(engine.scene());
    if (!stack || !stack->FreezesGame())
        problems.push_back("game time is frozen with no screen open that freezes it");
}

}  // namespace

std::vector<std::string> BrokenInvariants(ek::Engine& engine) {
    Problems problems;
    const ek::Scene& scene = engine.scene();
    CheckPiecesAccounted(scene, problems);
    // Inactive fields are left out here, though the piece count above still looks at their lists.
    for (const CustomField* field : scene.Registered<CustomField>())
        if (field->gameObject().ActiveInHierarchy()) CheckField(*field, problems);
    CheckProgress(problems);
    CheckTime(engine, problems);
    return problems;
}

}  // namespace keel
