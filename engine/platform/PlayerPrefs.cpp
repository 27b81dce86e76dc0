/*
 * Keeps preferences as one JSON object in memory, read from the data folder on first use and
 * written back whole. Setters go through Put, which marks the store dirty only on a real change
 * and brings in the world's PreferencesSystem; that system calls Flush at frame end, and Flush
 * calls Save. Getters go through Entry and return the fallback when the key is absent or of
 * another kind. The store has no lock, so callers must share one thread.
 */
#include "engine/platform/PlayerPrefs.h"

#include "engine/core/JsonText.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/FileIO.h"
#include "engine/platform/PreferencesSystem.h"
#include "engine/platform/WriteRetry.h"

#include <chrono>

#include <nlohmann/json.hpp>

#include <optional>

namespace Engine {

namespace {
// Each value keeps its kind, so reading an int as a float behaves like the platform stores do.
struct Store {
    // Maps each key to its kind and value, such as "volume" to {"type": "float", "value": 0.5}.
    nlohmann::json values = nlohmann::json::object();
    bool dirty = false;
    WriteRetry retry;
};

double SteadySeconds() {
    // A steady clock keeps retry delays right when the system time is changed.
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

std::optional<Store> g_store;

Store& Loaded() {
    if (g_store)
        return *g_store;
    // Created before the read, so a failed read leaves an empty store and is not repeated at every
    // access.
    g_store.emplace();
    const auto path = DataFolder::Path() / PlayerPrefs::FILENAME;
    FileIO::ReadFailure failure;
    if (auto text = FileIO::ReadBounded(path, PlayerPrefs::MAX_FILE_BYTES, &failure)) {
        auto parsed = JsonText::Parse(*text);
        if (parsed.is_object())
            g_store->values = std::move(parsed);
        else
            Log::Warning("Preferences file " + path.string() + " is unreadable; starting with defaults");
    } else if (failure.tooLarge()) {
        // Save writes to this same path, so the oversized file is moved out of its way first.
        const auto aside = FileIO::SetAside(path);
        Log::Warning("Preferences file " + path.string() + " is unusable (" + failure.reason + "); " +
                     (aside ? "kept it as " + aside->string() + " and " : "") + "starting with defaults");
    }
    return *g_store;
}

// A change is written by the current world's preferences system at the end of its frame.
void MarkDirty(Store& store) {
    store.dirty = true;
    // Called only so that the world has the system; the result is not needed. Without a world the
    // change waits for a later Flush or Save.
    if (World::HasCurrent())
        World::Current().GetSystem<PreferencesSystem>();
}

void Put(const std::string& key, nlohmann::json entry) {
    Store& store = Loaded();
    // Kinds are compared too: an int 1 replaces a float 1.0, though JSON counts the numbers as
    // equal.
    if (store.values.contains(key) && store.values[key] == entry)
        return;
    store.values[key] = std::move(entry);
    MarkDirty(store);
}

const nlohmann::json* Entry(const std::string& key, const char* kind) {
    Store& store = Loaded();
    auto it = store.values.find(key);
    // The kind must match exactly, so GetFloat on a key set by SetInt gives the fallback.
    if (it == store.values.end() || !it->is_object() || it->value("type", "") != kind || !it->contains("value"))
        return nullptr;
    // Points into the store, so it must be read before the key is changed or the store reloaded.
    return &(*it)["value"];
}
} // namespace

void PlayerPrefs::SetInt(const std::string& key, int value) { Put(key, {{"type", "int"}, {"value", value}}); }

int PlayerPrefs::GetInt(const std::string& key, int fallback) {
    const auto* value = Entry(key, "int");
    return value && value->is_number_integer() ? value->get<int>() : fallback;
}

void PlayerPrefs::SetFloat(const std::string& key, float value) {
    Put(key, {{"type", "float"}, {"value", value}});
}

float PlayerPrefs::GetFloat(const std::string& key, float fallback) {
    const auto* value = Entry(key, "float");
    return value && value->is_number() ? value->get<float>() : fallback;
}

void PlayerPrefs::SetString(const std::string& key, const std::string& value) {
    Put(key, {{"type", "string"}, {"value", value}});
}

std::string PlayerPrefs::GetString(const std::string& key, const std::string& fallback) {
    const auto* value = Entry(key, "string");
    return value && value->is_string() ? value->get<std::string>() : fallback;
}

// True for any kind, so a getter of another kind can still return its fallback.
bool PlayerPrefs::HasKey(const std::string& key) { return Loaded().values.contains(key); }

void PlayerPrefs::DeleteKey(const std::string& key) {
    Store& store = Loaded();
    if (store.values.erase(key) > 0)
        MarkDirty(store);
}

void PlayerPrefs::DeleteAll() {
    Store& store = Loaded();
    store.values = nlohmann::json::object();
    MarkDirty(store);
}

void PlayerPrefs::Save() {
    Store& store = Loaded();
    const auto path = DataFolder::Path() / FILENAME;
    std::string error;
    if (FileIO::WriteAtomic(path, store.values.dump(), &error)) {
        // Cleared only after a successful write, so a failed one is tried again by a later Flush.
        store.dirty = false;
        if (const int failures = store.retry.Succeeded())
            Log::Info("Preferences written to " + path.string() + " again after " + std::to_string(failures) +
                      " failed attempts");
        return;
    }
    if (store.retry.Failed(SteadySeconds()))
        Log::Error("Preferences could not be written (" + error + "); they stay in memory and writing is retried");
}

void PlayerPrefs::Flush() {
    // Tests g_store directly, as Loaded would read the file just to find nothing to write. Only
    // Flush waits for the retry delay; Save does not.
    if (g_store && g_store->dirty && g_store->retry.Due(SteadySeconds()))
        Save();
}

bool PlayerPrefs::HasUnsavedChanges() { return g_store && g_store->dirty; }

// Unsaved changes and the retry state are dropped as well.
void PlayerPrefs::Reload() { g_store.reset(); }

} // namespace Engine
