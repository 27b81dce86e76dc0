#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

namespace Engine {

// A multicast notification. Listeners are added and removed by identity: an object with one of
// its member functions, or the id returned when a plain function was added.
//   OnLanded.Add(this, &Hud::HandleLanded);   ...   OnLanded.Remove(this, &Hud::HandleLanded);
// Invoking is safe while listeners add or remove themselves: a removed listener is not called.
template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;
    using ListenerId = std::uint64_t;

    template <class C>
    void Add(C* target, void (C::*method)(Args...)) {
        auto entry = std::make_shared<Entry>();
        entry->target = target;
        entry->method = MethodKey(method);
        entry->handler = [target, method](Args... args) { (target->*method)(args...); };
        m_entries.push_back(std::move(entry));
    }

    // Removes one registration of this object and member, as a delegate's -= does.
    template <class C>
    void Remove(C* target, void (C::*method)(Args...)) {
        const auto key = MethodKey(method);
        for (auto it = m_entries.rbegin(); it != m_entries.rend(); ++it)
            if ((*it)->target == target && (*it)->method == key) {
                (*it)->removed = true;
                m_entries.erase(std::next(it).base());
                return;
            }
    }

    ListenerId Add(Handler handler) {
        auto entry = std::make_shared<Entry>();
        entry->id = ++m_lastId;
        entry->handler = std::move(handler);
        m_entries.push_back(entry);
        return entry->id;
    }

    void Remove(ListenerId id) {
        std::erase_if(m_entries, [&](const auto& entry) {
            if (entry->id != id)
                return false;
            entry->removed = true;
            return true;
        });
    }

    // Removes every listener bound to this object.
    void RemoveTarget(const void* target) {
        std::erase_if(m_entries, [&](const auto& entry) {
            if (entry->target != target)
                return false;
            entry->removed = true;
            return true;
        });
    }

    void RemoveAll() {
        for (auto& entry : m_entries)
            entry->removed = true;
        m_entries.clear();
    }

    void Invoke(Args... args) const {
        const auto snapshot = m_entries;
        for (const auto& entry : snapshot)
            if (!entry->removed)
                entry->handler(args...);
    }

    bool empty() const { return m_entries.empty(); }
    std::size_t listenerCount() const { return m_entries.size(); }

private:
    using Key = std::array<unsigned char, 2 * sizeof(void*)>;
    struct Entry {
        const void* target = nullptr;
        Key method{};
        ListenerId id = 0;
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

    std::vector<std::shared_ptr<Entry>> m_entries;
    ListenerId m_lastId = 0;
};

} // namespace Engine
