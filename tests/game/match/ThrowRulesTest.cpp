// The number rules of a throw: the force formula, the scoring zones and the player's swipe.
#include "match/ScoringZones.h"
#include "match/SwipeRules.h"
#include "match/ThrowFormula.h"

#include "engine/platform/Letterbox.h"

#include <gtest/gtest.h>

using namespace Zibbet;

namespace {

// Checks the arithmetic of a throw from the finger to the score. SwipeRules turns two screen
// points and a duration into a swipe, or rejects it; a swipe is stored as fractions of a 1242 by
// 2688 reference screen. ThrowFormula turns such a swipe into a force, and ScoringZones gives the
// points for a place on the board. Control 0 works in pixels and control 1 in shares of the real
// screen, so many tests run both. SlideFor goes the other way, from a wanted throw back to a
// finger movement.
struct ZoneCase {
    float x, z;
    int score;
};

// Board frame: the hole's centre is the origin (21 units in front of the spawn point on the standard board).
TEST(ScoringZonesTest, ScoresEveryZoneAtItsEdges) {
    // The 3-point square reaches 0.5 from the centre and includes its corners, so 0.51 already
    // gives 2. The 2-point band is not centred in z: it still holds at -2.3 and 1.7, and drops to
    // 1 at -2.31 and 1.71.
    const ZoneCase cases[] = {
        {0.5f, -0.5f, 3},   {-0.5f, 0.5f, 3},  {0.0f, 0.0f, 3},
        {0.51f, 0.0f, 2},   {-0.51f, -0.5f, 2}, {2.0f, -2.3f, 2}, {0.0f, 1.7f, 2}, {0.0f, -0.51f, 2},
        {0.0f, -2.31f, 1},  {0.0f, 1.71f, 1},  {1.2f, -4.0f, 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ScoringZones::PlateScore(c.x, c.z), c.score) << "x=" << c.x << " z=" << c.z;
}

TEST(ThrowFormulaTest, PixelControlAddsTheDurationTermOnlyBelowOneSecond) {
    const glm::vec3 scales(2.0f, 3.0f, 5.0f);
    // Dividing by the reference size gives the fractions that Force expects. It works in reference
    // pixels again: x is 100 × 2 = 200 and y is 620 × 3 = 1860.
    const glm::vec2 swipe(100.0f / 1242.0f, 620.0f / 2688.0f);
    const glm::vec3 quick = ThrowFormula::Force(swipe, 0.0f, 0, scales);
    EXPECT_NEAR(quick.x, 200.0f, 1e-3f);
    EXPECT_NEAR(quick.y, 1860.0f, 1e-2f);
    // The added term is 1 at zero duration, giving (744 + 1) × 5 = 3725. At four seconds it is
    // 0.25, giving 3721.25, so the duration hardly matters under this scheme.
    EXPECT_NEAR(quick.z, (620.0f * 1.2f + 1.0f) * 5.0f, 1e-2f);
    const glm::vec3 slow = ThrowFormula::Force(swipe, 4.0f, 0, scales);
    EXPECT_NEAR(slow.z, (620.0f * 1.2f + 0.25f) * 5.0f, 1e-2f);
    EXPECT_FLOAT_EQ(slow.y, quick.y);
}

TEST(ThrowFormulaTest, ScreenControlSlowsLongSwipesByUpToAThird) {
    const glm::vec2 swipe(0.0f, 500.0f / 2688.0f);
    // The added 1 stays fixed under this scheme, and the duration divides the whole sum instead:
    // 601 × 2 = 1202.
    const float base = (500.0f * 1.2f + 1.0f) * 2.0f;
    // The divisor stays at 1 up to half a second, grows evenly to 1.5 at one second and stays
    // there. A swipe of 0.75 s therefore gives 1202 / 1.25 = 961.6, and one of 3 s gives about
    // 801.3.
    const std::pair<float, float> cases[] = {{0.0f, 1.0f}, {0.49f, 1.0f}, {0.5f, 1.0f}, {0.75f, 1.25f},
                                             {1.0f, 1.5f}, {3.0f, 1.5f}};
    for (const auto& [seconds, divisor] : cases)
        EXPECT_NEAR(ThrowFormula::Force(swipe, seconds, 1, glm::vec3(1.0f, 1.0f, 2.0f)).z, base / divisor, 1e-2f)
            << seconds << " s";
}

TEST(SwipeRulesTest, PixelControlThresholdsAndClamps) {
    struct Case {
        glm::vec2 delta;
        float seconds;
        bool throws;
        glm::vec2 expected;
    };
    const glm::vec2 screen(1242.0f, 2688.0f);
    // Distances are multiplied by 0.8 before they are judged, so 700 becomes 560 and 250 sideways
    // becomes 200. Strength is then held between 350 and 800 and the sideways part within 400
    // either way. A duration of 1.5 s still throws.
    const Case cases[] = {
        {{0, 300}, 0.3f, false, {}},                           // 240 after scaling: too short
        {{0, 320}, 0.3f, true, {0, 350.0f / 2688.0f}},         // 256: raised to the minimum strength
        {{0, -320}, 0.3f, true, {0, 350.0f / 2688.0f}},        // downward equals upward
        {{0, 700}, 0.3f, true, {0, 560.0f / 2688.0f}},
        {{0, 5000}, 0.3f, true, {0, 800.0f / 2688.0f}},        // beyond the clamp adds nothing
        {{-1000, 700}, 0.3f, true, {-400.0f / 1242.0f, 560.0f / 2688.0f}},
        {{250, 700}, 0.3f, true, {200.0f / 1242.0f, 560.0f / 2688.0f}},
        {{0, 700}, 1.5f, true, {0, 560.0f / 2688.0f}},
        {{0, 700}, 1.6f, false, {}},                           // held too long, whatever the distance
        {{0, 0}, 0.1f, false, {}},                             // a tap
    };
    for (const auto& c : cases) {
        // The start is away from the origin, so the case fails if a position is used in place of
        // the difference.
        const auto swipe = SwipeRules::Evaluate({100, 200}, glm::vec2(100, 200) + c.delta, c.seconds, 0, screen);
        ASSERT_EQ(swipe.has_value(), c.throws) << c.delta.x << "," << c.delta.y << " in " << c.seconds;
        if (swipe) {
            EXPECT_NEAR(swipe->x, c.expected.x, 1e-6f);
            EXPECT_NEAR(swipe->y, c.expected.y, 1e-6f);
        }
    }
}

TEST(SwipeRulesTest, ScreenRelativeControlUsesFractionsOfTheRealScreen) {
    const glm::vec2 screen(1080.0f, 2340.0f);
    // 400 px on a 2340 px screen: 240 ÷ 2340 ≈ 0.1026, above 250 ÷ 2688, raised to 350 ÷ 2688.
    const auto swipe = SwipeRules::Evaluate({500, 100}, {500, 500}, 0.4f, 1, screen);
    ASSERT_TRUE(swipe.has_value());
    EXPECT_NEAR(swipe->y, 0.1302083f, 1e-6f);
    EXPECT_FLOAT_EQ(swipe->x, 0.0f);
    // 0.6 × 360 = 216 → 0.0923 of the screen: under the threshold.
    EXPECT_FALSE(SwipeRules::Evaluate({500, 100}, {500, 460}, 0.4f, 1, screen).has_value());
    // Both parts hit their limits here. Upward, 0.6 × 1400 = 840 is 0.359 of the screen, above the
    // cap of 800 / 2688, which is about 0.298.
    const auto wide = SwipeRules::Evaluate({0, 100}, {1080, 1500}, 0.4f, 1, screen);
    ASSERT_TRUE(wide.has_value());
    EXPECT_NEAR(wide->x, 400.0f / 1242.0f, 1e-6f);
    EXPECT_NEAR(wide->y, 800.0f / 2688.0f, 1e-6f);
    // The same distance would throw if made quickly, so the duration alone rejects it.
    EXPECT_FALSE(SwipeRules::Evaluate({500, 100}, {500, 1500}, 1.6f, 1, screen).has_value());
}

TEST(SwipeRulesTest, RejectionsSayWhetherTheSwipeWasTooShortOrTooSlow) {
    const glm::vec2 screen(1242.0f, 2688.0f);
    for (int control : {0, 1}) {
        // A slide of 100 is too short under either scheme: it scales to 80 pixels in one, and to
        // 60 of 2688, about 0.022 of the screen, in the other.
        EXPECT_EQ(SwipeRules::Judge({0, 0}, {0, 100}, 0.3f, control, screen).rejection, SwipeRules::Rejection::TooShort);
        EXPECT_EQ(SwipeRules::Judge({0, 0}, {0, 2000}, 1.6f, control, screen).rejection, SwipeRules::Rejection::TooSlow);
        EXPECT_EQ(SwipeRules::Judge({0, 0}, {0, 100}, 1.6f, control, screen).rejection, SwipeRules::Rejection::TooSlow)
            << "held too long says so even when it is short too";
        const auto thrown = SwipeRules::Judge({0, 0}, {0, 2000}, 0.3f, control, screen);
        // A rejection of None goes together with a filled swipe, so callers can test either one.
        EXPECT_EQ(thrown.rejection, SwipeRules::Rejection::None);
        EXPECT_TRUE(thrown.swipe.has_value());
    }
}

// A drag through the window, read in the phone's pixels: the same share of the window is the same
// swipe whatever the window's size, and an ordinary flick of a fifth of the window throws.
TEST(SwipeRulesTest, TheSameShareOfTheWindowGivesTheSameThrowAtAnyWindowSize) {
    // The second window has two drawable pixels for each unit, 283 × 2 = 566, so mixing up the two
    // sizes would show in its results.
    struct Window {
        glm::ivec2 units, drawable;
    };
    const Window windows[] = {{{424, 918}, {424, 918}}, {{283, 612}, {566, 1224}}};
    const glm::ivec2 phones[] = {{1242, 2688}, {1080, 2340}};
    struct Drag {
        glm::vec2 from, to; // shares of the window, from the top left
    };
    const Drag drags[] = {{{0.5f, 0.8f}, {0.5f, 0.6f}}, {{0.5f, 0.8f}, {0.6f, 0.3f}}, {{0.3f, 0.9f}, {0.1f, 0.7f}}};
    for (const glm::ivec2 phone : phones)
        for (int control : {0, 1})
            for (const Drag& drag : drags) {
                // Reset for each phone, scheme and drag, so results are compared between windows
                // only, not between phones or schemes.
                std::optional<glm::vec2> first;
                for (const Window& window : windows) {
                    const Engine::Letterbox box(phone, window.drawable, window.units);
                    const glm::vec2 units(window.units);
                    // The shares are turned into window units first, because ToScreen maps those
                    // to the phone's pixels.
                    const auto swipe = SwipeRules::Evaluate(box.ToScreen(drag.from * units), box.ToScreen(drag.to * units),
                                                            0.2f, control, glm::vec2(phone));
                    ASSERT_TRUE(swipe.has_value()) << "phone " << phone.x << ", control " << control << ", window "
                                                   << window.units.x << ": a fifth of the window or more throws";
                    if (!first)
                        first = swipe;
                    // The first window is compared with itself and the second one does the real
                    // check. The tolerance leaves room for the slightly different window shapes,
                    // 424 / 918 against 283 / 612.
                    EXPECT_NEAR(swipe->x, first->x, 2e-3f) << phone.x << " in " << window.units.x;
                    EXPECT_NEAR(swipe->y, first->y, 2e-3f) << phone.x << " in " << window.units.x;
                }
            }
}

} // namespace

namespace {

// The slide a bot or a test makes for a chosen throw reads back as that throw under either scheme.
TEST(SwipeRulesTest, SlidesForAThrowReadBackAsThatThrow) {
    // The wanted throws are in reference pixels and lie within the limits, up to the strongest of
    // 800. Anything outside would be clamped by Evaluate and could not read back unchanged.
    const glm::vec2 throws[] = {{0.0f, 620.0f}, {-150.0f, 670.0f}, {200.0f, 380.0f}, {5.0f, 800.0f}};
    const glm::vec2 screens[] = {{540.0f, 1170.0f}, {1080.0f, 2340.0f}};
    for (int control : {0, 1})
        for (const glm::vec2 screen : screens)
            for (const glm::vec2 wanted : throws) {
                const glm::vec2 start(100.0f, 200.0f);
                // The 0.2 s duration is well below the limit, so a failure here points to the
                // distance that SlideFor worked out.
                const auto swipe = SwipeRules::Evaluate(start, start + SwipeRules::SlideFor(wanted, control, screen), 0.2f,
                                                        control, screen);
                ASSERT_TRUE(swipe.has_value()) << control;
                EXPECT_NEAR(swipe->x * 1242.0f, wanted.x, 0.01f) << "control " << control << " screen " << screen.y;
                EXPECT_NEAR(swipe->y * 2688.0f, wanted.y, 0.01f) << "control " << control << " screen " << screen.y;
            }
}

} // namespace
