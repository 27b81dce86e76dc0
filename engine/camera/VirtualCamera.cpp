/*
 * Keeps one list of enabled virtual cameras across worlds, filled and emptied by OnEnable and
 * OnDisable. Enabled returns only those in the current world, or none without one.
 */
#include "engine/camera/VirtualCamera.h"

#include "engine/core/World.h"

#include <algorithm>

namespace Engine {

namespace {
std::vector<VirtualCamera*>& Registry() {
    static std::vector<VirtualCamera*> cameras;
    return cameras;
}
std::uint64_t g_enableCounter = 0;
} // namespace

std::vector<VirtualCamera*> VirtualCamera::Enabled() {
    std::vector<VirtualCamera*> inWorld;
    const World* current = World::HasCurrent() ? &World::Current() : nullptr;
    for (VirtualCamera* camera : Registry())
        if (&camera->gameObject().world() == current)
            inWorld.push_back(camera);
    return inWorld;
}

void VirtualCamera::OnEnable() {
    // Enabling again takes a new, higher number, so the camera counts as newest.
    m_enabledOrder = ++g_enableCounter;
    Registry().push_back(this);
}

void VirtualCamera::OnDisable() { std::erase(Registry(), this); }

} // namespace Engine
