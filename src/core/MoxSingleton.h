#pragma once

#include "engine/core/SingletonBase.h"

// A component with one process-wide instance, found in the loaded scenes or created on first use
// on an object of its own that survives scene loads. Once any instance has been destroyed (at
// shutdown, normally) the type hands out nothing more, so late callers must tolerate absence.
// Deriving classes that override OnDestroy call this one.
template <class T>
class MoxSingleton : public Engine::SingletonBase<T> {
public:
    static T* Instance() {
        if (applicationIsQuitting) {
            Engine::Log::Warning("[Singleton] Instance '" + Engine::TypeName<T>() +
                                 "' already destroyed on application quit. Won't create again - returning null.");
            return nullptr;
        }
        return Engine::SingletonBase<T>::FindOrCreate({"[Singleton]", "was created and is kept across scene loads."});
    }

    void OnDestroy() override { applicationIsQuitting = true; }

private:
    static inline bool applicationIsQuitting = false;
};
