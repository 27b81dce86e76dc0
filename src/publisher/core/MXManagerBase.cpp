/*
 * Ties a manager to the root: it registers as a child, starts on the root's Initialization event
 * and reports back when it completes, whether it succeeded or failed.
 */
#include "publisher/core/MXManagerBase.h"

#include "publisher/core/MXMain.h"

namespace Moxitune {

void MXManagerBase::InitializeCallbacks() {
    if (MXMain* root = MXMain::Instance()) {
        // Removing first keeps a single subscription when ForceInitialization runs this again; two
        // would start the manager twice.
        root->Callbacks().Initialization.Remove(static_cast<MXModuleBase*>(this), &MXModuleBase::Initialize);
        root->Callbacks().Initialization.Add(static_cast<MXModuleBase*>(this), &MXModuleBase::Initialize);
    }
}

void MXManagerBase::OnAwake() {
    if (MXMain* root = MXMain::Instance())
        root->AddModule(*this);
    BaseCallbacks().OnInitialized.Add(this, &MXManagerBase::ReportToRoot);
}

// A manager created after the tree started (looked up lazily by a facade) starts on its own.
void MXManagerBase::OnStart() {
    MXModuleParentBase::OnStart();
    MXMain* root = MXMain::Instance();
    // The root's event has already passed for a late manager. Its own flag is checked too, so one
    // that was started by that event is not started again.
    if (root && root->InitializationStarted() && !InitializationStarted())
        Initialize();
}

void MXManagerBase::ReportToRoot(bool) {
    if (MXMain* root = MXMain::Instance())
        root->ChildModuleInitialized(*this);
}

void MXManagerBase::Clear() {
    MXModuleParentBase::Clear();
    if (MXMain* root = MXMain::Instance()) {
        root->Callbacks().Initialization.Remove(static_cast<MXModuleBase*>(this), &MXModuleBase::Initialize);
        root->RemoveModule(*this);
    }
}

} // namespace Moxitune
