/*
 * Plays the game through injected touches, with one decision per frame in Update: a popup comes
 * first, then a bonus payout, then the main menu with its calendar. Finished matches and bonus
 * stages arrive through two static events, whose handlers record a line, clear the scoreboard and
 * count. The count only raises a flag, so quitting waits until the main menu is the current panel.
 * Frame counters space the taps, and Tap resets the one that the calendar and the start button
 * share.
 */
#include "AutoplayDirector.h"

#include "screens/DailyRewardsInterface.h"
#include "screens/MainPanel.h"
#include "screens/MoneyBonusPanel.h"

#include "core/ApplicationManager.h"
#include "devkit/BotPlayer.h"
#include "match/GameManager.h"
#include "match/Level.h"
#include "match/MoneyBonusLevel.h"
#include "ui/AUIManager.h"
#include "ui/MainSceneManager.h"
#include "ui/PushButton.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/RectTransform.h"

#include <cstdio>
#include <fstream>

#include <nlohmann/json.hpp>

using Zibbet::GameManager;
using Zibbet::Scene::MainScene::UI::MainPanel;
using Zibbet::Scene::MainScene::UI::MoneyBonusPanel;

namespace {
// A tap is a press and a release on two frames; give the menu a moment before tapping again.
constexpr int FRAMES_BETWEEN_TAPS = 10;
// A look at the payout before collecting it.
constexpr int FRAMES_BEFORE_PAYOUT = 40;

// Looked up afresh on each call, since the current scene changes during a run. Gives null when the
// current scene is not a MainSceneManager, and callers have to expect that.
Zibbet::UI::AUIManager* SceneUI() {
    auto* scene = dynamic_cast<Zibbet::Scene::MainSceneManager*>(Zibbet::ApplicationManager::currentSceneManager());
    return scene ? scene->UI() : nullptr;
}
} // namespace

void AutoplayDirector::Start() {
    gameObject().AddComponent<Zibbet::BotPlayer>().skill = botSkill;
    if (!reportPath.empty() && !std::ofstream(reportPath, std::ios::trunc)) { // a fresh report for this run
        Engine::Log::Error("Cannot write the match report to " + reportPath);
        reportFailed = true;
    }
    // Both events are static and outlive this component, so each Add here needs its Remove in
    // OnDestroy.
    Zibbet::Level::OnMatchFinished.Add(this, &AutoplayDirector::OnMatchFinished);
    MoneyBonusLevel::OnBonusStageFinished.Add(this, &AutoplayDirector::OnBonusStageFinished);
}

void AutoplayDirector::OnDestroy() {
    Zibbet::Level::OnMatchFinished.Remove(this, &AutoplayDirector::OnMatchFinished);
    MoneyBonusLevel::OnBonusStageFinished.Remove(this, &AutoplayDirector::OnBonusStageFinished);
}

void AutoplayDirector::OnMatchFinished() {
    const GameManager* manager = GameManager::Instance();
    // A tie goes to the player, as the match screen decides it.
    const bool won = m_scoreboard.total(0) >= m_scoreboard.total(1);
    // Record has to run before CountPlayed, which clears the scoreboard this line is built from
    // and advances the number Record prints. Without a manager the line carries level -1.
    Record(m_scoreboard.ReportLine(manager ? manager->CurrentLevelIndex() : -1, manager ? manager->CurrentLevel() : nullptr, won));
    CountPlayed();
}

// A bonus stage has no opponent: its line tells the money the targets paid.
void AutoplayDirector::OnBonusStageFinished() {
    const GameManager* manager = GameManager::Instance();
    Zibbet::UI::AUIManager* ui = SceneUI();
    const auto* panel = ui ? ui->GetPanel<MoneyBonusPanel>() : nullptr;
    nlohmann::ordered_json line;
    line["level"] = manager ? manager->CurrentLevelIndex() : -1;
    line["levelType"] = "MoneyBonusLevel";
    // The total is read from the panel while it still exists in the scene's UI; without a panel
    // the line reports 0.
    line["money"] = panel ? panel->totalMoney() : 0.0f;
    line["result"] = "won";
    Record(line.dump());
    CountPlayed();
}

void AutoplayDirector::CountPlayed() {
    m_scoreboard.Reset();
    // With matchesToPlay at 3 the third finish sets the flag. Update acts on it only at the main
    // menu, after popups and payouts have been dealt with.
    m_quitWhenBack = ++m_played >= matchesToPlay;
}

