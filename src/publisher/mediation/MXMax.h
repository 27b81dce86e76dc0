/*
 * Declares the module that owns the ad objects and offers them what they share: delayed actions,
 * the time since the last interstitial, the banner state and one way to raise reports. Requests
 * come in through the manager's callback set, and reports go back out through Raise.
 */
#pragma once

#include "engine/core/Routine.h"
#include "publisher/core/MXModuleTemplate.h"
#include "publisher/mediation/MXApplovinMaxSettings.h"
#include "publisher/mediation/MXMediationCallbacks.h"
#include "publisher/mediation/MXMediationManager.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace Moxitune {

// Declared only, to keep the ad headers out of this one; code that calls an ad through the
// accessors below must include that ad's header itself.
class IMXMediationAd;
class MXMediationMaxInterstitialAd;
class MXMediationMaxRewardedAd;
class MXMediationMaxBannerAd;
class MXMediationMaxAppOpenAd;

// The mediation implementation: one ad object per format and unit, driven through the ad SDK.
class MXMax : public MXModuleChild<MXMax, MXMediationCallbacks, MXMediationManager, MXApplovinMaxSettings> {
public:
    MXMax();
    ~MXMax() override;

    std::string ModuleName() const override { return "ApplovinMax"; }
    std::string RemoteConfigKey() const override { return "MXApplovinMax"; }
    std::string LogColor() const override;

    bool IsSdkInitialized() const;
    // −1 until an interstitial or app-open advertisement was displayed, then seconds since.
    float TimeSinceLastInterstitial() const { return m_timeSinceLastInterstitial; }
    void ResetTimeSinceLastInterstitial() { m_timeSinceLastInterstitial = 0.0f; }

    // These four are null until InitializeModule has run, and stay null for a format without an id
    // in the settings. The module keeps ownership, so callers must not delete them.
    MXMediationMaxInterstitialAd* DefaultInterstitial() const { return m_defaultInterstitial; }
    MXMediationMaxRewardedAd* DefaultRewarded() const { return m_defaultRewarded; }
    MXMediationMaxBannerAd* DefaultBanner() const { return m_defaultBanner; }
    MXMediationMaxAppOpenAd* DefaultAppOpen() const { return m_defaultAppOpen; }
    const std::vector<std::unique_ptr<IMXMediationAd>>& MediationAds() const { return m_fgMediationAds; }

    std::optional<MXAdInfo> loadedBannerAd;
    MXMediationMaxBannerAd* currentBannerAd = nullptr;

    // Raises a report on this module's callback set, then on the manager's (the facade's).
    template <class... A, class... V>
    void Raise(Engine::Event<A...> MXMediationCallbacks::*event, V&&... values) {
        (Callbacks().*event).Invoke(values...);
        // The values are passed to both Invoke calls as they are, not forwarded, because they are
        // used twice: a move into the first could leave the manager's listeners with emptied
        // strings.
        if (MXMediationManager* manager = MXMediationManager::Instance())
            (manager->Callbacks().*event).Invoke(values...);
    }
    // Runs action after that many real seconds (the game's time scale does not slow ad retries).
    Engine::RoutineHandle After(double seconds, std::function<void()> action);

    void Update() override;
    void OnApplicationPause(bool paused) override;

protected:
    void InitializeCallbacks() override;
    void InitializeModule() override;
    void ClearInitialization() override;

private:
    void CreateAdObjects();
    void ApplyConsent();
    void SdkInitialized();
    void LoadAds(bool initialized);
    template <class Ad>
    Ad* FindReady(const std::string& unitId) const;
    Engine::Routine Delay(double seconds, std::function<void()> action);

    // Sole owner of the ads. The default pointers below refer to entries in this list, so removing
    // one would leave its pointer dangling.
    std::vector<std::unique_ptr<IMXMediationAd>> m_fgMediationAds;
    MXMediationMaxInterstitialAd* m_defaultInterstitial = nullptr;
    MXMediationMaxRewardedAd* m_defaultRewarded = nullptr;
    MXMediationMaxBannerAd* m_defaultBanner = nullptr;
    MXMediationMaxAppOpenAd* m_defaultAppOpen = nullptr;
    float m_timeSinceLastInterstitial = -1.0f;
    // Held apart from the other subscriptions so that ClearInitialization can end it alone.
    Engine::Subscription m_consentListener;
    // Two flags, because the two steps are guarded separately: m_started keeps InitializeModule
    // from building the ads again, m_listening keeps InitializeCallbacks from subscribing twice.
    bool m_started = false;
    bool m_listening = false;
};

} // namespace Moxitune
