// Whole classic matches, headless, through the real physics, with injected swipes.
#include "MatchWorld.h"

#include "match/BagCamera.h"
#include "match/Character.h"
#include "match/MoneyBonusLevel.h"
#include "match/EnemyCornbagScript.h"
#include "match/PlayerCornbagScript.h"
#include "match/SearchingCanvas.h"

#include "publisher/analytics/MXAnalytics.h"

#include "engine/camera/VirtualCamera.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputSystem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

using namespace Zibbet;

namespace {

// Plays matches as a player would: swipes whenever the gate opens, adds up the score reports, and
// reads the referee's decision when the level reports the end.
class MatchPlayer {
public:
    explicit MatchPlayer(Testing::MatchWorld& match) : m_match(match) {
        m_focus = match.level()->SetBagFocusAction.Add([this](int player, int bag) {
            if (bag >= 0)
                turns.emplace_back(player, bag);
        });
        m_landed = Cornbag::OnCornbagLanded.Add([this](Cornbag* bag, bool isPlayer, float pause) {
            ++landings[isPlayer ? 0 : 1];
            lastLandingTime = Engine::Time::time();
            pauses.push_back(pause);
        });
        m_score = Cornbag::OnCornBagScoreAction.Add([this](int player, int, int score, glm::vec3) { totals[player] += score; });
        m_finished = Level::OnMatchFinished.Add([this] {
            finishedTime = Engine::Time::time();
            coverAtFinish = m_match.fader->cover();
            hudHiddenBeforeFinish = hudHidden;
            const Level* level = m_match.manager->CurrentLevel();
            won = level && level->outcome() && level->outcome()->won;
        });
        m_hide = match.level()->HideHUDAction.Add([this] { hudHidden = true; });
    }
    ~MatchPlayer() {
        m_focus.End();
        m_landed.End();
        m_score.End();
        m_finished.End();
        m_hide.End();
    }

    // Starts the loaded level once its opponent is found and plays until the match is decided.
    bool Play(float forwardPixels, double maxSeconds = 90.0) {
        finishedTime = -1.0;
        hudHidden = false;
        auto& runner = m_match.runner;
        ClassicLevel* level = m_match.level();
        if (!level || !runner.RunUntil([&] { return !level->searchingCanvas->searching(); }, 10.0))
            return false;
        m_match.manager->StartLoadedLevel();
        return Continue(forwardPixels, maxSeconds);
    }

    // Plays on from wherever the level is (after a retry, for instance).
    bool Continue(float forwardPixels, double maxSeconds = 90.0) {
        finishedTime = -1.0;
        hudHidden = false;
        auto& input = m_match.world.GetSystem<Engine::InputSystem>();
        int swipeUntil = 0;
        return m_match.runner.RunUntil([&] {
            const int frame = static_cast<int>(Engine::Time::frameCount());
            if (m_match.manager->canInput && frame > swipeUntil) {
                Engine::InputScript swipe;
                const glm::vec2 from{600.0f, 300.0f};
                swipe.Swipe(0, from, from + m_match.SlideFor({0.0f, forwardPixels}), 8);
                input.Play(swipe);
                swipeUntil = frame + 12;
            }
            return finishedTime >= 0.0 && hudHidden;
        }, maxSeconds);
    }

