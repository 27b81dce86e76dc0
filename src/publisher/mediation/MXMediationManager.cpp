/*
 * Keeps the mediation state that the MXMediation facade answers from. Load results arrive as
 * events on the manager's own callback set and switch the ready flags. App-open conditions are
 * collected in a list and judged together when an ad is about to show.
 */
#include "publisher/mediation/MXMediationManager.h"

#include "publisher/core/MXDebugSettings.h"
#include "publisher/mediation/MXApplovinMaxSettings.h"

namespace Moxitune {

std::string MXMediationManager::ModuleVersion() const { return MXApplovinMaxSettings::settings().Version(); }
std::string MXMediationManager::LogColor() const { return MXDebugSettings::settings().mediationColor; }

void MXMediationManager::InitializeCallbacks() {
    MXManagerBase::InitializeCallbacks();
    // The base part runs on each call, but a repeated call must not add the flag listeners twice.
    if (m_listening)
        return;
    m_listening = true;
    auto& callbacks = Callbacks();
    m_subscriptions.push_back(callbacks.OnBannerAdLoaded.Add([this](MXAdInfo) { m_isBannerLoaded = true; }));
    m_subscriptions.push_back(callbacks.OnBannerAdFailedToLoad.Add([this] { m_isBannerLoaded = false; }));
    m_subscriptions.push_back(callbacks.OnInterstitialAdLoaded.Add([this](MXAdInfo) { m_isInterstitialLoaded = true; }));
    m_subscriptions.push_back(callbacks.OnInterstitialAdFailedToLoad.Add([this] { m_isInterstitialLoaded = false; }));
    m_subscriptions.push_back(callbacks.OnRewardedLoaded.Add([this](MXAdInfo) { m_isRewardedLoaded = true; }));
    m_subscriptions.push_back(callbacks.OnRewardedFailedToLoad.Add([this] { m_isRewardedLoaded = false; }));
}

void MXMediationManager::AddAppOpenCondition(std::function<bool()> condition) {
    // Calling an empty std::function throws, so empty ones are kept out and MatchAppOpenCondition
    // needs no check.
    if (condition)
        m_appOpenConditions.push_back(std::move(condition));
}

bool MXMediationManager::MatchAppOpenCondition() {
    bool all = true;
    // The call stands left of && so that short-circuiting cannot skip it: a condition that counts
    // its evaluations has to run even after another one failed. With no conditions the result is
    // true.
    for (auto& condition : m_appOpenConditions)
        all = condition() && all;
    return all;
}

} // namespace Moxitune
