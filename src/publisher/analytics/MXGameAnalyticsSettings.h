/*
 * Loads the analytics account and the limits of its event queue from a JSON resource into plain
 * fields that start with the values written here. The account keys start empty and have no usable
 * default, so they have to come from that resource.
 */
#pragma once

#include "publisher/core/MXModuleSettingsAbstract.h"
#include "publisher/core/MXSecrets.h"

namespace Moxitune {

// The analytics account (its keys are settings, never logged) and how its events travel.
class MXGameAnalyticsSettings : public MXModuleSettingsAbstract<MXGameAnalyticsSettings> {
public:
    static constexpr const char* PATH = "Moxitune/MXGameAnalyticsSettings";
    std::string gameKey;
    std::string secretKey;
    std::string collectorPath = "/v1/analytics/events";
    std::size_t maxQueuedEvents = 2000;
    std::size_t batchSize = 50;

protected:
    void LoadResources() override {
        LoadFrom(PATH, [this](const nlohmann::json& json) {
            MXReadSetting(json, "gameKey", gameKey);
            MXReadSetting(json, "secretKey", secretKey);
            MXReadSetting(json, "collectorPath", collectorPath);
            MXReadSetting(json, "maxQueuedEvents", maxQueuedEvents);
            MXReadSetting(json, "batchSize", batchSize);
            // Registration follows the reads because before them both keys still hold their empty
            // initial values.
            MXSecrets::Register(gameKey);
            MXSecrets::Register(secretKey);
        });
    }
};

} // namespace Moxitune
