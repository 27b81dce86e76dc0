#pragma once

#include "publisher/core/MXModuleSettingsAbstract.h"
#include "publisher/core/MXSecrets.h"

namespace Moxitune {

// The root's settings: the game and the publisher account, and where the publisher backend is.
class MXMainSettings : public MXModuleSettingsAbstract<MXMainSettings> {
public:
    static constexpr const char* PATH = "Moxitune/MXMainSettings";
    std::string GameName;
    std::string ApiKey;        // signs every request to the publisher backend; never logged
    std::string AppId;         // the application identifier the backend knows the game by
    std::string BundleId;
    std::string PublisherUrl;  // empty: offline (defaults and cache only); --publisher-url sets it
    double RequestTimeoutSeconds = 10.0;

protected:
    void LoadResources() override {
        LoadFrom(PATH, [this](const nlohmann::json& json) {
            MXReadSetting(json, "GameName", GameName);
            MXReadSetting(json, "ApiKey", ApiKey);
            MXReadSetting(json, "AppId", AppId);
            MXReadSetting(json, "BundleId", BundleId);
            MXReadSetting(json, "PublisherUrl", PublisherUrl);
            MXReadSetting(json, "RequestTimeoutSeconds", RequestTimeoutSeconds);
            MXSecrets::Register(ApiKey);
            MXSecrets::Register(AppId);
        });
    }
};

} // namespace Moxitune
