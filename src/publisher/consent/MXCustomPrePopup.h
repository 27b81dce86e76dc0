#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "publisher/consent/MXATTPrePopupManager.h"
#include "publisher/consent/MXCustomPrePopupSettings.h"

namespace Moxitune {

// The window that may explain tracking before the platform asks. This platform needs none, so the
// module accepts at once; Show() puts the chosen window up for platforms that do.
class MXCustomPrePopup
    : public MXModuleChild<MXCustomPrePopup, MXModuleCallbacks, MXATTPrePopupManager, MXCustomPrePopupSettings> {
public:
    static constexpr const char* RC_CUSTOM_PREPOPUP_DISPLAY = "CustomPrePopupDisplay";

    std::string ModuleName() const override { return "CustomPrePopup"; }
    std::string RemoteConfigKey() const override { return "MXCustomPrePopup"; }
    std::string LogColor() const override;

    void Show();
    void ValidatePrepopup() { PrePopupAccepted(); }
    void PrePopupAccepted();
    Engine::GameObject* CurrentPrePopup() const { return m_currentPrePopup.get(); }

protected:
    void InitializeCallbacks() override;
    void OnAwake() override;
    void InitializeModule() override;

private:
    Engine::Ref<Engine::GameObject> m_currentPrePopup;
};

} // namespace Moxitune
