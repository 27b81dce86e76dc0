#pragma once

#include "publisher/attribution/MXAdjust.h"
#include "publisher/attribution/MXMMPManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

#include <string>
#include <vector>

namespace TestSupport {

// The publisher's real attribution module in the current world, offline: the tokens the game
// tracks wait in its queue, where the test reads them.
class AttributionSpy {
public:
    AttributionSpy() {
        Engine::ConstructionScope scope;
        Engine::GameObject::Create("MXMMPManager").AddComponent<Moxitune::MXMMPManager>();
        m_module = &Engine::GameObject::Create("MXAdjust").AddComponent<Moxitune::MXAdjust>();
    }

    // Every tracked token since the last Clear, oldest first.
    std::vector<std::string> tokens() const {
        std::vector<std::string> found;
        if (m_module && m_module->queue())
            for (const auto& event : m_module->queue()->events())
                if (event.value("kind", "") == "event")
                    found.push_back(event.value("token", ""));
        return std::vector<std::string>(found.begin() + static_cast<std::ptrdiff_t>(std::min(m_seen, found.size())), found.end());
    }
    void Clear() {
        m_seen = 0;
        m_seen = tokens().size();
    }

private:
    Engine::Ref<Moxitune::MXAdjust> m_module;
    std::size_t m_seen = 0;
};

} // namespace TestSupport
