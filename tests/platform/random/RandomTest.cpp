/*
 * Checks that a seed fixes the whole sequence of random values and that each kind of draw stays
 * within its bounds. A generator moves on with its draws, so sequences are compared from the same
 * starting point: fresh generators with equal seeds, or one that has been reseeded.
 */
#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <vector>

#include "platform/random/Random.h"

namespace ek {
namespace {

// One of each call, so that every mapping takes part in the comparison.
std::vector<double> Sequence(Random& random) {
    std::vector<double> values;
    for (int i = 0; i < 20; ++i) {
        values.push_back(random.Range(-5, 17));
        values.push_back(random.Range(-1.0f, 2.0f));
        values.push_back(random.Value01());
        values.push_back(random.Chance(0.3f));
        values.push_back(static_cast<double>(random.Below(1000003)));
    }
    return values;
}

TEST(Random, SameSeedSameSequence) {
    Random a(42), b(42), c(43);
    EXPECT_EQ(a.Seed(), 42u);
    const auto first = Sequence(a);
    EXPECT_EQ(first, Sequence(b));
    EXPECT_NE(first, Sequence(c));
    // The first sequence has already moved the generator on; reseeding must bring it back to the
    // start.
    a.Reseed(42);
    EXPECT_EQ(Sequence(a), first);
}

TEST(Random, SeedZeroPicksAReplayableSeed) {
    Random clock(0);
    EXPECT_NE(clock.Seed(), 0u);
    // Seed() reports the seed picked in place of 0, so a run started that way can be repeated.
    Random replay(clock.Seed());
    EXPECT_EQ(Sequence(clock), Sequence(replay));
}

// Pinned values: a change here breaks the replay of recorded runs.
TEST(Random, SequenceForAKnownSeedNeverChanges) {
    Random random(20240601);
    std::vector<int> dice;
    for (int i = 0; i < 8; ++i) dice.push_back(random.Range(1, 7));
    EXPECT_EQ(dice, (std::vector<int>{3, 6, 6, 3, 2, 1, 2, 2}));
    EXPECT_EQ(random.Range(0.0f, 1.0f), 0.852782428f);
}

TEST(Random, IntegerRangeCoversExactlyItsValues) {
    Random random(7);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) seen.insert(random.Range(-2, 3));
    EXPECT_EQ(seen, (std::set<int>{-2, -1, 0, 1, 2}));

    // An empty or reversed range returns its lower bound instead of failing.
    EXPECT_EQ(random.Range(5, 5), 5);
    EXPECT_EQ(random.Range(5, -3), 5);
    for (int i = 0; i < 1000; ++i) {
        // The width of this range does not fit in an int, and the upper bound must still stay out
        // of reach.
        const int wide = random.Range(INT_MIN, INT_MAX);
        EXPECT_LT(wide, INT_MAX);
        EXPECT_EQ(random.Range(INT_MAX - 1, INT_MAX), INT_MAX - 1);
    }
}

TEST(Random, FloatsStayInsideTheirBounds) {
    Random random(9);
    for (int i = 0; i < 10000; ++i) {
        const float v = random.Value01();
        EXPECT_GE(v, 0.0f);
        EXPECT_LT(v, 1.0f);
        const float r = random.Range(-2.5f, 4.0f);
        EXPECT_GE(r, -2.5f);
        // Unlike Value01, a float range is allowed to return its upper bound.
        EXPECT_LE(r, 4.0f);
    }
    EXPECT_EQ(random.Range(3.0f, 3.0f), 3.0f);
}

TEST(Random, ChanceAtTheEnds) {
    Random random(11);
    int hits = 0;
    for (int i = 0; i < 1000; ++i) {
        EXPECT_FALSE(random.Chance(0.0f));
        EXPECT_TRUE(random.Chance(1.0f));
        hits += random.Chance(0.25f);
    }
    // The expected count is 250 with a standard deviation of about 14, so 60 leaves wide room.
    EXPECT_NEAR(hits, 250, 60);
}

}  // namespace
}  // namespace ek
