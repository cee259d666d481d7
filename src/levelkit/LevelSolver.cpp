/*
 * Turns a level and a catalog of cargo templates into a list of player moves, or a status with the
 * reason why there is none. SolveLevel times Solve, which builds a solver model, checks the
 * starting layout, makes the cheap refusals, runs the search, and translates its planned moves
 * into crane moves. The answer is then measured and, if asked, replayed from the original level,
 * so that a mismatch between model and playfield shows as a failed verification. ValidateLevel
 * stops after the layout check. The remaining functions build solver levels from field records,
 * keep the catalog and put results into words.
 */
#include "levelkit/LevelSolver.h"

#include <algorithm>
#include <chrono>
#include <map>
#include <sstream>
#include <tuple>

#include "levelkit/solver/LevelModel.h"
#include "levelkit/solver/ReplayVerifier.h"
#include "levelkit/solver/Search.h"

namespace keel {

namespace {

using solver::kShip;
using solver::kStorage;

std::string CellText(const ek::IVec3& c) {
    return "(" + std::to_string(c.x) + ", " + std::to_string(c.y) + ", " + std::to_string(c.z) +
           ")";
}

// Every piece inside its field, no two sharing a cell, none floating.
void CheckStorageLayout(const solver::LevelModel& model, std::vector<std::string>& problems) {
    // Who owns each cell, keyed by field as well as position: both fields count from (0, 0, 0), so
    // a storage piece and a ship piece at equal coordinates do not collide.
    std::map<std::tuple<int, int, int, int>, size_t> owner;
    std::vector<std::vector<ek::IVec3>> cells;
    for (size_t p = 0; p < model.pieces.size(); ++p) {
        const int field = model.pieces[p].start.field;
        const solver::FieldModel& home = model.fields[static_cast<size_t>(field)];
        cells.push_back(solver::CellsOf(model.pieces[p], model.pieces[p].start));
        for (const ek::IVec3& c : cells.back()) {
            if (c.x < 0 || c.z < 0 || c.x >= home.sizeX || c.z >= home.sizeZ || c.y < 0) {
                problems.push_back("piece " + std::to_string(p) + " has a cube outside the " +
                                   (field == kShip ? "ship" : "storage") + " at " + CellText(c));
                // A cube outside is reported but never entered in the owner map, so it cannot also
                // cause an overlap message.
                continue;
            }
            // emplace leaves the first owner in place, so every later piece in that cell is
            // reported against it. If pieces 0 and 2 both fill (1, 0, 1), the message reads
            // "pieces 0 and 2 overlap at (1, 0, 1)".
            auto [it, added] = owner.emplace(std::make_tuple(field, c.x, c.y, c.z), p);
            if (!added)
                problems.push_back("pieces " + std::to_string(it->second) + " and " +
                                   std::to_string(p) + " overlap at " + CellText(c));
        }
    }
    // The support test relies on an owner map with one owner per cell, so it is skipped once
    // anything is wrong, including problems the caller passed in.
    if (!problems.empty()) return;
    for (size_t p = 0; p < model.pieces.size(); ++p) {
        const int field = model.pieces[p].start.field;
        // One supported cube is enough. A cube above another cube of the same piece does not
        // count, or an upright piece hanging in the air would hold itself up.
        const bool rests = std::any_of(cells[p].begin(), cells[p].end(), [&](const ek::IVec3& c) {
            if (c.y == 0) return true;
            auto below = owner.find(std::make_tuple(field, c.x, c.y - 1, c.z));
            return below != owner.end() && below->second != p;
        });
        if (!rests)
            problems.push_back("piece " + std::to_string(p) +
                               " stands neither on the floor nor on another piece");
    }
}

// The moves of the model as the player makes them: the turns from the piece's orientation of
// the moment to one that gives the target shape, and the origin the crane takes it to.
std::vector<SolverMove> ToPlayerMoves(const solver::LevelModel& model,
                                      const std::vector<solver::PlannedMove>& planned) {
    // Each piece is taken to begin in orientation 0. The entry is updated after every move, so a
    // piece moved twice is turned on from the way it was last laid down.
    std::vector<int32_t> orientation(model.pieces.size(), 0);
    std::vector<SolverMove> moves;
    for (const solver::PlannedMove& step : planned) {
        const solver::PieceModel& piece = model.pieces[step.piece];
        const solver::Shape& shape = piece.shapes[step.to.shape];
        const int32_t current = orientation[step.piece];
        // The members of a shape are different orientations that fill the same cells but may put
        // the origin elsewhere. The choice goes to the fewest turns among those whose origin the
        // crane can reach.
        const solver::Shape::Member* best = &shape.members.front();
        bool reached = false;
        for (const solver::Shape::Member& m : shape.members) {
            const ek::IVec2 origin = model.Origin(step.to.field, {step.to.x, step.to.z}, m);
            if (!model.box.Reaches(origin, step.to.field)) continue;
            // The first reachable member always replaces the initial default, even if it takes
            // more turns; after that only a strictly shorter turn list wins. With reachable
            // members at 2, 1 and 1 turns, the second is kept.
            if (!reached || piece.orientations.Turns(current, m.orientation).size() <
                                piece.orientations.Turns(current, best->orientation).size())
                best = &m;
            reached = true;
        }
        SolverMove move;
        move.piece = step.piece;
        // The casts need the model's field numbers to equal the SolverField values, storage 0 and
        // ship 1.
        move.from = static_cast<SolverField>(step.from.field);
        move.to = static_cast<SolverField>(step.to.field);
        // The search places a shape, while the player places the piece's origin; taking off the
        // chosen member's shift converts one to the other, so position and turns must come from
        // the same member.
        move.pos = ek::IVec3(step.to.x, step.to.y, step.to.z) - best->shift;
        move.turns = piece.orientations.Turns(current, best->orientation);
        move.orientation = piece.orientations.Matrix(best->orientation);
        orientation[step.piece] = best->orientation;
        moves.push_back(std::move(move));
    }
    return moves;
}

SolveStats MeasureMoves(const solver::LevelModel& model,
                        const std::vector<solver::PlannedMove>& planned,
                        const std::vector<SolverMove>& moves) {
    SolveStats stats;
    // Seven moves for five pieces give 2 detours.
    stats.detours = static_cast<int32_t>(moves.size()) - static_cast<int32_t>(model.pieces.size());
    for (const SolverMove& move : moves) {
        stats.turns += static_cast<int32_t>(move.turns.size());
        stats.sideTurns += static_cast<int32_t>(
            std::count(move.turns.begin(), move.turns.end(), CargoDirection::UpsideDown));
    }
    // Where each piece ends, to count the ones that do not stand on the deck.
    std::vector<solver::PiecePlace> end(model.pieces.size());
    // Later moves overwrite earlier ones, so a piece laid on the ship, taken off and laid again
    // counts only where it ends.
    for (const solver::PlannedMove& step : planned) end[step.piece] = step.to;
    for (size_t p = 0; p < end.size(); ++p) {
        const std::vector<ek::IVec3> cells = solver::CellsOf(model.pieces[p], end[p]);
        const bool onDeck =
            std::any_of(cells.begin(), cells.end(), [](const ek::IVec3& c) { return c.y == 0; });
        // A piece with a single cube in layer 0 counts as standing on the deck, even if other
        // cubes of it lie over another piece.
        stats.stackedPieces += !onDeck;
    }
    return stats;
}

SolveResult Fail(SolveStatus status, std::string reason) {
    SolveResult result;
    result.status = status;
    result.reason = std::move(reason);
    return result;
}

SolveResult Solve(const SolverLevel& level, const CargoCatalog& catalog,
                  const SolverOptions& options) {
    std::vector<std::string> problems;
    std::optional<solver::LevelModel> model =
        solver::BuildLevelModel(level, catalog, options, problems);
    // Without a model, BuildLevelModel must have added a problem: the check below is what keeps
    // the later dereferences from reaching an empty optional. Only the first problem becomes the
    // reason.
    if (model) CheckStorageLayout(*model, problems);
    if (!problems.empty()) return Fail(SolveStatus::invalidLevel, problems.front());

    // From here on come refusals that need no search. Their order decides the status: a load both
    // too heavy and impossible to centre is reported as too heavy. A capacity of 0 or less skips
    // the weight test.
    const int32_t capacity = model->fields[kShip].capacity;
    if (capacity > 0 && model->totalWeight > capacity)
        return Fail(SolveStatus::tooHeavy, "the pieces weigh " +
                                               std::to_string(model->totalWeight) +
                                               ", the ship carries " + std::to_string(capacity));
    for (size_t p = 0; p < model->pieces.size(); ++p) {
        // Spots are listed per shape, so the piece is hopeless only when every one of its shapes
        // has an empty list.
        const auto& spots = model->pieces[p].spots[kShip];
        if (std::all_of(spots.begin(), spots.end(), [](const auto& s) { return s.empty(); }))
            return Fail(SolveStatus::noSolution,
                        "piece " + std::to_string(p) + " fits nowhere on the ship");
    }
    if (!solver::BalanceReachable(*model))
        return Fail(SolveStatus::cannotBalance, "no placement of the " +
                                                    std::to_string(model->totalCubes) +
                                                    " cubes centres the load on the deck");

    // The side-turn switch and the layer cap are not copied here, as the model builder was already
    // given the full options.
    solver::SearchLimits limits;
    limits.maxDetours = options.maxDetours;
    limits.nodeLimit = options.nodeLimit;
    limits.stacking = options.stacking;
    limits.orderSeed = options.orderSeed;
    const solver::SearchResult found = solver::FindSolution(*model, limits);
    SolveResult result;
    result.stats.nodes = found.nodes;
    switch (found.outcome) {
        case solver::SearchResult::Outcome::found:
            break;
        case solver::SearchResult::Outcome::unbalanceable:
            return Fail(SolveStatus::cannotBalance, "the load cannot be centred on the deck");
        case solver::SearchResult::Outcome::limit:
            result.status = SolveStatus::searchLimit;
            result.reason = "gave up after " + std::to_string(found.nodes) + " search nodes";
            return result;
        case solver::SearchResult::Outcome::exhausted:
            result.status = SolveStatus::noSolution;
            result.reason = "no answer with up to " + std::to_string(options.maxDetours) +
                            " extra moves and " + std::to_string(options.layerCap) + " layers";
            return result;
    }
    result.moves = ToPlayerMoves(*model, found.moves);
    // MeasureMoves returns fresh statistics with a node count of 0, so the search's count is saved
    // and put back.
    const uint64_t nodes = result.stats.nodes;
    result.stats = MeasureMoves(*model, found.moves, result.moves);
    result.stats.nodes = nodes;
    result.status = SolveStatus::solved;
    // The replay gets the level and catalog, not the model. On a refusal the moves and statistics
    // stay in the result for inspection, but Solved() turns false.
    if (options.verify) {
        const ReplayReport replay = ReplaySolution(level, catalog, result.moves);
        if (!replay.ok) {
            result.status = SolveStatus::verifyFailed;
            result.reason = "the playfield refused move " + std::to_string(replay.failedMove) +
                            ": " + replay.fault + " (" + replay.detail + ")";
        }
    }
    return result;
}

}  // namespace

void CargoCatalog::Add(CargoTemplateInfo info) {
    // The key is copied out first because info itself is moved into the map in the same call.
    // Adding a name again replaces the earlier template.
    std::string name = info.name;
    templates_.insert_or_assign(std::move(name), std::move(info));
}

const CargoTemplateInfo* CargoCatalog::Find(const std::string& name) const {
    auto it = templates_.find(name);
    return it == templates_.end() ? nullptr : &it->second;
}

// Sorted by name, as the map is. The pointers lead into the catalog and must not outlive it.
std::vector<const CargoTemplateInfo*> CargoCatalog::All() const {
    std::vector<const CargoTemplateInfo*> all;
    for (const auto& [name, info] : templates_) all.push_back(&info);
    return all;
}

// Records may come in any order, and those with other ids are ignored. A field without a record
// keeps size 0. Pieces listed on the ship are left out here; PositionSolverLevel adds them.
SolverLevel LogicSolverLevel(const std::vector<OneFieldInfo>& fields) {
    SolverLevel level;
    for (const OneFieldInfo& field : fields) {
        if (field.m_ID == kStorageFieldId) {
            level.storageSize = field.fieldSize;
            level.pieces = field.listOfCargos;
        } else if (field.m_ID == kShipFieldId) {
            level.shipSize = field.fieldSize;
        }
    }
    level.shipCapacity = kDefaultCapacity;
    level.shipMaxHeight = 0;
    level.storageMaxHeight = 0;
    return level;
}

SolverLevel PositionSolverLevel(const std::vector<OneFieldInfo>& position) {
    SolverLevel level = LogicSolverLevel(position);
    for (const OneFieldInfo& field : position)
        if (field.m_ID == kShipFieldId) {
            // Appended in a second pass because LogicSolverLevel assigns the storage list
            // outright. Four pieces in storage and two on the ship become indices 0 to 3 and 4 to
            // 5, with piecesOnShip 2.
            level.pieces.insert(level.pieces.end(), field.listOfCargos.begin(),
                                field.listOfCargos.end());
            level.piecesOnShip = field.listOfCargos.size();
        }
    return level;
}

const char* FieldName(SolverField field) {
    return field == SolverField::ship ? "ship" : "storage";
}

const char* StatusName(SolveStatus status) {
    switch (status) {
        case SolveStatus::solved:
            return "solved";
        case SolveStatus::invalidLevel:
            return "invalid level";
        case SolveStatus::tooHeavy:
            return "too heavy";
        case SolveStatus::cannotBalance:
            return "cannot balance";
        case SolveStatus::noSolution:
            return "no solution";
        case SolveStatus::searchLimit:
            return "search limit";
        case SolveStatus::verifyFailed:
            return "verification failed";
    }
    return "unknown";
}

const char* TurnName(CargoDirection turn) {
    switch (turn) {
        case CargoDirection::Clockwise:
            return "Clockwise";
        case CargoDirection::NotClockwise:
            return "NotClockwise";
        case CargoDirection::UpsideDown:
            return "UpsideDown";
    }
    return "?";
}

// Returns every problem found rather than the first, but floating pieces are looked for only once
// nothing else is wrong.
std::vector<std::string> ValidateLevel(const SolverLevel& level, const CargoCatalog& catalog) {
    std::vector<std::string> problems;
    std::optional<solver::LevelModel> model =
        solver::BuildLevelModel(level, catalog, SolverOptions{}, problems);
    if (model) CheckStorageLayout(*model, problems);
    return problems;
}

SolveResult SolveLevel(const SolverLevel& level, const CargoCatalog& catalog,
                       const SolverOptions& options) {
    // Timed around Solve so that all of its early returns get a duration too; it covers model
    // building and replay as well as the search.
    const auto start = std::chrono::steady_clock::now();
    SolveResult result = Solve(level, catalog, options);
    result.stats.seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return result;
}

std::string FormatMove(const SolverMove& move, const SolverLevel& level) {
    std::ostringstream out;
    out << "piece " << move.piece;
    // An index outside the level's list only loses the template name; the rest of the move is
    // still printed.
    if (move.piece >= 0 && static_cast<size_t>(move.piece) < level.pieces.size())
        out << " " << level.pieces[move.piece].szPrefabName;
    out << ": " << FieldName(move.from) << " -> " << FieldName(move.to) << " at "
        << CellText(move.pos);
    if (!move.turns.empty()) {
        out << ", turns";
        for (CargoDirection turn : move.turns) out << " " << TurnName(turn);
    }
    return out.str();
}

}  // namespace keel
