/*
 * Declares a simulated ad SDK that keeps a state for each ad unit and answers through events
 * instead of return values. A caller sets a key, calls InitializeSdk, waits for
 * OnSdkInitializedEvent, and then loads and shows units by id. Subscribers pick the FormatEvents
 * member of their format and filter by the unit id in each event. Full-screen display is left to a
 * replaceable AdPresenter, while the results of loads and shows wait in a timer list that
 * OnAfterRoutines works through.
 */
#pragma once

#include "engine/core/Event.h"
#include "engine/core/System.h"
#include "publisher/mediation/MXAdInfo.h"
#include "publisher/mediation/sdk/AdPresenter.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Moxitune {

// Our stand-in for the ad mediation SDK: the calls the mediation module makes, answered by a
// simulated ad network whose fill rate, latency, display failures and revenue are settings.
// Everything happens on the main thread, at the end of frames, on the world's unscaled clock.
class MXSimulatedMaxSdk : public Engine::System {
public:
    // Values are read when they are needed, so a change made through behaviour() affects later
    // requests but not the due time of timers already queued.
    struct Behaviour {
        std::string networkName = "SimulatedNetwork";
        double initLatencySeconds = 0.5;
        // Chance from 0 to 1 that a load succeeds; 1.0 fills each request.
        double fillRate = 1.0;
        double loadLatencySeconds = 1.0;
        // Chance from 0 to 1 that a loaded advertisement fails to display; at 0.0 only units that
        // are not ready fail.
        double displayFailureRate = 0.0;
        double revenuePerImpression = 0.001;
        double adDurationSeconds = 5.0;
    };

    // The events of one ad format; each carries the ad unit it is about.
    struct FormatEvents {
        Engine::Event<std::string, MXAdInfo> OnAdLoadedEvent;
        Engine::Event<std::string, std::string> OnAdLoadFailedEvent; // unit, error message
        Engine::Event<std::string, MXAdInfo> OnAdDisplayedEvent;
        Engine::Event<std::string, MXAdInfo> OnAdDisplayFailedEvent;
        // Raised for both endings, watched or closed early, so it does not tell whether a reward
        // was earned.
        Engine::Event<std::string, MXAdInfo> OnAdHiddenEvent;
        Engine::Event<std::string, MXAdInfo> OnAdClickedEvent;
        Engine::Event<std::string, MXAdInfo> OnAdRevenuePaidEvent;
        // Raised only through Rewarded, and before OnAdHiddenEvent of the same showing.
        Engine::Event<std::string, MXAdInfo> OnAdReceivedRewardEvent;
    };

    MXSimulatedMaxSdk();
    static MXSimulatedMaxSdk& Current();

    Behaviour& behaviour() { return m_behaviour; }
    void SetPresenter(std::shared_ptr<AdPresenter> presenter);
    // The reference is valid until SetPresenter swaps the object, so fetch it anew rather than
    // keeping it.
    AdPresenter& presenter() { return *m_presenter; }

    void SetSdkKey(const std::string& key) { m_sdkKey = key; }
    // Throws std::invalid_argument when no key has been set. Success is announced later by
    // OnSdkInitializedEvent, after initLatencySeconds.
    void InitializeSdk();
    bool IsInitialized() const { return m_initialized; }
    void SetHasUserConsent(bool consent) { m_hasUserConsent = consent; }
    void SetIsAgeRestrictedUser(bool restricted) { m_ageRestricted = restricted; }
    void SetDoNotSell(bool doNotSell) { m_doNotSell = doNotSell; }
    void SetUserId(const std::string& userId) { m_userId = userId; }
    bool hasUserConsent() const { return m_hasUserConsent; }
    bool doNotSell() const { return m_doNotSell; }
    const std::string& userId() const { return m_userId; }

    // Loads throw std::logic_error before initialisation, and std::invalid_argument for an empty
    // id or one used with another format. The result arrives through the events.
    void LoadInterstitial(const std::string& adUnitId);
    bool IsInterstitialReady(const std::string& adUnitId) const;
    // customData is accepted but ignored by the simulation, here and in the other show calls.
    void ShowInterstitial(const std::string& adUnitId, const std::string& placement, const std::string& customData);
    void LoadRewardedAd(const std::string& adUnitId);
    bool IsRewardedAdReady(const std::string& adUnitId) const;
    void ShowRewardedAd(const std::string& adUnitId, const std::string& placement, const std::string& customData);
    void LoadAppOpenAd(const std::string& adUnitId);
    bool IsAppOpenAdReady(const std::string& adUnitId) const;
    void ShowAppOpenAd(const std::string& adUnitId, const std::string& placement, const std::string& customData);
    void CreateBanner(const std::string& adUnitId, const std::string& position);
    void SetBannerBackgroundColor(const std::string& adUnitId, float r, float g, float b, float a);
    void ShowBanner(const std::string& adUnitId);
    void HideBanner(const std::string& adUnitId);
    bool IsBannerShowing(const std::string& adUnitId) const;

    // The player taps the advertisement on screen.
    void Click(const std::string& adUnitId);

    Engine::Event<> OnSdkInitializedEvent;
    FormatEvents Interstitial, Rewarded, AppOpen, Banner;

    void OnAfterRoutines() override;

private:
    // A full-screen unit goes Idle, Loading, Ready, Showing and back to Idle. A failed load or
    // display also returns it to Idle, the only state from which a load starts.
    enum class State { Idle, Loading, Ready, Showing };
    struct Unit {
        // Empty marks a unit just created; UnitOf fills it in, and it stays the same from then on.
        std::string format;
        State state = State::Idle;
        std::string placement;
        bool bannerShowing = false;
    };
    Unit& UnitOf(const std::string& adUnitId, const std::string& format);
    const Unit* Find(const std::string& adUnitId) const;
    FormatEvents& EventsOf(const std::string& format);
    MXAdInfo InfoFor(const std::string& adUnitId, const Unit& unit) const;
    void Load(const std::string& adUnitId, const std::string& format);
    void Show(const std::string& adUnitId, const std::string& format, const std::string& placement);
    void After(double seconds, std::function<void()> action);
    bool Draw(double chance) const;
    double Now() const;

    Behaviour m_behaviour;
    std::shared_ptr<AdPresenter> m_presenter;
    // Inserting into a std::map leaves references to other entries valid, so a Unit& survives the
    // creation of further units.
    std::map<std::string, Unit> m_units;
    struct Timer {
        // Due time on the world's unscaled clock, not a remaining delay.
        double at;
        std::function<void()> action;
    };
    // Not sorted by time: timers due in the same pass run in the order they were added.
    std::vector<Timer> m_timers;
    std::string m_sdkKey, m_userId;
    // m_initializing covers the gap between the InitializeSdk call and its timer, when
    // m_initialized is still false.
    bool m_initialized = false, m_initializing = false;
    bool m_hasUserConsent = false, m_ageRestricted = false, m_doNotSell = false;
};

} // namespace Moxitune
