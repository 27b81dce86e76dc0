#pragma once

#include "engine/core/Component.h"

#include <cstdint>
#include <vector>

namespace Engine {

// A pose the main camera can take: its own transform. The camera brain shows the enabled virtual
// camera with the highest priority and blends when that changes.
class VirtualCamera : public Component {
public:
    int priority = 10;

    // Enabled virtual cameras of the current world, in the order they were enabled.
    static std::vector<VirtualCamera*> Enabled();
    // Enabled at a later moment than any other at the same priority: the newer one wins a tie
    // that does not involve the camera already shown.
    std::uint64_t enabledOrder() const { return m_enabledOrder; }

    void OnEnable() override;
    void OnDisable() override;

private:
    std::uint64_t m_enabledOrder = 0;
};

} // namespace Engine
