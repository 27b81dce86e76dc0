#include "engine/render/SceneScalePolicy.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace {

// Feeds frames of this cost for this many seconds; returns the scale at the end.
float Feed(SceneScalePolicy& policy, double frameSeconds, double seconds) {
    for (double spent = 0.0; spent < seconds; spent += frameSeconds)
        policy.OnFrame(frameSeconds);
    return policy.scale();
}

constexpr double kBudget = 1.0 / 30.0;
constexpr double kHalfSecondOfFourTimesTheBudget = 0.5; // four frames: one whole judging window

TEST(SceneScalePolicyTest, SlowFramesDropTheSamplesFirstThenTheScaleAsFarAsThePixelCostSays) {
    SceneScalePolicy policy(kBudget);
    EXPECT_EQ(policy.scale(), 1.0f);
    EXPECT_EQ(policy.samples(), SceneScalePolicy::SAMPLES);
    Feed(policy, 4.0 * kBudget, kHalfSecondOfFourTimesTheBudget);
    EXPECT_EQ(policy.samples(), 0) << "the edges' smoothing goes first";
    EXPECT_EQ(policy.scale(), 1.0f);
    // Still four times the budget: a quarter of the pixels, half the scale, in one step.
    Feed(policy, 4.0 * kBudget, kHalfSecondOfFourTimesTheBudget);
    EXPECT_NEAR(policy.scale(), 0.5f, 1e-4f);
    // Hopelessly slow: the scale stops at its floor.
    EXPECT_NEAR(Feed(policy, 1.0, 10.0), SceneScalePolicy::LOWEST, 1e-4f);
}

TEST(SceneScalePolicyTest, ItClimbsBackOnlyAfterRoomLastsAndHoldsNearTheBudget) {
    SceneScalePolicy policy(kBudget);
    Feed(policy, 4.0 * kBudget, kHalfSecondOfFourTimesTheBudget);
    Feed(policy, 4.0 * kBudget, kHalfSecondOfFourTimesTheBudget);
    const float low = policy.scale();
    ASSERT_LT(low, 1.0f);
    EXPECT_EQ(Feed(policy, 0.2 * kBudget, 1.0), low) << "one quick second is not enough to rise";
    EXPECT_GT(Feed(policy, 0.2 * kBudget, 10.0), low);
    EXPECT_EQ(Feed(policy, 0.2 * kBudget, 30.0), 1.0f) << "with room to spare it returns to full resolution";
    EXPECT_EQ(policy.samples(), SceneScalePolicy::SAMPLES) << "and to smoothed edges";

    // Frames just inside the budget: no change either way, however long it goes on.
    SceneScalePolicy steady(kBudget);
    Feed(steady, 4.0 * kBudget, kHalfSecondOfFourTimesTheBudget);
    Feed(steady, 4.0 * kBudget, kHalfSecondOfFourTimesTheBudget);
    const float held = steady.scale();
    EXPECT_EQ(Feed(steady, 0.95 * kBudget, 20.0), held);
    EXPECT_EQ(steady.samples(), 0);
}

} // namespace
