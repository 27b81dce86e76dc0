/*
 * Drives the screen after a lost match, from the late arrival of the way out to the choice of what
 * follows. Init clears the state and starts the timer; after that the retry and the way out share
 * one click lock. A rewarded advertisement sets m_retry and closes at once, while the way out
 * books the forfeit and closes after a short wait. OnLeave then reads m_retry to pick between
 * reloading the level and the base class's exit.
 */
#include "screens/endmatch/LosePopup.h"

#include "core/ApplicationManager.h"
#include "core/Ledger.h"
#include "match/GameManager.h"
#include "ui/AUIManager.h"
#include "ui/MainSceneManager.h"
#include "ui/PushButton.h"
#include "ui/UIColumn.h"
#include "ui/UILayout.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"

namespace Zibbet::Scene::MainScene::UI {

using AdsManagement::RewardedVideoEvent;
using Zibbet::UI::ButtonStyle;
using Zibbet::UI::TextStyle;
using Zibbet::UI::UILayout;

namespace {
constexpr glm::vec4 LOSE_RIBBON{0.36f, 0.42f, 0.62f, 1.0f};
}

void LosePopup::Awake() {
    EndMatchPopup::Awake();
    if (m_RV_RetryBtn)
        m_RV_RetryBtn->onClick.Add(this, &LosePopup::OnClickRVRetry);
    if (m_noThanksBtn)
        m_noThanksBtn->onClick.Add(this, &LosePopup::OnClickNoThanks);
}

void LosePopup::OnDestroy() {
    if (m_RV_RetryBtn)
        m_RV_RetryBtn->onClick.Remove(this, &LosePopup::OnClickRVRetry);
    if (m_noThanksBtn)
        m_noThanksBtn->onClick.Remove(this, &LosePopup::OnClickNoThanks);
    EndMatchPopup::OnDestroy();
}

void LosePopup::Init(const std::vector<int>& playerScores, const std::vector<int>& enemyScores) {
    m_retry = false;
    if (m_noThanksBtn)
        m_noThanksBtn->gameObject().SetActive(false);
    if (MainSceneManager* scene = MainScene())
        scene->SetCurrencyBarVisible(true);
    SetCanClick(true);
    ShowHeader(IsTournamentMatch(), playerScores, enemyScores);
    StartRoutine(NoThanksDelay());
}

// The way out comes late, so that the retry is seen first.
Engine::Routine LosePopup::NoThanksDelay() {
    // The two waits add up: with a loseItBtnDelay of 2 the button appears about 3.5 seconds after
    // Init. A zero or negative delay skips the loop and leaves the fixed 1.5 seconds.
    co_await Engine::WaitForSeconds(NO_THANKS_WAIT);
    float remaining = ApplicationManager::config().game.loseItBtnDelay;
    while (remaining > 0.0f) {
        co_await Engine::NextFrame();
        // A popup hidden during the countdown ends the routine here, so the button stays hidden
        // until a later Init starts a new one.
        if (!gameObject().activeInHierarchy())
            co_return;
        remaining -= Engine::Time::deltaTime();
    }
    if (m_noThanksBtn)
        m_noThanksBtn->gameObject().SetActive(true);
}

void LosePopup::OnClickRVRetry() {
    if (!CanClick())
        return;
    MainSceneManager* scene = MainScene();
    if (!scene) {
        Engine::Log::Error("LosePopup - no main scene to show the advertisement");
        return;
    }
    // Not interactable before asking: an advertisement may answer before the call returns.
    SetCanClick(false);
    // The callback can outlive the popup, so it holds a checked reference instead of a bare this.
    Engine::Ref<LosePopup> self(this);
    const bool started = scene->ShowRewardedVideo(
        [self](RewardedVideoEvent adEvent) {
            if (self)
                self->OnRetryRV(adEvent);
        },
        RETRY_LOCATION);
    // Undoes the lock taken above; otherwise a request that did not start would leave both buttons
    // dead.
    if (!started)
        SetCanClick(true);
}

void LosePopup::OnRetryRV(RewardedVideoEvent adEvent) {
    if (isClosing() || !gameObject().activeInHierarchy()) {
        Engine::Log::Info("LosePopup - the advertisement ended after the popup was left");
        return;
    }
    if (adEvent == RewardedVideoEvent::Rewarded) {
        // Set before Close, because OnLeave decides by it.
        m_retry = true;
        Close();
    } else if (adEvent == RewardedVideoEvent::Failed) {
        SetCanClick(true);
    }
}

void LosePopup::OnClickNoThanks() {
    if (isClosing() || !CanClick())
        return;
    SetCanClick(false); // no advertisement may start on the way out
    // Booked at the click rather than after the wait, so it does not depend on the routine
    // reaching its end.
    Ledger::ForfeitTournamentOpponent();
    StartRoutine(NoThanks());
}

Engine::Routine LosePopup::NoThanks() {
    co_await Engine::WaitForSeconds(CLOSE_DELAY);
    Close();
}

void LosePopup::OnLeave() {
    if (m_retry) {
        m_retry = false;
        // The derived method is cast to a pointer to a member of EndMatchPopup; calling it through
        // that type is valid because this object is a LosePopup.
        FadeInThen(static_cast<void (EndMatchPopup::*)()>(&LosePopup::OnFadeInFinishedRetry));
    } else {
        EndMatchPopup::OnLeave();
    }
}

void LosePopup::OnFadeInFinishedRetry() {
    MainSceneManager* scene = MainScene();
    if (scene) {
        scene->SetCurrencyBarVisible(false);
        scene->OpenMatchPanel();
    }
    if (GameManager* manager = GameManager::Instance())
        manager->ReloadCurrentLevel();
    else
        Engine::Log::Error("LosePopup - no game manager to replay the match");
    // Reached with or without a scene or manager, so a failed reload does not leave the screen
    // covered.
    FadeOut();
}

void LosePopup::BuildLayout(UILayout& layout) {
    UILayout buttons = BuildResultLayout(layout, "SO CLOSE!", "DEFEATED", LOSE_RIBBON);
    auto column = buttons.Column(0.0f, 40.0f);
    Engine::UI::Text& caption = column.Label("Caption", "WATCH A VIDEO TO PLAY AGAIN", TextStyle::Body);
    caption.color = layout.style().lightText;
    m_RV_RetryBtn = &column.Button("LosePopUp_RV_RetryBtn", "RETRY", ButtonStyle::Ad, 860.0f);
    m_RV_RetryBtn->m_isShining = true;
    m_RV_RetryBtn->m_isBouncing = true;
    m_noThanksBtn = &column.Button("LosePopUp_NoThanksBtn", "NO THANKS", ButtonStyle::Neutral, 560.0f);
}

} // namespace Zibbet::Scene::MainScene::UI
