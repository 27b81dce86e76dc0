// The match HUD: what it shows for each score report, the swipe hint, and the match decision.
#include "HudFixture.h"

#include "screens/hud/BannerAnimator.h"
#include "screens/hud/BannerUI.h"
#include "screens/hud/PerfectBanner.h"
#include "match/PlayerCornbagScript.h"
#include "ui/UILayout.h"

#include "engine/anim/Animator.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

using namespace Zibbet;
using Scene::MainScene::UI::PlayerInfo;
using Scene::MainScene::UI::ScoreFeedback;

namespace {

// Loads level 0 and brings the HUD in before each test body runs. The tests then drive the HUD
// through stage.Score or the level and read the widgets back. Player 0 is the human side and
// player 1 the opponent throughout.
class GamePanelTest : public ::testing::Test {
protected:
    // Fatal gtest assertions cannot be used in a constructor, so a null level has to be caught in
    // a test body, as the first test does.
    GamePanelTest() { level = stage.LoadAndShow(0); }

    PlayerInfo& Block(int player) { return *stage.hud->playerInfo(player); }
    // A pop-up carries a separate label for each side, so the index must be the player who scored;
    // the other label says nothing about this report.
    std::string Label(ScoreFeedback& popUp, int player) { return popUp.m_scoreTMPs[static_cast<std::size_t>(player)]->text; }
    // The styles used below are 0 for the player's points, 1 for the opponent's and 2 for a miss.
    bool StyleShown(ScoreFeedback& popUp, int style) { return popUp.m_typeGOs[static_cast<std::size_t>(style)]->activeSelf(); }

