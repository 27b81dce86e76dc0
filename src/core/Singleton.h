#pragma once

#include "engine/core/SingletonBase.h"

// A scene component of which only the first instance counts: a later T destroys its whole object
// when it is created. Instance() reads absent until the first T exists and again once its object
// is gone. It does not keep the object across scene loads; a T that needs that arranges it.
//   class GameManager : public Singleton<GameManager> { void Awake() override { Singleton::Awake(); ... } };
// A T that shares its object with others, which a duplicate must not take down, overrides Awake
// and calls Claim() alone.
template <class T>
class Singleton : public Engine::SingletonBase<T> {
public:
    static T* Instance() { return Engine::SingletonBase<T>::Current(); }

    // Deriving classes that override it call this first; IsInstance() then tells a duplicate.
    void Awake() override {
        if (!this->Claim())
            Engine::Destroy(this->gameObject());
    }

protected:
    bool IsInstance() const { return Instance() == this; }
};
