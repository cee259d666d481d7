/*
 * Expands each recorded piece into grid cells and returns the first problem found. For each field,
 * a first pass fills a map from cell to piece and catches unknown templates, cells outside the
 * grid and overlaps. A second pass tests support against the finished map, so a piece may rest on
 * one listed later. ShapesFromPool supplies the shape lookup by borrowing pieces from the pool.
 */
#include "levels/SnapshotLayout.h"

#include <fmt/format.h>

#include <algorithm>
#include <map>
#include <memory>
#include <tuple>

#include "playfield/CustomCargo.h"
#include "playfield/Grid.h"
#include "playfield/PoolCargos.h"

namespace keel {
namespace {

using Cell = std::tuple<int32_t, int32_t, int32_t>;

struct PlacedPiece {
    size_t index = 0;
    std::vector<ek::IVec3> cells;
};

std::string PieceName(const OneFieldInfo& field, size_t index) {
    // Messages count pieces from one: index 0 is reported as piece 1.
    return fmt::format("piece {} (\"{}\") of field {}", index + 1,
                       field.listOfCargos[index].szPrefabName, field.m_ID);
}

std::optional<std::string> FieldProblem(const OneFieldInfo& field, const BaseShapeLookup& shapeOf) {
    std::vector<PlacedPiece> pieces;
    std::map<Cell, size_t> owner;  // cell -> index of the piece in it
    for (size_t i = 0; i < field.listOfCargos.size(); ++i) {
        const infoOneCargo& record = field.listOfCargos[i];
        const std::vector<ek::Vec3>* shape = shapeOf(record.szPrefabName);
        if (!shape) return PieceName(field, i) + " names no cargo template";
        PlacedPiece piece{i, {}};
        for (const ek::Vec3& centre : *shape) {
            const ek::IVec3 cell = record.currentPos + CellOffset(record.currentState, centre);
            // Height has no upper limit here. On a 5 x 7 field x runs from 0 to 4 and z from 0 to
            // 6.
            if (cell.x < 0 || cell.z < 0 || cell.y < 0 || cell.x >= field.fieldSize.x ||
                cell.z >= field.fieldSize.z)
                return fmt::format("{} lies outside its {} x {} grid at ({}, {}, {})",
                                   PieceName(field, i), field.fieldSize.x, field.fieldSize.z,
                                   cell.x, cell.y, cell.z);
            // On a taken cell emplace keeps the first owner, which lets the message name both
            // pieces.
            const auto [it, fresh] = owner.emplace(Cell{cell.x, cell.y, cell.z}, i);
            if (!fresh)
                return fmt::format("{} overlaps {} at ({}, {}, {})", PieceName(field, i),
                                   PieceName(field, it->second), cell.x, cell.y, cell.z);
            piece.cells.push_back(cell);
        }
        pieces.push_back(std::move(piece));
    }
    // Every piece stands on the floor or on another piece (not necessarily on all its columns:
    // the tables stack some pieces across gaps).
    for (const PlacedPiece& piece : pieces) {
        // One supported cell is enough; a piece with no cells counts as floating.
        const bool supported =
            std::any_of(piece.cells.begin(), piece.cells.end(), [&](const ek::IVec3& cell) {
                if (cell.y == 0) return true;
                const auto below = owner.find(Cell{cell.x, cell.y - 1, cell.z});
                // A piece's own cubes do not support it: for one standing at y 1 and 2, only
                // another piece at y 0 counts.
                return below != owner.end() && below->second != piece.index;
            });
        if (!supported)
            return PieceName(field, piece.index) + " floats above the floor and the other pieces";
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::string> FindSnapshotLayoutProblem(const std::vector<OneFieldInfo>& fields,
                                                     const BaseShapeLookup& shapeOf) {
    for (const OneFieldInfo& field : fields)
        if (std::optional<std::string> problem = FieldProblem(field, shapeOf)) return problem;
    return std::nullopt;
}

BaseShapeLookup ShapesFromPool(PoolCargos& pool) {
    // Shared ownership lets copies of the returned function use one cache. The pool is held by
    // reference and must outlive them.
    auto shapes = std::make_shared<std::map<std::string, std::optional<std::vector<ek::Vec3>>>>();
    return [&pool, shapes](const std::string& name) -> const std::vector<ek::Vec3>* {
        // A missing template is remembered as an empty entry, so the pool is asked once per name.
        auto [it, fresh] = shapes->try_emplace(name);
        if (fresh) {
            if (CustomCargo* piece = pool.GetObject(name)) {
                it->second = piece->m_BaseShape;
                pool.ReturnObject(piece);
            }
        }
        // Map entries do not move on later insertions, so the pointer stays valid while a copy of
        // the lookup exists.
        return it->second ? &*it->second : nullptr;
    };
}

}  // namespace keel
