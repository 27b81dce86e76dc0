#pragma once

#include "publisher/core/MXModuleSettingsAbstract.h"

namespace Moxitune {

// Whether the publisher modules log, and the colour of each module family's lines.
class MXDebugSettings : public MXModuleSettingsAbstract<MXDebugSettings> {
public:
    static constexpr const char* PATH = "Moxitune/Debug/MXDebugSettings";
    bool logEnabled = false; // quiet in a shipped game; --log-level info or this setting turns it on
    std::string mainColor = "white";
    std::string remoteConfigColor = "cyan";
    std::string analyticsColor = "green";
    std::string mmpColor = "magenta";
    std::string mediationColor = "yellow";
    std::string consentColor = "blue";
    std::string attColor = "blue";
    std::string notificationColor = "white";
    std::string otherColor = "white";

protected:
    void LoadResources() override {
        LoadFrom(PATH, [this](const nlohmann::json& json) {
            MXReadSetting(json, "logEnabled", logEnabled);
            MXReadSetting(json, "mainColor", mainColor);
            MXReadSetting(json, "remoteConfigColor", remoteConfigColor);
            MXReadSetting(json, "analyticsColor", analyticsColor);
            MXReadSetting(json, "mmpColor", mmpColor);
            MXReadSetting(json, "mediationColor", mediationColor);
            MXReadSetting(json, "consentColor", consentColor);
            MXReadSetting(json, "attColor", attColor);
            MXReadSetting(json, "notificationColor", notificationColor);
            MXReadSetting(json, "otherColor", otherColor);
        });
    }
};

} // namespace Moxitune
