// evenkeel-levels: the level designer's tool over the game's own playfield code. It checks and
// solves the logic levels of both packs, prints solutions, dumps everything as JSON and
// designs layouts for the levels the tables leave open.
#include <spdlog/spdlog.h>

#include <CLI/CLI.hpp>
#include <chrono>
#include <cstdio>
#include <iostream>

#include "levelkit/LevelCheck.h"
#include "levelkit/LevelDesigner.h"
#include "levelkit/LevelSolver.h"
#include "levels/data/LogicLevels.h"
#include "platform/scene/TemplateRegistry.h"
#include "scenes/CargoTemplates.h"

namespace {

using namespace keel;

struct Tool {
    ek::TemplateRegistry templates;
    CargoCatalog catalog;
    SolverOptions options;

    // The catalogue is derived from the registered templates, so registration has to come first.
    Tool() {
        RegisterCargoTemplates(templates);
        catalog = CatalogFromTemplates(templates);
    }
};

// Prints a line for each level, passed or not, and returns 0 when all pass, so a script can rely
// on the exit code.
int RunCheck(Tool& tool) {
    const auto start = std::chrono::steady_clock::now();
    const std::vector<LevelCheck> checks = CheckAllLogicLevels(tool.catalog, tool.options);
    int failed = 0;
    for (const LevelCheck& check : checks) {
        std::printf("%s\n", FormatCheckLine(check).c_str());
        failed += !check.Passed();
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("%zu levels, %zu solved, %d not; %.2f s in all\n", checks.size(),
                checks.size() - static_cast<size_t>(failed), failed, seconds);
    return failed == 0 ? 0 : 1;
}

// Exit codes: 0 for a level that passes, 1 for one that does not, 2 for a level number beyond the
// pack.
int RunSolve(Tool& tool, int pack, int level) {
    // Only the upper bound is tested here; the option's PositiveNumber check in main has already
    // refused zero and negative numbers, which the cast to size_t relies on.
    if (static_cast<size_t>(level) > LogicLevelRows(pack).size()) {
        std::fprintf(stderr, "pack %d has %zu levels, not %d\n", pack, LogicLevelRows(pack).size(),
                     level);
        return 2;
    }
    // Level numbers count from 1 on the command line but from 0 in the tables: level 3 is passed
    // as index 2.
    const LevelCheck check = CheckLogicLevel(pack, level - 1, tool.catalog, tool.options);
    std::printf("%s\n", FormatCheckLine(check).c_str());
    // Moves are formatted against the level the solver worked on, which the check carries with it.
    // With no moves the loop prints nothing and the check line stands alone.
    for (size_t i = 0; i < check.result.moves.size(); ++i)
        std::printf("%3zu. %s\n", i + 1,
                    FormatMove(check.result.moves[i], check.solverLevel).c_str());
    return check.Passed() ? 0 : 1;
}

// The JSON is written in full even when levels fail; the failure shows only in the exit code.
int RunDump(Tool& tool) {
    const std::vector<LevelCheck> checks = CheckAllLogicLevels(tool.catalog, tool.options);
    std::cout << DumpJson(tool.catalog, checks).dump() << "\n";
    bool all = true;
    for (const LevelCheck& check : checks) all = all && check.Passed();
    return all ? 0 : 1;
}

void PrintMeasures(const PuzzleMeasures& m) {
    std::printf(
        "difficulty %5.1f: %s, %d moves, %d side turns%s, %d extra, %d stacked%s, %llu nodes%s\n",
        m.difficulty, StatusName(m.status), m.moves, m.sideTurns,
        m.needsSideTurns ? " (needed)" : "", m.extraMoves, m.stackedPieces,
        m.needsStacking ? " (needed)" : "", static_cast<unsigned long long>(m.nodes),
        m.greedySolves ? ", the greedy solves it" : "");
}

// Lists all the candidates for one level, each with its own seed, measures and layout code, and
// returns 1 when there are none. Both bounds are tested here because the LEVEL option of
// `generate` has no range check.
int RunGenerateLevel(Tool& tool, int pack, int level, uint64_t seed, const DesignOptions& options) {
    const auto& rows = LogicLevelRows(pack);
    if (level < 1 || static_cast<size_t>(level) > rows.size()) {
        std::fprintf(stderr, "pack %d has no level %d\n", pack, level);
        return 2;
    }
    const std::vector<DesignedLevel> candidates =
        DesignCandidates(rows[level - 1], tool.catalog, seed, options);
    for (const DesignedLevel& c : candidates) {
        std::printf("seed %llu  ", static_cast<unsigned long long>(c.seed));
        PrintMeasures(c.measures);
        std::printf("%s\n\n", LayoutCode(c.storage).c_str());
    }
    std::printf("%zu good layouts for pack %d level %d\n", candidates.size(), pack, level);
    return candidates.empty() ? 1 : 0;
}

// Measures are printed for each level, but layout code only for those designed in this run. The
// heading counts from 1 and the code from 0, so level 3 appears as `layouts[2]`. Any note makes
// the exit code 1, although the levels are still printed.
int RunGeneratePack(Tool& tool, int pack, uint64_t seed, const DesignOptions& options) {
    const PackDesign design = DesignPack(pack, tool.catalog, seed, options);
    for (size_t i = 0; i < design.levels.size(); ++i) {
        std::printf("pack %d level %2zu (%s)  ", pack, i + 1,
                    design.designedHere[i] ? "designed" : "table");
        PrintMeasures(design.levels[i].measures);
        if (design.designedHere[i])
            std::printf("layouts[%zu] = %s;\n", i, LayoutCode(design.levels[i].storage).c_str());
    }
    for (const std::string& note : design.notes) std::printf("note: %s\n", note.c_str());
    return design.notes.empty() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Even Keel level designer's tool: checks, solves and designs the logic levels"};
    // Exactly one subcommand must be given, so one of the `parsed()` tests below holds.
    app.require_subcommand(1);
    bool verbose = false;
    app.add_flag("-v,--verbose", verbose, "show the game's log");
    // The defaults are read from a fresh SolverOptions, so the help text follows the solver's own
    // values when those change.
    uint64_t nodeLimit = SolverOptions{}.nodeLimit;
    int maxDetours = SolverOptions{}.maxDetours;
    // These options belong to the app itself, not to a subcommand, so they go before the
    // subcommand's name on the command line.
    app.add_option("--nodes", nodeLimit, "search nodes per round")->capture_default_str();
    app.add_option("--extra-moves", maxDetours, "moves allowed beyond one per piece")
        ->capture_default_str();

    CLI::App* check = app.add_subcommand("check", "validate and solve every level of both packs");
    CLI::App* solve = app.add_subcommand("solve", "print a solution of one level as moves");
    int pack = 1;
    int level = 1;
    solve->add_option("PACK", pack, "pack number (1 or 2)")->required()->check(CLI::Range(1, 2));
    solve->add_option("LEVEL", level, "level number, from 1")
        ->required()
        ->check(CLI::PositiveNumber);
    CLI::App* dump =
        app.add_subcommand("dump", "both tables, the templates and every solution as JSON");

    CLI::App* generate = app.add_subcommand(
        "generate", "design layouts for the open levels of a pack (or candidates for one level)");
    int generatePack = 1;
    // Zero stands for the whole pack; a number above zero picks one level.
    int generateLevel = 0;
    uint64_t seed = 1;
    // `--candidates`, `--attempts` and `--require-stacking` write straight into this object, so
    // its initial values serve as their defaults.
    DesignOptions design;
    generate->add_option("PACK", generatePack, "pack number (1 or 2)")
        ->required()
        ->check(CLI::Range(1, 2));
    generate->add_option("LEVEL", generateLevel, "one level: print all its good layouts");
    generate->add_option("--seed", seed, "seed of the layouts")->capture_default_str();
    generate->add_option("--candidates", design.candidates, "good layouts to collect per level")
        ->capture_default_str();
    generate->add_option("--attempts", design.attempts, "layouts to try per level")
        ->capture_default_str();
    generate->add_flag("--require-stacking", design.requireStacking,
                       "keep only layouts that cannot be solved flat on the deck");

    // The macro returns from main on bad arguments or a help request, before the templates and
    // catalogue are built.
    CLI11_PARSE(app, argc, argv);
    // Set before Tool is constructed, so anything logged while the templates are registered
    // already obeys `--verbose`.
    spdlog::set_level(verbose ? spdlog::level::info : spdlog::level::err);
    Tool tool;
    tool.options.nodeLimit = nodeLimit;
    tool.options.maxDetours = maxDetours;
    if (check->parsed()) return RunCheck(tool);
    if (solve->parsed()) return RunSolve(tool, pack, level);
    if (dump->parsed()) return RunDump(tool);
    if (generate->parsed()) {
        // Copied after the node limit and extra moves are set, so both reach the designer as well.
        // This assignment replaces the whole solver part, so `verify` has to be switched on after
        // it.
        design.solver = tool.options;
        design.solver.verify = true;
        if (generateLevel > 0)
            return RunGenerateLevel(tool, generatePack, generateLevel, seed, design);
        return RunGeneratePack(tool, generatePack, seed, design);
    }
    return 0;
}
