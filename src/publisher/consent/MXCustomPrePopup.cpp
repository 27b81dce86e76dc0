/*
 * Accepts the pre-prompt as soon as the module initializes, and can separately create one of the
 * configured windows. Show picks the window by a remotely configured index, and the window's
 * confirm button leads back to PrePopupAccepted.
 */
#include "publisher/consent/MXCustomPrePopup.h"

#include "publisher/core/MXPlatform.h"

#include "engine/core/World.h"
#include "publisher/analytics/MXAnalytics.h"
#include "publisher/core/MXDebugSettings.h"
#include "publisher/remoteconfig/MXRemoteConfig.h"

namespace Moxitune {

std::string MXCustomPrePopup::LogColor() const { return MXDebugSettings::settings().attColor; }

void MXCustomPrePopup::InitializeCallbacks() {
    InitWithoutTimer();
    MXModuleChildBase::InitializeCallbacks();
}

void MXCustomPrePopup::OnAwake() {
    MXModuleChildBase::OnAwake();
    // The default of 0 selects the first window in the list.
    MXRemoteConfig::AddDefaultValue(RC_CUSTOM_PREPOPUP_DISPLAY, 0);
}

void MXCustomPrePopup::InitializeModule() {
    Log("Current platform : " + MXPlatform::Description() + " - No need for ATT PrePopup");
    PrePopupAccepted();
}

// Reached from initialization and again from the confirm button, so the check keeps completion
// from being reported twice.
void MXCustomPrePopup::PrePopupAccepted() {
    if (!IsInitialized())
        InitializationComplete(true);
}

void MXCustomPrePopup::Show() {
    const auto& windows = Settings().prePopupWindows;
    int index = MXRemoteConfig::GetIntValue(RC_CUSTOM_PREPOPUP_DISPLAY);
    // With two windows, an index of 2 or -1 is logged and replaced by 0. An empty list also gets
    // here and logs the error, which is why emptiness is tested again before indexing.
    if (index < 0 || index >= static_cast<int>(windows.size())) {
        LogError("Invalid index for prepopup : " + std::to_string(index));
        index = 0;
    }
    if (windows.empty())
        return;
    Engine::GameObject* window = Engine::Instantiate(windows[static_cast<std::size_t>(index)]);
    if (!window)
        return;
    m_currentPrePopup = window;
    window->SetActive(true);
    MXAnalytics::NewDesignEvent("ATTPrePopupDisplay", static_cast<float>(index));
}

} // namespace Moxitune
