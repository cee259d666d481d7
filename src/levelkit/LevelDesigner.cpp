/*
 * Searches for starting layouts that make good puzzles and prints layouts as C++ code. DesignPack
 * asks DesignCandidates for layouts of the levels without pieces; there ProposeLayout drops pieces
 * at random on a height map, RowLevel wraps them as a level, MeasurePuzzle solves it under several
 * settings and GoodPuzzle accepts or rejects the numbers. DesignPack then picks one candidate per
 * level by dynamic programming over the difficulties. Layouts are drawn from the seed passed in,
 * so the same seed and options propose the same ones again.
 */
#include "levelkit/LevelDesigner.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <sstream>

#include "levelkit/solver/LevelModel.h"
#include "levelkit/solver/PieceShapes.h"

namespace keel {

namespace {

using solver::kShip;
using solver::kStorage;

// A spot where a shape rests flat on the storage surface.
struct StorageSpot {
    size_t shape;
    size_t member;
    int32_t x;
    int32_t z;
    int32_t base;
};

// Drops a shape straight down on the height map at each place where its extent fits in the field.
// heights holds the first free layer of a column, with x * size.y + z as index.
std::vector<StorageSpot> FlatSpots(const std::vector<solver::Shape>& shapes,
                                   const std::vector<int32_t>& heights, const ek::IVec2& size,
                                   int32_t layers) {
    std::vector<StorageSpot> spots;
    for (size_t s = 0; s < shapes.size(); ++s) {
        const solver::Shape& shape = shapes[s];
        for (int32_t x = 0; x + shape.extent.x <= size.x; ++x)
            for (int32_t z = 0; z + shape.extent.z <= size.y; ++z) {
                int32_t base = -1000;
                // A column whose lowest cube is at c.low could go down to its height minus c.low;
                // the highest of these stops the shape. Heights 2 and 1 under lows 0 and 0 give 2
                // and 1, so one side would hang in the air; under lows 1 and 0 both give 1 and the
                // shape lies flat.
                for (const solver::ShapeColumn& c : shape.columns)
                    base = std::max(base, heights[(x + c.dx) * size.y + z + c.dz] - c.low);
                bool flat = true;
                for (const solver::ShapeColumn& c : shape.columns)
                    flat = flat && heights[(x + c.dx) * size.y + z + c.dz] - c.low == base;
                // base + extent.y is the first layer above the shape: base 3 with an extent of 2
                // needs 5 layers.
                if (flat && base + shape.extent.y <= layers) spots.push_back({s, 0, x, z, base});
            }
    }
    return spots;
}

std::vector<std::string> RowPieces(const LogicLevelRow& row) {
    std::vector<std::string> names;
    for (const auto& [name, count] : row.templates)
        for (int32_t i = 0; i < count; ++i) names.push_back(name);
    return names;
}

template <class T>
void Shuffle(std::vector<T>& items, ek::Random& random) {
    // Fisher-Yates from the end: the item at i - 1 changes places with one of the first i, itself
    // included. Below(i) must stay under i.
    for (size_t i = items.size(); i > 1; --i) std::swap(items[i - 1], items[random.Below(i)]);
}

// Pieces as the greedy player sees them: their cells on a field.
struct GreedyPiece {
    int32_t field = kStorage;
    std::vector<ek::IVec3> cells;
};

// Whether some cube of another piece on the same field lies above this piece's lowest cube of
// a shared column.
bool CoveredIn(const std::vector<GreedyPiece>& pieces, size_t p) {
    auto lowest = [](const GreedyPiece& piece, int32_t x, int32_t z) {
        // Stands for a column without a cube of the piece, far above the real layers.
        int32_t low = 1 << 20;
        for (const ek::IVec3& c : piece.cells)
            if (c.x == x && c.z == z) low = std::min(low, c.y);
        return low;
    };
    for (size_t q = 0; q < pieces.size(); ++q) {
        if (q == p || pieces[q].field != pieces[p].field) continue;
        for (const ek::IVec3& c : pieces[p].cells) {
            const int32_t other = lowest(pieces[q], c.x, c.z);
            // Lowest cube against lowest cube: 2 over 0 in a shared column means that the other
            // piece rests above. A column the other piece does not reach is left out by the limit.
            if (other < (1 << 20) && other > lowest(pieces[p], c.x, c.z)) return true;
        }
    }
    return false;
}

std::string ConstantName(const std::string& templateName) {
    const size_t slash = templateName.rfind('/');
    std::string base = slash == std::string::npos ? templateName : templateName.substr(slash + 1);
    // Keeps the part after the last slash, with a capital: a/bar becomes kBar. toupper is
    // undefined for negative char values, hence the cast.
    if (!base.empty())
        base[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(base[0])));
    return "k" + base;
}

std::string AxisText(const ek::Vec4& column) {
    std::ostringstream out;
    out << "{" << std::lround(column.x) << ", " << std::lround(column.y) << ", "
        << std::lround(column.z) << "}";
    return out.str();
}

// Dead ends met without a plan, and what the level makes the player do: put pieces aside,
// turn them on their sides, stack them.
double Difficulty(const PuzzleMeasures& m) {
    // The logarithm keeps large searches from drowning the rest: 1023 nodes count 10, 8 moves add
    // 4, one extra move 4 and the two needs 3 each, 24 in all.
    return std::log2(1.0 + static_cast<double>(m.blindNodes)) + 0.5 * m.moves + 4.0 * m.extraMoves +
           3.0 * m.needsSideTurns + 3.0 * m.needsStacking;
}

// Failing within the probe's limits counts as needing what was left out.
bool NeedsWithout(const SolverLevel& level, const CargoCatalog& catalog, SolverOptions probe) {
    probe.verify = false;
    return !SolveLevel(level, catalog, probe).Solved();
}

}  // namespace

