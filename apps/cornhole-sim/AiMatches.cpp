#include "AiMatches.h"

#include "BoardSurvey.h"

#include "match/ClassicLevel.h"
#include "match/Cornbag.h"
#include "match/EnemySwipeTable.h"
#include "match/GameManager.h"
#include "devkit/MatchRig.h"
#include "match/MatchScoreboard.h"
#include "match/OpponentRules.h"
#include "match/SearchingCanvas.h"
#include "match/ThrowFormula.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <optional>

namespace {

using Zibbet::LevelDifficulty;

constexpr double PLAYER_THINKING_SECONDS = 0.4;

// The saved level progression that makes the classic level pick a difficulty, under the
// configuration's cohorts; the highest-difficulty cohort opens the top steps when needed.
std::optional<int> ProgressionFor(LevelDifficulty difficulty, Zibbet::GameConfig& config) {
    for (int highest : {config.game.cohortHighestDifficulty, 1})
        for (int progression = 0; progression < 500; ++progression)
            if (Zibbet::OpponentRules::ClassicDifficulty(progression, highest, config.game.cohortGameplayType) == difficulty) {
                config.game.cohortHighestDifficulty = highest;
                return progression;
            }
    return std::nullopt;
}

// The player's bag in play, thrown as the opponent of the same difficulty would throw it.
void ThrowForPlayer(Zibbet::ClassicLevel& level, Zibbet::GameManager& manager, int boardSize) {
    Zibbet::Cornbag* bag = level.actualCornbag();
    if (!bag || !bag->IsPlayerBag() || bag->throwed())
        return;
    const glm::vec2 pixels = Zibbet::EnemySwipeTable::Draw(level.RandThrowType(), boardSize);
    bag->ThrowWithInput({pixels.x / Zibbet::ThrowFormula::REFERENCE_WIDTH, pixels.y / Zibbet::ThrowFormula::REFERENCE_HEIGHT},
                        0.0f, false);
    manager.canInput = false;
    bag->SetEnabled(false);
}

// One match at the rig's loaded level; false when it did not end in time.
bool PlayMatch(Zibbet::MatchRig& rig, int boardSize, AiMatches::Tally& tally) {
    Zibbet::ClassicLevel* level = rig.level();
    if (!level)
        return false;
    const Zibbet::MatchScoreboard scoreboard;
    if (level->searchingCanvas)
        rig.runner.RunUntil([&] { return !level->searchingCanvas->searching(); }, 30.0);
    rig.manager->StartLoadedLevel();
    // Like a person, the player takes a moment before swiping: the bag settles in the hand first.
    std::optional<double> gateOpenedAt;
    rig.runner.RunUntil([&] {
        if (!rig.manager->canInput) {
            gateOpenedAt.reset();
        } else if (!gateOpenedAt) {
            gateOpenedAt = rig.world.time().time;
        } else if (rig.world.time().time - *gateOpenedAt >= PLAYER_THINKING_SECONDS) {
            ThrowForPlayer(*level, *rig.manager, boardSize);
        }
        return scoreboard.finished();
    }, 300.0);
    if (!scoreboard.finished())
        return false;
    const int player = scoreboard.total(Zibbet::ScoreTally::PLAYER);
    const int opponent = scoreboard.total(Zibbet::ScoreTally::OPPONENT);
    tally.playerPoints += player;
    tally.opponentPoints += opponent;
    tally.playerWins += scoreboard.playerWon() ? 1 : 0;
    return true;
}

} // namespace

AiMatches AiMatches::Run(const std::filesystem::path& assetsFolder, int boardSize, int matchesPerDifficulty,
                         std::uint64_t seed) {
    AiMatches survey;
    survey.boardName = BoardSurvey::BoardName(boardSize);
    if (matchesPerDifficulty <= 0)
        return survey;
    Zibbet::MatchRig rig(assetsFolder, seed);
    rig.config.game.cohortBoardSize = boardSize;
    rig.config.game.searchDelayRnd = {0.0f, 0.0f}; // the pretended search is menu time
    const auto cohortHighest = rig.config.game.cohortHighestDifficulty;
    for (int d = 0; d < DIFFICULTIES; ++d) {
        Tally& tally = survey.tallies[static_cast<std::size_t>(d)];
        rig.config.game.cohortHighestDifficulty = cohortHighest;
        const auto progression = ProgressionFor(static_cast<LevelDifficulty>(d), rig.config);
        if (!progression) {
            Engine::Log::Warning(std::string("cornhole-sim - no level progression gives the difficulty ") +
                                 DIFFICULTY_NAMES[static_cast<std::size_t>(d)]);
            continue;
        }
        for (int m = 0; m < matchesPerDifficulty; ++m) {
            // A seasoned player: the opponent no longer lets them win, and the difficulty stays put.
            rig.datas->SetLevelProgression(*progression);
            rig.datas->SetTotalLevelDoneCount(std::max(rig.config.game.letWinCount, 0));
            ++tally.matches;
            Zibbet::ClassicLevel* level = rig.Load(0);
            if (level && static_cast<int>(level->levelDifficulty()) != d)
                Engine::Log::Warning("cornhole-sim - the level chose another difficulty than asked");
            if (!level || !PlayMatch(rig, boardSize, tally))
                ++tally.unfinished;
        }
    }
    return survey;
}
