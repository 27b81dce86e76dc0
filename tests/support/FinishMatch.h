#pragma once

#include "match/GameManager.h"
#include "match/Level.h"
#include "match/MatchReferee.h"

namespace Zibbet::Testing {

// Books the current level's match as won or lost, with the points its tally holds, as the game
// manager books what the level's referee decides.
inline void FinishMatch(GameManager& manager, bool won) {
    MatchOutcome outcome;
    if (const Level* level = manager.CurrentLevel())
        outcome = MatchReferee::Judge(*level);
    outcome.won = won;
    manager.RecordOutcome(outcome);
}

} // namespace Zibbet::Testing
