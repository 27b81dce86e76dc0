/*
 * Gives the attribution manager its version and log colour from settings, and lets callers reach
 * its callbacks without holding the manager.
 */
#include "publisher/attribution/MXMMPManager.h"

#include "publisher/attribution/MXAdjustSettings.h"
#include "publisher/core/MXDebugSettings.h"

namespace Moxitune {

std::string MXMMPManager::ModuleVersion() const { return MXAdjustSettings::settings().Version(); }
std::string MXMMPManager::LogColor() const { return MXDebugSettings::settings().mmpColor; }

// The reference is valid even with no manager, thanks to a static fallback. Handlers added to the
// fallback are not carried over to a manager that appears later.
MXModuleCallbacks& MXMMP::Callbacks() {
    static MXModuleCallbacks detached;
    MXMMPManager* manager = MXMMPManager::Instance();
    return manager ? manager->Callbacks() : detached;
}

} // namespace Moxitune
