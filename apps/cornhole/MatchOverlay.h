#pragma once

#include "engine/core/Ref.h"

#include <string>

namespace Engine::UI {
class Text;
}
namespace Zibbet {
class MatchScoreboard;
}

// A small scoreboard over the match until the match HUD exists: both sides' bag scores, the
// opponent's name, whose turn it is, and the result at the end.
class MatchOverlay {
public:
    void Build();
    void Show(const Zibbet::MatchScoreboard& scoreboard, const std::string& opponentName);
    void ShowMessage(const std::string& message);
    // In place of the player's turn line for a few seconds, or until the turn moves on.
    void ShowHint(const std::string& hint);

private:
    static constexpr double HINT_SECONDS = 2.5;
    std::string m_hint;
    double m_hintUntil = 0.0;
    Engine::Ref<Engine::UI::Text> m_scores;
    Engine::Ref<Engine::UI::Text> m_status;
};