SolverLevel RowLevel(const LogicLevelRow& row, std::vector<infoOneCargo> storage) {
    OneFieldInfo storageRecord;
    storageRecord.m_ID = kStorageFieldId;
    // The row's sizes are x by z, so its y goes in third place, with the common layer limit as the
    // height between them.
    storageRecord.fieldSize = {row.storage.x, kLogicFieldLayers, row.storage.y};
    storageRecord.listOfCargos = std::move(storage);
    OneFieldInfo shipRecord;
    shipRecord.m_ID = kShipFieldId;
    shipRecord.fieldSize = {row.ship.x, kLogicFieldLayers, row.ship.y};
    return LogicSolverLevel({storageRecord, shipRecord});
}

// Places the row's pieces one by one on what already lies there, in shuffled order, since the
// order decides which piece ends up below. There is no going back: when a template is unknown or a
// piece finds no spot, the whole proposal fails, and DesignCandidates goes on to its next attempt
// with another seed.
std::optional<std::vector<infoOneCargo>> ProposeLayout(const LogicLevelRow& row,
                                                       const CargoCatalog& catalog,
                                                       ek::Random& random,
                                                       const DesignOptions& options) {
    std::vector<std::string> names = RowPieces(row);
    Shuffle(names, random);
    std::vector<int32_t> heights(static_cast<size_t>(row.storage.x * row.storage.y), 0);
    std::vector<infoOneCargo> layout;
    for (const std::string& name : names) {
        const CargoTemplateInfo* info = catalog.Find(name);
        if (!info) return std::nullopt;
        // Any orientation the panel's turns reach from the template's own.
        const solver::OrientationSet orientations(info->baseShape, ek::Mat4(1.0f),
                                                  solver::AllowedTurns(info->protect));
        const std::vector<solver::Shape> shapes = solver::ShapesOf(orientations);
        std::vector<StorageSpot> spots = FlatSpots(shapes, heights, row.storage, kLogicFieldLayers);
        // The origin stays on the layers the tables use.
        std::erase_if(spots, [&](const StorageSpot& s) {
            // shift leads from the piece's origin to the shape's corner, so base minus shift.y is
            // the origin's layer.
            return s.base - shapes[s.shape].members.front().shift.y >= options.storageLayers;
        });
        if (spots.empty()) return std::nullopt;
        double total = 0.0;
        // A spot weighs 1 plus stackingBias per layer: with a bias of 0.5, a spot on layer 2
        // weighs 2 and is twice as likely as one on the floor.
        for (const StorageSpot& s : spots) total += 1.0 + options.stackingBias * s.base;
        double pick = random.Value01() * total;
        // The last spot stands in if rounding leaves pick at 0 or more after the whole list.
        const StorageSpot* chosen = &spots.back();
        for (const StorageSpot& s : spots) {
            // With weights 1 and 2 and a pick of 1.5, the first spot leaves 0.5 and the second
            // brings it below 0 and is taken.
            pick -= 1.0 + options.stackingBias * s.base;
            if (pick < 0.0) {
                chosen = &s;
                break;
            }
        }
        const solver::Shape& shape = shapes[chosen->shape];
        // Of the orientations that give the shape, the one the fewest turns away from the
        // template's own.
        const solver::Shape::Member& member = shape.members.front();
        const ek::IVec3 origin = ek::IVec3(chosen->x, chosen->base, chosen->z) - member.shift;
        layout.emplace_back(name, origin, orientations.Matrix(member.orientation), "",
                            kTemplateValue, kTemplateProtection, kTemplateValue);
        for (const solver::ShapeColumn& c : shape.columns) {
            // The column is now filled up to the shape's highest cube there: base 1 and high 1
            // make 3 the first free layer.
            int32_t& h = heights[(chosen->x + c.dx) * row.storage.y + chosen->z + c.dz];
            h = std::max(h, chosen->base + c.high + 1);
        }
    }
    return layout;
}

