/*
 * Exercises a repeating countdown that returns the time left on each tick. When a tick uses up the
 * period, the counter rewinds at once and raises its end flag until the next tick, so the time
 * left and the completion must be read together with that flag.
 */
#include "core/Counter.h"

#include <gtest/gtest.h>

namespace {

using Zibbet::Utils::Counter;

TEST(Counter, RepeatsItsPeriodAndFlagsTheTickThatEndsIt) {
    Counter counter(2.0f);
    EXPECT_FALSE(counter.isStarted);
    struct Step {
        float rest;
        bool isEnd;
        float completion;
    };
    // The fourth half second uses up the 2.0 period: the rest already reads 2.0 again, yet
    // completion is 1.0 because the end flag is set. The fifth tick clears the flag and completion
    // drops to 0.25.
    const Step steps[] = {
        {1.5f, false, 0.25f}, {1.0f, false, 0.5f}, {0.5f, false, 0.75f}, {2.0f, true, 1.0f}, {1.5f, false, 0.25f},
    };
    for (const Step& step : steps) {
        EXPECT_EQ(counter.Tick(0.5f), step.rest);
        EXPECT_EQ(counter.rest, step.rest);
        EXPECT_EQ(counter.isEnd, step.isEnd);
        EXPECT_FLOAT_EQ(counter.completion(), step.completion);
        EXPECT_TRUE(counter.isStarted);
    }
}

TEST(Counter, ASurplusIsDroppedNotCarried) {
    Counter counter(2.0f);
    EXPECT_EQ(counter.Tick(3.0f), 2.0f);
    EXPECT_TRUE(counter.isEnd);
    EXPECT_EQ(counter.Tick(1.0f), 1.0f); // a full period again, not 2 - 1 - 1
}

TEST(Counter, StopEndsThePeriodAndResetStartsAfresh) {
    Counter counter(2.0f);
    counter.Tick(0.5f);
    counter.Stop();
    EXPECT_TRUE(counter.isEnd);
    EXPECT_TRUE(counter.isStarted);
    EXPECT_EQ(counter.rest, 2.0f);
    // Stopping rewinds the rest exactly as Reset does; only the flags make completion read 1 here
    // and 0 after the reset.
    EXPECT_EQ(counter.completion(), 1.0f);
    counter.Tick(0.5f);
    counter.Reset();
    EXPECT_FALSE(counter.isStarted);
    EXPECT_FALSE(counter.isEnd);
    EXPECT_EQ(counter.rest, 2.0f);
    EXPECT_EQ(counter.completion(), 0.0f);
}

TEST(Counter, ConvertsFromAndToItsThresholdAndBothOperatorsCountDown) {
    Counter counter = 4.0f;
    // Both operators change the counter itself: 4 - 1 leaves 3, and the plus then takes off
    // another 1 to leave 2.
    EXPECT_EQ(counter - 1.0f, 3.0f);
    EXPECT_EQ(counter + 1.0f, 2.0f);
    EXPECT_EQ(static_cast<float>(counter), 4.0f); // the period, not what is left
    EXPECT_EQ(counter.rest, 2.0f);
}

TEST(Counter, AZeroPeriodEndsOnEveryTickAndReadsComplete) {
    Counter counter(0.0f);
    EXPECT_EQ(counter.completion(), 1.0f);
    EXPECT_EQ(counter.Tick(0.0f), 0.0f);
    EXPECT_TRUE(counter.isEnd);
}

} // namespace
