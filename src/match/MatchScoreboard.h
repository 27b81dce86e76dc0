#pragma once

#include "core/MatchOutcome.h"

#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"

#include <optional>
#include <string>

namespace Zibbet {

class Level;

// What one level's match comes to, read from the level itself: the totals of its tally and the
// outcome its referee decides. Player index 0 is the player, 1 the opponent.
class MatchScoreboard {
public:
    // Follows the level's next decided match.
    explicit MatchScoreboard(Level& level);
    MatchScoreboard(const MatchScoreboard&) = delete;
    MatchScoreboard& operator=(const MatchScoreboard&) = delete;

    bool finished() const { return m_outcome.has_value(); }
    // The level's total now (a knocked bag counts with its last score); 0 once the level is gone.
    int total(int player) const;
    // As decided: a tie goes to the player, a bonus stage is always won.
    bool playerWon() const { return m_outcome && m_outcome->won; }

    // One JSON object (a single line) describing a finished match of `level`, as its referee decided it.
    static std::string ReportLine(const Level* level, const MatchOutcome& outcome);

private:
    Engine::Ref<Level> m_level;
    std::optional<MatchOutcome> m_outcome;
    Engine::Subscription m_outcomeListener;
};

} // namespace Zibbet
