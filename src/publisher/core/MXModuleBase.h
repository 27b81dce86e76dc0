#pragma once

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/core/Subscription.h"
#include "publisher/core/IMXModule.h"
#include "publisher/core/MXModuleCallbacks.h"

#include <string>
#include <vector>

namespace Moxitune {

// The machinery every publisher module shares: creation, the initialisation with its time-out
// watcher, completion, clearing, logging and the two initialisation analytics events.
class MXModuleBase : public Engine::Component, public IMXModule {
public:
    static constexpr const char* EVENT_INITIALISATION_START = "InitialisationStart";
    static constexpr const char* EVENT_INITIALISATION_COMPLETE = "InitialisationComplete";
    static constexpr const char* EVENT_PARAM_MODULE = "module";
    static constexpr const char* EVENT_PARAM_VERSION = "version";
    static constexpr const char* EVENT_PARAM_SUCCESS = "success";
    static constexpr const char* EVENT_PARAM_INIT_TIME = "initTime";
    static constexpr float WATCH_INTERVAL = 0.2f;

    float TimeForInitialization() const override { return m_totalInitTime; }
    bool IsInitialized() const override { return m_isInitialized; }
    bool InitializationStarted() const { return m_initializationStarted; }
    // The module's remote switch; every module registers 1 for it, so it is on unless configured off.
    bool MustBeInitialized() const override;
    virtual std::string RemoteConfigKey() const = 0;
    virtual std::string LogColor() const = 0;
    virtual MXModuleCallbacks& BaseCallbacks() = 0;

    void Initialize();
    void InitializationComplete(bool success);
    void ForceInitialization();
    void InitWithoutTimer() { m_useCheckInit = false; }
    void SetMaxInitTime(float seconds) { m_maxInitTime = seconds; }
    float MaxInitTime() const { return m_maxInitTime; }

    void Log(const std::string& message) const;
    void LogWarning(const std::string& message) const;
    void LogError(const std::string& message) const;

    virtual void Clear();

    void Awake() final;
    void Start() final;

protected:
    virtual bool HasDuplicate() const = 0;
    virtual void InitializeCallbacks() = 0;
    virtual void OnAwake() = 0;
    virtual void OnStart() = 0;
    virtual void InitializeModule() = 0;
    virtual void ClearInitialization() = 0;
    // The watcher gave up on the module (it is then completed as failed).
    virtual void OnInitializationTimedOut() {}

    // What the module listens to; it stops listening when it goes.
    std::vector<Engine::Subscription> m_subscriptions;

private:
    Engine::Routine CheckInitialization();
    std::string Prefixed(const std::string& message) const;

    bool m_isInitialized = false;
    bool m_initializationStarted = false;
    double m_timer = 0.0;
    float m_totalInitTime = 0.0f;
    bool m_useCheckInit = true;
    float m_maxInitTime = 5.0f;
    Engine::RoutineHandle m_watcher;
};

} // namespace Moxitune