namespace {

// A player without a plan: takes the first piece (in list order) that nothing rests on, does
// not turn it, and lays it at the first spot in reading order where it lies flat, or with
// lowestFirst at the lowest such spot. True when the ship ends level.
bool GreedyPlayerBalances(const solver::LevelModel& model, bool lowestFirst) {
    const solver::FieldModel& ship = model.fields[kShip];
    std::vector<GreedyPiece> pieces;
    for (const solver::PieceModel& p : model.pieces)
        pieces.push_back({kStorage, solver::CellsOf(p, p.start)});
    std::vector<int32_t> heights(static_cast<size_t>(ship.Columns()), 0);
    int32_t weight = 0;
    int64_t sumX = 0, sumZ = 0;
    for (size_t taken = 0; taken < pieces.size(); ++taken) {
        size_t p = 0;
        while (p < pieces.size() && (pieces[p].field == kShip || CoveredIn(pieces, p))) ++p;
        if (p == pieces.size()) return false;
        const solver::PieceModel& piece = model.pieces[p];
        // A capacity of 0 or less means no weight limit.
        if (ship.capacity > 0 && weight + piece.weight > ship.capacity) return false;
        const int16_t shapeIndex = piece.start.shape;
        const solver::Shape& shape = piece.shapes[shapeIndex];
        const solver::Spot* best = nullptr;
        int32_t bestBase = 0;
        for (const solver::Spot& spot : piece.spots[kShip][shapeIndex]) {
            // From this offset on, spotColumns holds the height map index for each column of the
            // shape, in the order of shape.columns.
            const int32_t* under = &piece.spotColumns[spot.columns];
            int32_t base = -1000;
            for (size_t k = 0; k < shape.columns.size(); ++k)
                base = std::max(base, heights[under[k]] - shape.columns[k].low);
            bool flat = true;
            for (size_t k = 0; k < shape.columns.size(); ++k)
                flat = flat && heights[under[k]] - shape.columns[k].low == base;
            if (!flat || base + shape.extent.y > ship.layerLimit) continue;
            // The strict comparison keeps the earlier of two spots of the same height, so list
            // order breaks ties.
            if (!best || (lowestFirst && base < bestBase)) {
                best = &spot;
                bestBase = base;
            }
            if (!lowestFirst) break;
        }
        if (!best) return false;
        const int32_t* under = &piece.spotColumns[best->columns];
        for (size_t k = 0; k < shape.columns.size(); ++k)
            heights[under[k]] = std::max(heights[under[k]], bestBase + shape.columns[k].high + 1);
        const solver::PiecePlace to{kShip, static_cast<int8_t>(shapeIndex), best->x,
                                    static_cast<int16_t>(bestBase), best->z};
        pieces[p] = {kShip, solver::CellsOf(piece, to)};
        for (const ek::IVec3& c : pieces[p].cells) {
            sumX += c.x;
            sumZ += c.z;
        }
        weight += piece.weight;
    }
    // Level means that the mean x of the cubes is (sizeX - 1) / 2, and likewise for z. Multiplied
    // out, it stays in whole numbers: 6 cubes on a width of 4 need a sum of 9, as 2 * 9 = 6 * 3.
    // Each cube counts the same, whatever its piece weighs.
    return 2 * sumX == static_cast<int64_t>(model.totalCubes) * (ship.sizeX - 1) &&
           2 * sumZ == static_cast<int64_t>(model.totalCubes) * (ship.sizeZ - 1);
}

}  // namespace

bool GreedySolves(const SolverLevel& level, const CargoCatalog& catalog) {
    std::vector<std::string> problems;
    const std::optional<solver::LevelModel> model =
        solver::BuildLevelModel(level, catalog, SolverOptions{}, problems);
    if (!model) return false;
    return GreedyPlayerBalances(*model, false) || GreedyPlayerBalances(*model, true);
}

