/*
 * Decides when the menu's seasonal greeting opens and runs the snow effect. CheckingPopup reads
 * the last opening date from PlayerPrefs, parses it, counts the clock hours passed since and calls
 * OpenPopup once enough have gone by; OpenPopup writes the new date back in the same text form.
 * FormatRoundTrip and ParseRoundTrip must therefore stay in step, or stored dates become
 * unreadable. Separately, Update watches the accelerometer and a key, and starts SnowCR while no
 * snow is falling.
 */
#include "screens/menu/ChristmasManager.h"

#include "screens/menu/ChristmasPopup.h"
#include "screens/menu/MainPanel.h"

#include "core/ApplicationManager.h"
#include "ui/AUIManager.h"
#include "util/UIParticles.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/WallClock.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/platform/PlayerPrefs.h"

#include <glm/glm.hpp>

#include <cstdio>
#include <ctime>

namespace Zibbet::Scene::MainScene::UI {

using namespace std::chrono;

namespace {

// Finds the popup manager through the MainPanel above the component in the hierarchy. The result
// is null when the component does not sit under a MainPanel, so callers check it.
Zibbet::UI::AUIManager* Manager(const Engine::Component& component) {
    auto* menu = component.gameObject().GetComponentInParent<MainPanel>();
    return menu ? menu->UIManager() : nullptr;
}

} // namespace

// Shifts the instant by the offset and then splits it as a plain calendar time. For example, 09:59
// UTC with an offset of 3600 seconds is written as 10:59 with the suffix +01:00.
std::string ChristmasManager::FormatRoundTrip(TimePoint utc, seconds offset) {
    const auto local = utc + offset;
    const auto day = floor<days>(local);
    const year_month_day date{day};
    const hh_mm_ss time{floor<nanoseconds>(local - day)};
    // Seven decimals count steps of 100 ns: half a second is 500,000,000 ns and prints as 5000000.
    const long long ticks = duration_cast<nanoseconds>(time.subseconds()).count() / 100; // 100 ns steps
    const long long offsetMinutes = duration_cast<minutes>(offset).count();
    // The sign is printed apart from the digits, so the fields need the absolute value: -330
    // minutes gives '-', then 05 and 30.
    const long long absMinutes = offsetMinutes < 0 ? -offsetMinutes : offsetMinutes;
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02lld:%02lld:%02lld.%07lld%c%02lld:%02lld",
                  static_cast<int>(date.year()), static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                  static_cast<long long>(time.hours().count()), static_cast<long long>(time.minutes().count()),
                  static_cast<long long>(time.seconds().count()), ticks, offsetMinutes < 0 ? '-' : '+',
                  absMinutes / 60, absMinutes % 60);
    return text;
}

// Reads back what FormatRoundTrip writes. All ten fields must convert and the match must end
// exactly at the end of the text, so a missing offset or trailing characters give an empty result.
std::optional<std::pair<ChristmasManager::TimePoint, seconds>> ChristmasManager::ParseRoundTrip(const std::string& text) {
    int y = 0;
    unsigned mo = 0, d = 0, h = 0, mi = 0, s = 0, oh = 0, om = 0;
    char fraction[16] = {}, sign = 0;
    int consumed = 0;
    if (std::sscanf(text.c_str(), "%4d-%2u-%2uT%2u:%2u:%2u.%15[0-9]%c%2u:%2u%n", &y, &mo, &d, &h, &mi, &s, fraction,
                    &sign, &oh, &om, &consumed) != 10 ||
        static_cast<std::size_t>(consumed) != text.size() || (sign != '+' && sign != '-'))
        return std::nullopt;
    const year_month_day date{year{y}, month{mo}, day{d}};
    // The calendar check refuses days such as 30 February. A seconds value of 60 is let through
    // and rolls into the next minute in the sum below.
    if (!date.ok() || h > 23 || mi > 59 || s > 60 || oh > 14 || om > 59)
        return std::nullopt;
    std::string digits(fraction);
    // Pads or cuts the fraction to seven digits, so "5" becomes 5000000 steps, or 500,000,000 ns,
    // and not 5 steps.
    digits.resize(7, '0');
    const auto ticks = nanoseconds(std::stoll(digits) * 100);
    const seconds offset = (sign == '-' ? -1 : 1) * (hours(oh) + minutes(om));
    const auto local = sys_days(date) + hours(h) + minutes(mi) + seconds(s) + ticks;
    return std::make_pair(time_point_cast<system_clock::duration>(local - offset), offset);
}

