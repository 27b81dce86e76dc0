#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"

// A scene component of which only the first instance counts: a later T destroys its whole object
// when it is created. Instance() reads absent until the first T exists and again once its object
// is gone. It does not keep the object across scene loads; a T that needs that arranges it.
//   class GameManager : public Singleton<GameManager> { void Awake() override { Singleton::Awake(); ... } };
template <class T>
class Singleton : public Engine::Component {
public:
    static T* Instance() { return instance.get(); }

    // Deriving classes that override it call this first; IsInstance() then tells a duplicate.
    void Awake() override {
        if (instance) {
            Engine::Destroy(gameObject());
            return;
        }
        instance = static_cast<T*>(this);
    }

protected:
    bool IsInstance() const { return instance.get() == this; }

private:
    static inline Engine::Ref<T> instance;
};
