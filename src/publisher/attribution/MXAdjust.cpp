/*
 * Turns milestones, retention days and ad impressions into JSON events and pushes them onto one
 * queue, which Update pumps. OnAwake has to create that queue first, because both tracking methods
 * drop events without it. InitializeModule then subscribes to the mediation callbacks. Each
 * impression is reported on its own and also added to a running total in PlayerPrefs, which goes
 * out as a second, aggregated event when the impression count equals a remotely configured
 * frequency.
 */
#include "publisher/attribution/MXAdjust.h"

#include "engine/core/WallClock.h"
#include "engine/platform/PlayerPrefs.h"
#include "publisher/analytics/MXAnalytics.h"
#include "publisher/core/MXDebugSettings.h"
#include "publisher/core/MXDevice.h"
#include "publisher/core/MoxituneSDK.h"
#include "publisher/mediation/MXMediationManager.h"
#include "publisher/remoteconfig/MXRemoteConfig.h"

namespace Moxitune {

std::string MXAdjust::LogColor() const { return MXDebugSettings::settings().mmpColor; }

// Static entry for code that holds no module. The world is checked before the search, and without
// a world or a module the event is dropped with a warning, not kept for later.
void MXAdjust::TrackEvent(const std::string& token) {
    MXAdjust* adjust = Engine::World::HasCurrent() ? Engine::FindObjectOfType<MXAdjust>(true) : nullptr;
    if (!adjust) {
        Engine::Log::Warning("[MX Adjust] No attribution module: an event is not tracked");
        return;
    }
    adjust->Track(token, std::nullopt);
}

void MXAdjust::OnAwake() {
    MXModuleChildBase::OnAwake();
    // The queue exists from creation on, so milestones tracked during start-up are kept.
    m_queue = std::make_unique<MXEventQueue>(MXEventQueue::Options{
        QUEUE_FILE, Settings().collectorPath, Settings().maxQueuedEvents, Settings().batchSize, 2.0,
        "[MX Adjust] "});
}

void MXAdjust::InitializeModule() {
    // Completion is reported even on this failure. Returning here leaves the impression handlers
    // unattached and the retention milestones unsent.
    if (Settings().appToken.empty()) {
        LogError("The attribution app token is missing in MXAdjustSettings.");
        InitializationComplete(false);
        return;
    }
    if (MoxituneSDK::IsFirstConnection()) {
        // The check keeps a play time already stored if initialization runs again during the first
        // connection.
        if (!Engine::PlayerPrefs::HasKey(PP_PLAYTIME))
            Engine::PlayerPrefs::SetInt(PP_PLAYTIME, 0);
        // Our stand-in attributes every install to the organic network.
        MXAnalytics::NewDesignEvent("NetworkAttribution:Organic", 0.0f);
    }
    // Without a mediation manager no impressions are followed, yet initialization still succeeds.
    // The handlers capture this, so their handles are kept in m_subscriptions.
    if (MXMediationManager* mediation = MXMediationManager::Instance()) {
        auto& callbacks = mediation->Callbacks();
        m_subscriptions.push_back(callbacks.OnInterstitialAdImpression.Add([this](std::string, MXAdInfo info) { Impression("INTER", info); }));
        m_subscriptions.push_back(callbacks.OnBannerAdImpression.Add([this](std::string, MXAdInfo info) { Impression("BANNER", info); }));
        // A rewarded impression takes two paths: the revenue reporting shared with the other
        // formats, and a token event that carries the same revenue.
        m_subscriptions.push_back(callbacks.OnRewardedAdImpression.Add([this](std::string, MXAdInfo info) {
            Impression("REWARDED", info);
            RewardedView(info);
        }));
        m_subscriptions.push_back(callbacks.OnCrosspromoAdImpression.Add([this](std::string, MXAdInfo info) { Impression("XPROMO", info); }));
        m_subscriptions.push_back(callbacks.OnMrecAdImpression.Add([this](std::string, MXAdInfo info) { Impression("MREC", info); }));
    }
    SendRetention();
    InitializationComplete(true);
}

// A flag per milestone in PlayerPrefs keeps later launches from repeating it. The test is "at
// least", so skipped days are caught up: a player who returns on day 4 after the first launch gets
// milestones 1 and 3 together, and 5 waits until day 5.
void MXAdjust::SendRetention() {
    const int days = MoxituneSDK::DaysSinceFirstCo();
    for (int milestone : {1, 3, 5, 7}) {
        const std::string key = "AdjustTokenRet" + std::to_string(milestone);
        if (days >= milestone && !Engine::PlayerPrefs::HasKey(key)) {
            Track(Settings().Token("Retention" + std::to_string(milestone) + "Token"), std::nullopt);
            Engine::PlayerPrefs::SetInt(key, 1);
        }
    }
}

// Sandbox needs the remote key to be both present and true. The value is read again for each
// event, so a changed remote setting applies to the events built after it.
std::string MXAdjust::Environment() const {
    return MXRemoteConfig::HasKey("AdjustSandbox") && MXRemoteConfig::GetBooleanValue("AdjustSandbox") ? "sandbox"
                                                                                                        : "production";
}

// Needs a current world for the timestamp. An empty token is ignored silently here, since the
// settings lookup has already logged a missing name.
void MXAdjust::Track(const std::string& token, std::optional<double> revenueUsd) {
    if (token.empty() || !m_queue)
        return;
    nlohmann::json event = {{"kind", "event"},
                            {"token", token},
                            {"app_token", Settings().appToken},
                            {"environment", Environment()},
                            {"device_id", MXDevice::UniqueIdentifier()},
                            {"created_at", Engine::World::Current().wallClock().UtcNowSeconds()}};
    // Without a revenue the event has neither field. A revenue of 0 is still a value, so it is
    // sent with its currency.
    if (revenueUsd) {
        event["revenue"] = *revenueUsd;
        event["currency"] = "USD";
    }
    m_queue->Push(std::move(event));
    Log("Event tracked : " + token); // the token itself is masked in the log
}

void MXAdjust::TrackAdRevenue(const std::string& source, double revenueUsd, const std::string& network,
                              const std::string& adUnit, const std::string& placement, const std::string& format) {
    if (!m_queue)
        return;
    m_queue->Push({{"kind", "ad_revenue"},
                   {"source", source},
                   {"revenue", revenueUsd},
                   {"currency", "USD"},
                   {"format", format},
                   {"network", network},
                   {"ad_unit", adUnit},
                   {"placement", placement},
                   {"app_token", Settings().appToken},
                   {"environment", Environment()},
                   {"device_id", MXDevice::UniqueIdentifier()},
                   {"created_at", Engine::World::Current().wallClock().UtcNowSeconds()}});
}

// The count and total are shared by all ad formats. With a frequency of 3 and revenues of 0.01,
// 0.02 and 0.03, the first two calls store 0.01 and then 0.03. The third reaches 0.06 and sends
// the aggregated event; with a multiplier of 2 and an incrementer of 500 it reports 0.06 * 2 +
// 0.005 = 0.125.
void MXAdjust::Impression(const std::string& format, const MXAdInfo& info) {
    TrackAdRevenue(SOURCE, info.Revenue, info.NetworkName, info.AdUnitIdentifier, info.Placement, format);
    const int count = Engine::PlayerPrefs::GetInt(PP_IMPRESSION_COUNT, 0) + 1;
    const double amount = Engine::PlayerPrefs::GetFloat(PP_IMPRESSION_REVENUE, 0.0f) + info.Revenue;
    const int frequency = MXRemoteConfig::GetIntValue("RevenueEventFrequency");
    if (count != frequency) {
        Engine::PlayerPrefs::SetInt(PP_IMPRESSION_COUNT, count);
        // The total is stored in single precision between impressions, though the sums are made in
        // double.
        Engine::PlayerPrefs::SetFloat(PP_IMPRESSION_REVENUE, static_cast<float>(amount));
        return;
    }
    const double multiplier = MXRemoteConfig::GetDoubleValue("RevenueAmountMultiplier");
    const double incrementer = MXRemoteConfig::GetDoubleValue("RevenueAmountIncrementer");
    // With a frequency of 1 and an unaltered amount, the aggregated event describes exactly this
    // impression and can keep its network, ad unit and placement. Otherwise the total may span
    // several of them, so a fixed label replaces all three.
    const bool plain = frequency == 1 && multiplier == 1.0 && incrementer == 0.0;
    TrackAdRevenue(SOURCE_AGGREGATED, amount * multiplier + incrementer / 100000.0,
                   plain ? info.NetworkName : "aggregated", plain ? info.AdUnitIdentifier : "aggregated",
                   plain ? info.Placement : "aggregated", format);
    // Both values are cleared together so that the next impression starts a new group at count 1.
    Engine::PlayerPrefs::SetInt(PP_IMPRESSION_COUNT, 0);
    Engine::PlayerPrefs::SetFloat(PP_IMPRESSION_REVENUE, 0.0f);
}

// The stored count goes up even when the settings have no token for the event.
void MXAdjust::RewardedView(const MXAdInfo& info) {
    Engine::PlayerPrefs::SetInt(PP_RV_COUNT, Engine::PlayerPrefs::GetInt(PP_RV_COUNT, 0) + 1);
    Track(Settings().Token("RewardedVideoToken"), info.Revenue);
}

void MXAdjust::Update() {
    if (m_queue)
        m_queue->Pump();
}

} // namespace Moxitune
