#pragma once

#include "engine/core/Event.h"

namespace Engine {

// The preset vibration patterns a phone's haptics library offers.
enum class HapticPattern { Selection, Success, Warning, Failure, LightImpact, MediumImpact, HeavyImpact };

// Device vibration behind one global switch: a pulse of the Vibrator (a phone's browser has one;
// a desktop has none, so a played pattern is logged too); OnPlayed tells listeners (a phone backend, tests) what would be felt.
class Haptics {
public:
    static void SetEnabled(bool enabled);
    static bool enabled();
    // Does nothing while haptics are switched off.
    static void Play(HapticPattern pattern);
    static const char* Name(HapticPattern pattern);

    static inline Event<HapticPattern> OnPlayed;
};

} // namespace Engine
