/*
 * Gives the game static access to remote values by key. Defaults must be registered first:
 * AddDefaultValue puts each one both in ValuesDictionary, where fetched values later replace it,
 * and in RegisteredDefaults, which keeps the original. The typed getters read the current value,
 * fall back to the registered default if it does not convert, and return a fixed failure value
 * last. The manager is looked up on each call, and without one the functions log an error or
 * warning, or return an empty result.
 */
#include "publisher/remoteconfig/MXRemoteConfig.h"

#include "engine/core/Log.h"
#include "publisher/remoteconfig/MXQDRemoteConfig.h"
#include "publisher/remoteconfig/MXRemoteConfigManager.h"

namespace Moxitune {

namespace {
const std::string kPrefix = "[MX Remote Config] ";

// Returns null while there is no manager, which each caller has to check.
std::map<std::string, MXRemoteValue>* Values() {
    MXRemoteConfigManager* manager = MXRemoteConfigManager::Instance();
    return manager ? &manager->ValuesDictionary : nullptr;
}

// The pointer leads into the manager's map and is meant for immediate use; GetValueByKey copies
// the value before handing it out.
const MXRemoteValue* Stored(const std::string& key) {
    auto* values = Values();
    if (!values)
        return nullptr;
    auto it = values->find(key);
    return it == values->end() ? nullptr : &it->second;
}

const MXRemoteValue* RegisteredDefault(const std::string& key) {
    MXRemoteConfigManager* manager = MXRemoteConfigManager::Instance();
    if (!manager)
        return nullptr;
    auto it = manager->RegisteredDefaults.find(key);
    return it == manager->RegisteredDefaults.end() ? nullptr : &it->second;
}

// A server value that does not read as the asked type gives the key's registered default, not a
// failure value every caller would have to know about (−1 reads as "on" to most of them).
template <class R>
R Converted(const std::string& key, const char* typeName, R failure,
            std::optional<R> (MXRemoteValue::*convert)() const) {
    // An unregistered key gives the failure value at once, since it has no default to fall back
    // on.
    const MXRemoteValue* value = Stored(key);
    if (!value) {
        Engine::Log::Error(kPrefix + "Key '" + key + "' is not registered");
        return failure;
    }
    if (auto converted = (value->*convert)())
        return *converted;
    // If the stored value is "abc" and the registered default 5, ToInt fails on the first and the
    // caller gets 5 with a warning. If the default does not convert either, the error below is
    // logged and the failure value returned.
    if (const MXRemoteValue* fallback = RegisteredDefault(key))
        if (auto converted = (fallback->*convert)()) {
            Engine::Log::Warning(kPrefix + "Value '" + value->ToString() + "' of key '" + key + "' is not " +
                                 typeName + "; its default " + fallback->ToString() + " applies");
            return *converted;
        }
    Engine::Log::Error(kPrefix + "Value '" + value->ToString() + "' of key '" + key + "' is not " + typeName);
    return failure;
}
} // namespace

MXModuleCallbacks& MXRemoteConfig::Callbacks() {
    // Without a running world there is nothing to notify; a set of its own keeps callers simple.
    static MXModuleCallbacks detached;
    MXRemoteConfigManager* manager = MXRemoteConfigManager::Instance();
    return manager ? manager->Callbacks() : detached;
}

// The first registration of a key wins; a repeated one is logged and ignored, so it cannot undo a
// value already fetched.
void MXRemoteConfig::AddDefaultValue(const std::string& key, const MXRemoteValue& value) {
    auto* values = Values();
    if (!values || key.empty()) {
        Engine::Log::Error(kPrefix + "ValuesDictionary or key is null");
        return;
    }
    if (values->contains(key)) {
        Engine::Log::Warning(kPrefix + "Default value already added to the dictionary.");
        return;
    }
    values->emplace(key, value);
    // Both maps must hold the key: a merge resets ValuesDictionary from this one before it applies
    // the cached entries.
    MXRemoteConfigManager::Instance()->RegisteredDefaults[key] = value;
}

void MXRemoteConfig::AddDefaultValues(const std::map<std::string, MXRemoteValue>& values) {
    for (const auto& [key, value] : values)
        AddDefaultValue(key, value);
}

// Replaces the current value too, including one that came from the server, until the next merge
// applies the cache again.
void MXRemoteConfig::OverrideDefaultValue(const std::string& key, const MXRemoteValue& value) {
    auto* values = Values();
    if (!values || !values->contains(key)) {
        Engine::Log::Warning(kPrefix + "Can't override default because it doesn't exists in the dictionary.");
        return;
    }
    values->at(key) = value;
    MXRemoteConfigManager::Instance()->RegisteredDefaults[key] = value;
}

int MXRemoteConfig::GetIntValue(const std::string& key) {
    // A result of -1 can be a real value as well as a failure; HasKey tells whether the key is
    // registered.
    return Converted<int>(key, "an integer", -1, &MXRemoteValue::ToInt);
}

double MXRemoteConfig::GetDoubleValue(const std::string& key) {
    return Converted<double>(key, "a number", -1.0, &MXRemoteValue::ToDouble);
}

bool MXRemoteConfig::GetBooleanValue(const std::string& key) {
    // The failure value is false, so an unknown switch reads as off.
    return Converted<bool>(key, "a boolean", false, &MXRemoteValue::ToBool);
}

// Any value can be given as text, so no default is tried here; an unknown key gives an empty
// string and an error line.
std::string MXRemoteConfig::GetStringValue(const std::string& key) {
    const MXRemoteValue* value = Stored(key);
    if (!value) {
        Engine::Log::Error(kPrefix + "Key '" + key + "' is not registered");
        return {};
    }
    return value->ToString();
}

// Unlike the typed getters, this logs nothing for an unknown key and returns an empty optional.
std::optional<MXRemoteValue> MXRemoteConfig::GetValueByKey(const std::string& key) {
    const MXRemoteValue* value = Stored(key);
    return value ? std::optional<MXRemoteValue>(*value) : std::nullopt;
}

bool MXRemoteConfig::HasKey(const std::string& key) { return Stored(key) != nullptr; }

void MXRemoteConfig::ApplyCachedValues() { MXQDRemoteConfig::ApplyCachedValues(); }

std::optional<MXABTest> MXRemoteConfig::CurrentABTest() {
    MXRemoteConfigManager* manager = MXRemoteConfigManager::Instance();
    // Empty both when there is no manager and when the player is in no test; otherwise a copy that
    // later changes do not touch.
    return manager ? manager->CurrentABTest : std::nullopt;
}

} // namespace Moxitune
