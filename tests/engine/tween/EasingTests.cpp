/*
 * Checks the easing function at fixed points of its curve. One table pairs each listed curve with
 * its name and its value at half progress, and two tests walk that table: one inside the 0 to 1
 * range, one beyond it. A third test covers the optional overshoot argument, which the table
 * leaves at its default.
 */
#include "engine/tween/Easing.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using Engine::Ease;
using Engine::Easing;

struct EaseCase {
    Ease ease;
    const char* name;
    // Set apart from the ends because it tells the curves apart; Back and Elastic leave the 0 to 1
    // range here, as with -0.0876975 for InBack.
    float atHalf;
};

// Every curve starts at 0 and ends at 1; the midpoints are the textbook values of each curve.
const EaseCase kCases[] = {
    {Ease::Linear, "Linear", 0.5f},
    {Ease::InSine, "InSine", 1.0f - std::sqrt(0.5f)},
    {Ease::OutSine, "OutSine", std::sqrt(0.5f)},
    {Ease::InOutSine, "InOutSine", 0.5f},
    {Ease::InQuad, "InQuad", 0.25f},
    {Ease::OutQuad, "OutQuad", 0.75f},
    {Ease::InOutQuad, "InOutQuad", 0.5f},
    {Ease::InCubic, "InCubic", 0.125f},
    {Ease::OutCubic, "OutCubic", 0.875f},
    {Ease::InOutCubic, "InOutCubic", 0.5f},
    {Ease::InQuart, "InQuart", 0.0625f},
    {Ease::OutQuart, "OutQuart", 0.9375f},
    {Ease::InOutQuart, "InOutQuart", 0.5f},
    {Ease::InQuint, "InQuint", 0.03125f},
    {Ease::OutQuint, "OutQuint", 0.96875f},
    {Ease::InOutQuint, "InOutQuint", 0.5f},
    {Ease::InExpo, "InExpo", 0.03125f},
    {Ease::OutExpo, "OutExpo", 0.96875f},
    {Ease::InOutExpo, "InOutExpo", 0.5f},
    {Ease::InCirc, "InCirc", 1.0f - std::sqrt(0.75f)},
    {Ease::OutCirc, "OutCirc", std::sqrt(0.75f)},
    {Ease::InOutCirc, "InOutCirc", 0.5f},
    {Ease::InBack, "InBack", -0.0876975f},
    {Ease::OutBack, "OutBack", 1.0876975f},
    {Ease::InOutBack, "InOutBack", 0.5f},
    {Ease::InElastic, "InElastic", -0.015625f},
    {Ease::OutElastic, "OutElastic", 1.015625f},
    {Ease::InOutElastic, "InOutElastic", 0.5f},
    {Ease::InBounce, "InBounce", 0.234375f},
    {Ease::OutBounce, "OutBounce", 0.765625f},
    {Ease::InOutBounce, "InOutBounce", 0.5f},
};

TEST(Easing, EveryCurveAtStartMiddleAndEnd) {
    for (const EaseCase& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(Easing::Evaluate(c.ease, 0.0f), 0.0f, 1e-6f);
        EXPECT_NEAR(Easing::Evaluate(c.ease, 0.5f), c.atHalf, 1e-5f);
        EXPECT_NEAR(Easing::Evaluate(c.ease, 1.0f), 1.0f, 1e-6f);
    }
}

// Progress of -0.5 must give the start value and 1.5 the end value, even for curves that overshoot
// between their ends.
TEST(Easing, ProgressOutsideTheTweenIsClamped) {
    for (const EaseCase& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(Easing::Evaluate(c.ease, -0.5f), 0.0f, 1e-6f);
        EXPECT_NEAR(Easing::Evaluate(c.ease, 1.5f), 1.0f, 1e-6f);
    }
}

TEST(Easing, BackOvershootIsAdjustable) {
    EXPECT_NEAR(Easing::Evaluate(Ease::OutBack, 0.5f, 0.0f), 0.875f, 1e-6f); // no overshoot: a cubic
    // A larger overshoot lifts the midpoint: by the usual Back formula 3 gives 1 - 4 * 0.125 + 3 *
    // 0.25 = 1.25, against 1.0876975 for the default.
    EXPECT_GT(Easing::Evaluate(Ease::OutBack, 0.5f, 3.0f), Easing::Evaluate(Ease::OutBack, 0.5f));
}

} // namespace
