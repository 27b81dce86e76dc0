/*
 * Converts date-times to and from month/day/year text and counts the days between them. Text that
 * does not have the slash form is handed to the ISO 8601 reader, while text that has it but holds
 * an impossible date or time yields nothing.
 */
#include "publisher/core/MXInvariantDate.h"

#include "engine/core/WallClock.h"

#include <fmt/format.h>

#include <regex>

namespace Moxitune {

std::string MXInvariantDate::Format(TimePoint localTime) {
    // Floor rather than truncation keeps the time of day non-negative for dates before 1970.
    const auto days = std::chrono::floor<std::chrono::days>(localTime);
    const std::chrono::year_month_day date{days};
    const std::chrono::hh_mm_ss time{std::chrono::floor<std::chrono::seconds>(localTime - days)};
    return fmt::format("{:02}/{:02}/{:04} {:02}:{:02}:{:02}", static_cast<unsigned>(date.month()),
                       static_cast<unsigned>(date.day()), static_cast<int>(date.year()), time.hours().count(),
                       time.minutes().count(), time.seconds().count());
}

std::optional<MXInvariantDate::TimePoint> MXInvariantDate::Parse(const std::string& text) {
    static const std::regex invariant(R"(\s*(\d{1,2})/(\d{1,2})/(\d{4})(?:\s+(\d{1,2}):(\d{2})(?::(\d{2}))?)?\s*)");
    std::smatch match;
    if (!std::regex_match(text, match, invariant))
        return Engine::ParseIso8601(text);
    // Groups left out of the text count as 0, so "3/7/2026" is midnight on March 7.
    auto number = [&](int group) { return match[group].matched ? std::stoi(match[group].str()) : 0; };
    const std::chrono::year_month_day date{std::chrono::year(number(3)), std::chrono::month(number(1)),
                                           std::chrono::day(number(2))};
    // The pattern checks only digit counts; this rejects values such as 02/30/2026 or 24:00.
    if (!date.ok() || number(4) > 23 || number(5) > 59 || number(6) > 59)
        return std::nullopt;
    const auto instant = std::chrono::sys_days(date) + std::chrono::hours(number(4)) +
                         std::chrono::minutes(number(5)) + std::chrono::seconds(number(6));
    return Engine::SaturatedInstant(instant);
}

int MXInvariantDate::WholeDaysBetween(TimePoint from, TimePoint to) {
    // A gap of 47 hours gives 1, and one of minus 23 hours gives 0.
    return static_cast<int>(std::chrono::duration_cast<std::chrono::days>(to - from).count());
}

} // namespace Moxitune