    // gtest constructs a new fixture object per test, so scores, pop-ups and saved counters start
    // afresh each time.
    Testing::HudStage stage;
    ClassicLevel* level = nullptr;
};

TEST_F(GamePanelTest, ANewPlayerSeesLevelOneAndTheOpponentInCapitals) {
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(stage.hud->m_levelText->text, "LEVEL 1");
    // The expected text is derived from the level's own opponent name, so the test does not depend
    // on which opponent was picked. The cast to unsigned char matters because std::toupper is
    // undefined for negative char values.
    std::string upper = level->opponentName;
    for (char& c : upper)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    EXPECT_EQ(Block(1).m_nameTxt->text, upper);
    EXPECT_EQ(Block(0).m_nameTxt->text, stage.match.datas->playerName());
    EXPECT_FALSE(stage.match.manager->canInput) << "the level opens the gate, not the HUD";
}

TEST_F(GamePanelTest, ShowingTheHudHasTheLevelCloseAGateLeftOpen) {
    ASSERT_NE(level, nullptr);
    level->InstantiatePlayerBags(1);
    ASSERT_FALSE(level->playerCornbags().empty());
    // Putting a bag in play is what opens the input gate. The assertion after it makes sure the
    // gate really is open, otherwise the final check would pass without ShowHUD doing anything.
    level->PutInPlay(*level->playerCornbags().front(), true);
    ASSERT_TRUE(stage.match.manager->canInput);
    stage.hud->ShowHUD();
    EXPECT_FALSE(stage.match.manager->canInput) << "no throw while the HUD slides in";
}

TEST_F(GamePanelTest, ABagThatReportsZeroThenTwoShowsTwoPopUpsAndCountsTwo) {
    // A first report of zero is still news: the cell goes from unreported to 0, so it gets a
    // pop-up of its own.
    stage.Score(0, 1, 0);
    auto popUps = stage.PopUps();
    ASSERT_EQ(popUps.size(), 1u);
    EXPECT_EQ(Label(*popUps[0], 0), "+0");
    EXPECT_TRUE(StyleShown(*popUps[0], 2)) << "the miss style";
    EXPECT_FALSE(StyleShown(*popUps[0], 0));
    // The same bag now reports 2. The cell is replaced by the new value, and the first pop-up is
    // still on screen, hence two in the list with the newer one last.
    stage.Score(0, 1, 2);
    popUps = stage.PopUps();
    ASSERT_EQ(popUps.size(), 2u);
    EXPECT_EQ(Label(*popUps[1], 0), "+2");
    EXPECT_TRUE(StyleShown(*popUps[1], 0)) << "the player's style";
    EXPECT_EQ(Block(0).GetScore(1), 2);
    EXPECT_EQ(Block(0).GetTotalScore(), 2);
    EXPECT_EQ(Block(0).m_scoreTxt->text, "2");
    EXPECT_EQ(Block(0).GetBag(1)->m_scoreTxt->text, "2");
}

TEST_F(GamePanelTest, ARepeatedReportChangesNothingAndPopUpsGoAway) {
    stage.Score(1, 0, 1);
    // Same player, bag and points as the line before: no second pop-up, and the total stays 1
    // instead of becoming 2.
    stage.Score(1, 0, 1);
    auto popUps = stage.PopUps();
    ASSERT_EQ(popUps.size(), 1u);
    EXPECT_TRUE(StyleShown(*popUps[0], 1)) << "the opponent's style";
    EXPECT_EQ(Label(*popUps[0], 1), "+1");
    EXPECT_EQ(Block(1).GetTotalScore(), 1);
    stage.match.runner.RunFor(2.2);
    EXPECT_TRUE(stage.PopUps().empty()) << "a pop-up fades out after 2 s and removes itself";
}

TEST_F(GamePanelTest, AThreePointBagShowsTheRingerBannerAndNoPopUp) {
    stage.Score(0, 0, 3);
    auto& banner = *stage.hud->m_perfectBanner;
    EXPECT_TRUE(banner.isShowing());
    EXPECT_EQ(banner.m_text->text, "RINGER +3");
    EXPECT_TRUE(banner.m_additiveEffectGO->activeSelf());
    EXPECT_TRUE(stage.PopUps().empty());
    EXPECT_EQ(Block(0).GetTotalScore(), 3);
    stage.match.runner.RunFor(2.0);
    EXPECT_FALSE(banner.isShowing()) << "its animation hides it at the end";
}

TEST_F(GamePanelTest, AMoneyBonusLevelShowsNeitherPopUpNorBanner) {
    // The type is changed after the HUD has come in, so it has to be looked up when a score is
    // reported, not remembered from the opening.
    level->m_levelType = LevelType::MoneyBonusLevel;
    stage.Score(0, 0, 3);
    stage.Score(0, 1, 1);
    EXPECT_FALSE(stage.hud->m_perfectBanner->isShowing());
    EXPECT_TRUE(stage.PopUps().empty());
    EXPECT_EQ(Block(0).GetTotalScore(), 4) << "the cells still count";
}

TEST_F(GamePanelTest, ARetryStartsFromEmptyBlocks) {
    stage.Score(0, 0, 2);
    stage.Score(1, 2, 3);
    // As the lose screen replays a match: the HUD comes back in, then the level starts over.
    stage.hud->ShowHUD();
    // Retry must clear the remembered cell values as well as the texts. If the old 2 were kept,
    // the report at the end of this test would count as a repeat and be dropped.
    level->Retry();
    for (int player = 0; player < 2; ++player) {
        EXPECT_EQ(Block(player).GetTotalScore(), 0);
        EXPECT_EQ(Block(player).m_scoreTxt->text, "0");
        EXPECT_EQ(Block(player).GetAllScores(), (std::vector<int>{0, 0, 0, 0}));
    }
    // An unreported cell reads "-", which keeps it distinct from a bag that scored 0; the block's
    // total reads "0" instead.
    EXPECT_EQ(Block(0).GetBag(0)->m_scoreTxt->text, "-");
    stage.Score(0, 0, 2);
    // One pop-up is left from the 2 points before the retry and one comes from the 2 points after
    // it. The opponent's 3 points add none.
    EXPECT_EQ(stage.PopUps().size(), 2u) << "the same score as before the retry is news";
}

// Valid players are 0 and 1 and a block has four bags, so player 2, bag 9 and bag -1 each miss the
// range on a different side.
TEST_F(GamePanelTest, ReportsOfUnknownPlayersOrBagsAreIgnored) {
    stage.Score(2, 0, 1);
    stage.Score(0, 9, 1);
    stage.Score(0, -1, 1);
    EXPECT_TRUE(stage.PopUps().empty());
    EXPECT_EQ(Block(0).GetTotalScore(), 0);
}

// Totals of both sides, the referee's decision and what the ledger books for it.
TEST(MatchDecisionTest, ATieIsAWinAndTheCountersMoveOnce) {
    struct Case {
        std::vector<int> player, opponent;
        bool won;
    };
    // The second case is 4 to 5, a loss by one point; the third is 6 to 0; the last is a tie
    // without any points, which still goes to the player.
    const Case cases[] = {{{2, 3, 0, 0}, {1, 1, 3, 0}, true}, // 5 to 5
                          {{1, 1, 1, 1}, {0, 3, 2, 0}, false},
                          {{3, 3, 0, 0}, {0, 0, 0, 0}, true},
                          {{0, 0, 0, 0}, {0, 0, 0, 0}, true}};
    for (const Case& c : cases) {
        // A fresh stage per case keeps the ledger's counters at zero beforehand, so each
        // expectation is 0 or 1 and not a running sum.
        Testing::HudStage stage;
        ASSERT_NE(stage.LoadAndShow(2), nullptr);
        for (int bag = 0; bag < 4; ++bag) {
            stage.Score(0, bag, c.player[static_cast<std::size_t>(bag)]);
            stage.Score(1, bag, c.opponent[static_cast<std::size_t>(bag)]);
        }
        auto& datas = *stage.match.datas;
        stage.match.level()->DecideMatch();
        stage.match.level()->DecideMatch(); // a second end of the same match decides nothing more
        // Only the player's points go into the ledger's total, and they do so on a loss too: the
        // second case books 4 although the match is lost.
        int total = 0;
        for (int points : c.player)
            total += points;
        EXPECT_EQ(stage.hud->lastMatchWon(), c.won);
        EXPECT_EQ(datas.gameWonCount(), c.won ? 1u : 0u);
        EXPECT_EQ(datas.gameLostCount(), c.won ? 0u : 1u);
        EXPECT_EQ(datas.totalScore(), static_cast<std::uint64_t>(total));
        EXPECT_EQ(datas.totalLevelDoneCount(), c.won ? 1 : 0) << "the game manager's bookkeeping ran";
        EXPECT_EQ(datas.tournamentDoneCount(), 0u);
        EXPECT_FALSE(stage.match.config.game.isGamePlayState);
        EXPECT_EQ(stage.match.level()->playerCharacter->lastTrigger(), c.won ? "Win" : "Lose");
    }
}

TEST(MatchDecisionTest, TheResultPopupOpensWithBothSidesPoints) {
    for (const bool win : {true, false}) {
        Testing::HudStage stage(1, true);
        ASSERT_NE(stage.LoadAndShow(2), nullptr);
        // Gives 3 to 1 for the win and 0 to 1 for the loss; a tie would open the win popup.
        stage.Score(0, 0, win ? 3 : 0);
        stage.Score(1, 0, 1);
        stage.match.level()->DecideMatch();
        auto* popup = stage.ui->activePopup();
        ASSERT_NE(popup, nullptr);
        if (win)
            EXPECT_NE(dynamic_cast<Scene::MainScene::UI::WinPopup*>(popup), nullptr);
        else
            EXPECT_NE(dynamic_cast<Scene::MainScene::UI::LosePopup*>(popup), nullptr);
    }
}

TEST(MatchDecisionTest, ATournamentMatchCountsATournament) {
    Testing::HudStage stage;
    ClassicLevel* level = stage.LoadAndShow(0);
    ASSERT_NE(level, nullptr);
    level->m_levelType = LevelType::TournamentLevel;
    // The opponent leads 1 to 0, so the match is lost. The tournament is counted all the same,
    // next to the loss.
    stage.Score(1, 0, 1);
    level->DecideMatch();
    EXPECT_EQ(stage.match.datas->tournamentDoneCount(), 1u);
    EXPECT_EQ(stage.match.datas->gameLostCount(), 1u);
}

// The swipe hint on the player's turns, with a finger that comes and goes.
class SwipeHintTest : public GamePanelTest {
protected:
    bool HintShown() const { return stage.hud->m_tutoGO->activeSelf(); }
    // Press and Lift use the same finger and the same point, so the touch has no travel that could
    // be taken for a swipe.
    void Press() { stage.input().InjectTouch(0, Engine::TouchPhase::Began, {270.0f, 200.0f}); }
    void Lift() { stage.input().InjectTouch(0, Engine::TouchPhase::Ended, {270.0f, 200.0f}); }
    // The player's turn begins: the level hands over a bag, which opens the gate, and the block
    // takes the focus.
    void PlayerTurn() {
        // Bags are made on the first turn only; later turns hand over the same front bag again.
        if (level->playerCornbags().empty())
            level->InstantiatePlayerBags(1);
        // The gate is opened before the focus moves, because a focus that arrives with the gate
        // closed brings no hint, as the first wait in the tests below shows.
        level->PutInPlay(*level->playerCornbags().front(), true);
        stage.hud->UpdateFocus(0, true, 0.0f);
    }
    auto& runner() { return stage.match.runner; }
};

TEST_F(SwipeHintTest, BeforeTheTutorialIsDoneTheHintReturnsAsSoonAsTheFingerLifts) {
    stage.match.datas->SetHaveCompleteTutorial(false);
    runner().RunFor(3.0); // the HUD's own first focus, with the gate still closed: no hint
    EXPECT_FALSE(HintShown());
    PlayerTurn();
    // The two waits bracket the 1.1 s delay: nothing at 1.0 s, the hint at 1.2 s.
    runner().RunFor(1.0);
    EXPECT_FALSE(HintShown()) << "1.1 s after the turn";
    runner().RunFor(0.2);
    EXPECT_TRUE(HintShown());
    Press();
    runner().StepFrames(2);
    EXPECT_FALSE(HintShown()) << "a finger down hides it";
    runner().RunFor(1.0);
    EXPECT_FALSE(HintShown()) << "while the finger stays down";
    Lift();
    runner().StepFrames(3);
    EXPECT_TRUE(HintShown()) << "back at once when the finger lifts";
    Cornbag::OnCornbagThrowed.Invoke(); // a throw closes the gate
    runner().StepFrames(2);
    EXPECT_FALSE(HintShown());
    // This reopens the gate without a new focus. The hint routine is started by the focus, so an
    // open gate alone must not bring the hint back.
    level->PutInPlay(*level->playerCornbags().front(), true);
    runner().RunFor(3.0);
    EXPECT_FALSE(HintShown()) << "the routine of that turn has ended";
}

TEST_F(SwipeHintTest, OnceTheOpponentHasPlayedTheHintWaitsTwoSecondsWithoutAThrow) {
    stage.match.datas->SetHaveCompleteTutorial(false);
    runner().RunFor(3.0); // past the HUD's own first focus
    stage.hud->UpdateFocus(1, true, 0.0f);
    runner().StepFrames(2);
    EXPECT_TRUE(stage.match.datas->haveCompleteTutorial()) << "the opponent's first turn ends the tutorial";
    PlayerTurn();
    // At 1.3 s the hint would already be up if the tutorial were still open. The later checks fall
    // at 2.8 s and 3.6 s, either side of 1.1 + 2 = 3.1 s.
    runner().RunFor(1.3);
    EXPECT_FALSE(HintShown()) << "no hint at the start of a turn any more";
    runner().RunFor(1.5);
    EXPECT_FALSE(HintShown()) << "1.1 + 1.5 s: under 2 s without a throw";
    runner().RunFor(0.8);
    EXPECT_TRUE(HintShown()) << "past 2 s without a throw";
    Press();
    runner().StepFrames(2);
    EXPECT_FALSE(HintShown());
    // Holding for 2.5 s, longer than the 2 s wait, shows that time with the finger down does not
    // count. After the lift the checks at 1.5 s and 2.2 s bracket a full new wait.
    runner().RunFor(2.5);
    EXPECT_FALSE(HintShown()) << "the wait starts once the finger lifts";
    Lift();
    runner().RunFor(1.5);
    EXPECT_FALSE(HintShown());
    runner().RunFor(0.7);
    EXPECT_TRUE(HintShown());
}

} // namespace

