#include "publisher/core/MXManagerBase.h"

#include "publisher/core/MXMain.h"

namespace Moxitune {

void MXManagerBase::InitializeCallbacks() {
    if (MXMain* root = MXMain::Instance()) {
        root->Callbacks().Initialization.Remove(static_cast<MXModuleBase*>(this), &MXModuleBase::Initialize);
        root->Callbacks().Initialization.Add(static_cast<MXModuleBase*>(this), &MXModuleBase::Initialize);
    }
}

void MXManagerBase::OnAwake() {
    if (MXMain* root = MXMain::Instance())
        root->AddModule(*this);
    BaseCallbacks().OnInitialized.Add(this, &MXManagerBase::ReportToRoot);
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
