#pragma once

#include "publisher/core/MXModuleSettingsAbstract.h"

namespace Moxitune {

// What kind of build this is: its version, and whether it runs in the publisher's test environment.
class MXBuildInfoSettings : public MXModuleSettingsAbstract<MXBuildInfoSettings> {
public:
    static constexpr const char* PATH = "Moxitune/MXBuildInfoSettings";
    std::string appVersion = "0.1.0";
    bool testEnvironment = false;
    bool debugBuild = false;
    std::string installMode = "Developer";
    std::string installerName;

protected:
    void LoadResources() override {
        LoadFrom(PATH, [this](const nlohmann::json& json) {
            MXReadSetting(json, "appVersion", appVersion);
            MXReadSetting(json, "testEnvironment", testEnvironment);
            MXReadSetting(json, "debugBuild", debugBuild);
            MXReadSetting(json, "installMode", installMode);
            MXReadSetting(json, "installerName", installerName);
        });
    }
};

} // namespace Moxitune
