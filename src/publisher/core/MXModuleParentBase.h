/*
 * Declares a module whose own completion depends on others, with a record per child that tells
 * whether it is still being waited for.
 */
#pragma once

#include "engine/core/Ref.h"
#include "publisher/core/IMXModuleParent.h"
#include "publisher/core/MXModuleBase.h"

#include <vector>

namespace Moxitune {

// A module that completes when every module registered under it has reported.
class MXModuleParentBase : public MXModuleBase, public IMXModuleParent {
public:
    void AddModule(MXModuleBase& child) override;
    void RemoveModule(MXModuleBase& child) override;
    void ChildModuleInitialized(MXModuleBase& child) override;
    void EndOfInitializationStatus(bool success);

    float ChildrenToInitialize() const { return m_childrenToInitialize; }
    std::vector<MXModuleBase*> ChildModules() const;
    // Looks at the list as well as the flag, so it is also true before OnStart has run or after
    // the last child was removed.
    bool HasNoImplementation() const { return m_noImplementation || m_childModules.empty(); }

protected:
    void OnStart() override;
    void InitializeModule() override;
    void ClearInitialization() override {}

private:
    struct Child {
        Engine::Ref<MXModuleBase> module;
        bool counted = true; // false for a child added after this module completed
        bool reported = false;
    };
    Child* Find(MXModuleBase& child);
    void CountReported();

    // Counted children still to report, in whole steps: three added and one reported leaves 2.
    float m_childrenToInitialize = 0.0f;
    bool m_initializationSucceeded = true;
    std::vector<Child> m_childModules;
    bool m_noImplementation = false;
    // Set when the count runs out; from then on AddModule no longer counts new children.
    bool m_childrenDone = false;
};

} // namespace Moxitune
