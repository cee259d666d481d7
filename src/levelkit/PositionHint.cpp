/*
 * Turns a part-played position into one next-move answer. The position becomes a solver level, one
 * limited search runs on it, and only the first move of the plan is handed back, so the following
 * question starts a new search from the position reached by then.
 */
#include "levelkit/PositionHint.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <memory>
#include <optional>

namespace keel {

namespace {

constexpr int32_t kBaseDetours = 3;
constexpr int32_t kMostDetours = 6;
constexpr uint64_t kHintNodeLimit = 1'500'000;

}  // namespace

SolverOptions HintSearchOptions(const SolverLevel& level) {
    SolverOptions options;
    // With nothing on the ship the search gets 3 detours, with two pieces 5, and from three pieces
    // on the cap of 6 holds.
    options.maxDetours =
        std::min(kMostDetours, kBaseDetours + static_cast<int32_t>(level.piecesOnShip));
    options.nodeLimit = kHintNodeLimit;
    // The replay starts every piece in the storage; a part played is not what it checks.
    options.verify = false;
    return options;
}

NextMoveAnswer HintFromPosition(const std::vector<OneFieldInfo>& position,
                                const CargoCatalog& catalog) {
    const SolverLevel level = PositionSolverLevel(position);
    const SolveResult result = SolveLevel(level, catalog, HintSearchOptions(level));
    NextMoveAnswer answer;
    switch (result.status) {
        case SolveStatus::solved:
            if (result.moves.empty()) return answer;  // nothing left to do
            answer.kind = NextMoveAnswer::Kind::move;
            answer.piece = result.moves.front().piece;
            answer.toShip = result.moves.front().to == SolverField::ship;
            answer.position = result.moves.front().pos;
            answer.orientation = result.moves.front().orientation;
            return answer;
        case SolveStatus::tooHeavy:
        case SolveStatus::cannotBalance:
        case SolveStatus::noSolution:
            answer.kind = NextMoveAnswer::Kind::deadEnd;
            return answer;
        // These results prove nothing about the position, so the answer keeps its default kind
        // instead of claiming a dead end.
        case SolveStatus::invalidLevel:
        case SolveStatus::searchLimit:
        case SolveStatus::verifyFailed:
            spdlog::info("No hint for this position: {} ({})", StatusName(result.status),
                         result.reason);
            return answer;
    }
    return answer;
}

NextMoveSource PositionHintSource(ek::TemplateRegistry& templates) {
    // The pointer is captured by value, so copies of the returned function share one catalog,
    // which stays empty until the first question fills it.
    auto catalog = std::make_shared<std::optional<CargoCatalog>>();
    return [&templates, catalog](const std::vector<OneFieldInfo>& position) {
        if (!*catalog) *catalog = CatalogFromTemplates(templates);
        return HintFromPosition(position, **catalog);
    };
}

}  // namespace keel