// Counts how often the clock passes a full hour, not elapsed time: 10:59 to 11:01 gives 1, while
// 10:01 to 10:59 gives 0. A wait of 120 can thus end a little after 119 real hours.
std::optional<long long> ChristmasManager::HourStrikesBetween(TimePoint fromLocal, TimePoint toLocal) {
    if (fromLocal > toLocal)
        return std::nullopt;
    return (floor<hours>(toLocal) - floor<hours>(fromLocal)).count();
}

void ChristmasManager::CheckingPopup() {
    const std::string stored = Engine::PlayerPrefs::GetString(LAST_DATE_KEY);
    if (stored.empty()) {
        Engine::Log::Info("!!!! first time Open");
        OpenPopup();
        return;
    }
    const auto parsed = ParseRoundTrip(stored);
    if (!parsed) {
        Engine::Log::Warning("ChristmasManager - unreadable '" + std::string(LAST_DATE_KEY) + "' (" + stored +
                             "); the popup shows again");
        OpenPopup();
        return;
    }
    // Both times on the device's current local clock, as the player sees them.
    const seconds offset = Engine::World::Current().wallClock().utcOffset();
    const TimePoint from = parsed->first + offset;
    const TimePoint to = Engine::WallClock::Utc() + offset;
    Engine::Log::Info("!!! from : " + FormatRoundTrip(parsed->first, offset));
    Engine::Log::Info("!!! to : " + FormatRoundTrip(Engine::WallClock::Utc(), offset));
    const auto strikes = HourStrikesBetween(from, to);
    // A stored date three days ahead is replaced by the present one here. One that is two hours
    // ahead falls through to the next check, which leaves it in place.
    if (!strikes && from > to + days{1}) {
        // A clock once set far ahead must not hide the popup until that day: the wait starts now.
        const std::string now = FormatRoundTrip(Engine::WallClock::Utc(), offset);
        Engine::Log::Warning("ChristmasManager - the last popup date " + stored +
                             " is later than tomorrow, a clock once set ahead; counting from " + now);
        Engine::PlayerPrefs::SetString(LAST_DATE_KEY, now);
        return;
    }
    if (!strikes) {
        Engine::Log::Error("ChristmasManager - from must not be after to");
        return;
    }
    Engine::Log::Info("!!! hours since last open date : " + std::to_string(*strikes));
    if (*strikes < HOURS_BETWEEN_POPUPS)
        return;
    Engine::Log::Info("!!!! more than one hour");
    OpenPopup();
}

void ChristmasManager::OpenPopup() {
    if (auto* ui = Manager(*this))
        ui->OpenPopup<ChristmasPopup>();
    const std::string now =
        FormatRoundTrip(Engine::WallClock::Utc(), Engine::World::Current().wallClock().utcOffset());
    Engine::PlayerPrefs::SetString(LAST_DATE_KEY, now);
    Engine::Log::Info("!!!! christmas popup open date save to : " + now);
}

bool ChristmasManager::snowing() const { return snowParticle && snowParticle->isPlaying(); }

bool ChristmasManager::ChristmasPopupShown() const {
    auto* ui = Manager(*this);
    auto* popup = ui ? ui->GetPopup<ChristmasPopup>() : nullptr;
    return popup && popup->gameObject().activeSelf();
}

// The acceleration is in g and reads about 1 at rest, so 1.5 takes a real shake. Shaking also
// needs the remote event value to be 1; the key does not.
void ChristmasManager::Update() {
    if (!snowParticle)
        return;
    const bool shaken = glm::length(Engine::Input::acceleration()) > SHAKE_THRESHOLD;
    if (shaken && !snowing() && ApplicationManager::config().game.christmasEvent == 1)
        StartRoutine(SnowCR());
    if (Engine::Input::GetKey("A") && !snowing()) {
        Engine::Log::Info("A pressed !!!!");
        StartRoutine(SnowCR());
    }
}

// Starting the particles first makes snowing() true, which keeps Update from starting a second
// run. The greeting is closed if it is showing, so the snow is seen.
Engine::Routine ChristmasManager::SnowCR() {
    snowParticle->Play();
    if (ChristmasPopupShown())
        if (auto* ui = Manager(*this))
            ui->ClosePopup<ChristmasPopup>();
    co_await Engine::WaitForSeconds(SNOW_SECONDS);
    snowParticle->Stop();
}

} // namespace Zibbet::Scene::MainScene::UI
