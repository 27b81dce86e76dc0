#pragma once

#include "publisher/core/MXModuleSettingsAbstract.h"

#include <map>

namespace Moxitune {

// The attribution account: app token, event tokens by name, and where events are collected.
class MXAdjustSettings : public MXModuleSettingsAbstract<MXAdjustSettings> {
public:
    static constexpr const char* PATH = "Moxitune/MXAdjustSettings";
    std::string appToken;
    std::map<std::string, std::string> tokens; // "PT1Token" → "abc123", "Level10" → ...
    std::string collectorPath = "/v1/attribution/events";
    std::size_t maxQueuedEvents = 1000;
    std::size_t batchSize = 20;

    // The token of that name; empty (logged) when the account has none.
    std::string Token(const std::string& name) const;

protected:
    void LoadResources() override;
};

} // namespace Moxitune
