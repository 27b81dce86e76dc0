#pragma once

#include "publisher/mediation/MXMediationAdAbstract.h"
#include "publisher/mediation/MXMediationCallbacks.h"

namespace Moxitune {

// A rewarded advertisement: the caller's callback hears true when the reward is earned and false
// when the ad fails to display; a close without reward calls nothing.
class MXMediationMaxRewardedAd : public MXMediationAdAbstract {
public:
    using MXMediationAdAbstract::MXMediationAdAbstract;

    void InitializeCallbacks() override;
    void Load() override;
    bool IsReady() const override;
    void Show(MXRewardedCallback rewardedCallBack, const std::string& rewardedPlacementName);
    int RetryAttempt() const { return m_rewardedRetryAttempt; }

private:
    void Loaded(const std::string& adUnitId, MXAdInfo info);
    void LoadFailed(const std::string& adUnitId, std::string error);
    void Displayed(const std::string& adUnitId, MXAdInfo info);
    void Clicked(const std::string& adUnitId, MXAdInfo info);
    void RewardReceived(const std::string& adUnitId, MXAdInfo info);
    void RevenuePaid(const std::string& adUnitId, MXAdInfo info);
    void Hidden(const std::string& adUnitId, MXAdInfo info);
    void DisplayFailed(const std::string& adUnitId, MXAdInfo info);
    void CallBack(bool rewarded);

    int m_rewardedRetryAttempt = 0;
    MXRewardedCallback m_rewardedCallback;
};

} // namespace Moxitune
