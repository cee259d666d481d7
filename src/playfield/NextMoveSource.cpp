/*
 * Keeps one program-wide solver callback, which binding replaces and AskNextMove calls.
 */
#include "playfield/NextMoveSource.h"

#include <spdlog/spdlog.h>

namespace keel {

namespace {

NextMoveSource& Bound() {
    static NextMoveSource source;
    return source;
}

}  // namespace

void BindNextMoveSource(NextMoveSource source) {
    Bound() = std::move(source);
}

NextMoveAnswer AskNextMove(const std::vector<OneFieldInfo>& position) {
    // Calling an empty std::function would throw, so the default answer, whose kind is unknown, is
    // returned instead.
    if (!Bound()) {
        spdlog::error("No solver is bound: no hint for this position");
        return {};
    }
    return Bound()(position);
}

}  // namespace keel
