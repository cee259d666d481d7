#pragma once
// `evenkeel --headless --monkey N [--seed S]`: N frames of random play over the scenes the game
// opens with (the title and every start choice), taps, holds, drags, two-finger moves, keys,
// back, focus changes and quits, with the invariants (MonkeyChecks.h) checked after every
// frame. A frame where one breaks is failed and printed with its seed, frame and invariant, so
// that `--monkey <frame + 1> --seed S` replays it.
#include <cstdint>
#include <cstdio>

namespace ek {
class Engine;
}

namespace keel {

struct MonkeyOptions {
    int64_t frames = 0;
    uint64_t seed = 1;
};

// Plays on the headless engine (the game's scenes registered) and writes the report to `out`,
// closing with "N passed, M failed". Answers the exit code: 0 when no frame failed, 1 otherwise.
int RunMonkey(ek::Engine& engine, const MonkeyOptions& options, std::FILE* out);

}  // namespace keel
