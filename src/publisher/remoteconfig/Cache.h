#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>
#include <string_view>

namespace Moxitune {

// The remote configuration's cache: "remoteConfig.json" in the data folder, an object whose members
// are the cached entries under their names. Each operation reads or writes the whole file.
class Cache {
public:
    using Json = nlohmann::ordered_json;
    static constexpr const char* FILENAME = "remoteConfig.json";
    // The answers of a few A/B tests; a larger file is set aside unread.
    static constexpr std::size_t MAX_FILE_BYTES = 1024 * 1024;

    static std::filesystem::path Path();
    static bool Exists();
    static void Initialize(); // creates the file, holding one empty object under the empty key
    static bool IsVariableCached(const std::string& key);
    // The root object; an unreadable file reads as the empty cache (logged), to be rewritten.
    static Json GetRoot();
    // The root of a cache file's text; unreadable text (not JSON, not an object, nested too
    // deep) reads as the empty cache, with an error line.
    static Json Parse(std::string_view text);
    static bool SaveCache(const Json& root);
    static void AddNode(const Json& node, const std::string& key);
    static void RemoveNode(const std::string& key);
};

} // namespace Moxitune