namespace {

using Scene::MainScene::UI::BannerAnimator;
using Scene::MainScene::UI::BannerUI;

TEST_F(GamePanelTest, TheTurnBannerNamesTheThrowerAndIgnoresCallsWhileShown) {
    level->opponentName = "Joe";
    stage.match.runner.RunFor(3.0); // the HUD's own first banner has come and gone
    BannerAnimator& banner = *stage.hud->m_banner;
    ASSERT_FALSE(banner.isShowing());
    banner.ShowBanner(false);
    stage.match.runner.StepFrames(2);
    EXPECT_EQ(banner.m_text->text, "JOE'S TURN");
    EXPECT_EQ(banner.m_animator->currentState(), "OpponentTurn") << "the flag picked the opponent's sweep";
    EXPECT_NE(banner.m_characterImgs[0]->sprite, nullptr) << "the opponent's portrait";
    // A call for the other side while the banner is up must leave the text alone; it is neither
    // applied nor queued, since the banner is gone after the run below.
    banner.ShowBanner(true);
    stage.match.runner.StepFrames(2);
    EXPECT_EQ(banner.m_text->text, "JOE'S TURN");
    stage.match.runner.RunFor(1.7);
    EXPECT_FALSE(banner.isShowing()) << "the animation's last event hides it";
    banner.ShowBanner(true);
    stage.match.runner.StepFrames(2);
    EXPECT_EQ(banner.m_text->text, "YOUR TURN");
    EXPECT_EQ(banner.m_animator->currentState(), "PlayerTurn");
}

TEST_F(GamePanelTest, TheBandOpensGlidesItsTextAndCloses) {
    auto& object = Engine::GameObject::Create("Band", &stage.hud->gameObject().transform());
    Zibbet::UI::UILayout layout(object);
    auto& band = object.AddComponent<BannerUI>();
    // The band's widgets are created here, so this has to come before the first show call, which
    // writes to its text and shadow.
    band.BuildLayout(layout);
    band.ShowBonusLevel();
    EXPECT_EQ(band.m_text->text, "BONUS LEVEL");
    EXPECT_EQ(band.m_shadowText->color, band.m_shadowColors[0]);
    stage.match.runner.RunFor(0.25);
    EXPECT_FLOAT_EQ(band.m_maskRect->sizeDelta.y, band.m_maskHeight);
    // The glide starts at 0.2 s from x = -50 and covers 100 units in 0.7 s. At 0.25 s that gives
    // -50 + 100 * 0.05 / 0.7, about -42.9; the tolerance of 8 allows for frame steps.
    EXPECT_NEAR(band.m_text->rectTransform().anchoredPosition.x, -50.0f + 100.0f * 0.05f / 0.7f, 8.0f);
    band.ShowBanner(false); // ignored while it shows
    EXPECT_EQ(band.m_text->text, "BONUS LEVEL");
    stage.match.runner.RunFor(1.0);
    EXPECT_FALSE(band.isShowing());
    level->opponentName = "Joe";
    band.ShowBanner(false);
    EXPECT_EQ(band.m_text->text, "JOE'S TURN");
    EXPECT_EQ(band.m_shadowText->color, band.m_shadowColors[1]);
}

TEST_F(GamePanelTest, BonusMoneyPopUpsGrowWithTheirAmount) {
    // 30 and 31 pin the boundary: up to 30 the pop-up grows to 0.7, above it to 1.1.
    for (const auto& [amount, scale] : {std::pair{25, 0.7f}, std::pair{30, 0.7f}, std::pair{31, 1.1f}}) {
        Engine::GameObject* object = stage.match.world.Instantiate(ScoreFeedback::TEMPLATE, &stage.hud->m_feedbackLayer->transform());
        auto& popUp = *object->GetComponent<ScoreFeedback>();
        popUp.ShowBonusMoneyFeedback(amount);
        EXPECT_EQ(Label(popUp, 0), "+" + std::to_string(amount));
        // The three waits end at 0.35 s, 1.25 s and 1.75 s: fully grown, partly faded, then
        // removed. Each amount's pop-up is therefore gone before the next is made, and the list is
        // empty after the loop.
        stage.match.runner.RunFor(0.35);
        EXPECT_FLOAT_EQ(popUp.m_container->scale.x, scale) << amount;
        stage.match.runner.RunFor(0.9);
        EXPECT_LT(popUp.m_canvasGroup->alpha, 1.0f) << "its fade starts after 1 s";
        stage.match.runner.RunFor(0.5);
    }
    EXPECT_TRUE(stage.PopUps().empty());
}

} // namespace
