/*
 * Checks two drawing helpers on the shared random engine: random gives an integer from 0 to n - 1,
 * and randomFromRatio gives an index chosen by weight. Seeding again with the same number replays
 * the same draws, so a test can draw, rewind and compare. The engine keeps its state between
 * tests, so those that rely on exact draws seed it first.
 */
#include <array>
#include <cmath>
#include <limits>
#include <set>
#include <stdexcept>
#include <vector>

#include <gtest/gtest.h>

#include "runtime/platform/Random.h"
#include "vesktoolbox/utils/RandomUtils.h"

using vesk::random;
using vesk::randomFromRatio;

// Replays must reproduce a run: random(n) is floor(uniform[0, 1) * n) on the one engine, one
// engine draw per call.
TEST(Random, IsTheFloorOfTheEnginesUniformTimesN) {
    for (uint64_t seed = 0; seed < 50; ++seed) {
        for (int n : {2, 7, 17, 132, 1000}) {
            rt::Random::seed(seed);
            const int drawn = random(n);
            const int next = random(n);
            rt::Random::seed(seed);
            // For example, a uniform value of 0.5 with n = 7 gives 3.5 and so 3.
            const int expected = static_cast<int>(std::floor(rt::Random::uniform01() * n));
            EXPECT_EQ(drawn, expected) << "seed " << seed << ", n " << n;
            EXPECT_EQ(next, static_cast<int>(std::floor(rt::Random::uniform01() * n))) << "one draw per call";
        }
    }
}

// A peek tells what the next draws give and leaves them to be drawn, even when it throws.
TEST(Random, APeekGivesTheNextDrawsAndLeavesThemUndrawn) {
    rt::Random::seed(3);
    const auto peeked = rt::Random::peek([] { return std::array<int, 3>{random(100), random(100), random(100)}; });
    // One number is drawn before the throw. If it were not given back, drawn would start one draw
    // late and no longer match peeked.
    EXPECT_THROW(rt::Random::peek([]() -> int {
                     random(100);
                     throw std::runtime_error("thrown mid-draw");
                 }),
                 std::runtime_error);
    const std::array<int, 3> drawn{random(100), random(100), random(100)};
    EXPECT_EQ(peeked, drawn);
}

TEST(Random, CoversZeroToNMinusOneAndNothingElse) {
    rt::Random::seed(1);
    std::set<int> seen;
    // The fixed seed makes the outcome repeatable, and 2000 draws leave ample room for each of the
    // seven values to turn up.
    for (int i = 0; i < 2000; ++i) seen.insert(random(7));
    EXPECT_EQ(seen, (std::set<int>{0, 1, 2, 3, 4, 5, 6}));
}

TEST(Random, OneAndZeroBothGiveZeroAndANegativeNIsRefused) {
    rt::Random::seed(2);
    for (int i = 0; i < 100; ++i) {
        EXPECT_EQ(random(1), 0);
        EXPECT_EQ(random(0), 0);
    }
    EXPECT_THROW(random(-1), std::invalid_argument);
}

// Each value of t = random(sum) belongs to exactly one index: t 0..2 to the weight 3 at index 0,
// none to the zero weight, t 3..4 to the weight 2 at index 2.
TEST(RandomFromRatio, WalksTheWeightsFromIndexZeroWithTheDrawnT) {
    const std::vector<int> weights = {3, 0, 2};
    const std::array<int, 5> indexOfT = {0, 0, 0, 2, 2};
    std::set<int> tSeen;
    for (uint64_t seed = 0; seed < 200; ++seed) {
        rt::Random::seed(seed);
        // 5 is the sum of the weights, so after the second seeding randomFromRatio draws this same
        // t.
        const int t = random(5);
        rt::Random::seed(seed);
        EXPECT_EQ(randomFromRatio(weights), indexOfT[t]) << "seed " << seed << ", t " << t;
        tSeen.insert(t);
    }
    EXPECT_EQ(tSeen.size(), 5u) << "every t was tried";
}

// The length is one past the last index, so a caller whose weights can all be zero has to check
// the result before indexing with it.
TEST(RandomFromRatio, NeverChoosesAZeroWeightAndGivesTheLengthWhenAllAreZero) {
    struct Case {
        std::vector<int> weights;
        int expected;
        const char* why;
    };
    const Case cases[] = {
        {{0, 0, 5}, 2, "the only positive weight"},
        {{7}, 0, "a single weight"},
        {{0, 0, 0}, 3, "all zero: one past the last index"},
        {{}, 0, "no weights: their number, 0"},
    };
    rt::Random::seed(3);
    for (const auto& c : cases)
        for (int i = 0; i < 500; ++i) ASSERT_EQ(randomFromRatio(c.weights), c.expected) << c.why;
}

TEST(RandomFromRatio, TakesTheTuningTablesArrayAsItIs) {
    static constexpr std::array<int, 4> weights = {0, 0, 0, 1};
    // All the weight is on index 3, so the result is the same for any draw and no seed is needed.
    EXPECT_EQ(randomFromRatio(weights), 3);
}

TEST(RandomFromRatio, RefusesNegativeWeightsAndSumsBeyondThirtyTwoBits) {
    EXPECT_THROW(randomFromRatio(std::vector<int>{1, -1, 5}), std::invalid_argument);
    // The largest int plus 1 does not fit, while big - 1 and 1 add up to exactly the largest int,
    // which is still accepted.
    const int big = std::numeric_limits<int>::max();
    EXPECT_THROW(randomFromRatio(std::vector<int>{big, 1}), std::invalid_argument);
    EXPECT_NO_THROW(randomFromRatio(std::vector<int>{big - 1, 1}));
}
