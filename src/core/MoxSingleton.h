#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <mutex>
#include <string>
#include <typeinfo>

// A component with one process-wide instance, found in the loaded scenes or created on first use
// on an object of its own that survives scene loads. Once any instance has been destroyed (at
// shutdown, normally) the type hands out nothing more, so late callers must tolerate absence.
// Deriving classes that override OnDestroy call this one.
template <class T>
class MoxSingleton : public Engine::Component {
public:
    static T* Instance();

    void OnDestroy() override { applicationIsQuitting = true; }

private:
    static std::string FullName();

    static inline Engine::Ref<T> _instance;
    // Recursive: a T created here may read Instance() from its own Awake.
    static inline std::recursive_mutex _lock;
    static inline bool applicationIsQuitting = false;
};

template <class T>
T* MoxSingleton<T>::Instance() {
    if (applicationIsQuitting) {
        Engine::Log::Warning("[Singleton] Instance '" + FullName() +
                             "' already destroyed on application quit. Won't create again - returning null.");
        return nullptr;
    }
    std::lock_guard<std::recursive_mutex> hold(_lock);
    if (!_instance) {
        const std::vector<T*> found = Engine::FindObjectsOfType<T>();
        _instance = found.empty() ? nullptr : found.front();
        if (found.size() > 1) {
            Engine::Log::Error("[Singleton] Something went really wrong  - there should never be more than 1 singleton! "
                               "Reopenning the scene might fix it.");
        } else if (found.empty()) {
            Engine::GameObject& object = Engine::GameObject::Create("~" + FullName());
            _instance = &object.AddComponent<T>();
            Engine::DontDestroyOnLoad(object);
            Engine::Log::Info("[Singleton] An instance of " + FullName() + " is needed in the scene, so '" +
                              object.name() + "' was created and is kept across scene loads.");
        } else {
            Engine::Log::Info("[Singleton] Using instance already created: " + _instance->gameObject().name());
        }
    }
    return _instance.get();
}

// The readable, namespace-qualified name of T ("Zibbet::AdsManager").
template <class T>
std::string MoxSingleton<T>::FullName() {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(typeid(T).name(), nullptr, nullptr, &status),
                                                std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(typeid(T).name());
}
