/*
 * Keeps the last outcome a level announces and turns an outcome into one JSON line for a report.
 * The scoreboard takes the outcome from the level's event instead of judging the tally itself,
 * while totals are read from the tally at each call.
 */
#include "match/MatchScoreboard.h"

#include "match/ClassicLevel.h"
#include "match/Level.h"

#include <nlohmann/json.hpp>

namespace Zibbet {

namespace {

const char* DifficultyName(LevelDifficulty difficulty) {
    static const char* names[] = {"VeryEasy", "Easy", "Normal", "Hard", "VeryHard", "Pro", "Champion", "God"};
    const auto index = static_cast<std::size_t>(difficulty);
    // The names stand in the order of the enum's values; an index past the last name, such as 8,
    // reads as "Normal".
    return index < std::size(names) ? names[index] : "Normal";
}

} // namespace

MatchScoreboard::MatchScoreboard(Level& level)
    : m_level(&level), m_outcomeListener(level.onOutcome.Add([this](const MatchOutcome& outcome) { m_outcome = outcome; })) {}

int MatchScoreboard::total(int player) const { return m_level ? m_level->tally().Total(player) : 0; }

std::string MatchScoreboard::ReportLine(const Level* level, const MatchOutcome& outcome) {
    // The ordered kind of JSON keeps the keys in the order they are written here.
    nlohmann::ordered_json line;
    line["level"] = outcome.levelIndex;
    line["levelType"] = LevelTypes::Of(level ? level->levelType() : LevelType::BaseLevel).name;
    // A null level passes through the cast as null, so it reports the base level's name and a null
    // difficulty.
    const auto* classic = dynamic_cast<const ClassicLevel*>(level);
    // A level without an opponent has no difficulty: null, never a string made from nothing.
    if (classic)
        line["difficulty"] = DifficultyName(classic->levelDifficulty());
    else
        line["difficulty"] = nullptr;
    line["playerBags"] = outcome.playerBags;
    line["opponentBags"] = outcome.opponentBags;
    line["playerTotal"] = outcome.playerTotal;
    line["opponentTotal"] = outcome.opponentTotal;
    line["result"] = outcome.won ? "won" : "lost";
    return line.dump();
}

} // namespace Zibbet
