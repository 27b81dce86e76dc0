#pragma once

#include "core/MatchOutcome.h"

#include <optional>

namespace Zibbet {

class Level;

// Decides a level's match once per playing: the totals of the level's tally (a tie goes to the
// player; a bonus stage has no one to lose to), and what the level says of its kind and opponent.
// A new start or a retry opens the next decision.
class MatchReferee {
public:
    void Begin() { m_decided = false; }
    // The outcome, the first time it is asked after a start; empty afterwards.
    std::optional<MatchOutcome> Decide(const Level& level);
    // What the level's tally says now, without deciding.
    static MatchOutcome Judge(const Level& level);

private:
    bool m_decided = false;
};

} // namespace Zibbet
