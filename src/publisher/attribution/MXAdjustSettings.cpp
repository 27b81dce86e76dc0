/*
 * Fills the attribution account from JSON and answers token lookups by name. Entries of the wrong
 * shape are logged and left out while loading, so a later lookup of such a name behaves like a
 * missing one: an error and an empty string.
 */
#include "publisher/attribution/MXAdjustSettings.h"

#include "publisher/core/MXSecrets.h"

#include <regex>

namespace Moxitune {

std::string MXAdjustSettings::Token(const std::string& name) const {
    auto it = tokens.find(name);
    if (it == tokens.end()) {
        Engine::Log::Error("[MX Adjust] No attribution token named '" + name + "' in MXAdjustSettings");
        return {};
    }
    return it->second;
}

void MXAdjustSettings::LoadResources() {
    LoadFrom(PATH, [this](const nlohmann::json& json) {
        static const std::regex tokenShape("[a-z0-9]{6}");
        MXReadSetting(json, "appToken", appToken);
        MXSecrets::Register(appToken);
        MXReadSetting(json, "collectorPath", collectorPath);
        MXReadSetting(json, "maxQueuedEvents", maxQueuedEvents);
        MXReadSetting(json, "batchSize", batchSize);
        // An absent list, or one that is not an object, adds no tokens and logs nothing at this
        // point.
        if (auto list = json.find("tokens"); list != json.end() && list->is_object())
            for (auto it = list->begin(); it != list->end(); ++it) {
                // The type is tested first because get<std::string>() throws on other JSON types.
                // The whole string must match: "abc123" passes, "ABC123" and "abc1234" do not.
                if (!it->is_string() || !std::regex_match(it->get<std::string>(), tokenShape)) {
                    // The message names the key and leaves out the rejected value.
                    Engine::Log::Error("[MX Adjust] Token '" + it.key() + "' is not six lower-case letters or digits");
                    continue;
                }
                tokens[it.key()] = it->get<std::string>();
                MXSecrets::Register(tokens[it.key()]);
            }
    });
}

} // namespace Moxitune
