/*
 * Decides when to ask the player for a rating and remembers the answer. Init stamps the launch and
 * must run before ConditionsMet can pass; ShowIfConditionsMet then opens the registered window,
 * and one of the three actions records the choice. Counts, times and the finished mark live in
 * PlayerPrefs and outlast the run, while the launch time and settings are held in memory.
 */
#include "core/RatePrompt.h"

#include "core/RatePromptWindow.h"
#include "core/SocialLinks.h"

#include "engine/core/Log.h"
#include "engine/core/WallClock.h"
#include "engine/platform/ExternalLinks.h"
#include "engine/platform/PlayerPrefs.h"

#include <string>

namespace Zibbet {

using Engine::PlayerPrefs;

namespace {
constexpr double SECONDS_PER_HOUR = 3600.0;

// Seconds as text: the preference store's integers are 32-bit.
std::int64_t ReadSeconds(const char* key) {
    // A missing key and unreadable text both give 0, which callers treat as "never happened".
    const std::string text = PlayerPrefs::GetString(key);
    try {
        return text.empty() ? 0 : std::stoll(text);
    } catch (const std::exception&) {
        Engine::Log::Warning("RatePrompt - unreadable '" + std::string(key) + "'; taken as unset");
        return 0;
    }
}
} // namespace

RatePrompt& RatePrompt::Instance() {
    static RatePrompt instance;
    return instance;
}

std::int64_t RatePrompt::Now() {
    return std::chrono::duration_cast<std::chrono::seconds>(Engine::WallClock::Utc().time_since_epoch()).count();
}

void RatePrompt::Configure(const RatePromptSettings& startupSettings) { settings = startupSettings; }

void RatePrompt::Init() {
    m_launchTime = Now();
    // Written on the first run only, so the install delay is not restarted by later launches.
    if (!PlayerPrefs::HasKey(INSTALL_TIME_KEY))
        PlayerPrefs::SetString(INSTALL_TIME_KEY, std::to_string(m_launchTime));
    PlayerPrefs::SetInt(LAUNCH_COUNT_KEY, launchCount() + 1);
    m_initialized = true;
}

void RatePrompt::ClearWindow(const RatePromptWindow* window) {
    // Only the window now registered can clear itself; a late call from an older one leaves its
    // successor in place.
    if (m_window == window)
        m_window = nullptr;
}

void RatePrompt::LogCustomEvent() { PlayerPrefs::SetInt(CUSTOM_EVENTS_KEY, PlayerPrefs::GetInt(CUSTOM_EVENTS_KEY) + 1); }

int RatePrompt::launchCount() const { return PlayerPrefs::GetInt(LAUNCH_COUNT_KEY); }

bool RatePrompt::finished() const { return PlayerPrefs::GetInt(FINISHED_KEY) != 0; }

bool RatePrompt::ConditionsMet() const {
    if (!m_initialized || finished())
        return false;
    const std::int64_t now = Now();
    // Divides as a double, so part hours count: 5400 seconds is 1.5 hours.
    const auto hoursSince = [now](std::int64_t then) { return static_cast<double>(now - then) / SECONDS_PER_HOUR; };
    if (launchCount() < minimumLaunchCount)
        return false;
    if (PlayerPrefs::GetInt(CUSTOM_EVENTS_KEY) < settings.minimumCustomEvents)
        return false;
    if (hoursSince(ReadSeconds(INSTALL_TIME_KEY)) < delayAfterInstallHours)
        return false;
    if (hoursSince(m_launchTime) < settings.delayAfterLaunchHours)
        return false;
    const std::int64_t postponedAt = ReadSeconds(POSTPONED_AT_KEY);
    // 0 means never postponed. With a cooldown of 24, an answer given 23.5 hours ago still blocks
    // the prompt.
    return postponedAt == 0 || hoursSince(postponedAt) >= settings.postponeCooldownHours;
}

// Records nothing itself, so until an action is called the conditions can be met again.
bool RatePrompt::ShowIfConditionsMet() {
    if (!ConditionsMet() || !m_window)
        return false;
    m_window->ShowRatePromptWindow();
    return true;
}

void RatePrompt::PositiveAction() {
    // Marked before the link opens, since opening it may take the player out of the app.
    PlayerPrefs::SetInt(FINISHED_KEY, 1);
    Engine::ExternalLinks::Open(SocialLinks::Current().storePage);
}

// Ends the prompting for good, just as a positive answer does.
void RatePrompt::NegativeAction() { PlayerPrefs::SetInt(FINISHED_KEY, 1); }

// Overwrites any earlier time, so each postponement starts the cooldown afresh.
void RatePrompt::NeutralAction() { PlayerPrefs::SetString(POSTPONED_AT_KEY, std::to_string(Now())); }

void RatePrompt::Reset() {
    // Must list every key this class writes, or old state would survive. Afterwards the prompt
    // stays off until Init runs again, and the settings are back at their defaults until
    // Configure.
    for (const char* key : {LAUNCH_COUNT_KEY, INSTALL_TIME_KEY, POSTPONED_AT_KEY, FINISHED_KEY, CUSTOM_EVENTS_KEY})
        PlayerPrefs::DeleteKey(key);
    m_initialized = false;
    m_launchTime = 0;
    settings = {};
}

} // namespace Zibbet
