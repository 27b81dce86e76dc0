#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace Moxitune::Analytics::Helpers {

// Our stand-in for the social SDK's start-up and app events: events logged before it has started
// are kept and sent once it has.
class FacebookHelpers {
public:
    struct AppEvent {
        std::string name;
        nlohmann::json parameters;
    };

    static void Initialize();
    static void LogAppEvent(const std::string& eventName, const nlohmann::json& parameters = nlohmann::json::object());
    static bool IsInitialized();
    static int activations();
    static const std::vector<AppEvent>& sentEvents();
    static std::size_t storedEventCount();
    static void Reset(); // forgets everything (a new run)
};

} // namespace Moxitune::Analytics::Helpers