PuzzleMeasures MeasurePuzzle(const SolverLevel& level, const CargoCatalog& catalog,
                             const DesignOptions& options) {
    PuzzleMeasures m;
    const SolveResult result = SolveLevel(level, catalog, options.solver);
    m.status = result.status;
    m.nodes = result.stats.nodes;
    if (!result.Solved()) return m;
    m.moves = static_cast<int32_t>(result.moves.size());
    m.sideTurns = result.stats.sideTurns;
    m.extraMoves = result.stats.detours;
    m.stackedPieces = result.stats.stackedPieces;
    m.greedySolves = GreedySolves(level, catalog);
    SolverOptions probe = options.solver;
    probe.nodeLimit = options.probeNodeLimit;
    // A solution found without side turns already shows that they are not needed, which saves the
    // probe.
    if (m.sideTurns > 0) {
        probe.sideTurns = false;
        m.needsSideTurns = NeedsWithout(level, catalog, probe);
        // Allowed again, so that the next probe leaves out stacking alone.
        probe.sideTurns = true;
    }
    if (m.stackedPieces > 0) {
        probe.stacking = false;
        m.needsStacking = NeedsWithout(level, catalog, probe);
    }
    // The median of a few shuffled searches: one alone depends too much on its luck.
    SolverOptions blind = options.solver;
    blind.verify = false;
    blind.nodeLimit = options.probeNodeLimit;
    std::vector<uint64_t> wandering;
    for (int32_t run = 0; run < options.blindRuns; ++run) {
        blind.orderSeed = options.blindSeed + static_cast<uint64_t>(run);
        const SolveResult r = SolveLevel(level, catalog, blind);
        // A run that fails counts as the full limit, so it raises the median instead of dropping
        // out.
        wandering.push_back(r.Solved() ? r.stats.nodes : options.probeNodeLimit);
    }
    std::sort(wandering.begin(), wandering.end());
    // Five runs give the third smallest value; an even number gives the upper of the middle two.
    m.blindNodes = wandering.empty() ? 0 : wandering[wandering.size() / 2];
    m.difficulty = Difficulty(m);
    return m;
}

bool GoodPuzzle(const PuzzleMeasures& m, const DesignOptions& options) {
    if (!m.Solved() || m.greedySolves || m.stackedPieces == 0 || m.sideTurns == 0) return false;
    if (m.nodes > options.maxAnswerNodes) return false;
    if (options.requireSideTurns && !m.needsSideTurns) return false;
    if (options.requireStacking && !m.needsStacking) return false;
    return true;
}

std::vector<DesignedLevel> DesignCandidates(const LogicLevelRow& row, const CargoCatalog& catalog,
                                            uint64_t seed, const DesignOptions& options) {
    std::vector<DesignedLevel> found;
    for (int32_t attempt = 0;
         attempt < options.attempts && static_cast<int32_t>(found.size()) < options.candidates;
         ++attempt) {
        // Gives seed 2 the values from 2000007 upwards, one per attempt. The value is stored with
        // the level, so its layout can be drawn again with the same row, catalogue and options.
        const uint64_t attemptSeed = seed * 1000003ULL + static_cast<uint64_t>(attempt) + 1;
        ek::Random random(attemptSeed);
        std::optional<std::vector<infoOneCargo>> layout =
            ProposeLayout(row, catalog, random, options);
        if (!layout) continue;
        // RowLevel takes its list by value, so layout keeps its pieces here and can be moved into
        // the result later.
        const SolverLevel level = RowLevel(row, *layout);
        if (!ValidateLevel(level, catalog).empty()) continue;
        const PuzzleMeasures measures = MeasurePuzzle(level, catalog, options);
        if (!GoodPuzzle(measures, options)) continue;
        found.push_back({std::move(*layout), attemptSeed, measures});
    }
    std::stable_sort(found.begin(), found.end(),
                     [](const DesignedLevel& a, const DesignedLevel& b) {
                         return a.measures.difficulty < b.measures.difficulty;
                     });
    return found;
}

