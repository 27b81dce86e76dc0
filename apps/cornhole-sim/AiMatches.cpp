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

#include "engine/core/Log.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/Screen.h"

#include <algorithm>
#include <optional>

namespace {

using Zibbet::LevelDifficulty;

constexpr double PLAYER_THINKING_SECONDS = 0.4;
constexpr int SLIDE_FRAMES = 12; // a quick flick of a fifth of a second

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

// The player's bag in play, swiped on the screen as the opponent of the same difficulty would throw it.
void SwipeForPlayer(Zibbet::MatchRig& rig, Zibbet::ClassicLevel& level, int boardSize) {
    Zibbet::Cornbag* bag = level.actualCornbag();
    if (!bag || !bag->IsPlayerBag() || bag->throwed())
        return;
    const glm::vec2 pixels = Zibbet::EnemySwipeTable::Draw(level.RandThrowType(), boardSize);
    const glm::vec2 from{Engine::Screen::width() * 0.5f, Engine::Screen::height() * 0.15f};
    Engine::InputScript swipe;
    swipe.Swipe(0, from, from + rig.SlideFor(pixels), SLIDE_FRAMES);
    rig.world.GetSystem<Engine::InputSystem>().Play(swipe);
}

// One match at the rig's loaded level; false when it did not end in time.
bool PlayMatch(Zibbet::MatchRig& rig, int boardSize, AiMatches::Tally& tally) {
    Zibbet::ClassicLevel* level = rig.level();
    if (!level)
        return false;
    Zibbet::MatchScoreboard scoreboard(*level);
    if (level->searchingCanvas)
        rig.runner.RunUntil([&] { return !level->searchingCanvas->searching(); }, 30.0);
    rig.manager->StartLoadedLevel();
    // Like a person, the player takes a moment before swiping: the bag settles in the hand first.
    std::optional<double> gateOpenedAt;
    auto& input = rig.world.GetSystem<Engine::InputSystem>();
    rig.runner.RunUntil([&] {
        if (!rig.manager->canInput) {
            gateOpenedAt.reset();
        } else if (!gateOpenedAt) {
            gateOpenedAt = rig.world.time().time;
        } else if (rig.world.time().time - *gateOpenedAt >= PLAYER_THINKING_SECONDS && !input.scriptRunning()) {
            SwipeForPlayer(rig, *level, boardSize);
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

nlohmann::json AiMatches::RunPart(const std::filesystem::path& assetsFolder, int boardSize, int controlType,
                                  int difficulty, int matches, std::uint64_t seed) {
    Zibbet::MatchRig rig(assetsFolder, seed);
    rig.config.game.cohortBoardSize = boardSize;
    rig.config.game.cohortControlType = controlType;
    rig.config.game.searchDelayRnd = {0.0f, 0.0f}; // the pretended search is menu time
    Tally tally;
    const auto progression = ProgressionFor(static_cast<LevelDifficulty>(difficulty), rig.config);
    if (!progression) {
        Engine::Log::Warning(std::string("cornhole-sim - no level progression gives the difficulty ") +
                             DIFFICULTY_NAMES[static_cast<std::size_t>(difficulty)]);
        tally.matches = tally.unfinished = matches;
    }
    for (int m = 0; progression && m < matches; ++m) {
        // A seasoned player: the opponent no longer lets them win, and the difficulty stays put.
        rig.datas->SetLevelProgression(*progression);
        rig.datas->SetTotalLevelDoneCount(std::max(rig.config.game.letWinCount, 0));
        ++tally.matches;
        Zibbet::ClassicLevel* level = rig.Load(0);
        if (level && static_cast<int>(level->levelDifficulty()) != difficulty)
            Engine::Log::Warning("cornhole-sim - the level chose another difficulty than asked");
        if (!level || !PlayMatch(rig, boardSize, tally))
            ++tally.unfinished;
    }
    return {{"matches", tally.matches},
            {"unfinished", tally.unfinished},
            {"playerWins", tally.playerWins},
            {"playerPoints", tally.playerPoints},
            {"opponentPoints", tally.opponentPoints}};
}

void AiMatches::Add(int difficulty, const nlohmann::json& part) {
    Tally& tally = tallies[static_cast<std::size_t>(difficulty)];
    tally.matches += part.at("matches").get<int>();
    tally.unfinished += part.at("unfinished").get<int>();
    tally.playerWins += part.at("playerWins").get<int>();
    tally.playerPoints += part.at("playerPoints").get<long>();
    tally.opponentPoints += part.at("opponentPoints").get<long>();
}
