/*
 * Turns a finished match into new save values, outgoing events and a sum of coins. Record
 * snapshots the save into a Book, Settle works out the new Book and the event list from plain
 * values, and Record writes back the fields that differ, sends the events between those writes and
 * saves. The coins take a separate path: they come back in the entry and reach the player only
 * through a later Pay. The short functions at the end each change one piece of the save directly.
 */
#include "core/Ledger.h"

#include "core/AppReview.h"
#include "core/ApplicationManager.h"
#include "core/AttributionMilestones.h"

#include "publisher/analytics/MXAnalytics.h"
#include "publisher/core/MoxituneSDK.h"

#include "engine/core/World.h"

#include <algorithm>
#include <cmath>

namespace Zibbet {

namespace {

using Event = Ledger::Event;

// An empty token adds no event, so a caller can pass on a lookup's result without checking whether
// it found a milestone.
void Attribute(std::vector<Event>& events, const std::string& token) {
    if (!token.empty())
        events.push_back({Event::Kind::Attribution, token});
}

// The milestones of a won campaign match, by the count of levels done before it.
void WinMilestones(std::vector<Event>& events, int levelsDone) {
    // The count excludes the win being settled, so 4 here means the fifth win and 10 below the
    // eleventh. Send follows the list's order: this request goes out ahead of the count
    // milestone's token, the one at 10 after it.
    if (levelsDone == 4)
        events.push_back({Event::Kind::Review, ""});
    Attribute(events, AttributionMilestones::CountMilestoneToken(levelsDone));
    if (levelsDone == 10)
        events.push_back({Event::Kind::Review, ""});
    if (levelsDone == AttributionMilestones::Level1)
        Attribute(events, AttributionMilestones::Level1Token);
    else if (levelsDone == AttributionMilestones::Level2)
        Attribute(events, AttributionMilestones::Level2Token);
    if (levelsDone == AttributionMilestones::Level3)
        Attribute(events, AttributionMilestones::Level3Token);
}

} // namespace

// Works on a copy of the book and touches nothing else, so the same three arguments give the same
// entry. Events are appended in the order Send will deliver them.
Ledger::Entry Ledger::Settle(const Book& before, const MatchOutcome& outcome, const Terms& terms) {
    Entry entry;
    entry.book = before;
    Book& book = entry.book;
    const bool tournament = outcome.kind == MatchKind::Tournament;
    // A bonus stage has no score blocks: it counts no points, no win and no loss.
    const bool scored = outcome.kind != MatchKind::Bonus;
    // Taken before any change: the milestones and the level events of this match all use the count
    // without it. The first campaign win is therefore reported as level "0" and leaves the count
    // at 1.
    const int levelsDone = before.totalLevelDoneCount;
    // The clamp comes before the cast because a negative total turned unsigned would become a huge
    // number; a total of -5 adds 0.
    if (scored)
        book.totalScore += static_cast<std::uint64_t>(std::max(0, outcome.playerTotal));
    if (outcome.won) {
        if (scored)
            ++book.gameWonCount;
        if (tournament) {
            entry.events.push_back({Event::Kind::Design, "TournamentWon", static_cast<float>(outcome.opponent)});
            entry.opponentBeaten = true;
            book.playerRank += static_cast<std::uint64_t>(std::max(0, terms.tournamentRankGain));
            // Only noted as owed. The Book has no coin field, so settling a match never changes
            // the player's balance.
            entry.coinsOwed = static_cast<float>(terms.tournamentCoins);
        } else {
            // The first day's milestones count campaign wins only.
            if (terms.firstDay && levelsDone == AttributionMilestones::FSLevelsPlayed5)
                Attribute(entry.events, AttributionMilestones::FSLevelsPlayed5Token);
            else if (terms.firstDay && levelsDone == AttributionMilestones::FSLevelsPlayed10)
                Attribute(entry.events, AttributionMilestones::FSLevelsPlayed10Token);
            // A win and a loss at the same count carry the same number, so failed tries and the
            // final success line up under one level name.
            entry.events.push_back({Event::Kind::LevelComplete, std::to_string(levelsDone)});
            WinMilestones(entry.events, levelsDone);
            // Progress moves only when the level played is the one progress stands at. With
            // progression 7, winning level 7 gives 8 and resets the post-game count, while winning
            // level 3 leaves 7 and adds one to that count. The total below grows either way.
            if (before.levelProgression == outcome.levelIndex) {
                ++book.levelProgression;
                book.postGameLevelDoneCount = 0;
            } else {
                ++book.postGameLevelDoneCount;
            }
            book.totalLevelDoneCount = levelsDone + 1;
            // A won bonus stage gets here too and keeps the entry's default of 0 coins. Owed
            // states the same payouts by kind, so a change to one needs the other.
            if (outcome.kind == MatchKind::Classic)
                entry.coinsOwed = static_cast<float>(terms.classicCoins);
        }
    } else {
        // A lost bonus stage counts no loss but still sends its LevelFail event below.
        if (scored)
            ++book.gameLostCount;
        if (tournament)
            entry.events.push_back({Event::Kind::Design, "TournamentLost", static_cast<float>(outcome.opponent)});
        else
            entry.events.push_back({Event::Kind::LevelFail, std::to_string(levelsDone)});
    }
    // Outside the won and lost branches on purpose: both results count as a tournament done.
    if (tournament)
        ++book.tournamentDoneCount;
    return entry;
}

// Must fill every field of Book. One left out would start from 0, and Record would then write a
// value counted up from 0 over the player's real one.
Ledger::Book Ledger::BookOfSave() {
    const GameDatas& datas = ApplicationManager::datas();
    Book book;
    book.totalScore = datas.totalScore();
    book.gameWonCount = datas.gameWonCount();
    book.gameLostCount = datas.gameLostCount();
    book.tournamentDoneCount = datas.tournamentDoneCount();
    book.playerRank = datas.playerRank();
    book.totalLevelDoneCount = datas.totalLevelDoneCount();
    book.levelProgression = datas.levelProgression();
    book.postGameLevelDoneCount = datas.postGameLevelDoneCount();
    return book;
}

// The braces fill Terms by position, and the first three are integers of the same type, so
// reordering the fields there without doing it here would compile and swap the payouts.
Ledger::Terms Ledger::TermsOfConfig() {
    const auto& game = ApplicationManager::config().game;
    return {game.softCurrencyGain, game.softCurrencyGainOnTournament, game.tournamentRankGain,
            Moxitune::MoxituneSDK::IsFirstConnection()};
}

float Ledger::Owed(MatchKind kind) {
    const Terms terms = TermsOfConfig();
    switch (kind) {
    case MatchKind::Classic: return static_cast<float>(terms.classicCoins);
    case MatchKind::Tournament: return static_cast<float>(terms.tournamentCoins);
    case MatchKind::Bonus: return 0.0f;
    }
    // Reached only by a value outside the three kinds; the switch has no default.
    return 0.0f;
}

// Nothing here recognises a match it has already booked, so call it once per match: a second call
// would add the score, the win or loss and the events again.
Ledger::Entry Ledger::Record(const MatchOutcome& outcome) {
    GameDatas& datas = ApplicationManager::datas();
    const Book before = BookOfSave();
    const Entry entry = Settle(before, outcome, TermsOfConfig());
    const Book& after = entry.book;
    // The match's own counters first, then what the events announce, then the progress they
    // announce: listeners of an event see the match counted and the level not yet passed.
    if (after.totalScore != before.totalScore)
        datas.SetTotalScore(after.totalScore);
    if (after.gameWonCount != before.gameWonCount)
        datas.SetGameWonCount(after.gameWonCount);
    if (after.gameLostCount != before.gameLostCount)
        datas.SetGameLostCount(after.gameLostCount);
    Send(entry.events);
    // These values were settled before the events went out and are not read again, so what a
    // listener does to the save does not feed into them.
    if (after.levelProgression != before.levelProgression)
        datas.SetLevelProgression(after.levelProgression);
    if (after.postGameLevelDoneCount != before.postGameLevelDoneCount)
        datas.SetPostGameLevelDoneCount(after.postGameLevelDoneCount);
    if (after.totalLevelDoneCount != before.totalLevelDoneCount)
        datas.SetTotalLevelDoneCount(after.totalLevelDoneCount);
    if (entry.opponentBeaten) {
        // The list changes in place, so it marks the save due itself.
        auto& beaten = outcome.international ? datas.nationsDefeated() : datas.federationDefeated();
        // Beating an opponent already on the list adds no second entry and does not mark the save.
        if (std::find(beaten.begin(), beaten.end(), outcome.opponent) == beaten.end()) {
            beaten.push_back(outcome.opponent);
            datas.MarkDirty();
        }
    }
    if (after.playerRank != before.playerRank)
        datas.SetPlayerRank(after.playerRank);
    // After a loss the drawn index stays as it is, so the same opponent is still there for a
    // retry.
    if (outcome.kind == MatchKind::Tournament && outcome.won) {
        // The drawn opponent is consumed: the map draws a new one for the next match.
        if (datas.tournamentModeIsInternational())
            datas.SetLastRndOpponentNationIndex(-1);
        else
            datas.SetLastRndOpponentFederationIndex(-1);
    }
    if (after.tournamentDoneCount != before.tournamentDoneCount)
        datas.SetTournamentDoneCount(after.tournamentDoneCount);
    ApplicationManager::config().game.isGamePlayState = false;
    // Has to follow the setters above so that the save holds the whole match. The coins owed are
    // not in it yet.
    ApplicationManager::SaveGameDatasNow(); // the match is booked
    return entry;
}

// Delivers in list order. Analytics and attribution events go straight to their services, while a
// review request needs an object in the current world.
void Ledger::Send(const std::vector<Event>& events) {
    using Moxitune::Analytics::LevelStatus;
    for (const Event& event : events) {
        switch (event.kind) {
        case Event::Kind::LevelComplete:
            Moxitune::MXAnalytics::NewProgressionEvent(LevelStatus::Complete, event.name, "", -1);
            break;
        case Event::Kind::LevelFail:
            Moxitune::MXAnalytics::NewProgressionEvent(LevelStatus::Fail, event.name, "", -1);
            break;
        case Event::Kind::Design: Moxitune::MXAnalytics::NewDesignEvent(event.name, event.value); break;
        case Event::Kind::Attribution: AttributionMilestones::Send(event.name); break;
        case Event::Kind::Review:
            // The world is checked before the search. With no world, or no AppReview in it, the
            // request is dropped and not kept for later.
            if (AppReview* review = Engine::World::HasCurrent() ? Engine::FindObjectOfType<AppReview>() : nullptr)
                review->RequestReview();
            break;
        }
    }
}

// Clamps, then rounds down: 25 owed at 1.5 is 37.5 and pays 37. The clamp must come first, since
// converting a negative float to an unsigned integer is undefined. No debt is remembered, so each
// call pays again.
void Ledger::Pay(float owed, float multiplier) {
    Credit(static_cast<std::uint64_t>(std::floor(std::max(0.0f, owed * multiplier))));
}

void Ledger::ForfeitTournamentOpponent() { ApplicationManager::datas().SetLastRndOpponentFederationIndex(-1); }

void Ledger::Credit(std::uint64_t coins) { ApplicationManager::AddSoftCurrency(coins); }
void Ledger::Debit(std::uint64_t coins) { ApplicationManager::RemoveSoftCurrency(coins); }
void Ledger::CompleteTutorial() { ApplicationManager::datas().SetHaveCompleteTutorial(true); }

// Each mode keeps its own drawn index; drawing for one leaves the other's alone.
void Ledger::DrawTournamentOpponent(bool international, std::int32_t index) {
    GameDatas& datas = ApplicationManager::datas();
    if (international)
        datas.SetLastRndOpponentNationIndex(index);
    else
        datas.SetLastRndOpponentFederationIndex(index);
}

// Record reads this flag after a won tournament to pick which drawn index to clear, so it must
// still name the mode just played.
void Ledger::ChooseTournamentMode(bool international) {
    ApplicationManager::datas().SetTournamentModeIsInternational(international);
}

// The setters' names speak of remaining time, but the value stored is the end moment itself,
// passed on unchanged. EndTournamentCooldown writes 0 through here.
void Ledger::StartTournamentCooldown(bool international, std::uint32_t end) {
    GameDatas& datas = ApplicationManager::datas();
    if (international)
        datas.SetTournamentInternationalCooldownRemainingTime(end);
    else
        datas.SetTournamentUSACooldownRemainingTime(end);
}

// Asks for a save itself, unlike the setters above, which leave that to others.
void Ledger::UnlockTournament() {
    ApplicationManager::datas().SetTournamentIsUnlocked(true);
    ApplicationManager::SaveGameDatas();
}

void Ledger::UnlockInternationalTournament() {
    ApplicationManager::datas().SetTournamentInternationalIsUnlocked(true);
    ApplicationManager::SaveGameDatas();
}

} // namespace Zibbet
