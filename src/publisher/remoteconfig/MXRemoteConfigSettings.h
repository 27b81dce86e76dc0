/*
 * Loads the custom default values, the A/B-test path and the response size limit from one JSON
 * resource. The initial values below stand in until LoadFrom hands over the JSON.
 */
#pragma once

#include "publisher/core/MXModuleSettingsAbstract.h"

#include <vector>

namespace Moxitune {

struct MXRemoteConfigValue {
    std::string name;
    std::string value;
};

// The defaults the game registers (its cohort and feature keys), and where A/B tests are fetched.
class MXRemoteConfigSettings : public MXModuleSettingsAbstract<MXRemoteConfigSettings> {
public:
    static constexpr const char* PATH = "Moxitune/MXRemoteConfigSettings";
    std::vector<MXRemoteConfigValue> CustomDefaultValues;
    std::string abTestsPath = "/v1/abtests/";
    std::size_t maxResponseBytes = 256 * 1024;

protected:
    void LoadResources() override {
        LoadFrom(PATH, [this](const nlohmann::json& json) {
            MXReadSetting(json, "abTestsPath", abTestsPath);
            MXReadSetting(json, "maxResponseBytes", maxResponseBytes);
            auto list = json.find("CustomDefaultValues");
            // Leaving here keeps the two settings already read above.
            if (list == json.end() || !list->is_array())
                return;
            // One bad entry is logged and skipped while the rest still load; repeated names are
            // all kept, in list order.
            for (const auto& entry : *list) {
                if (!entry.is_object() || !entry.contains("name") || !entry["name"].is_string()) {
                    Engine::Log::Error("A remote default without a name is ignored");
                    continue;
                }
                // A missing value becomes an empty text. Others are stored as text: 3 as "3", true
                // as "true".
                const auto& value = entry.value("value", nlohmann::json(""));
                CustomDefaultValues.push_back(
                    {entry["name"].get<std::string>(), value.is_string() ? value.get<std::string>() : value.dump()});
            }
        });
    }
};

} // namespace Moxitune
