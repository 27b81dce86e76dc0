#pragma once

#include "ui/ASceneManager.h"
#include "ui/MainSceneUIManager.h"
#include "ui/RewardedVideoEvent.h"

#include "engine/core/Routine.h"
#include "engine/core/Subscription.h"

#include <functional>
#include <memory>
#include <string>

namespace Zibbet::Scene {

// The main scene's manager: opens the main menu once the configuration has its remote values,
// quits on request, and is the one door through which screens ask for a rewarded advertisement.
class MainSceneManager : public ASceneManager {
public:
    using AdEventCallback = std::function<void(AdsManagement::RewardedVideoEvent)>;
    // What the menu entry does: opening the main panel by class and initialising it.
    using MainPanelEntry = std::function<void(MainSceneUIManager& ui)>;

    static constexpr const char* REWARDED_PLACEMENT = "RewardedAd";
    static constexpr const char* LOADING_AD_MESSAGE = "Loading ad";
    // Real seconds an asked-for advertisement has to appear before the caller hears Failed.
    static constexpr double AD_SHOW_TIMEOUT = 3.0;

    bool rewardedShown = false; // a rewarded advertisement asked for here has been on screen
    // Authored: the scene says which panel class is its main menu (see SetMainPanel).
    MainPanelEntry m_mainPanelEntry;
    // Authored: opening the match HUD by class and showing it (see SetMatchPanel).
    MainPanelEntry m_matchPanelEntry;
    // Authored: showing or hiding the currency bar by class (see SetCurrencyBar).
    std::function<void(MainSceneUIManager& ui, bool visible)> m_currencyBarEntry;

    // The main menu is `Panel`: InitMainPanel opens it with OpenPanel<Panel>() and calls its Init().
    template <class Panel>
    void SetMainPanel() {
        m_mainPanelEntry = [](MainSceneUIManager& ui) {
            if (Panel* panel = ui.OpenPanel<Panel>())
                panel->Init();
        };
    }

    // The match HUD is `Panel`: OpenMatchPanel opens it with OpenPanel<Panel>() and calls ShowHUD().
    template <class Panel>
    void SetMatchPanel() {
        m_matchPanelEntry = [](MainSceneUIManager& ui) {
            if (Panel* panel = ui.OpenPanel<Panel>())
                panel->ShowHUD();
        };
    }
    // The currency bar is the top canvas `Bar`.
    template <class Bar>
    void SetCurrencyBar() {
        m_currencyBarEntry = [](MainSceneUIManager& ui, bool visible) {
            if (visible)
                ui.ShowTopCanvas<Bar>();
            else
                ui.HideTopCanvas<Bar>();
        };
    }

    MainSceneUIManager* UI() const override;

    // False (and nothing else happens) when no rewarded advertisement can be shown now.
    // Otherwise the advertisement starts and adEvent later hears Rewarded or Failed (Failed also
    // when the player closes it before its end, or when none is ready); `location` names the
    // caller in the log. adEvent may be called after the scene is
    // gone (a reward is never dropped), so it should hold weak handles to what it touches.
    bool ShowRewardedVideo(AdEventCallback adEvent, const std::string& location);
    void CloseActivePopup(bool force);
    void InitMainPanel();
    // The result screens reach the match HUD, the currency bar and the rate prompt through these,
    // so that no screen names another screen's class. The first two log and do nothing when unset.
    void OpenMatchPanel();
    void SetCurrencyBarVisible(bool visible);
    void ShowRatePrompt();

    void StartManager() override;
    void OnQuit() override;
    void OnDestroy() override;

private:
    Engine::Routine FailUnlessShown(std::shared_ptr<bool> shown, std::function<void(bool)> answer, std::string location);

    Engine::Subscription m_rewardedDisplayed, m_rewardedDismissed; // of the last advertisement asked for
};

} // namespace Zibbet::Scene
