/*
 * Checks the bounds of Random's draws and that a seed repeats them. The generator is shared, so
 * each test seeds it first.
 */
#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

using Engine::Random;

TEST(RandomTest, IntegerRangeExcludesTheUpperBoundFloatRangeIncludesBoth) {
    Random::Seed(42);
    std::set<int> seen;
    // Enough draws for all four values to turn up, and the fixed seed makes each run alike.
    for (int i = 0; i < 2000; ++i) {
        const int value = Random::Range(3, 7);
        ASSERT_GE(value, 3);
        ASSERT_LT(value, 7);
        seen.insert(value);
        const float real = Random::Range(-1.0f, 1.0f);
        ASSERT_GE(real, -1.0f);
        ASSERT_LE(real, 1.0f);
    }
    EXPECT_EQ(seen, (std::set<int>{3, 4, 5, 6}));
    EXPECT_EQ(Random::Range(5, 5), 5);
    // An empty or reversed range gives back its first argument.
    EXPECT_EQ(Random::Range(5, 2), 5);
}

TEST(RandomTest, TheSameSeedRepeatsTheSameDraws) {
    auto draws = [] {
        std::vector<float> values;
        for (int i = 0; i < 16; ++i)
            values.push_back(static_cast<float>(Random::Range(0, 1000)) + Random::value());
        return values;
    };
    Random::Seed(7);
    const auto first = draws();
    Random::Seed(7);
    EXPECT_EQ(draws(), first);
}
