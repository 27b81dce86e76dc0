#pragma once

#include <chrono>
#include <cstdint>

namespace Zibbet {

class RatePromptWindow;

// The three rate-prompt settings the start-up sets before initialising the prompt.
struct RatePromptSettings {
    int minimumCustomEvents = 0;
    float delayAfterLaunchHours = 0.033333335f; // 2 minutes
    float postponeCooldownHours = 8.0f;
};

// The "do you like the game? rate it?" prompt's brain: it counts launches, decides when the
// prompt may show, shows the game's own window (the registered RatePromptWindow), and remembers the answer.
// Positive opens the store page and ends the prompt for good, negative ends it without a visit,
// neutral postpones it by the cool-down. State lives in the device's preference store.
class RatePrompt {
public:
    using Clock = std::chrono::system_clock;

    // Authored conditions (the other three come from the start-up, RatePromptSettings).
    int minimumLaunchCount = 2;
    float delayAfterInstallHours = 0.0f;
    RatePromptSettings settings;

    static constexpr const char* LAUNCH_COUNT_KEY = "RatePrompt-LaunchCount";
    static constexpr const char* INSTALL_TIME_KEY = "RatePrompt-InstallTime";
    static constexpr const char* POSTPONED_AT_KEY = "RatePrompt-PostponedAt";
    static constexpr const char* FINISHED_KEY = "RatePrompt-Finished";
    static constexpr const char* CUSTOM_EVENTS_KEY = "RatePrompt-CustomEvents";

    static RatePrompt& Instance();

    // Start-up: takes the three settings, counts this launch and notes the install time once.
    void Configure(const RatePromptSettings& startupSettings);
    void Init();
    // The window registers itself while it exists; without one, nothing can be shown.
    void SetWindow(RatePromptWindow* window) { m_window = window; }
    // Forgets `window` if it is the registered one (a window going away).
    void ClearWindow(const RatePromptWindow* window);
    bool initialized() const { return m_initialized; }

    void LogCustomEvent();
    bool ConditionsMet() const;
    // Shows the window when the conditions hold; false when it did not show.
    bool ShowIfConditionsMet();
    void PositiveAction();
    void NegativeAction();
    void NeutralAction();

    int launchCount() const;
    bool finished() const;

    // Forgets everything but the window, which follows its screen's life (tests).
    void Reset();

private:
    static std::int64_t Now();

    RatePromptWindow* m_window = nullptr;
    bool m_initialized = false;
    std::int64_t m_launchTime = 0;
};

} // namespace Zibbet
