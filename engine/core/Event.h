#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Subscription.h"

namespace Engine {

// A multicast notification. A plain function is added for as long as the returned subscription
// lives; an object with one of its member functions is added and removed by identity:
//   m_landed = OnLanded.Add([this](...) { ... });      // ends with m_landed
//   OnLanded.Add(this, &Hud::HandleLanded);   ...   OnLanded.Remove(this, &Hud::HandleLanded);
// Invoking is safe while listeners add or remove themselves: a removed listener is not called.
// A copy starts without listeners: they listened to the original. A move takes them along.
template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() = default;
    Event(const Event&) : Event() {}
    Event& operator=(const Event&) { return *this; }
    Event(Event&& other) noexcept : m_entries(std::exchange(other.m_entries, std::make_shared<Entries>())) {}
    Event& operator=(Event&& other) noexcept {
        if (this != &other)
            m_entries = std::exchange(other.m_entries, std::make_shared<Entries>());
        return *this;
    }

    template <class C>
    void Add(C* target, void (C::*method)(Args...)) {
        auto entry = std::make_shared<Entry>();
        entry->target = target;
        entry->method = MethodKey(method);
        entry->handler = [target, method](Args... args) { (target->*method)(args...); };
        m_entries->push_back(std::move(entry));
    }

    // Removes one registration of this object and member, as a delegate's -= does.
    template <class C>
    void Remove(C* target, void (C::*method)(Args...)) {
        const auto key = MethodKey(method);
        auto& entries = *m_entries;
        for (auto it = entries.rbegin(); it != entries.rend(); ++it)
            if ((*it)->target == target && (*it)->method == key) {
                (*it)->removed = true;
                entries.erase(std::next(it).base());
                return;
            }
    }

    Subscription Add(Handler handler) {
        auto entry = std::make_shared<Entry>();
        entry->handler = std::move(handler);
        m_entries->push_back(entry);
        return Subscription([entries = std::weak_ptr<Entries>(m_entries), weakEntry = std::weak_ptr<Entry>(entry)] {
            const auto list = entries.lock();
            const auto ended = weakEntry.lock();
            if (!list || !ended)
                return;
            ended->removed = true;
            std::erase(*list, ended);
        });
    }

    // Removes every listener bound to this object.
    void RemoveTarget(const void* target) {
        std::erase_if(*m_entries, [&](const auto& entry) {
            if (entry->target != target)
                return false;
            entry->removed = true;
            return true;
        });
    }

    void RemoveAll() {
        for (auto& entry : *m_entries)
            entry->removed = true;
        m_entries->clear();
    }

    void Invoke(Args... args) const {
        const auto snapshot = *m_entries;
        for (const auto& entry : snapshot)
            if (!entry->removed)
                entry->handler(args...);
    }

    bool empty() const { return m_entries->empty(); }
    std::size_t listenerCount() const { return m_entries->size(); }

private:
    using Key = std::array<unsigned char, 2 * sizeof(void*)>;
    struct Entry {
        const void* target = nullptr;
        Key method{};
        Handler handler;
        bool removed = false;
    };

    template <class M>
    static Key MethodKey(M method) {
        static_assert(sizeof(M) <= sizeof(Key), "member pointer larger than expected");
        Key key{};
        std::memcpy(key.data(), &method, sizeof(M));
        return key;
    }

    using Entries = std::vector<std::shared_ptr<Entry>>;
    // Shared with the subscriptions, which may outlive this notification.
    std::shared_ptr<Entries> m_entries = std::make_shared<Entries>();
};

} // namespace Engine
