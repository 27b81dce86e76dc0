// The level base's player-only sequence, its end sequence and the fades around it.
#include "support/TestListeners.h"
#include "MatchWorld.h"

#include "match/PlayerCornbagScript.h"

#include "engine/camera/Camera.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/Image.h"

#include <gtest/gtest.h>

using namespace Zibbet;

namespace {

// A bare Level is built under a template name of its own, so the base sequence runs without what
// ClassicLevel adds. The finish callback notes the clock, the cover and the HUD's state at that
// very moment, because they may differ by the time a test looks.
class LevelBaseTest : public ::testing::Test {
protected:
    LevelBaseTest() {
        // This is a copy, so renaming the template and changing the type leave the catalogue's
        // first level as it was.
        LevelDefinition definition = match.assets.levelDefinitions.front();
        definition.templateName = "Level/BaseForTest";
        definition.levelType = LevelType::BaseLevel;
        MatchTemplates::RegisterLevel(match.world, definition,
                                      [](Engine::GameObject& root, const LevelDefinition&) -> Level& { return root.AddComponent<Level>(); });
        Engine::GameObject* object = match.world.Instantiate("Level/BaseForTest");
        level = object->GetComponent<Level>();
        m_finished = Level::OnMatchFinished.Add([this] {
            finishedAt = Engine::Time::time();
            coverAtFinish = match.fader->cover();
            hiddenBeforeFinish = hidden;
        });
        m_hidden = level->HideHUDAction.Add([this] { hidden = true; });
    }
    // OnMatchFinished is static and outlives the fixture, and its callback writes to members, so
    // it has to be ended here.
    ~LevelBaseTest() override {
        m_finished.End();
        m_hidden.End();
    }

