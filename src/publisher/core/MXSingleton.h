#pragma once

#include "engine/core/SingletonBase.h"
#include "engine/core/World.h"

namespace Moxitune {

// A component found or created on first use and kept across scene loads. TBase lets the module
// machinery sit between the singleton and the engine's component.
template <class T, class TBase = Engine::Component>
class MXSingleton : public Engine::SingletonBase<T, TBase> {
public:
    // Absent only when no world is running.
    static T* Instance() {
        if (!Engine::World::HasCurrent())
            return nullptr;
        return Engine::SingletonBase<T, TBase>::FindOrCreate({"[MXSingleton]", "was created with DontDestroyOnLoad.", true});
    }
};

} // namespace Moxitune
