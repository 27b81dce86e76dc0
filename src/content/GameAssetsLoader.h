#pragma once

#include "content/GameAssets.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>

namespace Zibbet {

// Reads the authored catalogue, the tournament opponents and the campaign from assets/.
// Authored data is outside input: every fault is logged and replaced by a safe value, so the
// result always has at least one item of every kind, one campaign level and a tournament level.
class GameAssetsLoader {
public:
    static constexpr const char* CATALOGUE_FILE = "content/catalogue.json";
    static constexpr const char* FEDERATIONS_FILE = "content/federations.json";
    static constexpr const char* CAMPAIGN_FILE = "levels/campaign.json";

    static GameAssets LoadFromFolder(const std::filesystem::path& assetsFolder);
    // Each document may be null (missing or unreadable file): its part falls back to defaults.
    static GameAssets Load(const nlohmann::json& catalogue, const nlohmann::json& federations,
                           const nlohmann::json& campaign);

    static glm::vec4 ParseColor(const nlohmann::json& value, const std::string& where);
};

} // namespace Zibbet
