/*
 * Sends a played pattern to the log and then to the listeners, unless the process-wide switch is
 * off, when neither hears of it.
 */
#include "engine/platform/Haptics.h"

#include "engine/core/Log.h"

#include <string>

namespace Engine {

namespace {
bool s_enabled = true;
} // namespace

void Haptics::SetEnabled(bool enabled) { s_enabled = enabled; }

bool Haptics::enabled() { return s_enabled; }

void Haptics::Play(HapticPattern pattern) {
    if (!s_enabled)
        return;
    Log::Info(std::string("Haptics - ") + Name(pattern));
    OnPlayed.Invoke(pattern);
}

const char* Haptics::Name(HapticPattern pattern) {
    switch (pattern) {
    case HapticPattern::Selection: return "Selection";
    case HapticPattern::Success: return "Success";
    case HapticPattern::Warning: return "Warning";
    case HapticPattern::Failure: return "Failure";
    case HapticPattern::LightImpact: return "LightImpact";
    case HapticPattern::MediumImpact: return "MediumImpact";
    case HapticPattern::HeavyImpact: return "HeavyImpact";
    }
    // Reached only by a value outside the named patterns; with no default case, compilers can warn
    // when a new pattern is not handled.
    return "Unknown";
}

} // namespace Engine
