#pragma once

#include <vector>

namespace Zibbet {

// What kind of match was played, as the ledger books it.
enum class MatchKind { Classic, Tournament, Bonus };

// How a match ended, decided once by the level's referee: what the ledger records and what the
// HUD, the report and the result popups show.
struct MatchOutcome {
    MatchKind kind = MatchKind::Classic;
    bool won = false;
    int playerTotal = 0;
    int opponentTotal = 0;
    std::vector<int> playerBags;   // the scored bags' latest points, in bag order
    std::vector<int> opponentBags;
    int levelIndex = -1;           // the campaign level, -1 outside the campaign
    int opponent = -1;             // a tournament's opponent: a nation or a federation index
    bool international = false;    // the tournament's opponent is a nation

    bool operator==(const MatchOutcome&) const = default;
};

} // namespace Zibbet
