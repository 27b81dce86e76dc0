/*
 * Stores each side's latest score per bag in a map and adds every valid report to a separate sum.
 * Totals are recomputed from the map on demand, so replacing a bag's score needs no correction
 * elsewhere.
 */
#include "match/ScoreTally.h"

#include <numeric>

namespace Zibbet {

bool ScoreTally::Report(int player, int bagIndex, int score) {
    if (!IsSide(player))
        return false;
    // Added before the duplicate check: reports of 1, 3 and 3 for one bag give a running sum of 7
    // but a total of 3, and the last returns false.
    m_reportedSums[static_cast<std::size_t>(player)] += score;
    auto& bags = m_bags[static_cast<std::size_t>(player)];
    const auto [bag, added] = bags.try_emplace(bagIndex, score);
    if (added)
        return true;
    if (bag->second == score)
        return false;
    bag->second = score;
    return true;
}

bool ScoreTally::IsScored(int player, int bagIndex) const {
    return IsSide(player) && m_bags[static_cast<std::size_t>(player)].contains(bagIndex);
}

int ScoreTally::BagScore(int player, int bagIndex) const {
    // This also rejects a wrong side, so at() below cannot throw.
    if (!IsScored(player, bagIndex))
        return 0;
    return m_bags[static_cast<std::size_t>(player)].at(bagIndex);
}

std::vector<int> ScoreTally::BagScores(int player) const {
    std::vector<int> scores;
    if (IsSide(player))
        for (const auto& [bag, score] : m_bags[static_cast<std::size_t>(player)])
            scores.push_back(score);
    return scores;
}

int ScoreTally::Total(int player) const {
    const auto scores = BagScores(player);
    return std::accumulate(scores.begin(), scores.end(), 0);
}

int ScoreTally::ReportedSum(int player) const {
    return IsSide(player) ? m_reportedSums[static_cast<std::size_t>(player)] : 0;
}

void ScoreTally::ClearBags() { m_bags = {}; }

void ScoreTally::Clear() {
    ClearBags();
    m_reportedSums = {};
}

} // namespace Zibbet
