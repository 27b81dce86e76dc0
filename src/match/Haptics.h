#pragma once

#include <functional>

namespace Zibbet {

enum class HapticPreset { Selection, Success, Warning, Failure, LightImpact, MediumImpact, HeavyImpact, SoftImpact, RigidImpact };

// The match's door to the device's haptics. The platform layer installs the player; without one
// (headless, desktop) a preset is simply not felt.
class Haptics {
public:
    static inline std::function<void(HapticPreset)> player;

    static void Play(HapticPreset preset) {
        if (player)
            player(preset);
    }
};

} // namespace Zibbet
