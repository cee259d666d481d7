#include "platform/random/Random.h"

#include <chrono>
#include <limits>

namespace ek {
namespace {

// One step of SplitMix64: spreads the bits of a clock reading over the whole seed.
uint64_t Mix(uint64_t x) {
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

uint64_t SeedFromClock() {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    const uint64_t seed = Mix(static_cast<uint64_t>(now.count()));
    return seed == 0 ? 1 : seed;  // 0 is reserved for "from the clock"
}

constexpr float kTwoToMinus24 = 1.0f / 16777216.0f;

}  // namespace

Random::Random(uint64_t seed) {
    Reseed(seed);
}

void Random::Reseed(uint64_t seed) {
    m_seed = seed == 0 ? SeedFromClock() : seed;
    m_engine.seed(m_seed);
}

uint64_t Random::Below(uint64_t bound) {
    if (bound == 0) return 0;
    // Rejecting the top partial block of values keeps every result equally likely.
    constexpr uint64_t kMax = std::numeric_limits<uint64_t>::max();
    const uint64_t limit = kMax - kMax % bound;
    uint64_t bits;
    do {
        bits = m_engine();
    } while (bits >= limit);
    return bits % bound;
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    const auto span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    return static_cast<int>(minInclusive + static_cast<int64_t>(Below(span)));
}

float Random::Value01() {
    return static_cast<float>(m_engine() >> 40) * kTwoToMinus24;
}

float Random::Range(float min, float max) {
    // 2^24 evenly spaced steps from 0 to 1, both included, and max itself at the last one.
    const float t = static_cast<float>(m_engine() >> 40) / 16777215.0f;
    return t >= 1.0f ? max : min + (max - min) * t;
}

bool Random::Chance(float p) {
    return Value01() < p;
}

}  // namespace ek
