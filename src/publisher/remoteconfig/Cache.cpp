/*
 * Reads and writes the cache file as one JSON object. No entries stay in memory between calls:
 * AddNode and RemoveNode load the root through GetRoot, change that copy and write all of it back
 * through SaveCache. A file that cannot be read or parsed comes back as an empty root, so callers
 * need no error path of their own.
 */
#include "publisher/remoteconfig/Cache.h"

#include "engine/core/JsonText.h"
#include "engine/core/Log.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/FileIO.h"

#include <utility>

namespace Moxitune {

namespace {
Cache::Json EmptyRoot() {
    Cache::Json root = Cache::Json::object();
    root[""] = Cache::Json::object();
    return root;
}
} // namespace

std::filesystem::path Cache::Path() { return Engine::DataFolder::Path() / FILENAME; }
bool Cache::Exists() { return std::filesystem::exists(Path()); }

void Cache::Initialize() {
    // An existing file is left as it is, even an unreadable one; GetRoot deals with that on
    // reading.
    if (!Exists())
        SaveCache(EmptyRoot());
}

bool Cache::IsVariableCached(const std::string& key) { return GetRoot().contains(key); }

Cache::Json Cache::GetRoot() {
    Engine::FileIO::ReadFailure failure;
    const auto text = Engine::FileIO::ReadBounded(Path(), MAX_FILE_BYTES, &failure);
    if (!text && failure.tooLarge()) {
        const auto aside = Engine::FileIO::SetAside(Path());
        Engine::Log::Error("[MX Remote Config] The cache file is unusable (" + failure.reason + "); " +
                           (aside ? "kept it as " + aside->string() + " and " : "") + "starting from an empty cache");
    }
    return text ? Parse(*text) : EmptyRoot();
}

Cache::Json Cache::Parse(std::string_view text) {
    auto root = Engine::JsonText::Parse<Json>(text);
    if (!root.is_object()) {
        Engine::Log::Error("[MX Remote Config] The cache file is unreadable; starting from an empty cache");
        return EmptyRoot();
    }
    return root;
}

bool Cache::SaveCache(const Json& root) {
    // Shared by all callers: of fail, fail, success, fail, the first and the last failure are
    // logged.
    static bool failing = false; // said once until a write works again
    // The cache can be fetched again: the last space of a nearly full disk is the save's.
    const std::string text = root.dump();
    std::string error = "the disk is nearly full; its last space is kept for the save";
    if (Engine::FileIO::LeavesRoomForEssentials(Path(), text.size()) && Engine::FileIO::WriteAtomic(Path(), text, &error)) {
        failing = false;
        return true;
    }
    if (!std::exchange(failing, true))
        Engine::Log::Error("[MX Remote Config] The cache file could not be written (" + error + ")");
    return false;
}

void Cache::AddNode(const Json& node, const std::string& key) {
    Json root = GetRoot();
    // An ordered_json keeps a known key at its place and appends a new one at the end.
    root[key] = node;
    SaveCache(root);
}

void Cache::RemoveNode(const std::string& key) {
    Json root = GetRoot();
    // Erasing an absent key changes nothing, yet the file is still rewritten.
    root.erase(key);
    SaveCache(root);
}

} // namespace Moxitune