    std::vector<std::pair<int, int>> turns;
    std::vector<float> pauses;
    int landings[2] = {0, 0};
    int totals[2] = {0, 0};
    double lastLandingTime = 0.0;
    double finishedTime = -1.0;
    float coverAtFinish = 0.0f;
    bool hudHidden = false;
    bool hudHiddenBeforeFinish = true;
    bool won = false;

private:
    Testing::MatchWorld& m_match;
    Engine::Subscription m_focus;
    Engine::Subscription m_landed;
    Engine::Subscription m_score;
    Engine::Subscription m_finished, m_hide;
};

TEST(MatchFlowTest, TurnsAlternatePlayerFirstUntilBothSidesThrewEveryBag) {
    // Three bags under the pixel control, four under the screen-relative one.
    for (int threeBags : {1, 0}) {
        Testing::MatchWorld match(5);
        match.config.game.cohortThreeBags = threeBags;
        match.config.game.cohortControlType = 1 - threeBags;
        const int bags = match.config.game.throwCount();
        ASSERT_NE(match.Load(0), nullptr);
        MatchPlayer player(match);
        ASSERT_TRUE(player.Play(620.0f)) << "three bags: " << threeBags;

        std::vector<std::pair<int, int>> expected;
        for (int i = 0; i < bags; ++i) {
            expected.emplace_back(0, i);
            expected.emplace_back(1, i);
        }
        EXPECT_EQ(player.turns, expected);
        EXPECT_EQ(player.landings[0], bags);
        EXPECT_EQ(player.landings[1], bags);
        for (float pause : player.pauses)
            EXPECT_FLOAT_EQ(pause, 0.5f);
        // The end sequence waits 1 s after the last rest, then covers the screen in 0.5 s.
        const double frame = 1.0 / 60.0;
        EXPECT_NEAR(player.finishedTime - player.lastLandingTime, 1.0 + 0.5, 2.5 * frame);
        EXPECT_FLOAT_EQ(player.coverAtFinish, 1.0f);
        EXPECT_FALSE(player.hudHiddenBeforeFinish);
        // Perfect swipes against a first-match opponent who lets the player win.
        EXPECT_EQ(player.totals[0], 3 * bags);
        EXPECT_TRUE(player.won);
    }
}

// The player throws from the camera, unseen; the opponent stands at the table for its own turns
// and swings its arm as its bag leaves; at the end both stand where the players' view frames them.
TEST(MatchFlowTest, TheFiguresStandWhereEachViewShowsThem) {
    Testing::MatchWorld match(5);
    ASSERT_NE(match.Load(0), nullptr);
    ClassicLevel& level = *match.level();
    Engine::Transform& playerStand = *level.m_playerCharacterParent;
    Engine::Transform& opponentStand = *level.m_opponentCharacterParent;
    const glm::vec3 menuSpot = opponentStand.position();
    int turns[2] = {0, 0}, wrongStage[2] = {0, 0}, throwsSeen = 0;
    auto turn = level.SetBagFocusAction.Add([&](int side, int bag) {
        if (bag < 0)
            return;
        ++turns[side];
        const bool opponentAtTable = opponentStand.gameObject().activeInHierarchy() &&
                                     glm::distance(opponentStand.position(), level.m_opponentThrowSpot->position()) < 1e-4f;
        if (playerStand.gameObject().activeInHierarchy() || opponentAtTable != (side == 1))
            ++wrongStage[side];
    });
    auto landed = Cornbag::OnCornbagLanded.Add([&](Cornbag*, bool isPlayer, float) {
        throwsSeen += !isPlayer && level.opponentCharacter->lastTrigger() == "Throw";
    });
    MatchPlayer player(match);
    ASSERT_TRUE(player.Play(600.0f));
    EXPECT_GT(turns[0], 0);
    EXPECT_EQ(turns[1], turns[0]);
    EXPECT_EQ(wrongStage[0], 0) << "the player's turns show neither figure";
    EXPECT_EQ(wrongStage[1], 0) << "the opponent's turns show it at the table, the player unseen";
    EXPECT_EQ(throwsSeen, turns[1]);
    EXPECT_TRUE(playerStand.gameObject().activeInHierarchy());
    EXPECT_TRUE(opponentStand.gameObject().activeInHierarchy());
    EXPECT_LT(glm::distance(opponentStand.position(), menuSpot), 1e-4f);
    if (Engine::Transform* hand = level.opponentCharacter->m_cornBagParent)
        EXPECT_TRUE(hand->gameObject().activeSelf()) << "its bag back in its hand";
    turn.End();
    landed.End();
}

TEST(MatchFlowTest, WinsMoveTheCampaignOnAndLossesChangeNoCounter) {
    Testing::MatchWorld match(9);
    EXPECT_EQ(match.manager->LoadNextLevel(), 0);
    ASSERT_TRUE(match.runner.RunUntil([&] { return match.level() != nullptr; }, 1.0));
    {
        MatchPlayer player(match);
        ASSERT_TRUE(player.Play(620.0f));
        ASSERT_TRUE(player.won);
    }
    EXPECT_EQ(match.datas->levelProgression(), 1);
    EXPECT_EQ(match.datas->postGameLevelDoneCount(), 0);
    EXPECT_EQ(match.datas->totalLevelDoneCount(), 1);
    EXPECT_EQ(match.datas->playerRank(), 2u);
    EXPECT_EQ(match.datas->throwCount(), 4u);
    EXPECT_EQ(match.datas->cornholeCount(), 4u);

    // An opponent who no longer lets anyone win and throws only perfect bags beats short throws.
    match.config.game.letWinCount = 0;
    for (auto& row : match.config.game.DifficultyDatasArray)
        row.throwChance = {0, 0, 0, 1};
    EXPECT_EQ(match.manager->LoadNextLevel(), 1);
    match.runner.RunUntil([&] { return match.manager->CurrentLevel() != nullptr; }, 1.0);
    {
        MatchPlayer player(match);
        ASSERT_TRUE(player.Play(360.0f));
        EXPECT_FALSE(player.won);
        EXPECT_EQ(player.totals[1], 12);
    }
    EXPECT_EQ(match.datas->levelProgression(), 1);
    EXPECT_EQ(match.datas->postGameLevelDoneCount(), 0);
    EXPECT_EQ(match.datas->totalLevelDoneCount(), 1);
    EXPECT_EQ(match.datas->playerRank(), 2u);
}

TEST(MatchFlowTest, PostGameReplaysTheCampaignInOrder) {
    Testing::MatchWorld match(4);
    const int levels = static_cast<int>(match.assets.classicLevels.size());
    match.datas->SetLevelProgression(levels);
    match.datas->SetPostGameLevelDoneCount(13);
    match.datas->SetTotalLevelDoneCount(40);
    EXPECT_EQ(match.manager->LoadNextLevel(), 13);
    match.runner.RunUntil([&] { return match.manager->CurrentLevel() != nullptr; }, 1.0);
    MatchPlayer player(match);
    ASSERT_TRUE(player.Play(620.0f));
    ASSERT_TRUE(player.won);
    EXPECT_EQ(match.datas->levelProgression(), levels);
    EXPECT_EQ(match.datas->postGameLevelDoneCount(), 14);
    EXPECT_EQ(match.datas->totalLevelDoneCount(), 41);
}

TEST(MatchFlowTest, RetryKeepsTheOpponentOneStepEasierWithNewBags) {
    Testing::MatchWorld match(21);
    match.datas->SetLevelProgression(10); // a Normal opponent
    match.datas->SetTotalLevelDoneCount(10);
    for (auto& row : match.config.game.DifficultyDatasArray)
        row.throwChance = {0, 0, 0, 1};
    ClassicLevel* level = match.Load(10);
    ASSERT_NE(level, nullptr);
    ASSERT_EQ(level->levelDifficulty(), LevelDifficulty::Normal);
    const std::string name = level->opponentName;
    const int rank = level->opponentRank;
    const auto character = level->opponentCharacterDatas;
    MatchPlayer player(match);
    ASSERT_TRUE(player.Play(360.0f));
    ASSERT_FALSE(player.won);
    const int opponentTotal = level->tally().ReportedSum(1);

    const double retryTime = Engine::Time::time();
    EXPECT_EQ(match.manager->ReloadCurrentLevel(), 10);
    EXPECT_EQ(match.manager->CurrentLevel(), level);
    EXPECT_EQ(level->levelDifficulty(), LevelDifficulty::Easy);
    EXPECT_EQ(level->opponentName, name);
    EXPECT_EQ(level->opponentRank, rank);
    EXPECT_EQ(level->opponentCharacterDatas, character);
    EXPECT_EQ(level->tally().ReportedSum(1), opponentTotal); // the running score is not cleared
    ASSERT_EQ(level->playerCornbags().size(), 4u);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(level->playerCornbags()[static_cast<std::size_t>(i)]->idCornbag, i);
    // The first bag of the new attempt is put in play once the view is back on it: the fade
    // camera's 0.1 s and the 1.5 s blend outlast the pause between throws.
    ASSERT_TRUE(match.runner.RunUntil([&] { return match.manager->canInput; }, 3.0));
    EXPECT_NEAR(Engine::Time::time() - retryTime, 1.6, 2.5 / 60.0);
    EXPECT_EQ(level->actualCornbag(), level->playerCornbags()[0].get());

    ASSERT_TRUE(player.Continue(360.0f));
    EXPECT_FALSE(player.won);
    EXPECT_EQ(match.manager->ReloadCurrentLevel(), 10);
    EXPECT_EQ(level->levelDifficulty(), LevelDifficulty::VeryEasy);
    match.manager->ReloadCurrentLevel();
    EXPECT_EQ(level->levelDifficulty(), LevelDifficulty::VeryEasy); // never below the easiest
}

TEST(MatchFlowTest, StartDuringTheLoadWaitStartsTheNewLevelOnce) {
    Testing::MatchWorld match(2);
    ASSERT_NE(match.Load(0), nullptr);
    int starts = 0;
    match.manager->LoadLevel(1);
    EXPECT_EQ(match.manager->CurrentLevel(), nullptr); // the old level is gone, the new one not there yet
    match.manager->StartLoadedLevel();
    match.runner.StepFrames(2);
    ASSERT_NE(match.manager->CurrentLevel(), nullptr);
    auto listener = match.manager->CurrentLevel()->SetHUDFocusAction.Add([&](int player, bool focus, float) {
        if (player == 0 && focus)
            ++starts;
    });
    EXPECT_EQ(match.manager->CurrentLevelIndex(), 1);
    match.runner.RunFor(3.0); // past the camera hand-over, when the first turn opens
    EXPECT_EQ(starts, 1);
    EXPECT_TRUE(match.manager->canInput);
    listener.End();
}

TEST(MatchFlowTest, ReleasesWithoutTheirPressAndRejectedSwipesKeepTheBagInPlay) {
    Testing::MatchWorld match(6);
    ClassicLevel* level = match.Load(0);
    ASSERT_NE(level, nullptr);
    match.runner.RunUntil([&] { return !level->searchingCanvas->searching(); }, 10.0);
    match.manager->StartLoadedLevel();
    auto& input = match.world.GetSystem<Engine::InputSystem>();
    // Pressed while the gate is still closed, released once it is open: ignored.
    Engine::InputScript early;
    early.Touch(0, 0, Engine::TouchPhase::Began, {600, 300});
    input.Play(early);
    ASSERT_TRUE(match.runner.RunUntil([&] { return match.manager->canInput; }, 3.0));
    Engine::InputScript release;
    release.Touch(0, 0, Engine::TouchPhase::Ended, {600, 1300});
    input.Play(release);
    match.runner.StepFrames(5);
    auto* bag = dynamic_cast<PlayerCornbagScript*>(level->actualCornbag());
    ASSERT_NE(bag, nullptr);
    EXPECT_FALSE(bag->throwed());
    EXPECT_TRUE(match.manager->canInput);
    // A slide of 300 px is too short and a press held 1.6 s too long: the bag stays in play, and
    // each says why it threw nothing.
    std::vector<SwipeRules::Rejection> rejections;
    auto listener =
        PlayerCornbagScript::OnSwipeRejected.Add([&](SwipeRules::Rejection why) { rejections.push_back(why); });
    Engine::InputScript shortSwipe;
    shortSwipe.Swipe(0, {600, 300}, {600, 600}, 6);
    input.Play(shortSwipe);
    match.runner.StepFrames(10);
    Engine::InputScript slow;
    slow.Touch(0, 0, Engine::TouchPhase::Began, {600, 300}).Touch(96, 0, Engine::TouchPhase::Ended, {600, 1300});
    input.Play(slow);
    match.runner.StepFrames(100);
    EXPECT_FALSE(bag->throwed());
    EXPECT_TRUE(match.manager->canInput);
    EXPECT_EQ(match.datas->throwCount(), 0u);
    EXPECT_EQ(rejections, (std::vector{SwipeRules::Rejection::TooShort, SwipeRules::Rejection::TooSlow}))
        << "the release without its press is no swipe at all";
    listener.End();
    // 320 px throws with the weakest accepted strength.
    Engine::InputScript ok;
    ok.Swipe(0, {600, 300}, {600, 620}, 6);
    input.Play(ok);
    match.runner.StepFrames(10);
    EXPECT_TRUE(bag->throwed());
    EXPECT_FALSE(match.manager->canInput);
    EXPECT_NEAR(bag->swipeDirection().y, 350.0f / 2688.0f, 1e-6f);
    EXPECT_EQ(match.datas->throwCount(), 1u);
    EXPECT_EQ(match.level()->bagCamera->state(), BagCamera::BagCameraState::Throw);
}

TEST(MatchFlowTest, AFlickThrowsTheSameAtAnyFrameRate) {
    // One quick flick, sampled by the touch screen at 240 Hz: a press, 0.2 s of slide, a release.
    // A slow frame gathers the press with the first stretch of the slide; the throw must still
    // count from where the finger went down.
    struct Throw {
        glm::vec2 swipe;
        float seconds;
        glm::vec2 launch; // the bag's velocity across and along the field as it leaves the hand
        glm::vec3 rest;
    };
    const auto flickAt = [](int framesPerSecond) -> std::optional<Throw> {
        Testing::MatchWorld match(6);
        Engine::Time::SetTargetFrameRate(framesPerSecond);
        ClassicLevel* level = match.Load(0);
        if (!level || !match.runner.RunUntil([&] { return !level->searchingCanvas->searching(); }, 10.0))
            return std::nullopt;
        match.manager->StartLoadedLevel();
        if (!match.runner.RunUntil([&] { return match.manager->canInput; }, 5.0))
            return std::nullopt;
        auto* bag = dynamic_cast<PlayerCornbagScript*>(level->actualCornbag());
        std::optional<glm::vec2> launch;
        std::optional<glm::vec3> rest;
        auto landed = Cornbag::OnCornbagLanded.Add([&](Cornbag* landing, bool isPlayer, float) {
            if (isPlayer && !rest)
                rest = landing->transform().position();
        });
        constexpr int kSamples = 48, kSampleRate = 240;
        const glm::vec2 from{600.0f, 300.0f};
        const glm::vec2 slide = match.SlideFor({40.0f, 520.0f});
        auto& input = match.world.GetSystem<Engine::InputSystem>();
        for (int sample = 0, frame = 0; sample <= kSamples; ++frame) {
            for (; sample <= kSamples && sample * framesPerSecond / kSampleRate == frame; ++sample) {
                const auto phase = sample == 0          ? Engine::TouchPhase::Began
                                   : sample == kSamples ? Engine::TouchPhase::Ended
                                                        : Engine::TouchPhase::Moved;
                input.InjectTouch(0, phase, from + slide * (static_cast<float>(sample) / kSamples));
            }
            match.runner.Step();
        }
        match.runner.Step(); // the physics step that launches the bag
        if (bag && bag->m_rb)
            launch = glm::vec2(bag->m_rb->velocity().x, bag->m_rb->velocity().z);
        if (!bag || !bag->throwed() || !launch || !match.runner.RunUntil([&] { return rest.has_value(); }, 15.0))
            return std::nullopt;
        landed.End();
        return Throw{bag->swipeDirection(), bag->timeInterval(), *launch, *rest};
    };
    const auto reference = flickAt(60);
    ASSERT_TRUE(reference.has_value());
    EXPECT_NEAR(reference->swipe.y, 520.0f / 2688.0f, 1e-4f) << "the whole slide counts";
    EXPECT_NEAR(reference->seconds, 0.2f, 1e-4f);
    EXPECT_GT(reference->launch.y, 5.0f) << "the bag flies towards the board";
    for (int framesPerSecond : {20, 120}) {
        const auto flick = flickAt(framesPerSecond);
        ASSERT_TRUE(flick.has_value()) << framesPerSecond;
        EXPECT_NEAR(flick->swipe.x, reference->swipe.x, 1e-5f) << framesPerSecond;
        EXPECT_NEAR(flick->swipe.y, reference->swipe.y, 1e-5f) << framesPerSecond;
        EXPECT_NEAR(flick->seconds, reference->seconds, 1e-4f) << framesPerSecond;
        EXPECT_LT(glm::distance(flick->launch, reference->launch), 1e-3f * glm::length(reference->launch) + 1e-4f)
            << framesPerSecond << " fps: the bag leaves the hand at another speed";
        // The flight is integrated in steps of the frame rate: coarser steps land it a little apart.
        EXPECT_LT(glm::distance(flick->rest, reference->rest), 1.0f) << framesPerSecond << " fps";
    }
}

TEST(MatchFlowTest, DestroyedBagsPassTheirTurnAndAnUnevenEndIsReported) {
    struct Case {
        const char* name;
        bool destroyLastPlayerBag;      // before the match starts: it waits in the queue
        bool destroyFirstOpponentBag;   // when the player's first bag rests: it waits for its turn
        std::vector<std::pair<int, int>> turns;
        int earlyEnds;
    };
    const Case cases[] = {
        {"player's last bag", true, false, {{0, 0}, {1, 0}, {0, 1}, {1, 1}, {0, 2}, {1, 2}}, 1},
        {"opponent's bag about to play", false, true, {{0, 0}, {1, 1}, {0, 1}, {1, 2}, {0, 2}, {1, 3}, {0, 3}}, 0},
    };
    for (const Case& c : cases) {
        Testing::MatchWorld match(12);
        ClassicLevel* level = match.Load(0);
        ASSERT_NE(level, nullptr);
        MatchPlayer player(match);
        int earlyEnds = 0;
        auto errors = Moxitune::MXAnalytics::Callbacks().OnSendErrorEvent.Add(
            [&](Moxitune::Analytics::ErrorSeverity severity, std::string message) {
                earlyEnds += severity == Moxitune::Analytics::ErrorSeverity::Warning && message == "EarlyEnd";
            });
        auto landed = Cornbag::OnCornbagLanded.Add([&](Cornbag* bag, bool isPlayer, float) {
            if (c.destroyFirstOpponentBag && isPlayer && bag->idCornbag == 0)
                Engine::Destroy(level->enemyCornbags()[0]->gameObject());
        });
        ASSERT_TRUE(match.runner.RunUntil([&] { return !level->searchingCanvas->searching(); }, 10.0));
        match.manager->StartLoadedLevel();
        if (c.destroyLastPlayerBag)
            Engine::Destroy(level->playerCornbags()[3]->gameObject());
        EXPECT_TRUE(player.Continue(620.0f)) << c.name << ": the match ends";
        EXPECT_EQ(player.turns, c.turns) << c.name;
        EXPECT_EQ(earlyEnds, c.earlyEnds) << c.name;
        errors.End();
        landed.End();
    }
}

TEST(MatchFlowTest, TheFirstTurnOpensOnceTheViewHasReachedTheBag) {
    Testing::MatchWorld match(8);
    ClassicLevel* level = match.Load(0);
    ASSERT_NE(level, nullptr);
    ASSERT_TRUE(match.runner.RunUntil([&] { return !level->searchingCanvas->searching(); }, 10.0));
    int playerFocus = 0;
    auto focus = level->SetHUDFocusAction.Add([&](int player, bool focused, float) {
        playerFocus += player == 0 && focused;
    });
    const double start = Engine::Time::time();
    match.manager->StartLoadedLevel();
    ASSERT_TRUE(match.runner.RunUntil([&] { return match.manager->canInput; }, 5.0));
    // Covered in 0.5 s, 0.1 s on the fade camera, then a 1.5 s blend to the bag camera.
    EXPECT_NEAR(Engine::Time::time() - start, 2.1, 2.5 / 60.0);
    EXPECT_FALSE(match.brain->isBlending());
    ASSERT_NE(match.brain->activeCamera(), nullptr);
    EXPECT_EQ(&match.brain->activeCamera()->gameObject(), &level->bagCamera->gameObject());
    EXPECT_EQ(match.brain->transform().position(), level->bagCamera->transform().position());
    EXPECT_EQ(playerFocus, 1);
    focus.End();
}

} // namespace

