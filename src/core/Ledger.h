#pragma once

#include "core/MatchOutcome.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Zibbet {

// The only code that changes the player's progress, counters, coins and tournament bookkeeping.
// Record books a match's outcome once and says what the player is owed; the result screens show
// that and pay it through Pay when the player collects. Its match rules (Settle) read and write no
// save and no world, so they can be checked row by row. The screens change the rest of the
// bookkeeping through the operations below; the player's own choices (name, flag, switches) they
// keep themselves.
class Ledger {
public:
    // The part of the save a match's outcome changes.
    struct Book {
        std::uint64_t totalScore = 0;
        std::uint64_t gameWonCount = 0;
        std::uint64_t gameLostCount = 0;
        std::uint64_t tournamentDoneCount = 0;
        std::uint64_t playerRank = 0;
        std::int32_t totalLevelDoneCount = 0;
        std::int32_t levelProgression = 0;
        std::int32_t postGameLevelDoneCount = 0;

        bool operator==(const Book&) const = default;
    };

    // What the match sends out, in order.
    struct Event {
        enum class Kind { LevelComplete, LevelFail, Design, Attribution, Review };
        Kind kind;
        std::string name; // the level number, the design event or the attribution token
        float value = 0.0f;

        bool operator==(const Event&) const = default;
    };

    // What the rules need besides the book: the configuration's payouts and the publisher's word.
    struct Terms {
        std::int32_t classicCoins = 0;
        std::int32_t tournamentCoins = 0;
        std::int32_t tournamentRankGain = 0;
        bool firstDay = false; // the player's first connection
    };

    struct Entry {
        Book book;
        std::vector<Event> events;
        float coinsOwed = 0.0f;       // before the collect button's multiplier
        bool opponentBeaten = false;  // the tournament's opponent joins the beaten list
    };

    // The rules: what one outcome does to the book.
    static Entry Settle(const Book& before, const MatchOutcome& outcome, const Terms& terms);

    // Books the outcome in the save, sends its events and returns the entry.
    static Entry Record(const MatchOutcome& outcome);
    // The coins a match of this kind owes when it is won, as the configuration sets them.
    static float Owed(MatchKind kind);
    // Pays `owed` times the collect button's multiplier (whole coins, never below zero).
    static void Pay(float owed, float multiplier);
    // A lost tournament left without a retry: the map draws a new opponent for the next match.
    static void ForfeitTournamentOpponent();

    // Coins given or spent outside a match: a gift, a prize, an advertisement's reward, a draw.
    static void Credit(std::uint64_t coins);
    static void Debit(std::uint64_t coins);
    // The player has seen the opponent's first turn: the swipe hint stops pressing.
    static void CompleteTutorial();

    // The tournament map's bookkeeping: the drawn opponent of a mode (-1: none), the mode played,
    // the cooldown until `end` (UTC seconds) and the unlocks (saved at once).
    static void DrawTournamentOpponent(bool international, std::int32_t index);
    static void ChooseTournamentMode(bool international);
    static void StartTournamentCooldown(bool international, std::uint32_t end);
    static void EndTournamentCooldown(bool international) { StartTournamentCooldown(international, 0); }
    static void UnlockTournament();
    static void UnlockInternationalTournament();

private:
    static Book BookOfSave();
    static Terms TermsOfConfig();
    static void Send(const std::vector<Event>& events);
};

} // namespace Zibbet
