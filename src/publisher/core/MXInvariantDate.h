#pragma once

#include <chrono>
#include <optional>
#include <string>

namespace Moxitune {

// Local date-times as the publisher layer stores them: invariant-culture text, "12/23/2026 08:30:00".
class MXInvariantDate {
public:
    using TimePoint = std::chrono::system_clock::time_point;

    static std::string Format(TimePoint localTime);
    // Reads the invariant form (month/day/year, 24-hour time) and ISO 8601; nothing when neither fits.
    static std::optional<TimePoint> Parse(const std::string& text);
    // Whole days from one local time to another, truncated toward zero.
    static int WholeDaysBetween(TimePoint from, TimePoint to);
};

} // namespace Moxitune
