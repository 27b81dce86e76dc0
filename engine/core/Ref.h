#pragma once

#include "engine/core/Object.h"

#include <memory>

namespace Engine {

// A weak handle to a game object or component. It reads as absent once the object is destroyed,
// so a stored reference can never dangle.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : m_object(object), m_life(object ? object->life() : nullptr) {}
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& other) : Ref(other.get()) {}

    T* get() const { return (m_life && m_life->object) ? m_object : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& other) const { return get() == other.get(); }
    bool operator==(const T* other) const { return get() == other; }
    void Reset() { *this = Ref(); }

private:
    T* m_object = nullptr;
    std::shared_ptr<ObjectLife> m_life;
};

} // namespace Engine
