/*
 * Checks how ISO 8601 text becomes an instant, and that a clock set by hand moves on with the
 * world's frames.
 */
#include "engine/core/HeadlessRunner.h"
#include "engine/core/WallClock.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace {

// Whole seconds since 1970, so instants compare as plain integers.
std::int64_t Seconds(WallClock::TimePoint t) {
    return std::chrono::duration_cast<std::chrono::seconds>(t.time_since_epoch()).count();
}

TEST(WallClockTest, ParsesInstantsAndRejectsNonsense) {
    struct Case {
        const char* text;
        std::optional<std::int64_t> seconds;
    };
    // 10:30 at +01:00 is 09:30 UTC, hence the same count, and a date alone means midnight UTC.
    // Impossible dates and empty text are refused.
    const Case cases[] = {
        {"1970-01-01T00:00:00Z", 0},
        {"2026-03-14T09:30:00Z", 1773480600},
        {"2026-03-14T10:30:00+01:00", 1773480600},
        {"2026-12-31", 1798675200},
        {"2026-02-30T00:00:00Z", std::nullopt},
        {"2026-13-01T00:00:00Z", std::nullopt},
        {"yesterday", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) {
        const auto parsed = ParseIso8601(c.text);
        ASSERT_EQ(parsed.has_value(), c.seconds.has_value()) << c.text;
        if (parsed) {
            EXPECT_EQ(Seconds(*parsed), *c.seconds) << c.text;
        }
    }
}

TEST(WallClockTest, ASetClockMovesOnWithTheWorldsUnscaledTime) {
    World world;
    HeadlessRunner runner(world);
    // The given instant is tied to the current unscaled time, and what passes after it is added on
    // reading.
    world.wallClock().SetNow(*ParseIso8601("2026-12-31T23:59:59Z"), world.time().unscaledTime);
    Time::SetTimeScale(0.0f); // calendar time does not stop with the game
    runner.RunFor(2.0);
    EXPECT_EQ(world.wallClock().UtcNowSeconds(), Seconds(*ParseIso8601("2027-01-01T00:00:01Z")));
    world.wallClock().SetUtcOffset(std::chrono::hours(-5));
    // Five hours back from 00:00:01 lands on the evening before, in the old year.
    EXPECT_EQ(Seconds(WallClock::Local()), Seconds(*ParseIso8601("2026-12-31T19:00:01Z")));
}

} // namespace
