#include "match/MatchScoreboard.h"

#include "match/ClassicLevel.h"
#include "match/Cornbag.h"
#include "match/Level.h"

#include <nlohmann/json.hpp>

namespace Zibbet {

namespace {

const char* DifficultyName(LevelDifficulty difficulty) {
    static const char* names[] = {"VeryEasy", "Easy", "Normal", "Hard", "VeryHard", "Pro", "Champion", "God"};
    const auto index = static_cast<std::size_t>(difficulty);
    return index < std::size(names) ? names[index] : "Normal";
}

} // namespace

MatchScoreboard::MatchScoreboard() {
    m_scoreListener = Cornbag::OnCornBagScoreAction.Add(
        [this](int player, int bag, int points, glm::vec3) { m_tally.Report(player, bag, points); });
    m_finishListener = Level::OnMatchFinished.Add([this] { m_finished = true; });
}

void MatchScoreboard::Reset() {
    m_tally.Clear();
    m_finished = false;
}

std::string MatchScoreboard::ReportLine(int levelIndex, const Level* level, bool won) const {
    nlohmann::ordered_json line;
    line["level"] = levelIndex;
    line["levelType"] = LevelTypes::Of(level ? level->levelType() : LevelType::BaseLevel).name;
    const auto* classic = dynamic_cast<const ClassicLevel*>(level);
    // A level without an opponent has no difficulty: null, never a string made from nothing.
    if (classic)
        line["difficulty"] = DifficultyName(classic->levelDifficulty());
    else
        line["difficulty"] = nullptr;
    line["playerBags"] = bagScores(0);
    line["opponentBags"] = bagScores(1);
    line["playerTotal"] = total(0);
    line["opponentTotal"] = total(1);
    line["result"] = won ? "won" : "lost";
    return line.dump();
}

} // namespace Zibbet
