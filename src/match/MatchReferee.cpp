/*
 * Decides a match once per playing and gathers totals, bag scores, winner and level index into one
 * outcome.
 */
#include "match/MatchReferee.h"

#include "match/GameManager.h"
#include "match/Level.h"

namespace Zibbet {

std::optional<MatchOutcome> MatchReferee::Decide(const Level& level) {
    if (m_decided)
        return std::nullopt;
    // Set before judging, so a further request gets nothing.
    m_decided = true;
    return Judge(level);
}

MatchOutcome MatchReferee::Judge(const Level& level) {
    const ScoreTally& tally = level.tally();
    MatchOutcome outcome;
    level.DescribeOutcome(outcome);
    outcome.playerTotal = tally.Total(ScoreTally::PLAYER);
    outcome.opponentTotal = tally.Total(ScoreTally::OPPONENT);
    outcome.playerBags = tally.BagScores(ScoreTally::PLAYER);
    outcome.opponentBags = tally.BagScores(ScoreTally::OPPONENT);
    // A bonus stage counts as won whatever the score.
    outcome.won = outcome.kind == MatchKind::Bonus || tally.PlayerWins();
    const GameManager* manager = GameManager::Instance();
    // A level that is not the manager's current one gets -1.
    outcome.levelIndex = manager && manager->CurrentLevel() == &level ? manager->CurrentLevelIndex() : -1;
    return outcome;
}

} // namespace Zibbet
