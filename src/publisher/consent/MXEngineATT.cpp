/*
 * Grants tracking at once during initialization: Request leads to ATTAnswered, which records the
 * answer on the manager and completes the module. Separately, the manager's Show event is
 * forwarded to the ShowATT hook.
 */
#include "publisher/consent/MXEngineATT.h"

#include "publisher/core/MXPlatform.h"

#include "publisher/core/MXDebugSettings.h"

namespace Moxitune {

std::string MXEngineATT::LogColor() const { return MXDebugSettings::settings().attColor; }

void MXEngineATT::InitializeCallbacks() {
    InitWithoutTimer(); // the player may take as long as they like to answer
    MXModuleChildBase::InitializeCallbacks();
    if (MXATTManager* manager = MXATTManager::Instance())
        manager->Callbacks().Show.Add(this, &MXEngineATT::Show);
}

// Removal names the same object and method as the Add in InitializeCallbacks, which is how the
// handler is identified.
void MXEngineATT::ClearInitialization() {
    if (MXATTManager* manager = MXATTManager::Instance())
        manager->Callbacks().Show.Remove(this, &MXEngineATT::Show);
}

void MXEngineATT::Request() {
    Log("Current platform : " + MXPlatform::Description() + " - No need for ATT");
    ATTAnswered(true);
}

void MXEngineATT::ATTAnswered(bool result) {
    // The answer is stored before completion is reported, so code that reacts to completion
    // already reads the new value.
    if (MXATTManager* manager = MXATTManager::Instance())
        manager->isATTCompliant = result;
    InitializationComplete(result);
}

void MXEngineATT::Show() {
    ShowATT();
    Callbacks().Show.Invoke();
}

} // namespace Moxitune
