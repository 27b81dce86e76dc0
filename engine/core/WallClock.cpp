/*
 * Gives calendar time either from the system clock or, once SetNow has set an anchor, from that
 * instant plus the unscaled time passed since. The anchored clock moves only when SetUnscaledTime
 * feeds it. The free functions turn outside dates into time points, clamping them to a range the
 * clock can hold.
 */
#include "engine/core/WallClock.h"

#include "engine/core/World.h"

#include <algorithm>
#include <ctime>
#include <regex>
#include <string>

namespace Engine {

WallClock::TimePoint WallClock::UtcNow() const {
    if (!m_anchor)
        return std::chrono::system_clock::now();
    // Anchored at 08:00:00 with unscaled time 10, a present unscaled time of 70.5 gives
    // 08:01:00.5.
    const auto elapsed = std::chrono::duration<double>(m_unscaledTime - m_anchorUnscaledTime);
    return *m_anchor + std::chrono::duration_cast<std::chrono::system_clock::duration>(elapsed);
}

std::int64_t WallClock::UtcNowSeconds() const {
    // The cast drops the fraction towards zero, so instants before 1970 round up.
    return std::chrono::duration_cast<std::chrono::seconds>(UtcNow().time_since_epoch()).count();
}

void WallClock::SetNow(TimePoint instant, double unscaledTimeNow) {
    m_anchor = instant;
    m_anchorUnscaledTime = unscaledTimeNow;
    // Set as well, so that UtcNow returns exactly this instant until the next SetUnscaledTime.
    m_unscaledTime = unscaledTimeNow;
}

std::chrono::seconds WallClock::utcOffset() const {
    if (m_offset)
        return *m_offset;
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return std::chrono::seconds(local.tm_gmtoff);
}

WallClock::TimePoint WallClock::Utc() { return World::Current().wallClock().UtcNow(); }
WallClock::TimePoint WallClock::Local() { return World::Current().wallClock().LocalNow(); }

WallClock::TimePoint SaturatedInstant(std::chrono::sys_seconds instant) {
    using namespace std::chrono;
    constexpr sys_seconds earliest = sys_days(year(1900) / January / 1);
    constexpr sys_seconds latest = sys_days(year(2200) / January / 1);
    // Clamped while still in whole seconds, because converting to the finer clock unit is the step
    // that could overflow. Year 9999 becomes the start of 2200.
    return time_point_cast<system_clock::duration>(std::clamp(instant, earliest, latest));
}

std::optional<WallClock::TimePoint> ParseIso8601(const std::string& text) {
    static const std::regex pattern(
        R"((\d{4})-(\d{2})-(\d{2})(?:[T ](\d{2}):(\d{2})(?::(\d{2})(?:\.\d+)?)?)?(Z|[+-]\d{2}:?\d{2})?)");
    std::smatch match;
    if (!std::regex_match(text, match, pattern))
        return std::nullopt;
    // A missing group counts as 0, so a date alone means midnight. The pattern limits each group
    // to a few digits, which keeps std::stoi in range.
    auto number = [&](int group) { return match[group].matched ? std::stoi(match[group].str()) : 0; };
    const int month = number(2), day = number(3), hour = number(4), minute = number(5), second = number(6);
    // Second 60 admits a leap second; the sum below carries it into the next minute.
    if (month < 1 || month > 12 || day < 1 || day > 31 || hour > 23 || minute > 59 || second > 60)
        return std::nullopt;
    const std::chrono::year_month_day date{std::chrono::year(number(1)), std::chrono::month(month),
                                           std::chrono::day(day)};
    // Catches days that the month lacks, such as 31 April.
    if (!date.ok())
        return std::nullopt;
    auto instant = std::chrono::sys_days(date) + std::chrono::hours(hour) + std::chrono::minutes(minute) +
                   std::chrono::seconds(second);
    // Text without a zone is taken as UTC.
    if (match[7].matched && match[7].str() != "Z") {
        std::string zone = match[7].str();
        zone.erase(std::remove(zone.begin(), zone.end(), ':'), zone.end());
        const int sign = zone[0] == '-' ? -1 : 1;
        const int offsetMinutes = std::stoi(zone.substr(1, 2)) * 60 + std::stoi(zone.substr(3, 2));
        if (std::stoi(zone.substr(3, 2)) > 59 || offsetMinutes > MAX_UTC_OFFSET_MINUTES)
            return std::nullopt; // no place on Earth is further than 14 hours from UTC
        // A zone ahead of UTC is subtracted: 08:30+01:00 is 07:30 UTC.
        instant -= std::chrono::minutes(sign * offsetMinutes);
    }
    return SaturatedInstant(instant);
}

} // namespace Engine