// Every place of both campaigns the level flow can pick, during the campaign and after it, loads
// as the level its entry names; a bonus stage among them starts and hands the player a bag.
TEST(MatchFlowTest, EveryCampaignPlaceOfBothCohortsLoadsAsItsLevel) {
    Testing::MatchWorld match(8);
    for (int cohort : {0, 1}) {
        match.config.game.cohortGameplayType = cohort;
        const auto& campaign = match.assets.Levels(cohort);
        const int count = static_cast<int>(campaign.size());
        for (int step = 0; step < 2 * count; ++step) {
            SCOPED_TRACE("cohort " + std::to_string(cohort) + ", step " + std::to_string(step));
            match.datas->SetLevelProgression(std::min(step, count));
            match.datas->SetPostGameLevelDoneCount(std::max(0, step - count));
            const int index = match.manager->LoadNextLevel();
            ASSERT_EQ(index, step % count);
            ASSERT_TRUE(match.runner.RunUntil([&] { return match.manager->CurrentLevel() != nullptr; }, 1.0));
            const LevelDefinition* definition = match.assets.FindLevelDefinition(campaign[static_cast<std::size_t>(index)]);
            ASSERT_NE(definition, nullptr);
            Level* level = match.manager->CurrentLevel();
            EXPECT_EQ(level->levelType(), definition->levelType);
            EXPECT_EQ(dynamic_cast<MoneyBonusLevel*>(level) != nullptr, definition->levelType == LevelType::MoneyBonusLevel);
        }
    }
    match.config.game.cohortGameplayType = 0;
    match.datas->SetLevelProgression(4);
    ASSERT_EQ(match.manager->LoadNextLevel(), 4);
    match.manager->StartLoadedLevel(); // asked during the load's frame: it starts once it exists
    ASSERT_TRUE(match.runner.RunUntil([&] { return match.manager->canInput; }, 2.0));
    auto* stage = dynamic_cast<MoneyBonusLevel*>(match.manager->CurrentLevel());
    ASSERT_NE(stage, nullptr);
    EXPECT_EQ(stage->playerCornbags().size(), 4u);
    ASSERT_NE(stage->actualCornbag(), nullptr);
    EXPECT_TRUE(stage->actualCornbag()->gameObject().activeSelf());
}
