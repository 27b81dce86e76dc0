#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace Zibbet {

class Level;

// Follows one match from the notifications the level and its bags raise: each side's bag scores,
// whose turn it is, and whether the level has finished. Player index 0 is the player, 1 the opponent.
class MatchScoreboard {
public:
    MatchScoreboard();
    ~MatchScoreboard();
    MatchScoreboard(const MatchScoreboard&) = delete;
    MatchScoreboard& operator=(const MatchScoreboard&) = delete;

    // In bag order; a bag that reports again (knocked by a later throw) keeps only its last score.
    std::vector<int> bagScores(int player) const;
    int total(int player) const;
    // The side whose turn is open, or NO_TURN before the first turn of the match.
    int focusedPlayer() const { return m_focused; }
    static constexpr int NO_TURN = -1;
    bool finished() const { return m_finished; }
    void Reset();

    // One JSON object (a single line) describing the finished match, as the HUD decided it.
    std::string ReportLine(int levelIndex, const Level* level, bool won) const;

private:
    static int Side(int player) { return player == 0 ? 0 : 1; }

    std::array<std::map<int, int>, 2> m_bags; // bag id to its points
    int m_focused = NO_TURN;
    bool m_finished = false;
    std::uint64_t m_scoreListener = 0;
    std::uint64_t m_focusListener = 0;
    std::uint64_t m_finishListener = 0;
};

} // namespace Zibbet
