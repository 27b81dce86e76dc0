/*
 * Links a service implementation to its parent manager: the parent's Initialization event starts
 * it, and its own OnInitialized is passed back up, for failures as well.
 */
#include "publisher/core/MXModuleChildBase.h"

namespace Moxitune {

void MXModuleChildBase::InitializeCallbacks() {
    if (MXModuleParentBase* parent = Parent()) {
        // Removed before adding so that a repeated call leaves one subscription.
        parent->BaseCallbacks().Initialization.Remove(static_cast<MXModuleBase*>(this), &MXModuleBase::Initialize);
        parent->BaseCallbacks().Initialization.Add(static_cast<MXModuleBase*>(this), &MXModuleBase::Initialize);
    }
}

void MXModuleChildBase::OnAwake() {
    if (MXModuleParentBase* parent = Parent())
        parent->AddModule(*this);
    // Replaces the base limit, and any value set before Awake.
    SetMaxInitTime(CHILD_MAX_INIT_TIME);
    BaseCallbacks().OnInitialized.Add(this, &MXModuleChildBase::ReportToParent);
}

void MXModuleChildBase::ReportToParent(bool) {
    if (MXModuleParentBase* parent = Parent())
        parent->ChildModuleInitialized(*this);
}

void MXModuleChildBase::Clear() {
    // The module's own listeners go first, ReportToParent among them; only then does it leave the
    // parent.
    MXModuleBase::Clear();
    if (MXModuleParentBase* parent = Parent()) {
        parent->BaseCallbacks().Initialization.Remove(static_cast<MXModuleBase*>(this), &MXModuleBase::Initialize);
        parent->RemoveModule(*this);
    }
}

} // namespace Moxitune
