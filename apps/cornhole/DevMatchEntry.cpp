/*
 * Runs matches back to back in one coroutine, without going through the menus. Each round loads a
 * level, waits until it exists and its opponent search is over, opens the HUD, starts the level
 * and waits for the scoreboard to report the end. The result is then recorded from the HUD's
 * verdict. Only an autoplay run counts its matches and ends by itself; otherwise the loop goes on
 * until Escape quits the game.
 */
#include "DevMatchEntry.h"

#include "core/ApplicationManager.h"
#include "devkit/BotPlayer.h"
#include "match/ClassicLevel.h"
#include "match/GameManager.h"
#include "match/SearchingCanvas.h"
#include "screens/GamePanel.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"

#include <cstdio>
#include <fstream>

using Zibbet::GameManager;
using Zibbet::Scene::MainScene::UI::GamePanel;

void DevMatchEntry::Start() {
    if (autoplay)
        gameObject().AddComponent<Zibbet::BotPlayer>().skill = botSkill;
    if (!reportPath.empty() && !std::ofstream(reportPath, std::ios::trunc)) { // a fresh report for this run
        Engine::Log::Error("Cannot write the match report to " + reportPath);
        reportFailed = true;
    }
    StartRoutine(PlayMatches());
}

void DevMatchEntry::Update() {
    // The match is the root screen until the menus exist: the back key leaves the game.
    if (Engine::Input::GetKeyDown("Escape")) {
        Zibbet::ApplicationManager::Quit();
    }
}

Engine::Routine DevMatchEntry::PlayMatches() {
    bool first = true;
    while (true) {
        GameManager* manager = GameManager::Instance();
        if (!manager)
            co_return;
        // Cleared before each load, as the wait for the match's end polls this same scoreboard.
        m_scoreboard.Reset();
        if (first && startLevel) {
            manager->LoadLevel(*startLevel);
            // The index in force after loading is compared with the one asked for, which is how a
            // refused level is noticed.
            if (manager->CurrentLevelIndex() != *startLevel) {
                // The campaign in force is shorter than the one the option was checked against.
                Engine::Log::Error("--level " + std::to_string(*startLevel) + " is past the campaign in force");
                Zibbet::ApplicationManager::Quit();
                co_return;
            }
        } else {
            manager->LoadNextLevel();
        }
        first = false;
        co_await Engine::WaitUntil([manager] { return manager->CurrentLevel() != nullptr; });
        // A level of another kind, or one with no searching canvas, skips the search wait and
        // starts at once.
        auto* level = dynamic_cast<Zibbet::ClassicLevel*>(manager->CurrentLevel());
        if (level && level->searchingCanvas) {
            // A named awaiter: see Routine.h on temporaries inside co_await.
            auto searchOver = Engine::WaitUntil([level = Engine::Ref<Zibbet::ClassicLevel>(level)] {
                // A missing level or canvas ends the wait as well, and the order of the tests
                // keeps a null one from being used.
                return !level || !level->searchingCanvas || !level->searchingCanvas->searching();
            });
            co_await searchOver;
        }
        // Opened before the level starts, because the HUD has to be there to decide the match.
        // Without it the match still runs and is recorded as not won.
        Engine::Ref<GamePanel> hud = ui ? ui->OpenPanel<GamePanel>() : nullptr;
        if (hud)
            hud->ShowHUD();
        else
            Engine::Log::Error("DevMatchEntry - no match HUD to open: the match cannot be decided");
        manager->StartLoadedLevel();
        co_await Engine::WaitUntil([this] { return m_scoreboard.finished(); });

        // The HUD decided the match as the level reported its end.
        Record(manager->CurrentLevelIndex(), hud && hud->lastMatchWon().value_or(false));
        // Counting comes after Record, which prints m_played + 1. Without autoplay the increment
        // is skipped altogether and no limit applies.
        if (autoplay && ++m_played >= matchesToPlay) {
            Zibbet::ApplicationManager::Quit();
            co_return;
        }
        co_await Engine::WaitForSeconds(3.0);
    }
}

void DevMatchEntry::Record(int levelIndex, bool won) {
    const std::string line = m_scoreboard.ReportLine(levelIndex, GameManager::Instance()->CurrentLevel(), won);
    // The console line belongs to autoplay alone, whereas the report below depends only on its
    // path.
    if (autoplay)
        std::printf("match %d: %s\n", m_played + 1, line.c_str());
    if (reportPath.empty())
        return;
    std::ofstream report(reportPath, std::ios::app);
    report << line << '\n';
    // Flushing brings a write failure to light before the stream is tested.
    report.flush();
    if (!report) {
        if (!reportFailed)
            Engine::Log::Error("Cannot write the match report to " + reportPath);
        reportFailed = true;
    }
}