// Each early return gives the frame to the topmost thing on screen, so nothing underneath a popup
// or calendar is tapped.
void AutoplayDirector::Update() {
    Zibbet::UI::AUIManager* ui = SceneUI();
    if (!ui)
        return;
    // A popup (a result, a greeting, an announcement) is closed as a player would, after a look.
    if (ui->activePopup()) {
        // The eleventh counted frame closes the popup, and the count starts over for the next one.
        if (++m_framesWithPopup > FRAMES_BETWEEN_TAPS) {
            m_framesWithPopup = 0;
            ui->CloseActivePopup(true);
        }
        return;
    }
    if (auto* bonus = dynamic_cast<MoneyBonusPanel*>(ui->currentPanel())) {
        // The payout, once its layout has slid in.
        Zibbet::UI::PushButton* collect = bonus->m_VIPCollectBtn.get();
        const bool ready = collect && collect->gameObject().activeInHierarchy() && bonus->CanClick();
        // Only an unbroken run of ready frames counts: a single frame with the button hidden or
        // not clickable starts the wait again. The tap falls on the 41st ready frame.
        m_framesWithPayout = ready ? m_framesWithPayout + 1 : 0;
        if (m_framesWithPayout > FRAMES_BEFORE_PAYOUT) {
            m_framesWithPayout = 0;
            Tap(*collect);
        }
        return;
    }
    auto* menu = dynamic_cast<MainPanel*>(ui->currentPanel());
    if (!menu)
        return;
    // Tested before the calendar and the start button, so no further match begins once the asked
    // number is played.
    if (m_quitWhenBack) {
        Zibbet::ApplicationManager::Quit();
        return;
    }
    if (HandleCalendar(*menu))
        return;
    // The increment stands first in the condition so that it happens even while the opponent is
    // still being searched. After a tap the eleventh frame to get here is the earliest that can
    // tap again.
    if (++m_framesSinceTap > FRAMES_BETWEEN_TAPS && menu->enemyFound() && menu->m_startBtn->isInteractable())
        TapStart();
}

// The return value tells Update whether the calendar owns this frame, not whether a button was
// tapped.
bool AutoplayDirector::HandleCalendar(const MainPanel& menu) {
    using Zibbet::UI::PushButton;
    const auto* calendar = menu.dailyRewardinterface.get();
    if (!calendar || !calendar->isShown())
        return false;
    // Shares its counter with the start button. Update returns when this function gives true, so
    // the counter never advances twice in a frame.
    if (++m_framesSinceTap <= FRAMES_BETWEEN_TAPS)
        return true;
    // The prize first (the early sixth one too), then the way out.
    const bool prizeShown = calendar->panelReward && calendar->panelReward->activeSelf();
    // The order is the priority: the first button that exists and is active gets the tap, and the
    // rest wait for a later look. The prize's close button takes part only while the prize panel
    // is active.
    for (PushButton* button : {prizeShown ? calendar->buttonCloseReward.get() : nullptr, calendar->buttonClaim.get(),
                               calendar->buttonClaimVideo.get(), calendar->buttonClose.get(),
                               calendar->buttonQuit.get(), calendar->buttonLoseIt.get()})
        if (button && button->gameObject().activeInHierarchy()) {
            Tap(*button);
            return true;
        }
    // No button can be tapped yet, but the calendar still covers the menu, so the start button
    // must stay untouched.
    return true;
}

// Depends on Update having just found a MainPanel as the current panel, because neither the UI nor
// the cast is checked again. Clearing the scoreboard first makes the new match count from nothing.
void AutoplayDirector::TapStart() {
    m_scoreboard.Reset();
    Tap(*dynamic_cast<MainPanel*>(SceneUI()->currentPanel())->m_startBtn);
}

// Presses the middle of the button's screen area now and releases it on the next frame. The
// button's object must have a RectTransform, as the result is used unchecked.
void AutoplayDirector::Tap(const Engine::Component& button) {
    m_framesSinceTap = 0;
    const glm::vec2 centre = button.GetComponent<Engine::UI::RectTransform>()->screenBounds().center();
    auto& input = Engine::World::Current().GetSystem<Engine::InputSystem>();
    // Press and release must carry the same finger id, or the release would not belong to this
    // touch.
    input.InjectTouch(Engine::InputSystem::kMouseFingerId + 7, Engine::TouchPhase::Began, centre);
    // The routine takes the input system and the position as parameters because coroutine
    // parameters are copied into its frame. Captures would live in the lambda object, a temporary
    // that is gone before the routine resumes.
    StartRoutine([](Engine::InputSystem* input, glm::vec2 at) -> Engine::Routine {
        co_await Engine::NextFrame();
        input->InjectTouch(Engine::InputSystem::kMouseFingerId + 7, Engine::TouchPhase::Ended, at);
    }(&input, centre));
}

void AutoplayDirector::Record(const std::string& line) {
    // Printed whether or not a report is asked for. The number is one ahead because CountPlayed
    // runs after this call.
    std::printf("match %d: %s\n", m_played + 1, line.c_str());
    if (reportPath.empty())
        return;
    std::ofstream report(reportPath, std::ios::app);
    report << line << '\n';
    // Pushes the buffered line out now, so that a failed write shows in the stream's state at the
    // test below.
    report.flush();
    if (!report) {
        // The flag also remembers a failure from Start, so the error is logged once and later
        // failures stay quiet.
        if (!reportFailed)
            Engine::Log::Error("Cannot write the match report to " + reportPath);
        reportFailed = true;
    }
}
