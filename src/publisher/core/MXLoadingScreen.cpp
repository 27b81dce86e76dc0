/*
 * Drives the loading screen from enabling to a single close. Closing can come from the root
 * finishing, an app-open ad being shown, or the time limit, and all of them go through Close,
 * which then loads the next scene or hides the object. Update only moves the bar and never closes
 * the screen.
 */
#include "publisher/core/MXLoadingScreen.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "publisher/core/MXMain.h"
#include "publisher/core/MoxituneSDK.h"
#include "publisher/mediation/MXMediationManager.h"

#include <algorithm>

namespace Moxitune {

void MXLoadingScreen::OnEnable() {
    if (m_closed)
        return;
    // The time limit runs in both modes; with LoadWithTime it is what ends the wait, since a full
    // bar closes nothing.
    StartRoutine(WatchLoadingTime());
    if (MXMediationManager* mediation = MXMediationManager::Instance()) {
        mediation->Callbacks().OnAppOpenAdDisplayed.Add(this, &MXLoadingScreen::CloseOnAppOpen);
        m_mediation = mediation;
    }
    if (MXMain* root = MXMain::Instance(); root && Mode == ProgressMode::LoadWithInit) {
        root->Callbacks().OnInitialized.Add(this, &MXLoadingScreen::CloseOnInitialized);
        m_root = root;
    }
}

void MXLoadingScreen::Start() {
    // A tree that finished before this screen came up has nothing left to wait for.
    if (Mode == ProgressMode::LoadWithInit && MoxituneSDK::IsInitialized())
        Close();
}

Engine::Routine MXLoadingScreen::WatchLoadingTime() {
    float elapsed = 0.0f;
    while (!m_closed) {
        // Real time is used so that a paused or scaled game clock cannot hold the screen open.
        co_await Engine::WaitForSecondsRealtime(0.2);
        elapsed += 0.2f;
        if (elapsed > MaxLoadingTime) {
            Engine::Log::Info("[MX Loading] Maximum loading time reached");
            Close();
        }
    }
}

void MXLoadingScreen::Update() {
    if (m_closed)
        return;
    if (Mode == ProgressMode::LoadWithTime) {
        m_progress = std::min(1.0f, m_progress + Engine::Time::unscaledDeltaTime() / std::max(MaxLoadingTime, 0.01f));
    } else if (MXMain* root = MXMain::Instance()) {
        // The floor of 1 avoids a division by zero in an empty tree. With 8 modules and 2 still to
        // initialise, the fill is 1 - 2/8 = 0.75.
        const float total = std::max(root->TotalModules, 1.0f);
        m_progress = std::clamp(1.0f - root->ChildrenToInitialize() / total, 0.0f, 1.0f);
    }
    if (ProgressBar)
        ProgressBar(m_progress);
}

void MXLoadingScreen::CloseOnInitialized(bool) { Close(); }
void MXLoadingScreen::CloseOnAppOpen(MXAdInfo) { Close(); }

void MXLoadingScreen::Close() {
    if (m_closed)
        return;
    // Set before the listeners run, so a handler that leads back here returns at once and the next
    // scene is loaded only once.
    m_closed = true;
    RemoveListeners();
    OnClosed.Invoke();
    if (ActionWhenLoaded == LoadedAction::LoadNextScene) {
        Engine::World& world = Engine::World::Current();
        // Without an active scene, or with a negative build index, the current index counts as 0
        // and scene 1 is loaded.
        const int current = world.activeScene() ? world.activeScene()->buildIndex() : 0;
        world.LoadScene(std::max(current, 0) + 1);
    } else {
        gameObject().SetActive(false);
    }
}

void MXLoadingScreen::OnDisable() { RemoveListeners(); }

void MXLoadingScreen::RemoveListeners() {
    if (auto* mediation = static_cast<MXMediationManager*>(m_mediation.get()))
        mediation->Callbacks().OnAppOpenAdDisplayed.Remove(this, &MXLoadingScreen::CloseOnAppOpen);
    if (auto* root = static_cast<MXMain*>(m_root.get()))
        root->Callbacks().OnInitialized.Remove(this, &MXLoadingScreen::CloseOnInitialized);
    // With the references emptied, the second call, from OnDisable after Close, finds nothing to
    // remove.
    m_mediation.Reset();
    m_root.Reset();
}

} // namespace Moxitune
