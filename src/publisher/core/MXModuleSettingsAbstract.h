#pragma once

#include "engine/core/Log.h"
#include "publisher/core/MXResources.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace Moxitune {

class IMXModuleSettings {
public:
    virtual ~IMXModuleSettings() = default;
    virtual std::string Version() const = 0;
};

// Forgets every loaded settings object, so the next read loads the files again (tests, reloads).
void MXUnloadAllSettings();
void MXRegisterSettingsUnloader(std::function<void()> unload);

// Reads one authored member when it is there and of the right type; otherwise keeps the default
// and says which member was wrong.
template <class V>
void MXReadSetting(const nlohmann::json& json, const char* key, V& field) {
    auto it = json.find(key);
    if (it == json.end())
        return;
    try {
        field = it->get<V>();
    } catch (const nlohmann::json::exception&) {
        Engine::Log::Error(std::string("Publisher setting '") + key + "' has the wrong type; keeping its default");
    }
}

// The authored settings of a module: one instance, loaded on first use from the resource the
// deriving class names in LoadResources().
template <class T>
class MXModuleSettingsAbstract : public IMXModuleSettings {
public:
    static constexpr int ORDER = 10;
    std::string version = "1.0.0";

    std::string Version() const override { return version; }

    static T& settings() {
        std::lock_guard<std::mutex> guard(s_lock);
        if (!s_settings) {
            s_settings = std::make_unique<T>();
            static_cast<MXModuleSettingsAbstract&>(*s_settings).LoadResources();
            static const bool registered = [] {
                MXRegisterSettingsUnloader([] {
                    std::lock_guard<std::mutex> inner(s_lock);
                    s_settings.reset();
                });
                return true;
            }();
            (void)registered;
        }
        return *s_settings;
    }

protected:
    virtual void LoadResources() = 0;

    // Loads the resource and hands its object to read(); the version is read for every settings class.
    void LoadFrom(const std::string& resourcePath, const std::function<void(const nlohmann::json&)>& read) {
        if (auto json = MXResources::LoadJson(resourcePath)) {
            MXReadSetting(*json, "version", version);
            read(*json);
        }
    }

private:
    static inline std::mutex s_lock;
    static inline std::unique_ptr<T> s_settings;
};

} // namespace Moxitune
