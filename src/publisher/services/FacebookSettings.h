/*
 * Loads the Facebook app id and registers it with MXSecrets right after reading it.
 * FacebookHelpers::Initialize does not start while the id is empty.
 */
#pragma once

#include "publisher/core/MXModuleSettingsAbstract.h"
#include "publisher/core/MXSecrets.h"

namespace Moxitune {

class FacebookSettings : public MXModuleSettingsAbstract<FacebookSettings> {
public:
    static constexpr const char* PATH = "Moxitune/FacebookSettings";
    std::string appId;

protected:
    void LoadResources() override {
        LoadFrom(PATH, [this](const nlohmann::json& json) {
            MXReadSetting(json, "appId", appId);
            MXSecrets::Register(appId);
        });
    }
};

} // namespace Moxitune
