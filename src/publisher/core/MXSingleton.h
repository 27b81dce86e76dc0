#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "publisher/core/MXTypeName.h"

#include <mutex>

namespace Moxitune {

// A component found or created on first use and kept across scene loads. TBase lets the module
// machinery sit between the singleton and the engine's component.
template <class T, class TBase = Engine::Component>
class MXSingleton : public TBase {
public:
    // Absent only when no world is running.
    static T* Instance() {
        if (!Engine::World::HasCurrent())
            return nullptr;
        std::lock_guard<std::recursive_mutex> guard(s_lock);
        if (T* existing = s_instance.get(); existing && !existing->isDestroying())
            return existing;
        auto found = Engine::FindObjectsOfType<T>(true);
        if (found.size() > 1) {
            Engine::Log::Error("[MXSingleton] Something went really wrong  - there should never be more than 1 "
                               "singleton! Reopenning the scene might fix it.");
            s_instance = found.front();
        } else if (found.empty()) {
            // Built in a construction scope so the instance is known before its Awake asks for it.
            Engine::ConstructionScope scope;
            Engine::GameObject& object = Engine::GameObject::Create("~" + MXTypeName<T>());
            Engine::DontDestroyOnLoad(object);
            s_instance = &object.AddComponent<T>();
            Engine::Log::Info("[MXSingleton] An instance of " + MXTypeName<T>() +
                              " is needed in the scene, so '" + object.name() +
                              "' was created with DontDestroyOnLoad.");
        } else {
            s_instance = found.front();
            Engine::Log::Info("[MXSingleton] Using instance already created: " + found.front()->gameObject().name());
        }
        return s_instance.get();
    }

private:
    static inline std::recursive_mutex s_lock; // a module's Awake may ask for itself
    static inline Engine::Ref<T> s_instance;
};

} // namespace Moxitune
