#pragma once

#include <functional>
#include <utility>

namespace Engine {

// One listener's place on a notification, held by whoever listens. Destroying it (or calling End)
// takes the listener off, so a component that keeps its subscriptions as members can never be
// called after it is gone. Ending after the notification itself is gone is harmless.
class [[nodiscard]] Subscription {
public:
    Subscription() = default;
    explicit Subscription(std::function<void()> end) : m_end(std::move(end)) {}
    Subscription(Subscription&& other) noexcept : m_end(std::exchange(other.m_end, nullptr)) {}
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            End();
            m_end = std::exchange(other.m_end, nullptr);
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { End(); }

    void End() {
        if (auto end = std::exchange(m_end, nullptr))
            end();
    }
    bool active() const { return static_cast<bool>(m_end); }

private:
    std::function<void()> m_end;
};

} // namespace Engine
