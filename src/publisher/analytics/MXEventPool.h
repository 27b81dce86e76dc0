#pragma once

#include <functional>
#include <vector>

namespace Moxitune {

// Sends raised before an analytics implementation is ready wait here and go out, in order, once it is.
class MXEventPool {
public:
    void Run(std::function<void()> send) {
        if (m_discarding)
            return;
        if (m_open)
            send();
        else
            m_poolEvents.push_back(std::move(send));
    }
    // Opens the pool: everything held is sent now, later sends go at once.
    void SendAllPoolEvents() {
        m_open = true;
        auto pending = std::move(m_poolEvents);
        m_poolEvents.clear();
        for (auto& send : pending)
            send();
    }
    // For an implementation that will never send: what is held goes, and nothing is held any more.
    void Discard() {
        m_discarding = true;
        m_poolEvents.clear();
    }
    std::size_t size() const { return m_poolEvents.size(); }

private:
    std::vector<std::function<void()>> m_poolEvents;
    bool m_open = false;
    bool m_discarding = false;
};

} // namespace Moxitune
