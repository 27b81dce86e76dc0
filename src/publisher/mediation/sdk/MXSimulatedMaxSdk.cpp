/*
 * Simulates an ad network with one small state machine per ad unit and a list of timers. The
 * public calls for each format lead to the private Load and Show, which change the unit's state
 * immediately and queue the outcome as a timer. OnAfterRoutines ticks the presenter and then runs
 * the due timers, and these raise most of the events. InitializeSdk must have completed before a
 * load is accepted, and a full-screen unit must be loaded before it can be shown.
 */
#include "publisher/mediation/sdk/MXSimulatedMaxSdk.h"

#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "publisher/mediation/sdk/HeadlessAdPresenter.h"

#include <stdexcept>

namespace Moxitune {

namespace {
// These strings are stored as the unit's format, copied into MXAdInfo and handed to the presenter.
// WindowAdPresenter compares against the same spellings to choose its title.
constexpr const char* kInterstitial = "INTER";
constexpr const char* kRewarded = "REWARDED";
constexpr const char* kAppOpen = "APPOPEN";
constexpr const char* kBanner = "BANNER";
} // namespace

MXSimulatedMaxSdk::MXSimulatedMaxSdk() : m_presenter(std::make_shared<HeadlessAdPresenter>()) {}

MXSimulatedMaxSdk& MXSimulatedMaxSdk::Current() { return Engine::World::Current().GetSystem<MXSimulatedMaxSdk>(); }

void MXSimulatedMaxSdk::SetPresenter(std::shared_ptr<AdPresenter> presenter) {
    // A null presenter is ignored, which keeps m_presenter valid for presenter(), Show and
    // OnAfterRoutines. Swap between advertisements, since only the presenter held here is ticked
    // by this class.
    if (presenter)
        m_presenter = std::move(presenter);
}

double MXSimulatedMaxSdk::Now() const { return Engine::World::Current().time().unscaledTime; }

bool MXSimulatedMaxSdk::Draw(double chance) const {
    // A chance of 1 or more, or of 0 or less, is settled without drawing a random number, so the
    // default rates leave the random sequence untouched. With 0.3, a draw of 0.25 succeeds and 0.3
    // does not.
    if (chance >= 1.0)
        return true;
    return chance > 0.0 && Engine::Random::value() < chance;
}

void MXSimulatedMaxSdk::After(double seconds, std::function<void()> action) {
    // A negative delay counts as zero. Even a zero delay never runs the action inside this call;
    // it waits for OnAfterRoutines to collect it.
    m_timers.push_back({Now() + std::max(seconds, 0.0), std::move(action)});
}

void MXSimulatedMaxSdk::InitializeSdk() {
    // Calls made during the start-up delay or after it are ignored, so the initialised event is
    // raised once.
    if (m_initialized || m_initializing)
        return;
    if (m_sdkKey.empty())
        throw std::invalid_argument("the SDK key is empty");
    m_initializing = true;
    After(m_behaviour.initLatencySeconds, [this] {
        // Set before the event, so that a handler can start loading straight away.
        m_initialized = true;
        OnSdkInitializedEvent.Invoke();
    });
}

MXSimulatedMaxSdk::Unit& MXSimulatedMaxSdk::UnitOf(const std::string& adUnitId, const std::string& format) {
    if (adUnitId.empty())
        throw std::invalid_argument("empty ad unit id");
    // Creates the unit on first use. The first format given is then fixed for that id, and using
    // the id with another format throws.
    Unit& unit = m_units[adUnitId];
    if (unit.format.empty())
        unit.format = format;
    if (unit.format != format)
        throw std::invalid_argument("ad unit " + adUnitId + " is a " + unit.format + " unit");
    return unit;
}

// Lookup for queries: unlike UnitOf it neither creates a unit nor throws, and an unknown id gives
// null.
const MXSimulatedMaxSdk::Unit* MXSimulatedMaxSdk::Find(const std::string& adUnitId) const {
    auto it = m_units.find(adUnitId);
    return it == m_units.end() ? nullptr : &it->second;
}

MXSimulatedMaxSdk::FormatEvents& MXSimulatedMaxSdk::EventsOf(const std::string& format) {
    if (format == kRewarded)
        return Rewarded;
    if (format == kAppOpen)
        return AppOpen;
    if (format == kBanner)
        return Banner;
    // Any format other than the three tested above ends up here, so a new format needs its own
    // branch.
    return Interstitial;
}

MXAdInfo MXSimulatedMaxSdk::InfoFor(const std::string& adUnitId, const Unit& unit) const {
    MXAdInfo info;
    info.AdUnitIdentifier = adUnitId;
    info.AdFormat = unit.format;
    info.NetworkName = m_behaviour.networkName;
    info.NetworkPlacement = adUnitId + "-placement";
    // Empty until the unit has been shown once, because Show is what sets the placement.
    info.Placement = unit.placement;
    info.CreativeIdentifier = "simulated-creative";
    info.Revenue = m_behaviour.revenuePerImpression;
    info.RevenuePrecision = "estimated";
    return info;
}

// A unit that is loading, ready or on screen ignores further loads, as the real SDK does.
void MXSimulatedMaxSdk::Load(const std::string& adUnitId, const std::string& format) {
    // The flag is set by the timer from InitializeSdk, so a load requested right after that call
    // still throws.
    if (!m_initialized)
        throw std::logic_error("the SDK is not initialised");
    Unit& unit = UnitOf(adUnitId, format);
    if (unit.state != State::Idle)
        return;
    unit.state = State::Loading;
    // The outcome is drawn at the request, so changing fillRate while the load is pending does not
    // affect it.
    const bool filled = Draw(m_behaviour.fillRate);
    After(m_behaviour.loadLatencySeconds, [this, adUnitId, format, filled] {
        // Looked up again by id, because the action runs in a later pass and captures only copies
        // of the strings.
        Unit& loading = m_units[adUnitId];
        // Show on a unit that is still loading sets it to Idle; the pending result is then dropped
        // without an event.
        if (loading.state != State::Loading)
            return;
        if (filled) {
            loading.state = State::Ready;
            EventsOf(format).OnAdLoadedEvent.Invoke(adUnitId, InfoFor(adUnitId, loading));
        } else {
            // Idle before the event, so a handler that calls Load again is not ignored.
            loading.state = State::Idle;
            EventsOf(format).OnAdLoadFailedEvent.Invoke(adUnitId, "No Fill (204)");
        }
    });
}

void MXSimulatedMaxSdk::Show(const std::string& adUnitId, const std::string& format, const std::string& placement) {
    Unit& unit = UnitOf(adUnitId, format);
    unit.placement = placement;
    // The failure draw is made only for a loaded unit. A failed display uses up the advertisement,
    // and the unit must be loaded again.
    if (unit.state != State::Ready || Draw(m_behaviour.displayFailureRate)) {
        unit.state = State::Idle;
        const MXAdInfo info = InfoFor(adUnitId, unit);
        // Queued rather than raised here, so the caller's show call returns before any handler
        // runs. The info is copied now and keeps this placement.
        After(0.0, [this, adUnitId, format, info] { EventsOf(format).OnAdDisplayFailedEvent.Invoke(adUnitId, info); });
        return;
    }
    unit.state = State::Showing;
    After(0.0, [this, adUnitId, format, placement] {
        Unit& showing = m_units[adUnitId];
        const MXAdInfo info = InfoFor(adUnitId, showing);
        EventsOf(format).OnAdDisplayedEvent.Invoke(adUnitId, info);
        EventsOf(format).OnAdRevenuePaidEvent.Invoke(adUnitId, info);
        // Displayed and revenue are reported before the presenter takes over, so an advertisement
        // closed early has still paid.
        m_presenter->Present({format, adUnitId, placement, m_behaviour.adDurationSeconds},
                             [this, adUnitId, format, info](bool watchedToEnd) {
                                 // Idle comes first so that a handler of the close can load again.
                                 // The reward is reported before the close, and only for a
                                 // rewarded unit watched to the end.
                                 m_units[adUnitId].state = State::Idle;
                                 if (watchedToEnd && format == kRewarded)
                                     Rewarded.OnAdReceivedRewardEvent.Invoke(adUnitId, info);
                                 EventsOf(format).OnAdHiddenEvent.Invoke(adUnitId, info);
                             });
    });
}

void MXSimulatedMaxSdk::LoadInterstitial(const std::string& adUnitId) { Load(adUnitId, kInterstitial); }
void MXSimulatedMaxSdk::LoadRewardedAd(const std::string& adUnitId) { Load(adUnitId, kRewarded); }
void MXSimulatedMaxSdk::LoadAppOpenAd(const std::string& adUnitId) { Load(adUnitId, kAppOpen); }

bool MXSimulatedMaxSdk::IsInterstitialReady(const std::string& adUnitId) const {
    const Unit* unit = Find(adUnitId);
    return unit && unit->format == kInterstitial && unit->state == State::Ready;
}
bool MXSimulatedMaxSdk::IsRewardedAdReady(const std::string& adUnitId) const {
    const Unit* unit = Find(adUnitId);
    return unit && unit->format == kRewarded && unit->state == State::Ready;
}
bool MXSimulatedMaxSdk::IsAppOpenAdReady(const std::string& adUnitId) const {
    const Unit* unit = Find(adUnitId);
    return unit && unit->format == kAppOpen && unit->state == State::Ready;
}

void MXSimulatedMaxSdk::ShowInterstitial(const std::string& adUnitId, const std::string& placement, const std::string&) {
    Show(adUnitId, kInterstitial, placement);
}
void MXSimulatedMaxSdk::ShowRewardedAd(const std::string& adUnitId, const std::string& placement, const std::string&) {
    Show(adUnitId, kRewarded, placement);
}
void MXSimulatedMaxSdk::ShowAppOpenAd(const std::string& adUnitId, const std::string& placement, const std::string&) {
    Show(adUnitId, kAppOpen, placement);
}

void MXSimulatedMaxSdk::CreateBanner(const std::string& adUnitId, const std::string&) { Load(adUnitId, kBanner); }
void MXSimulatedMaxSdk::SetBannerBackgroundColor(const std::string& adUnitId, float, float, float, float) {
    // The colour has no effect in the simulation. The call still creates the unit if needed and
    // throws for an empty id or one that belongs to another format.
    UnitOf(adUnitId, kBanner);
}

// A requested banner shows (and pays) as soon as it has loaded.
void MXSimulatedMaxSdk::ShowBanner(const std::string& adUnitId) {
    Unit& unit = UnitOf(adUnitId, kBanner);
    unit.bannerShowing = true;
    if (unit.state == State::Ready)
        Banner.OnAdRevenuePaidEvent.Invoke(adUnitId, InfoFor(adUnitId, unit));
}
void MXSimulatedMaxSdk::HideBanner(const std::string& adUnitId) { UnitOf(adUnitId, kBanner).bannerShowing = false; }
bool MXSimulatedMaxSdk::IsBannerShowing(const std::string& adUnitId) const {
    const Unit* unit = Find(adUnitId);
    // The flag only records the request. If ShowBanner came before the load finished, this turns
    // true once the unit is Ready.
    return unit && unit->bannerShowing && unit->state == State::Ready;
}

void MXSimulatedMaxSdk::Click(const std::string& adUnitId) {
    const Unit* unit = Find(adUnitId);
    // Full-screen units count as on screen in the Showing state. Banners never enter that state,
    // so they are judged by their own flag.
    if (!unit || (unit->state != State::Showing && !(unit->format == kBanner && unit->bannerShowing)))
        return;
    EventsOf(unit->format).OnAdClickedEvent.Invoke(adUnitId, InfoFor(adUnitId, *unit));
}

void MXSimulatedMaxSdk::OnAfterRoutines() {
    const double now = Now();
    // Ticked before the timers, so an advertisement presented by a timer in this pass gets its
    // first tick in the next one.
    m_presenter->Tick(now);
    // Actions may schedule more; those wait for a later frame.
    std::vector<Timer> due;
    // Due timers are moved to a separate list first, because an action may call After, and growing
    // m_timers while walking it would invalidate the iteration. The 1e-9 absorbs rounding in the
    // time sums.
    std::erase_if(m_timers, [&](Timer& timer) {
        if (timer.at > now + 1e-9)
            return false;
        due.push_back(std::move(timer));
        return true;
    });
    for (auto& timer : due)
        timer.action();
}

} // namespace Moxitune
