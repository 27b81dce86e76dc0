#pragma once

#include "engine/core/Event.h"

#include <functional>
#include <string>

namespace Zibbet {

// How many items each catalogue lists; the world rank counts what the player has not got yet.
struct CatalogueSizes {
    int bags = 0;
    int boards = 0;
    int characters = 0;
    int fxs = 0;
    int federations = 0;
    int nations = 0;
};

// The three rate-prompt settings the start-up sets before initialising the prompt.
struct RatePromptSettings {
    int minimumCustomEvents = 0;
    float delayAfterLaunchHours = 0.033333335f; // 2 minutes
    float postponeCooldownHours = 8.0f;
};

// Services the application core calls but does not own: the content catalogue and game manager,
// vertical sync, attribution and the rate prompt. The code that owns each one sets its
// hook when it starts; until then the fallback beside each hook applies.
struct ApplicationHooks {
    // Grants the catalogue's start-up items (the game manager's VIP unlock).
    static inline std::function<void()> unlockVipContent;
    // Configures and initialises the rate prompt.
    static inline std::function<void(const RatePromptSettings&)> initializeRatePrompt;
    // Unset: empty catalogues.
    static inline std::function<CatalogueSizes()> catalogueSizes;
    // The platform's vertical synchronisation: 1 = every frame.
    static inline std::function<void(int vSyncCount)> setVSyncCount;
    // Sends the first playtime attribution milestone (its event token is an attribution setting).
    static inline std::function<void()> trackPlaytimeMilestone;

    static void Reset() {
        unlockVipContent = nullptr;
        initializeRatePrompt = nullptr;
        catalogueSizes = nullptr;
        setVSyncCount = nullptr;
        trackPlaytimeMilestone = nullptr;
    }
};

} // namespace Zibbet
