#pragma once

#include "publisher/core/MXModuleTemplate.h"

namespace Moxitune {

// The manager of cross-promotion. This build has no implementation under it, so it completes at
// once; it stands in for one itself: playing reports the promotion shown (log line, ad event and
// an impression for attribution), stopping reports it dismissed.
class MXCrosspromoManager : public MXModuleParent<MXCrosspromoManager, MXModuleCallbacks> {
public:
    static constexpr const char* SDK_NAME = "Crosspromo";
    static constexpr const char* AD_UNIT = "crosspromo";
    static constexpr const char* PLACEMENT = "default";
    static constexpr const char* AD_FORMAT = "XPROMO";

    std::string ModuleVersion() const override { return "1.0.0"; }
    std::string ModuleName() const override { return "Crosspromo"; }
    std::string RemoteConfigKey() const override { return "MXCrosspromo"; }
    std::string LogColor() const override;

    // The module of the running tree; unlike Instance() it never makes one.
    static MXCrosspromoManager* Running() { return Current(); }

    // Nothing before the module has completed (or when its remote switch is off).
    void Play();
    void Stop();
    bool IsPlaying() const { return m_playing; }

protected:
    void OnAwake() override;

private:
    bool m_playing = false;
};

} // namespace Moxitune
