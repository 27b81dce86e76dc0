/*
 * Starts the module tree from the root's Start and works out how long the player has been around.
 * OnStart recounts the children, loads the cached remote values and calls Initialize, which comes
 * back into InitializeModule if the root is not switched off. The connection dates and the game's
 * default values are settled there, before the base class raises the event that starts the
 * managers.
 */
#include "publisher/core/MXMain.h"

#include "engine/core/WallClock.h"
#include "engine/platform/PlayerPrefs.h"
#include "publisher/core/MXDebugSettings.h"
#include "publisher/core/MXInvariantDate.h"
#include "publisher/core/MXMainSettings.h"
#include "publisher/remoteconfig/MXRemoteConfig.h"
#include "publisher/remoteconfig/MXRemoteConfigSettings.h"

namespace Moxitune {

std::string MXMain::ModuleVersion() const { return MXMainSettings::settings().Version(); }
std::string MXMain::LogColor() const { return MXDebugSettings::settings().mainColor; }

// The root starts the tree itself; it has nothing to time out on.
void MXMain::InitializeCallbacks() { InitWithoutTimer(); }

void MXMain::OnAwake() {
    m_moduleCount = static_cast<int>(ChildModules().size());
    TotalModules = static_cast<float>(m_moduleCount);
}

void MXMain::OnStart() {
    MXModuleParentBase::OnStart();
    // Managers created after the root registered since its Awake; the progress counts them all.
    m_moduleCount = static_cast<int>(ChildModules().size());
    // The loading screen divides by this total, so it has to include the late managers before any
    // of them starts.
    TotalModules = static_cast<float>(m_moduleCount);
    // The switches the modules read as they start come from the last run's answer.
    MXRemoteConfig::ApplyCachedValues();
    // Must follow the cached values, because Initialize first reads the root's own remote switch.
    Initialize();
}

void MXMain::InitializeModule() {
    UpdateConnectionDates();
    for (const auto& value : MXRemoteConfigSettings::settings().CustomDefaultValues)
        MXRemoteConfig::AddDefaultValue(value.name, value.value);
    MXRemoteConfig::ApplyCachedValues(); // over the game's keys just registered
    MXModuleParentBase::InitializeModule();
}

void MXMain::UpdateConnectionDates() {
    const auto now = Engine::WallClock::Local();
    auto firstConnection = now;
    auto lastConnection = now;
    // The presence of the first-date key alone decides whether this is the first connection; both
    // day counts are then 0.
    if (!Engine::PlayerPrefs::HasKey(PP_DATE_FIRST_CO)) {
        m_isFirstConnection = true;
        const std::string text = MXInvariantDate::Format(now);
        Engine::PlayerPrefs::SetString(PP_DATE_FIRST_CO, text);
        Log("Save Date First Connection : " + text);
    } else {
        m_isFirstConnection = false;
        const auto storedFirst = MXInvariantDate::Parse(Engine::PlayerPrefs::GetString(PP_DATE_FIRST_CO));
        const auto storedLast = MXInvariantDate::Parse(Engine::PlayerPrefs::GetString(PP_DATE_LAST_CO));
        if (!storedFirst)
            LogError("Stored first connection date is unreadable; counting from now");
        firstConnection = storedFirst.value_or(now);
        // A missing or unreadable last date falls back to the first one, and that in turn to now,
        // so the counts always have a start.
        lastConnection = storedLast.value_or(firstConnection);
    }
    // Full 24-hour spans are counted, not calendar days: from 12/01 08:00 to 12/03 07:00 is 47
    // hours, which gives 1.
    m_daysSinceFirstConnection = MXInvariantDate::WholeDaysBetween(firstConnection, now);
    m_daysSinceLastConnection = MXInvariantDate::WholeDaysBetween(lastConnection, now);
    // Written only after the previous value has been read; written earlier, the days since the
    // last connection would come out as 0 each time.
    Engine::PlayerPrefs::SetString(PP_DATE_LAST_CO, MXInvariantDate::Format(now));
    Log("Day since first connection : " + std::to_string(m_daysSinceFirstConnection));
    Log("Day since last connection : " + std::to_string(m_daysSinceLastConnection));
}

} // namespace Moxitune
