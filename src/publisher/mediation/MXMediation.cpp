/*
 * Forwards static calls to the one MXMediationManager instance. Show and hide calls are raised as
 * request events on the manager's callback set, so they act through whoever listens there and
 * return no result. Readiness questions are answered from flags the manager already holds. With no
 * manager, questions return false and requests go to a separate fallback set.
 */
#include "publisher/mediation/MXMediation.h"

#include "publisher/mediation/MXMediationManager.h"

namespace Moxitune {

MXMediationCallbacks& MXMediation::Callbacks() {
    // Lets the method return a valid reference when there is no manager. It is a set of its own: a
    // listener added to it stays there and does not hear events raised on a manager created later.
    static MXMediationCallbacks detached;
    MXMediationManager* manager = MXMediationManager::Instance();
    return manager ? manager->Callbacks() : detached;
}

bool MXMediation::IsBannerReady() {
    MXMediationManager* manager = MXMediationManager::Instance();
    return manager && manager->IsBannerLoaded();
}

bool MXMediation::IsInterstitialReady() {
    MXMediationManager* manager = MXMediationManager::Instance();
    return manager && manager->IsInterstitialLoaded();
}

bool MXMediation::IsRewardedReady() {
    MXMediationManager* manager = MXMediationManager::Instance();
    return manager && manager->IsRewardedLoaded();
}

bool MXMediation::IsSdkInitialized() {
    MXMediationManager* manager = MXMediationManager::Instance();
    return manager && manager->IsSdkInitialized();
}

void MXMediation::ShowInterstitial(const std::string& placementName) {
    Callbacks().ShowInterstitial.Invoke(placementName);
}

void MXMediation::ShowInterstitialWithId(const std::string& unitId, const std::string& placementName) {
    Callbacks().ShowSpecificInterstitial.Invoke(unitId, placementName);
}

void MXMediation::ShowRewarded(MXRewardedCallback rewardedCallback, const std::string& placementName) {
    Callbacks().ShowRewarded.Invoke(std::move(rewardedCallback), placementName);
}

void MXMediation::ShowRewardedWithId(MXRewardedCallback rewardedCallback, const std::string& unitId,
                                     const std::string& placementName) {
    Callbacks().ShowSpecificRewarded.Invoke(std::move(rewardedCallback), unitId, placementName);
}

void MXMediation::ShowBanner() { Callbacks().ShowBanner.Invoke(); }
void MXMediation::ShowBannerWithId(const std::string& unitId) { Callbacks().ShowSpecificBanner.Invoke(unitId); }
void MXMediation::HideBanner() { Callbacks().HideBanner.Invoke(); }
void MXMediation::ShowAppOpen() { Callbacks().ShowAppOpen.Invoke(); }

// With no manager the condition is dropped, not kept for later, so the manager must exist before
// conditions are registered.
void MXMediation::AddAppOpenCondition(std::function<bool()> condition) {
    if (MXMediationManager* manager = MXMediationManager::Instance())
        manager->AddAppOpenCondition(std::move(condition));
}

} // namespace Moxitune
