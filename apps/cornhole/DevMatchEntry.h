#pragma once

#include "MatchOverlay.h"

#include "match/MatchScoreboard.h"

#include "engine/core/Component.h"

#include <optional>
#include <string>

// The developer entry into matches: loads a campaign level (the chosen one, then the next ones),
// starts it, decides it as the match HUD will (a tie goes to the player) and goes on to the next.
// With autoplay a bot throws for the player and the run ends after the asked number of matches,
// each written as one JSON line to the report.
class DevMatchEntry : public Engine::Component {
public:
    std::optional<int> startLevel;
    bool autoplay = false;
    int matchesToPlay = 1;
    std::string reportPath;
    float botSkill = 0.75f;
    // Set when a line could not be added to the report: the run then ends with code 1.
    static inline bool reportFailed = false;

    void Start() override;
    void Update() override;

private:
    Engine::Routine PlayMatches();
    void Record(int levelIndex);

    Zibbet::MatchScoreboard m_scoreboard;
    MatchOverlay m_overlay;
    int m_played = 0;
};
