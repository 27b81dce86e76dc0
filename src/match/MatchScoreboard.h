#pragma once

#include "match/ScoreTally.h"

#include "engine/core/Subscription.h"

#include <string>
#include <vector>

namespace Zibbet {

class Level;

// Follows one match from the notifications the bags and the end of the match raise: each side's
// bag scores and whether the match has finished. Player index 0 is the player, 1 the opponent.
class MatchScoreboard {
public:
    MatchScoreboard();
    MatchScoreboard(const MatchScoreboard&) = delete;
    MatchScoreboard& operator=(const MatchScoreboard&) = delete;

    // In bag order; a bag that reports again (knocked by a later throw) keeps only its last score.
    std::vector<int> bagScores(int player) const { return m_tally.BagScores(player); }
    int total(int player) const { return m_tally.Total(player); }
    const ScoreTally& tally() const { return m_tally; }
    bool finished() const { return m_finished; }
    // A tie goes to the player.
    bool playerWon() const { return m_tally.PlayerWins(); }
    void Reset();

    // One JSON object (a single line) describing the finished match, as the HUD decided it.
    std::string ReportLine(int levelIndex, const Level* level, bool won) const;

private:
    ScoreTally m_tally;
    bool m_finished = false;
    Engine::Subscription m_scoreListener;
    Engine::Subscription m_finishListener;
};

} // namespace Zibbet
