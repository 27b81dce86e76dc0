/*
 * Keeps the list of modules registered under a parent and completes the parent once the counted
 * ones have reported. AddModule raises the number outstanding, while ChildModuleInitialized and
 * RemoveModule lower it through CountReported; reaching zero completes the parent with the
 * combined result. A parent without children completes through InitializeModule instead.
 */
#include "publisher/core/MXModuleParentBase.h"

#include <algorithm>

namespace Moxitune {

// The result points into the vector's storage, so it holds only until the next AddModule or
// RemoveModule.
MXModuleParentBase::Child* MXModuleParentBase::Find(MXModuleBase& child) {
    auto it = std::find_if(m_childModules.begin(), m_childModules.end(),
                           [&](const Child& entry) { return entry.module.get() == &child; });
    return it == m_childModules.end() ? nullptr : &*it;
}

std::vector<MXModuleBase*> MXModuleParentBase::ChildModules() const {
    std::vector<MXModuleBase*> children;
    for (const Child& entry : m_childModules)
        if (MXModuleBase* module = entry.module.get())
            children.push_back(module);
    return children;
}

void MXModuleParentBase::AddModule(MXModuleBase& child) {
    if (Find(child))
        return;
    // A module that already completed does not complete again for a late child.
    m_childModules.push_back({Engine::Ref<MXModuleBase>(&child), !m_childrenDone, false});
    if (!m_childrenDone)
        m_childrenToInitialize += 1.0f;
}

void MXModuleParentBase::RemoveModule(MXModuleBase& child) {
    Child* entry = Find(child);
    if (!entry)
        return;
    // Worked out before the erase, which invalidates entry. A counted child that leaves without
    // reporting must still be taken off the count, or the parent would wait for it forever: with
    // two children and one reported, removing the other takes the count from 1 to 0 and completes
    // the parent.
    const bool waitedFor = entry->counted && !entry->reported;
    std::erase_if(m_childModules, [&](const Child& candidate) { return candidate.module.get() == &child; });
    if (waitedFor)
        CountReported();
}

// A child reports once; a late success after a time-out does not complete the parent again.
void MXModuleParentBase::ChildModuleInitialized(MXModuleBase& child) {
    Child* entry = Find(child);
    if (!entry || entry->reported || !entry->counted)
        return;
    entry->reported = true;
    // One failed child that must be initialized turns the result false for good; a failed optional
    // child leaves it as it was.
    m_initializationSucceeded = m_initializationSucceeded && (child.IsInitialized() || !child.MustBeInitialized());
    CountReported();
}

void MXModuleParentBase::CountReported() {
    m_childrenToInitialize -= 1.0f;
    if (m_childrenToInitialize <= 0.0f && !m_childrenDone) {
        m_childrenToInitialize = 0.0f;
        m_childrenDone = true;
        if (!m_initializationSucceeded)
            EndOfInitializationStatus(false);
        InitializationComplete(m_initializationSucceeded);
    }
}

void MXModuleParentBase::EndOfInitializationStatus(bool success) {
    if (success)
        return;
    for (const Child& entry : m_childModules)
        if (MXModuleBase* module = entry.module.get(); module && !module->IsInitialized())
            LogError(module->ModuleName() + " module initialization failed !");
}

void MXModuleParentBase::OnStart() { m_noImplementation = m_childModules.empty(); }

void MXModuleParentBase::InitializeModule() {
    if (HasNoImplementation()) {
        Log("No implementation.");
        InitializationComplete(true);
    }
}

} // namespace Moxitune
