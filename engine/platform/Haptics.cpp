/*
 * Turns a vibration pattern into one motor pulse, behind a switch shared by the whole process.
 * Play tests the switch, logs the pattern's name, passes a length to Vibrator and then raises
 * OnPlayed. The switch starts on and lives only in memory.
 */
#include "engine/platform/Haptics.h"

#include "engine/core/Log.h"
#include "engine/platform/Vibrator.h"

#include <string>

namespace Engine {

namespace {
bool s_enabled = true;

// A pattern as one pulse of the motor, as long as the pattern is strong.
int PulseMilliseconds(HapticPattern pattern) {
    switch (pattern) {
    case HapticPattern::Selection: return 8;
    case HapticPattern::LightImpact: return 12;
    case HapticPattern::MediumImpact: return 20;
    case HapticPattern::HeavyImpact: return 35;
    case HapticPattern::Success: return 25;
    case HapticPattern::Warning: return 40;
    case HapticPattern::Failure: return 60;
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer.
    return 10;
}
} // namespace

void Haptics::SetEnabled(bool enabled) { s_enabled = enabled; }

bool Haptics::enabled() { return s_enabled; }

void Haptics::Play(HapticPattern pattern) {
    // Returning here skips the event as well, so listeners hear nothing while haptics are off.
    if (!s_enabled)
        return;
    Log::Info(std::string("Haptics - ") + Name(pattern));
    Vibrator::Vibrate(PulseMilliseconds(pattern));
    // Raised whatever became of the pulse, so a machine without a motor still tells its listeners.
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
    return "Unknown";
}

} // namespace Engine
