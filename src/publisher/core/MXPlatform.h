#pragma once

#include "engine/platform/Device.h"

#include <string>

namespace Moxitune {

// The platform the game really runs on, and the phone platform whose authored values it uses.
// The one place that choice is made: desktop and headless builds stand in for a phone without
// app-tracking consent, so they take the Android values (ad unit ids, the "os" of tracking events).
class MXPlatform {
public:
    static constexpr const char* VALUES_OF = "Android";
    static constexpr const char* VALUES_OS = "android";

    // The running system by its name, like "Linux".
    static std::string RunningName() { return Engine::Device::SystemName(); }
    // How the logs name it: "Linux (Android values)".
    static std::string Description() { return RunningName() + " (" + VALUES_OF + " values)"; }
};

} // namespace Moxitune
