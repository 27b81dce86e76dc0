#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

namespace Engine {

// Calendar time for game rules (days, cool-downs). By default the system clock; once set to an
// instant (--now, tests) it starts there and moves on with the world's unscaled time, so headless
// runs on the virtual clock see a consistent, repeatable calendar.
class WallClock {
public:
    using TimePoint = std::chrono::system_clock::time_point;

    TimePoint UtcNow() const;
    TimePoint LocalNow() const { return UtcNow() + utcOffset(); }
    std::int64_t UtcNowSeconds() const; // whole seconds since 1970-01-01T00:00:00Z

    void SetNow(TimePoint instant, double unscaledTimeNow);
    void SetUnscaledTime(double unscaledTime) { m_unscaledTime = unscaledTime; }
    void SetUtcOffset(std::chrono::seconds offset) { m_offset = offset; }
    std::chrono::seconds utcOffset() const;

    // Static access to the current world's clock.
    static TimePoint Utc();
    static TimePoint Local();

private:
    std::optional<TimePoint> m_anchor;
    double m_anchorUnscaledTime = 0.0;
    double m_unscaledTime = 0.0;
    std::optional<std::chrono::seconds> m_offset;
};

// Parses "2026-12-23T08:30:00Z" (also with an offset like "+01:00", or a date alone).
// A calendar instant as a time point, held within a few centuries of now: a far date read from
// outside (year 9999) would otherwise overflow the clock's nanosecond count.
WallClock::TimePoint SaturatedInstant(std::chrono::sys_seconds instant);
// Offsets beyond ±14:00, which no time zone has, are refused.
constexpr int MAX_UTC_OFFSET_MINUTES = 14 * 60;
std::optional<WallClock::TimePoint> ParseIso8601(const std::string& text);

} // namespace Engine
