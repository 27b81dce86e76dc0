#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <optional>
#include <string>

namespace Moxitune {

// The authored publisher settings: "Moxitune/MXMainSettings" is read from
// <assets>/publisher/MXMainSettings.json, under the engine's assets folder.
class MXResources {
public:
    static std::filesystem::path PathOf(const std::string& resourcePath);
    // The parsed object, or nothing (logged) when the file is missing or not a JSON object.
    static std::optional<nlohmann::json> LoadJson(const std::string& resourcePath);
};

} // namespace Moxitune
