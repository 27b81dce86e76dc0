#pragma once

#include <array>
#include <map>
#include <vector>

namespace Zibbet {

// The points of one match for both sides (0 = the player, 1 = the opponent): each bag's latest
// score, the totals a match is decided on, and the running sum of every score report. A bag that is
// knocked after it came to rest may report again: its new score replaces the old one in the totals,
// while the running sum, which the opponent's let-win rule reads, adds every report.
class ScoreTally {
public:
    static constexpr int PLAYER = 0;
    static constexpr int OPPONENT = 1;

    // Records one report. False when nothing in the per-bag scores changed (the bag already held
    // this score) or the side is not one of the two.
    bool Report(int player, int bagIndex, int score);

    bool IsScored(int player, int bagIndex) const;
    int BagScore(int player, int bagIndex) const;
    // The scored bags' latest scores, in bag order.
    std::vector<int> BagScores(int player) const;
    int Total(int player) const;
    int ReportedSum(int player) const;
    // A tie goes to the player.
    bool PlayerWins() const { return Total(PLAYER) >= Total(OPPONENT); }

    // Forgets the bags of the match; the running sums stay (a retried match keeps them).
    void ClearBags();
    void Clear();

private:
    static bool IsSide(int player) { return player == PLAYER || player == OPPONENT; }

    std::array<std::map<int, int>, 2> m_bags; // bag index to its latest score
    std::array<int, 2> m_reportedSums{};
};

} // namespace Zibbet
