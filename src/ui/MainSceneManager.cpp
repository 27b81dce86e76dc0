/*
 * Runs the main scene: opens the menu once the configuration is initialised, passes screen
 * requests to the UI manager through the entries the scene has set, and reduces the several ways a
 * rewarded advertisement can end to a simple answer for the caller. ShowRewardedVideo builds one
 * answer function and hands it to the mediation, to the dismissal listener and to the timeout in
 * FailUnlessShown. The first of them to speak is heard, and a reward still gets through after a
 * failure.
 */
#include "ui/MainSceneManager.h"

#include "core/ApplicationManager.h"
#include "core/RatePrompt.h"

#include "engine/core/Log.h"
#include "publisher/mediation/MXMediation.h"

namespace Zibbet::Scene {

using AdsManagement::RewardedVideoEvent;

// Null when there is no UI manager or it is of another class, so the methods here test it before
// use.
MainSceneUIManager* MainSceneManager::UI() const { return dynamic_cast<MainSceneUIManager*>(ASceneManager::UI()); }

bool MainSceneManager::ShowRewardedVideo(AdEventCallback adEvent, const std::string& location) {
    if (!ApplicationManager::canWatchRewardedVideo())
        return false;
    MainSceneUIManager* ui = UI();
    if (ui)
        ui->OpenProcessingPopup(LOADING_AD_MESSAGE);
    Engine::Ref<MainSceneManager> self(this);
    // A reward always reaches the caller; a failure at most once and never after the reward.
    struct Answered {
        bool rewarded = false;
        bool failed = false;
    };
    // Shared because the answer function is copied for the mediation, the listener and the
    // timeout; with separate flags each copy would let its own answer through.
    auto answered = std::make_shared<Answered>();
    auto answer = [self, adEvent = std::move(adEvent), answered](bool rewarded) {
        // Dismissal then reward gives Failed, then Rewarded; reward then dismissal gives Rewarded
        // alone.
        if (answered->rewarded || (!rewarded && answered->failed))
            return;
        (rewarded ? answered->rewarded : answered->failed) = true;
        if (adEvent)
            adEvent(rewarded ? RewardedVideoEvent::Rewarded : RewardedVideoEvent::Failed);
        if (self && self->UI())
            self->UI()->CloseProcessingPopup();
    };
    // The mediation answers a reward or a display failure only: an advertisement closed before its
    // end, or none ready to show, would leave the caller waiting with its buttons off.
    auto shown = std::make_shared<bool>(false);
    m_rewardedDisplayed = Moxitune::MXMediation::Callbacks().OnRewardedDisplayed.Add([self, shown](Moxitune::MXAdInfo) {
        *shown = true;
        if (self)
            self->rewardedShown = true;
    });
    m_rewardedDismissed = Moxitune::MXMediation::Callbacks().OnRewardedDismissed.Add(
        [answer](Moxitune::MXAdInfo) { answer(false); });
    Moxitune::MXMediation::ShowRewarded(answer, REWARDED_PLACEMENT);
    if (ui)
        ui->CloseProcessingPopup();
    StartRoutine(FailUnlessShown(shown, answer, location));
    return true;
}

Engine::Routine MainSceneManager::FailUnlessShown(std::shared_ptr<bool> shown, std::function<void(bool)> answer,
                                                  std::string location) {
    // Real time, so a paused game does not hold up the wait. Once the advertisement has appeared,
    // its reward or dismissal gives the answer instead.
    co_await Engine::WaitForSecondsRealtime(AD_SHOW_TIMEOUT);
    if (*shown)
        co_return;
    Engine::Log::Warning("MainSceneManager - no rewarded advertisement showed for " + location);
    answer(false);
}

void MainSceneManager::CloseActivePopup(bool force) {
    if (MainSceneUIManager* ui = UI())
        ui->CloseActivePopup(force);
}

void MainSceneManager::InitMainPanel() {
    MainSceneUIManager* ui = UI();
    if (!ui || !m_mainPanelEntry) {
        Engine::Log::Error("MainSceneManager - no main panel to open (UI manager or main panel not set)");
        return;
    }
    m_mainPanelEntry(*ui);
}

void MainSceneManager::OpenMatchPanel() {
    MainSceneUIManager* ui = UI();
    if (!ui || !m_matchPanelEntry) {
        Engine::Log::Error("MainSceneManager - no match panel to open (UI manager or match panel not set)");
        return;
    }
    m_matchPanelEntry(*ui);
}

void MainSceneManager::SetCurrencyBarVisible(bool visible) {
    if (MainSceneUIManager* ui = UI(); ui && m_currencyBarEntry)
        m_currencyBarEntry(*ui, visible);
    else
        Engine::Log::Warning("MainSceneManager - no currency bar to show or hide");
}

void MainSceneManager::ShowRatePrompt() { RatePrompt::Instance().ShowIfConditionsMet(); }

void MainSceneManager::StartManager() {
    GameConfig& config = ApplicationManager::config();
    // The scene is reported ready on both paths, so the menu may open after SetSceneReady.
    if (config.isInitialized)
        InitMainPanel();
    else
        config.onInitialized.Add(this, &MainSceneManager::InitMainPanel);
    SetSceneReady();
}

void MainSceneManager::OnQuit() { ApplicationManager::Quit(); }

// Pairs with the Add in StartManager, so that a configuration finishing later does not call a
// destroyed manager.
void MainSceneManager::OnDestroy() { ApplicationManager::config().onInitialized.Remove(this, &MainSceneManager::InitMainPanel); }

} // namespace Zibbet::Scene
