/*
 * Holds the posting path, queue bound and batch size of the tracking module, with built-in
 * defaults that LoadResources hands over by reference to be read from the JSON at PATH.
 */
#pragma once

#include "publisher/core/MXModuleSettingsAbstract.h"

namespace Moxitune {

class MXAPIManagerSettings : public MXModuleSettingsAbstract<MXAPIManagerSettings> {
public:
    static constexpr const char* PATH = "Moxitune/MXAPIManagerSettings";
    std::string trackingPath = "/v1/events";
    // MXEventQueue treats a bound or a batch size of 0 as 1.
    std::size_t maxQueuedEvents = 2000;
    std::size_t batchSize = 50;

protected:
    void LoadResources() override {
        LoadFrom(PATH, [this](const nlohmann::json& json) {
            MXReadSetting(json, "trackingPath", trackingPath);
            MXReadSetting(json, "maxQueuedEvents", maxQueuedEvents);
            MXReadSetting(json, "batchSize", batchSize);
        });
    }
};

} // namespace Moxitune
