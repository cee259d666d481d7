#pragma once
// Seedable uniform random numbers. The engine (64-bit Mersenne Twister) and the mappings to ranges
// are fully defined here, so one seed gives the same sequence with every compiler and library.
#include <cstdint>
#include <random>

namespace ek {

class Random {
  public:
    // Seed 0 means: pick a seed from the clock. Seed() tells which one, so a run can be replayed.
    explicit Random(uint64_t seed = 0);

    uint64_t Seed() const { return m_seed; }
    void Reseed(uint64_t seed);

    // Whole number in [minInclusive, maxExclusive); minInclusive when maxExclusive <= minInclusive.
    int Range(int minInclusive, int maxExclusive);
    // Number in [min, max], both ends included.
    float Range(float min, float max);
    // Number in [0, 1).
    float Value01();
    // True with probability p: never for p <= 0, always for p >= 1.
    bool Chance(float p);
    // Whole number in [0, bound); 0 when bound is 0. Unbiased.
    uint64_t Below(uint64_t bound);
    // The next raw 64 random bits.
    uint64_t NextBits() { return m_engine(); }

  private:
    uint64_t m_seed = 0;
    std::mt19937_64 m_engine;
};

}  // namespace ek
