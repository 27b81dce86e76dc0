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

TEST(SceneScalePolicyTest, SlowFramesLowerTheScaleAsFarAsThePixelCostSaysAndNoFurther) {
    SceneScalePolicy policy(1.0 / 30.0);
    EXPECT_EQ(policy.scale(), 1.0f);
    // Four times the budget: a quarter of the pixels, half the scale, in the first half second.
    policy.OnFrame(4.0 / 30.0);
    policy.OnFrame(4.0 / 30.0);
    policy.OnFrame(4.0 / 30.0);
    policy.OnFrame(4.0 / 30.0);
    EXPECT_NEAR(policy.scale(), 0.5f, 1e-4f);
    // Hopelessly slow: the scale stops at its floor.
    EXPECT_NEAR(Feed(policy, 1.0, 10.0), SceneScalePolicy::LOWEST, 1e-4f);
}

TEST(SceneScalePolicyTest, ItClimbsBackOnlyAfterRoomLastsAndHoldsNearTheBudget) {
    SceneScalePolicy policy(1.0 / 30.0);
    Feed(policy, 4.0 / 30.0, 0.5); // four frames: one whole half-second window
    const float low = policy.scale();
    ASSERT_LT(low, 1.0f);
    EXPECT_EQ(Feed(policy, 0.2 / 30.0, 1.0), low) << "one quick second is not enough to rise";
    EXPECT_GT(Feed(policy, 0.2 / 30.0, 10.0), low);
    EXPECT_EQ(Feed(policy, 0.2 / 30.0, 30.0), 1.0f) << "with room to spare it returns to full resolution";

    // Frames just inside the budget: no change either way, however long it goes on.
    SceneScalePolicy steady(1.0 / 30.0);
    Feed(steady, 4.0 / 30.0, 0.5);
    const float held = steady.scale();
    EXPECT_EQ(Feed(steady, 0.95 / 30.0, 20.0), held);
}

} // namespace
