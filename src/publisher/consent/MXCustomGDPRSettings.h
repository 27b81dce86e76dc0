/*
 * Holds the authored consent defaults, both true unless the loaded JSON sets them otherwise. The
 * two are read separately, so analytics consent can be off while full consent stays on.
 */
#pragma once

#include "publisher/core/MXModuleSettingsAbstract.h"

namespace Moxitune {

class MXCustomGDPRSettings : public MXModuleSettingsAbstract<MXCustomGDPRSettings> {
public:
    static constexpr const char* PATH = "Moxitune/MXCustomGDPRSettings";
    bool defaultFullConsent = true;
    bool defaultAnalyticsConsent = true;

protected:
    void LoadResources() override {
        LoadFrom(PATH, [this](const nlohmann::json& json) {
            MXReadSetting(json, "defaultFullConsent", defaultFullConsent);
            MXReadSetting(json, "defaultAnalyticsConsent", defaultAnalyticsConsent);
        });
    }
};

} // namespace Moxitune
