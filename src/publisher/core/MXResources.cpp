/*
 * Turns a resource name into a file under the assets folder and parses it. Either failure is
 * logged and gives an empty result, so the settings object keeps its defaults.
 */
#include "publisher/core/MXResources.h"

#include "engine/core/Log.h"
#include "engine/platform/AssetsFolder.h"
#include "engine/platform/FileIO.h"

namespace Moxitune {

namespace {
constexpr std::string_view kResourcePrefix = "Moxitune/";
} // namespace


std::filesystem::path MXResources::PathOf(const std::string& resourcePath) {
    std::string relative = resourcePath;
    // The prefix is optional: "Moxitune/MXMainSettings" and "MXMainSettings" lead to the same
    // file.
    if (relative.starts_with(kResourcePrefix))
        relative.erase(0, kResourcePrefix.size());
    return Engine::AssetsFolder::Path() / "publisher" / (relative + ".json");
}

std::optional<nlohmann::json> MXResources::LoadJson(const std::string& resourcePath) {
    const auto path = PathOf(resourcePath);
    const auto text = Engine::FileIO::ReadAll(path);
    if (!text) {
        Engine::Log::Warning("Publisher settings " + path.string() + " not found; using defaults");
        return std::nullopt;
    }
    // With exceptions switched off, malformed text gives a discarded value. That is not an object
    // either, so the check below catches it together with arrays and bare values.
    auto parsed = nlohmann::json::parse(*text, nullptr, false);
    if (!parsed.is_object()) {
        Engine::Log::Error("Publisher settings " + path.string() + " is not a JSON object; using defaults");
        return std::nullopt;
    }
    return parsed;
}

} // namespace Moxitune
