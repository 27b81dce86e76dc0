#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/WallClock.h"

#include <chrono>
#include <string>

namespace Zibbet {

// What every calendar of days shares: its id (0 for the game's one calendar), the keys its
// preferences live under and today's local date from the engine's clock (the system time zone,
// or the instant --now and tests set).
template <class T>
class DailyRewardsCore : public Engine::Component {
public:
    int instanceId = 0;
    bool isSingleton = true;
    bool isInitialized = false;
    Engine::Event<> onInitialize;

    void InitializeDate() { isInitialized = true; }

    // The preference key of `name` for this calendar: the name itself for calendar 0.
    std::string Key(const std::string& name) const {
        return instanceId == 0 ? name : name + "_" + std::to_string(instanceId);
    }

    static std::chrono::sys_seconds LocalNow() {
        return std::chrono::floor<std::chrono::seconds>(Engine::WallClock::Local());
    }
    static std::chrono::year_month_day Today() {
        return std::chrono::year_month_day{std::chrono::floor<std::chrono::days>(LocalNow())};
    }
};

} // namespace Zibbet
