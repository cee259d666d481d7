/*
 * Holds one source function for the whole program in a function-local static, built at first use,
 * so binding doesn't depend on the order in which files initialise their statics.
 */
#include "session/ILevelMode.h"

#include <spdlog/spdlog.h>

#include <utility>

namespace keel {
namespace {

ILevelMode::Source& BoundSource() {
    static ILevelMode::Source source;
    return source;
}

}  // namespace

const ILevelMode* ILevelMode::Current() {
    const Source& source = BoundSource();
    if (!source) {
        spdlog::error("No level kinds are bound: the play scene runs no level");
        return nullptr;
    }
    return &source();
}

void ILevelMode::BindCurrent(Source source) {
    BoundSource() = std::move(source);
}

}  // namespace keel
