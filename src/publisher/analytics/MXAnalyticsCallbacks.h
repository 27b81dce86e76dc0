/*
 * Groups the typed events that carry analytics calls from MXAnalytics to its listeners, such as
 * MXGameAnalytics. Each kind of call has its own event, whose argument order matches that call.
 */
#pragma once

#include "publisher/analytics/MXAnalyticsTypes.h"
#include "publisher/core/MXModuleCallbacks.h"

#include <nlohmann/json.hpp>

#include <string>

namespace Moxitune {

// Raised by the analytics manager for every event; each analytics implementation listens.
class MXAnalyticsCallbacks : public MXModuleCallbacks {
public:
    Engine::Event<Analytics::LevelStatus, std::string, std::string, int> OnSendProgressionEvent;
    Engine::Event<std::string, float> OnSendDesignEventSimple;
    Engine::Event<std::string, nlohmann::json, float> OnSendDesignEventDictio;
    Engine::Event<Analytics::AdAction, Analytics::AdType, std::string, std::string> OnSendAdEvent;
    Engine::Event<Analytics::ErrorSeverity, std::string> OnSendErrorEvent;
    Engine::Event<std::string, bool> OnEventReceived;

    // An event added to this class needs its own RemoveAll here, or its listeners would survive a
    // Clear and could be called after their owner is gone.
    void Clear() override {
        MXModuleCallbacks::Clear();
        OnSendProgressionEvent.RemoveAll();
        OnSendDesignEventSimple.RemoveAll();
        OnSendDesignEventDictio.RemoveAll();
        OnSendAdEvent.RemoveAll();
        OnSendErrorEvent.RemoveAll();
        OnEventReceived.RemoveAll();
    }
};

} // namespace Moxitune
