#pragma once

#include "match/MatchScoreboard.h"

#include "engine/core/Component.h"

#include <string>

namespace Zibbet::Scene::MainScene::UI {
class MainPanel;
}

// --autoplay: plays through the game as a person would. On the main menu it claims the day's
// prize when the reward calendar greets it and taps the start area once the opponent is found; in
// the match a bot throws for the player; a bonus stage's payout is collected; after the asked
// number of matches (bonus stages count) the game quits. Each finished match or stage is one JSON
// line on stdout and in the report.
class AutoplayDirector : public Engine::Component {
public:
    int matchesToPlay = 1;
    std::string reportPath;
    float botSkill = 0.75f;
    // Set once the report could not be written: the run then ends with a failure.
    static inline bool reportFailed = false;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void OnMatchFinished();
    void OnBonusStageFinished();
    void Record(const std::string& line);
    void CountPlayed();
    void TapStart();
    // True while the calendar is over the menu; each look taps its next button.
    bool HandleCalendar(const Zibbet::Scene::MainScene::UI::MainPanel& menu);
    void Tap(const Engine::Component& button);

    Zibbet::MatchScoreboard m_scoreboard;
    int m_played = 0;
    int m_framesSinceTap = 0;
    int m_framesWithPopup = 0;
    int m_framesWithPayout = 0;
    bool m_quitWhenBack = false;
};