PackDesign DesignPack(int32_t pack, const CargoCatalog& catalog, uint64_t seed,
                      const DesignOptions& options) {
    PackDesign design;
    design.pack = pack;
    const auto& rows = LogicLevelRows(pack);
    const auto& levels = LogicLevelsOfPack(pack);
    const size_t count = std::min(rows.size(), levels.size());
    // The choices of every level: the table's own layout, or the candidates with the most needs.
    std::vector<std::vector<DesignedLevel>> choices(count);
    for (size_t i = 0; i < count; ++i) {
        const SolverLevel tableLevel = LogicSolverLevel(levels[i]);
        design.designedHere.push_back(tableLevel.pieces.empty());
        if (!tableLevel.pieces.empty()) {
            choices[i].push_back(
                {tableLevel.pieces, 0, MeasurePuzzle(tableLevel, catalog, options)});
            continue;
        }
        // Gives the levels of a pack neighbouring seeds: seed 1, pack 2 and index 3 make 167.
        choices[i] = DesignCandidates(rows[i], catalog, seed * 100 + pack * 32 + i, options);
        if (choices[i].empty()) {
            design.notes.push_back("level " + std::to_string(i + 1) + ": no good layout found");
            choices[i].push_back({});  // nothing to offer: the level stays to be designed
        }
    }
    // One choice per level so that the difficulty drops as little as possible from one level
    // to the next; among such sequences, those with more needs and then the harder ones.
    constexpr double kPreferHarder = 0.05;
    // The wishes are weighed in one sum: one more Tier makes up for a drop of 4, and 20 more
    // difficulty for a drop of 1.
    constexpr double kPreferNeeds = 4.0;
    // cost[i][c] is the lowest total for the levels up to i when level i takes choice c, and
    // from[i][c] the choice of level i - 1 that gave it. Each list has at least one choice, the
    // empty entry included, so levels after the first find a predecessor.
    std::vector<std::vector<double>> cost(count);
    std::vector<std::vector<size_t>> from(count);
    for (size_t i = 0; i < count; ++i) {
        for (const DesignedLevel& c : choices[i]) {
            const double d = c.measures.difficulty;
            double best = 0.0;
            size_t arg = 0;
            for (size_t k = 0; i > 0 && k < choices[i - 1].size(); ++k) {
                // A rise costs nothing. From 20 to 18 the drop is 2; with a total of -1 before it
                // the sum is 1, and a Tier of 1 brings the cost to 1 - 0.9 - 4 = -3.9.
                const double drop = std::max(0.0, choices[i - 1][k].measures.difficulty - d);
                const double total = cost[i - 1][k] + drop;
                if (k == 0 || total < best) {
                    best = total;
                    arg = k;
                }
            }
            cost[i].push_back(best - kPreferHarder * d - kPreferNeeds * c.measures.Tier());
            from[i].push_back(arg);
        }
    }
    design.levels.resize(count);
    if (count == 0) return design;
    size_t pick = static_cast<size_t>(std::min_element(cost.back().begin(), cost.back().end()) -
                                      cost.back().begin());
    // Follows the links from the last level back to the first; i is tested before it is lowered,
    // as an unsigned value cannot go below 0.
    for (size_t i = count; i-- > 0;) {
        design.levels[i] = choices[i][pick];
        pick = from[i][pick];
    }
    // The weighing may still accept a drop; those left in the sequence are noted here.
    for (size_t i = 1; i < count; ++i)
        if (design.levels[i].measures.difficulty < design.levels[i - 1].measures.difficulty)
            design.notes.push_back("level " + std::to_string(i + 1) +
                                   ": easier than the level before (" +
                                   std::to_string(design.levels[i].measures.difficulty) + " < " +
                                   std::to_string(design.levels[i - 1].measures.difficulty) + ")");
    return design;
}

std::string LayoutCode(const std::vector<infoOneCargo>& storage) {
    std::ostringstream out;
    out << "{";
    for (size_t i = 0; i < storage.size(); ++i) {
        const infoOneCargo& piece = storage[i];
        if (i) out << ",\n ";
        out << "Piece(" << ConstantName(piece.szPrefabName) << ", {" << piece.currentPos.x << ", "
            << piece.currentPos.y << ", " << piece.currentPos.z << "}";
        // A piece in the template's own orientation is printed without a rotation. For the others
        // the three axis columns suffice, as the position is given apart.
        if (!OrientationsNearEqual(piece.currentState, ek::Mat4(1.0f)))
            out << ", RotationFromAxes(" << AxisText(piece.currentState[0]) << ", "
                << AxisText(piece.currentState[1]) << ", " << AxisText(piece.currentState[2])
                << ")";
        out << ")";
    }
    out << "}";
    return out.str();
}

}  // namespace keel
