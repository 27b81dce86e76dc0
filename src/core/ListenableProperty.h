#pragma once

#include "engine/core/Event.h"

#include <functional>
#include <utility>

namespace Zibbet::Utils {

// A value that tells its listeners when it changes to something else. Writing the value it already
// holds is silent, and so is the constructor.
template <class T>
class ListenableProperty {
public:
    using Callback = std::function<void(T)>;

    explicit ListenableProperty(T value = T{}, Callback callback = nullptr) : m_value(std::move(value)) {
        if (callback)
            m_ownListener = m_onChanged.Add(std::move(callback));
    }
    // Listeners belong to this value, not to a copy of it.
    ListenableProperty(const ListenableProperty&) = delete;
    ListenableProperty& operator=(const ListenableProperty&) = delete;

    const T& value() const { return m_value; }
    void SetValue(T value) {
        T old = std::exchange(m_value, std::move(value));
        if (old == m_value)
            return;
        m_onChanged.Invoke(m_value);
    }
    ListenableProperty& operator=(T value) {
        SetValue(std::move(value));
        return *this;
    }
    operator const T&() const { return m_value; }

    // A plain function listens while its subscription lives; an object's member until removed by the pair.
    Engine::Subscription AddListener(Callback callback) { return m_onChanged.Add(std::move(callback)); }
    template <class C>
    void AddListener(C* target, void (C::*method)(T)) {
        m_onChanged.Add(target, method);
    }
    template <class C>
    void RemoveListener(C* target, void (C::*method)(T)) {
        m_onChanged.Remove(target, method);
    }
    void RemoveAllListeners() { m_onChanged.RemoveAll(); }
    std::size_t listenerCount() const { return m_onChanged.listenerCount(); }

private:
    T m_value;
    Engine::Event<T> m_onChanged;
    Engine::Subscription m_ownListener;
};

} // namespace Zibbet::Utils