    Testing::MatchWorld match{8};
    Level* level = nullptr;
    // The negative value means "not finished yet"; the end sequence test runs until it is replaced
    // by a time of zero or more.
    double finishedAt = -1.0;
    float coverAtFinish = 0.0f;
    bool hidden = false;
    // Starts true so that the later check for false can only pass if the finish callback really
    // ran.
    bool hiddenBeforeFinish = true;

private:
    Engine::Subscription m_finished, m_hidden;
};

TEST_F(LevelBaseTest, TheFifthTurnStartsTheEndSequenceOneSecondLater) {
    level->StartGame();
    EXPECT_TRUE(match.config.game.isGamePlayState);
    ASSERT_EQ(level->playerCornbags().size(), 4u);
    EXPECT_TRUE(match.manager->canInput); // the base sequence puts the first bag in play at once
    EXPECT_EQ(level->actualCornbag(), level->playerCornbags()[0].get());
    // Three rounds take the level from bag 0 to bag 3. In each, the throw closes the input gate
    // and NextTurn opens it for the next bag. The landing is passed in by hand, so no physics is
    // involved.
    for (int turn = 1; turn < 4; ++turn) {
        Cornbag::OnCornbagThrowed.Invoke();
        EXPECT_FALSE(match.manager->canInput) << "a throw closes the gate";
        level->NextTurn(level->actualCornbag(), true, 0.5f);
        EXPECT_EQ(level->actualCornbag(), level->playerCornbags()[static_cast<std::size_t>(turn)].get());
        EXPECT_TRUE(match.manager->canInput);
        EXPECT_TRUE(level->actualCornbag()->gameObject().activeSelf());
    }
    match.runner.RunFor(1.0); // the start fades are over
    // Four bags have now had their turn once NextTurn is called again, so there is none left to
    // put in play and the end sequence starts from this time.
    const double fifth = Engine::Time::time();
    level->NextTurn(level->actualCornbag(), true, 0.5f);
    EXPECT_EQ(level->actualCornbag(), nullptr);
    // Three frames short of the full second at 60 frames a second, so a cover that starts early
    // would show.
    match.runner.RunFor(0.95);
    EXPECT_EQ(match.fader->cover(), 0.0f); // still waiting
    ASSERT_TRUE(match.runner.RunUntil([&] { return finishedAt >= 0.0; }, 3.0));
    // 1 s of waiting, then the 0.5 s cover; the HUD is hidden after the finish notification.
    EXPECT_NEAR(finishedAt - fifth, 1.5, 2.5 / 60.0);
    // Read inside the finish callback: the match is announced only once the screen is fully
    // covered.
    EXPECT_FLOAT_EQ(coverAtFinish, 1.0f);
    EXPECT_FALSE(hiddenBeforeFinish);
    EXPECT_TRUE(hidden);
    EXPECT_FLOAT_EQ(match.brain->defaultBlendTime, 0.0f);
}

// Nothing is started here: creating the level in the fixture must be enough to apply its settings.
// The colours are compared without their alpha.
TEST_F(LevelBaseTest, TheLevelSetsItsSkyAndFog) {
    const auto& definition = match.assets.levelDefinitions.front();
    const auto& scene = Engine::RenderSettings::Current();
    EXPECT_EQ(scene.skyTop, glm::vec3(definition.skyTopColor));
    EXPECT_TRUE(scene.fog);
    EXPECT_EQ(scene.fogColor, glm::vec3(definition.fogColor));
    EXPECT_FLOAT_EQ(scene.fogStart, definition.fogRange.x);
    EXPECT_FLOAT_EQ(scene.fogEnd, definition.fogRange.y);
}

TEST_F(LevelBaseTest, LandingReportsOfOtherBagsChangeNothing) {
    level->StartGame();
    Cornbag* inPlay = level->actualCornbag();
    // The third bag, which is neither in play nor next in line.
    PlayerCornbagScript* waiting = level->playerCornbags()[2].get();
    Cornbag::OnCornbagLanded.Invoke(waiting, true, 0.5f);
    EXPECT_EQ(level->actualCornbag(), inPlay);
    Cornbag::OnCornbagLanded.Invoke(inPlay, true, 0.5f);
    Cornbag* second = level->actualCornbag();
    EXPECT_NE(second, inPlay);
    Cornbag::OnCornbagLanded.Invoke(inPlay, true, 0.5f); // a second report for the bag that moved on
    EXPECT_EQ(level->actualCornbag(), second);
}

TEST_F(LevelBaseTest, TheStartCutsToTheFadeCameraWhileCoveredThenBlends) {
    level->StartGame();
    EXPECT_FLOAT_EQ(match.brain->defaultBlendTime, 0.0f);
    // The run stops at the frame where the fade camera takes over, and the cover must be complete
    // by then, so the cut is not seen.
    ASSERT_TRUE(match.runner.RunUntil([&] { return level->m_vCamFade->priority == Level::FADE_CAMERA_PRIORITY; }, 1.0));
    EXPECT_FLOAT_EQ(match.fader->cover(), 1.0f);
    // The priority falls back to 0 and the blend time is now 1.5 s, so the way back to the other
    // camera is a move instead of a cut.
    ASSERT_TRUE(match.runner.RunUntil([&] { return level->m_vCamFade->priority == 0; }, 1.0));
    EXPECT_FLOAT_EQ(match.brain->defaultBlendTime, 1.5f);
    match.runner.RunFor(0.6);
    EXPECT_FALSE(match.fader->imageVisible());
}

TEST_F(LevelBaseTest, ARetryRebuildsTheBagsAndKeepsTheBoard) {
    level->StartGame();
    Engine::GameObject* board = level->currentBoard();
    ASSERT_NE(board, nullptr);
    // Kept only to compare addresses; it must not be dereferenced after the retry, which replaces
    // the bags.
    const Cornbag* firstAttempt = level->playerCornbags()[0].get();
    level->Retry();
    match.runner.StepFrames(1);
    EXPECT_EQ(level->currentBoard(), board);
    ASSERT_EQ(level->playerCornbags().size(), 4u);
    EXPECT_NE(level->playerCornbags()[0].get(), firstAttempt);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(level->playerCornbags()[static_cast<std::size_t>(i)]->idCornbag, i);
    EXPECT_EQ(level->actualCornbag(), level->playerCornbags()[0].get());
}

TEST(FXManagerTest, OneRegistrationServesOneCover) {
    Testing::MatchWorld match;
    std::vector<std::string> calls;
    TestSupport::KeepForTest(FXManager::onFadeInFinishedAction.Add([&] { calls.push_back("first"); }));
    match.fader->FadeIn();
    EXPECT_TRUE(match.fader->imageVisible());
    // The cover takes 0.5 s. The second callback joins at 0.2 s, and the 0.4 s run after that goes
    // past the end, so one fade has to serve both.
    match.runner.RunFor(0.2);
    // Registered while the cover is under way: called together with the first at its end.
    TestSupport::KeepForTest(FXManager::onFadeInFinishedAction.Add([&] { calls.push_back("second"); }));
    match.runner.RunFor(0.4);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
    // Cover callbacks are used up by the call. That is why the two further covers in the loop
    // below leave `calls` at two entries.
    EXPECT_TRUE(FXManager::onFadeInFinishedAction.empty());
    EXPECT_EQ(match.fader->m_fadeImg->color, match.fader->m_fadeColors[1]);
    int uncovered = 0;
    // Unlike the cover's, this registration lasts: added once, it counts both uncovers until it is
    // ended by hand.
    auto listener = FXManager::onFadeOutFinishedAction.Add([&] { ++uncovered; });
    for (int fade = 0; fade < 2; ++fade) {
        match.fader->FadeOut();
        match.runner.RunFor(0.6);
        EXPECT_FALSE(match.fader->m_fadeImg->gameObject().activeSelf()) << "uncovered, the image hides";
        // Covers the screen again, so the next round has something to uncover.
        match.fader->FadeIn();
        match.runner.RunFor(0.6);
    }
    listener.End();
    EXPECT_EQ(uncovered, 2) << "the uncover notification stays";
    EXPECT_EQ(calls.size(), 2u);
}

TEST(FXManagerTest, OneManagerPerSceneAndItsEffectsPlay) {
    Testing::MatchWorld match;
    FXManager::Build(); // a second one goes away at once
    match.runner.StepFrames(1);
    // The first manager has to stay the instance; the later one must not take its place before it
    // goes.
    EXPECT_EQ(FXManager::Instance(), match.fader);
    EXPECT_EQ(match.world.FindObjectsOfType<FXManager>().size(), 1u);
    // Money bursts: 10 once, or 20 twice when rewarded, each repeated 8 times 50 ms apart.
    match.fader->PlayMoney(false);
    ASSERT_EQ(match.fader->m_moneyPS->bursts.size(), 1u);
    EXPECT_EQ(match.fader->m_moneyPS->bursts[0].count, 10);
    EXPECT_EQ(match.fader->m_moneyPS->bursts[0].cycles, 8);
    EXPECT_FLOAT_EQ(match.fader->m_moneyPS->bursts[0].interval, 0.05f);
    match.fader->PlayMoney(true);
    ASSERT_EQ(match.fader->m_moneyPS->bursts.size(), 2u);
    EXPECT_EQ(match.fader->m_moneyPS->bursts[1].count, 20);
    EXPECT_FLOAT_EQ(match.fader->m_moneyPS->bursts[1].time, 0.25f);
    match.runner.RunFor(0.5);
    // At 20 a round, the first burst's eight rounds give 160. The second starts at 0.25 s and has
    // had at least five by 0.5 s, another 100, so the bound of 200 leaves some slack.
    EXPECT_GE(match.fader->m_moneyPS->particleCount(), 200u);
    // The win particles go under the main camera.
    ASSERT_NE(match.Load(0), nullptr);
    // Compared as a difference, so whatever the camera already carries does not matter.
    const auto before = Engine::Camera::main()->transform().childCount();
    match.fader->PlayWinParticles();
    EXPECT_EQ(Engine::Camera::main()->transform().childCount(), before + 1);
}

} // namespace
