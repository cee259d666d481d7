/*
 * Keeps a single listener in a function-local static, built on first use; binding replaces it and
 * raising calls it synchronously.
 */
#include "session/PlayCues.h"

#include <utility>

namespace keel {

namespace {

std::function<void(PlayCue)>& Listener() {
    static std::function<void(PlayCue)> listener;
    return listener;
}

}  // namespace

void BindPlayCues(std::function<void(PlayCue)> listener) {
    Listener() = std::move(listener);
}

void RaisePlayCue(PlayCue cue) {
    if (const auto& listener = Listener()) listener(cue);
}

}  // namespace keel
