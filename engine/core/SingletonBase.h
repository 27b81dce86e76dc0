#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeName.h"
#include "engine/core/World.h"

#include <mutex>
#include <string>

namespace Engine {

// How a family of lazy singletons words its log lines: its tag ("[Singleton]") and what it says
// of an instance it had to make ("was created and is kept across scene loads.").
struct LazySingletonWords {
    const char* tag;
    const char* created;
    bool includeInactive = false; // whether inactive objects in the scenes count
};

// The one instance of a component type, held by a weak handle so it reads as absent once its
// object is gone. A type takes it one of two ways: the first component to Claim it keeps it (a
// scene-bound singleton), or FindOrCreate hands out the remembered one, else the one in the loaded
// scenes (the first, with an error when there are more), else a new one on an object of its own
// ("~" and the type's name) that survives scene loads. A new instance is known before its Awake
// runs, so it may ask for itself there. TBase lets other machinery sit between the singleton and
// the component.
template <class T, class TBase = Component>
class SingletonBase : public TBase {
public:
    // The instance while it lives; never finds or makes one.
    static T* Current() { return s_instance.get(); }

protected:
    // Takes the instance unless another live one holds it; true when this one is it.
    bool Claim();
    static T* FindOrCreate(const LazySingletonWords& words);

private:
    static inline std::recursive_mutex s_lock; // an instance's Awake may ask for itself
    static inline Ref<T> s_instance;
};

template <class T, class TBase>
bool SingletonBase<T, TBase>::Claim() {
    std::lock_guard<std::recursive_mutex> guard(s_lock);
    T* self = static_cast<T*>(this);
    if (T* live = s_instance.get(); live && live != self)
        return false;
    s_instance = self;
    return true;
}

template <class T, class TBase>
T* SingletonBase<T, TBase>::FindOrCreate(const LazySingletonWords& words) {
    std::lock_guard<std::recursive_mutex> guard(s_lock);
    if (T* existing = s_instance.get(); existing && !existing->isDestroying())
        return existing;
    const std::string tag(words.tag);
    const std::vector<T*> found = FindObjectsOfType<T>(words.includeInactive);
    if (found.size() > 1) {
        Log::Error(tag + " Something went really wrong  - there should never be more than 1 singleton! "
                         "Reopenning the scene might fix it.");
        s_instance = found.front();
    } else if (found.empty()) {
        ConstructionScope scope;
        GameObject& object = GameObject::Create("~" + TypeName<T>());
        DontDestroyOnLoad(object);
        s_instance = &object.AddComponent<T>();
        Log::Info(tag + " An instance of " + TypeName<T>() + " is needed in the scene, so '" + object.name() + "' " +
                  words.created);
    } else {
        s_instance = found.front();
        Log::Info(tag + " Using instance already created: " + found.front()->gameObject().name());
    }
    return s_instance.get();
}

} // namespace Engine
