/*
 * Forwards each question to the MXMain singleton, which the call itself may create. Without a
 * running world there is no instance and the answers are null, false or 0, so 0 days can also mean
 * that no root module exists.
 */
#include "publisher/core/MoxituneSDK.h"

#include "publisher/core/MXMain.h"

namespace Moxitune {

MXModuleCallbacks* MoxituneSDK::Callbacks() {
    MXMain* root = MXMain::Instance();
    return root ? &root->Callbacks() : nullptr;
}

bool MoxituneSDK::IsInitialized() {
    MXMain* root = MXMain::Instance();
    return root && root->IsInitialized();
}

bool MoxituneSDK::IsFirstConnection() {
    MXMain* root = MXMain::Instance();
    return root && root->IsFirstConnection();
}

int MoxituneSDK::DaysSinceFirstCo() {
    MXMain* root = MXMain::Instance();
    return root ? root->DaysSinceFirstConnection() : 0;
}

int MoxituneSDK::DaysSinceLastCo() {
    MXMain* root = MXMain::Instance();
    return root ? root->DaysSinceLastConnection() : 0;
}

} // namespace Moxitune
