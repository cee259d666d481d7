/*
 * Compares puzzle levels with their table rows, runs the solver on them and renders the outcome as
 * a text line or as JSON. CheckLogicLevel fills one LevelCheck step by step and stops early when
 * the level does not exist or has no pieces; CheckAllLogicLevels repeats that over the packs. The
 * formatting functions read a finished LevelCheck and solve nothing themselves, so DumpJson
 * expects checks that were made beforehand. The JSON helpers nest: DumpJson calls LevelJson, which
 * calls MoveJson and ColumnsJson.
 */
#include "levelkit/LevelCheck.h"

#include <cmath>
#include <cstdio>
#include <map>

namespace keel {

namespace {

// Whole numbers stay whole in the document.
nlohmann::json Number(float v) {
    // Turned matrices carry rounding noise: an entry of -4.4e-8 in place of 0 lies within 1e-6 of
    // a whole number and is written as 0, while 0.5 stays a fraction.
    const float rounded = std::round(v);
    if (std::fabs(v - rounded) < 1e-6f) return static_cast<int32_t>(rounded);
    return v;
}

nlohmann::json VectorJson(const ek::IVec3& v) {
    return nlohmann::json::array({v.x, v.y, v.z});
}

std::string SizeText(const ek::IVec3& size) {
    return std::to_string(size.x) + " x " + std::to_string(size.z);
}

}  // namespace

std::vector<std::string> CompareWithRow(const SolverLevel& level, const LogicLevelRow& row) {
    std::vector<std::string> problems;
    // The table holds two-dimensional sizes, so its y is compared with the field's z. The height
    // is not compared.
    if (level.storageSize.x != row.storage.x || level.storageSize.z != row.storage.y)
        problems.push_back("storage is " + SizeText(level.storageSize) + ", the table says " +
                           std::to_string(row.storage.x) + " x " + std::to_string(row.storage.y));
    if (level.shipSize.x != row.ship.x || level.shipSize.z != row.ship.y)
        problems.push_back("ship is " + SizeText(level.shipSize) + ", the table says " +
                           std::to_string(row.ship.x) + " x " + std::to_string(row.ship.y));
    std::map<std::string, int32_t> counts;
    for (const infoOneCargo& piece : level.pieces) ++counts[piece.szPrefabName];
    std::map<std::string, int32_t> wanted(row.templates.begin(), row.templates.end());
    // Reading counts[name] adds an entry of 0 for a template that has no pieces. The second loop
    // therefore asks for n > 0, and it skips names the table knows, so that one template is not
    // reported twice.
    for (const auto& [name, n] : wanted)
        if (counts[name] != n)
            problems.push_back(name + ": " + std::to_string(counts[name]) +
                               " pieces, the table says " + std::to_string(n));
    for (const auto& [name, n] : counts)
        if (n > 0 && !wanted.count(name))
            problems.push_back(name + ": " + std::to_string(n) + " pieces, the table has none");
    return problems;
}

LevelCheck CheckLogicLevel(int32_t pack, int32_t index, const CargoCatalog& catalog,
                           const SolverOptions& options) {
    LevelCheck check;
    check.pack = pack;
    // Set before the index is tested, so a failed check still names the level asked for.
    check.level = index + 1;
    const auto& levels = LogicLevelsOfPack(pack);
    const auto& rows = LogicLevelRows(pack);
    if (index < 0 || static_cast<size_t>(index) >= levels.size() ||
        static_cast<size_t>(index) >= rows.size()) {
        check.problems.push_back("no such level");
        return check;
    }
    check.solverLevel = LogicSolverLevel(levels[index]);
    check.designed = !check.solverLevel.pieces.empty();
    if (!check.designed) return check;
    check.problems = CompareWithRow(check.solverLevel, rows[index]);
    // Solved even when the table differs: the solution is then still at hand, but Passed() stays
    // false.
    check.result = SolveLevel(check.solverLevel, catalog, options);
    return check;
}

std::vector<LevelCheck> CheckAllLogicLevels(const CargoCatalog& catalog,
                                            const SolverOptions& options) {
    std::vector<LevelCheck> checks;
    for (int32_t pack : LogicPacks())
        for (size_t i = 0; i < LogicLevelsOfPack(pack).size(); ++i)
            checks.push_back(CheckLogicLevel(pack, static_cast<int32_t>(i), catalog, options));
    return checks;
}

std::string FormatCheckLine(const LevelCheck& check) {
    char head[64];
    const auto& rows = LogicLevelRows(check.pack);
    const bool known = check.level >= 1 && static_cast<size_t>(check.level) <= rows.size();
    // A level without pieces in its storage shows the count its table row asks for.
    const size_t pieces = check.designed || !known
                              ? check.solverLevel.pieces.size()
                              : static_cast<size_t>(rows[check.level - 1].PieceCount());
    std::snprintf(head, sizeof head, "pack %d level %2d: %2zu pieces  ", check.pack, check.level,
                  pieces);
    std::string line = head;
    if (!known) return line + "no such level";
    if (!check.designed) return line + "not designed yet";
    // The line has room for the first problem; the others stay in check.problems.
    if (!check.problems.empty()) line += "differs from the table: " + check.problems.front() + "; ";
    const SolveResult& r = check.result;
    // snprintf ends the text inside the buffer, so a reason too long for it is cut short.
    char tail[160];
    if (r.Solved())
        std::snprintf(tail, sizeof tail, "solved in %2zu moves (%d side turns, %d extra)  %8.1f ms",
                      r.moves.size(), r.stats.sideTurns, r.stats.detours, r.stats.seconds * 1e3);
    else
        std::snprintf(tail, sizeof tail, "%s: %s  %8.1f ms", StatusName(r.status), r.reason.c_str(),
                      r.stats.seconds * 1e3);
    return line + tail;
}

nlohmann::json TemplateJson(const CargoTemplateInfo& info) {
    nlohmann::json cubes = nlohmann::json::array();
    for (const ek::Vec3& c : info.baseShape)
        cubes.push_back(nlohmann::json::array({Number(c.x), Number(c.y), Number(c.z)}));
    // nlohmann::json turns a list of pairs that each start with a string into an object, not into
    // an array of arrays.
    return {{"name", info.name},   {"cubes", cubes},          {"weight", info.weight},
            {"price", info.price}, {"protect", info.protect}, {"counted", info.isQuest}};
}

nlohmann::json ColumnsJson(const ek::Mat4& orientation) {
    nlohmann::json columns = nlohmann::json::array();
    for (int c = 0; c < 4; ++c) {
        nlohmann::json column = nlohmann::json::array();
        // The first index of a matrix is the column, so the row runs in the inner loop.
        for (int r = 0; r < 4; ++r) column.push_back(Number(orientation[c][r]));
        columns.push_back(column);
    }
    return columns;
}

nlohmann::json MoveJson(const SolverMove& move) {
    nlohmann::json turns = nlohmann::json::array();
    for (CargoDirection turn : move.turns) turns.push_back(TurnName(turn));
    return {{"piece", move.piece},
            {"from", FieldName(move.from)},
            {"to", FieldName(move.to)},
            {"pos", VectorJson(move.pos)},
            {"columns", ColumnsJson(move.orientation)},
            {"turns", turns}};
}

nlohmann::json LevelJson(const LevelCheck& check) {
    const SolverLevel& level = check.solverLevel;
    nlohmann::json pieces = nlohmann::json::array();
    for (const infoOneCargo& piece : level.pieces)
        pieces.push_back({{"template", piece.szPrefabName},
                          {"pos", VectorJson(piece.currentPos)},
                          {"columns", ColumnsJson(piece.currentState)}});
    nlohmann::json solution = nlohmann::json::array();
    for (const SolverMove& move : check.result.moves) solution.push_back(MoveJson(move));
    nlohmann::json out = {{"level", check.level},
                          {"storage", VectorJson(level.storageSize)},
                          {"ship", VectorJson(level.shipSize)},
                          {"pieces", pieces},
                          {"solution", solution},
                          {"solved", check.Passed()}};
    // The solved entry stands for Passed(), so a level with a solution can read false because it
    // differs from the table. The reasons are tried in the order of the check: no pieces, a table
    // difference, then the solver's own reason.
    if (!check.Passed())
        out["why"] = !check.designed           ? "not designed yet"
                     : !check.problems.empty() ? check.problems.front()
                                               : check.result.reason;
    out["stats"] = {{"nodes", check.result.stats.nodes},
                    {"sideTurns", check.result.stats.sideTurns},
                    {"turns", check.result.stats.turns},
                    {"extraMoves", check.result.stats.detours},
                    {"stackedPieces", check.result.stats.stackedPieces}};
    return out;
}

nlohmann::json DumpJson(const CargoCatalog& catalog, const std::vector<LevelCheck>& checks) {
    nlohmann::json templates = nlohmann::json::array();
    for (const CargoTemplateInfo* info : catalog.All()) templates.push_back(TemplateJson(*info));
    nlohmann::json packs = nlohmann::json::array();
    for (int32_t pack : LogicPacks()) {
        nlohmann::json levels = nlohmann::json::array();
        // Goes through the whole list for each pack, so checks may come in any pack order; a pack
        // without checks gets an empty list of levels.
        for (const LevelCheck& check : checks)
            if (check.pack == pack) levels.push_back(LevelJson(check));
        packs.push_back({{"pack", pack}, {"levels", levels}});
    }
    return {{"templates", templates}, {"packs", packs}};
}

}  // namespace keel
