/*
 * Answers identity queries through the owning game object and passes enabling and routines to its
 * world. Apart from the destructor and isActiveAndEnabled, the methods here rely on m_gameObject
 * being set.
 */
#include "engine/core/Component.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace Engine {

Component::~Component() {
    // Last line of defence: a component freed while still in the frame lists must leave them.
    if (m_live && m_gameObject)
        m_gameObject->world().ForgetLive(*this);
    if (m_gameObject)
        m_gameObject->world().Unregister(*this, false);
}

Transform& Component::transform() const { return m_gameObject->transform(); }
const std::string& Component::name() const { return m_gameObject->name(); }
const std::string& Component::tag() const { return m_gameObject->tag(); }
bool Component::CompareTag(const std::string& tag) const { return m_gameObject->CompareTag(tag); }

bool Component::isActiveAndEnabled() const {
    return m_enabled && m_gameObject && m_gameObject->activeInHierarchy() && !isDestroying();
}

void Component::SetEnabled(bool enabled) {
    if (m_enabled == enabled)
        return;
    // The flag changes before the world is called, so code run from there already sees the new
    // state.
    m_enabled = enabled;
    World& world = m_gameObject->world();
    // Before Awake, or while the object is inactive, enabling only records the flag; disabling is
    // passed on in either case.
    if (enabled && m_awoken && m_gameObject->activeInHierarchy())
        world.EnableComponent(*this);
    else if (!enabled)
        world.DisableComponent(*this);
}

RoutineHandle Component::StartRoutine(Routine routine) {
    // The routine was taken by value, so a refused one is destroyed here and the caller gets a
    // default handle.
    if (!isActiveAndEnabled()) {
        Log::Warning("Routine not started: '" + name() + "' is inactive");
        return {};
    }
    return m_gameObject->world().routines().Start(*this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) { m_gameObject->world().routines().Stop(handle); }

void Component::StopAllRoutines() { m_gameObject->world().routines().StopAll(*this); }

bool Component::IsRoutineRunning(RoutineHandle handle) const {
    return m_gameObject->world().routines().IsRunning(handle);
}

} // namespace Engine
