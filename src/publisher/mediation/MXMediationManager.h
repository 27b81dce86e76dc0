#pragma once

#include "publisher/core/MXModuleTemplate.h"
#include "publisher/mediation/MXMediationCallbacks.h"

#include <functional>
#include <vector>

namespace Moxitune {

// The mediation manager: readiness flags that follow load results, the requests the facade
// raises, and the conditions an app-open advertisement must meet.
class MXMediationManager : public MXModuleParent<MXMediationManager, MXMediationCallbacks> {
public:
    std::string ModuleVersion() const override;
    std::string ModuleName() const override { return "Mediation"; }
    std::string RemoteConfigKey() const override { return "MXMediation"; }
    std::string LogColor() const override;

    bool IsBannerLoaded() const { return m_isBannerLoaded; }
    bool IsInterstitialLoaded() const { return m_isInterstitialLoaded; }
    bool IsRewardedLoaded() const { return m_isRewardedLoaded; }
    // Set by the mediation module when the ad SDK reports it has started.
    bool IsSdkInitialized() const { return m_isSdkInitialized; }
    void SetSdkInitialized(bool initialized) { m_isSdkInitialized = initialized; }

    void AddAppOpenCondition(std::function<bool()> condition);
    // Every condition is evaluated, in order, even after a false one (each may count evaluations).
    bool MatchAppOpenCondition();

protected:
    void InitializeCallbacks() override;

private:
    std::vector<std::function<bool()>> m_appOpenConditions;
    bool m_isBannerLoaded = false;
    bool m_isInterstitialLoaded = false;
    bool m_isRewardedLoaded = false;
    bool m_isSdkInitialized = false;
    bool m_listening = false;
};

} // namespace Moxitune
