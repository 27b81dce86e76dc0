#pragma once

#include "match/MatchScoreboard.h"

#include "ui/AUIManager.h"

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <optional>
#include <string>

// The developer entry into matches: loads a campaign level (the chosen one, then the next ones),
// opens the match HUD and starts the level; the HUD decides the match, and the entry goes on to
// the next one.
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
    Engine::Ref<Zibbet::UI::AUIManager> ui;

    void Start() override;
    void Update() override;

private:
    Engine::Routine PlayMatches();
    void Record(int levelIndex, bool won);

    Zibbet::MatchScoreboard m_scoreboard;
    int m_played = 0;
};
