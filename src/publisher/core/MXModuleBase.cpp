/*
 * Runs the life of a module: Awake registers it, Initialize starts its work, and
 * InitializationComplete records the result and tells the listeners. A watcher routine completes
 * the module as failed if it takes too long, unless the timer was turned off beforehand. Derived
 * classes fill in the steps through virtual hooks, and their InitializeCallbacks decides what
 * triggers Initialize.
 */
#include "publisher/core/MXModuleBase.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "publisher/analytics/MXAnalytics.h"
#include "publisher/core/MXDebugSettings.h"
#include "publisher/core/MXSecrets.h"
#include "publisher/core/MXText.h"
#include "publisher/remoteconfig/MXRemoteConfig.h"

#include <fmt/format.h>

namespace Moxitune {

namespace {
// Messages that contain either initialisation event name are dropped even when logging is on.
bool LoggingAllowed(const std::string& message) {
    return MXDebugSettings::settings().logEnabled &&
           message.find(MXModuleBase::EVENT_INITIALISATION_START) == std::string::npos &&
           message.find(MXModuleBase::EVENT_INITIALISATION_COMPLETE) == std::string::npos;
}
} // namespace

bool MXModuleBase::MustBeInitialized() const { return MXRemoteConfig::GetBooleanValue(RemoteConfigKey()); }

void MXModuleBase::Awake() {
    if (HasDuplicate()) {
        LogWarning("Module has already been instantiated.");
        // The duplicate leaves before it subscribes, registers a default or joins a parent, so the
        // first instance's registrations stay as they are.
        Engine::Destroy(gameObject());
        return;
    }
    Engine::DontDestroyOnLoad(gameObject());
    InitializeCallbacks();
    MXRemoteConfig::AddDefaultValue(RemoteConfigKey(), 1);
    OnAwake();
}

void MXModuleBase::Start() {
    // A duplicate marked for destruction in Awake can still reach Start.
    if (isDestroying())
        return;
    Log("Version : " + ModuleVersion());
    OnStart();
}

void MXModuleBase::Initialize() {
    if (!MustBeInitialized()) {
        LogWarning("Module disabled by Config !");
        // A disabled module does not raise OnInitialized. Managers and children override Clear to
        // remove themselves from their parent instead.
        Clear();
        return;
    }
    // Only success sets this flag, so a module that failed can be initialised again.
    if (m_isInitialized) {
        LogWarning("Module already initialized !");
        return;
    }
    Log("Initialization started...");
    m_initializationStarted = true;
    m_timer = Engine::Time::time();
    if (m_useCheckInit) {
        // A repeated start before completion replaces the old watcher, so the time limit begins
        // anew.
        StopRoutine(m_watcher);
        // Started before InitializeModule, which may complete at once; InitializationComplete then
        // finds this watcher and stops it.
        m_watcher = StartRoutine(CheckInitialization());
    }
    InitializeModule();
    BaseCallbacks().Initialization.Invoke();
    MXAnalytics::NewDesignEvent(EVENT_INITIALISATION_START,
                                {{EVENT_PARAM_MODULE, ModuleName()}, {EVENT_PARAM_VERSION, ModuleVersion()}}, 0.0f);
}

Engine::Routine MXModuleBase::CheckInitialization() {
    float counter = 0.0f;
    while (true) {
        co_await Engine::WaitForSeconds(WATCH_INTERVAL);
        // The counter is raised after the check, so it runs one interval behind. With a limit of
        // 0.5, the checks at 0.2, 0.4, 0.6 and 0.8 seconds see 0, 0.2, 0.4 and 0.6, and the last
        // one gives up.
        if (m_isInitialized || counter > m_maxInitTime) {
            // Emptied first so that InitializationComplete does not try to stop the routine it is
            // being called from.
            m_watcher = {};
            if (!m_isInitialized)
                OnInitializationTimedOut();
            InitializationComplete(IsInitialized());
            co_return;
        }
        counter += WATCH_INTERVAL;
    }
}

void MXModuleBase::InitializationComplete(bool success) {
    // A failure leaves the flag false, so a success that arrives after a time-out is still
    // accepted and OnInitialized is raised again.
    if (m_isInitialized) {
        LogWarning("End of initialization has already been triggered !");
        return;
    }
    m_totalInitTime = static_cast<float>(Engine::Time::time() - m_timer);
    if (m_watcher) {
        StopRoutine(m_watcher);
        m_watcher = {};
    }
    const std::string seconds = fmt::format("{:.2f}", m_totalInitTime);
    if (success)
        Log("...initialization succeeded after " + seconds + " secs !");
    else
        LogError("...initialization failed after " + seconds + " secs !");
    // Set before the event, so listeners that ask IsInitialized get the new state.
    m_isInitialized = success;
    BaseCallbacks().OnInitialized.Invoke(success);
    MXAnalytics::NewDesignEvent(EVENT_INITIALISATION_COMPLETE,
                                {{EVENT_PARAM_MODULE, ModuleName()},
                                 {EVENT_PARAM_VERSION, ModuleVersion()},
                                 {EVENT_PARAM_SUCCESS, success},
                                 {EVENT_PARAM_INIT_TIME, m_totalInitTime}},
                                0.0f);
}

void MXModuleBase::ForceInitialization() {
    // Subscribes again first, since Clear may have taken the module off its parent's event.
    InitializeCallbacks();
    Initialize();
}

void MXModuleBase::Clear() {
    ClearInitialization();
    BaseCallbacks().Clear();
    m_isInitialized = false;
}

std::string MXModuleBase::Prefixed(const std::string& message) const {
    // All three log methods build their text here, so registered secrets are redacted whatever the
    // level.
    return "[MX " + MXTrim(ModuleName()) + "] " + MXSecrets::Redact(message);
}

// Colours are for a console that shows them; the engine log carries the level instead.
void MXModuleBase::Log(const std::string& message) const {
    if (LoggingAllowed(message))
        Engine::Log::Info(Prefixed(message));
}

void MXModuleBase::LogWarning(const std::string& message) const {
    if (LoggingAllowed(message))
        Engine::Log::Warning(Prefixed(message));
}

void MXModuleBase::LogError(const std::string& message) const {
    if (LoggingAllowed(message))
        Engine::Log::Error(Prefixed(message));
}

} // namespace Moxitune
