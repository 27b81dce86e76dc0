// Two matches played through the match HUD and the result screens back to the main menu, every
// tap injected on the real buttons: a win that pays its coins once and a loss left through
// "no thanks"; the save holds exactly the coins of the win.
#include "EndMatchFixture.h"

#include "devkit/BotPlayer.h"
#include "match/SearchingCanvas.h"
#include "match/SwipeRules.h"

#include "engine/input/InputScript.h"
#include "engine/input/InputSystem.h"

using namespace Zibbet;

namespace {

class EndMatchFlowTest : public EndMatchFixture {
protected:
    // What the menu's start does once the next level is loaded and its opponent found.
    void StartNextMatch() {
        manager->LoadNextLevel();
        ASSERT_TRUE(RunUntil([&] { return Level() != nullptr && Level()->searchingCanvas; }, 2.0));
        ASSERT_TRUE(RunUntil([&] { return !Level()->searchingCanvas->searching(); }, 20.0));
        scene->SetCurrencyBarVisible(false);
        ui->OpenPanel<GamePanel>()->ShowHUD();
        manager->StartLoadedLevel();
    }
    // Covered and uncovered again, with the menu current.
    bool BackAtTheMenu(int visits) {
        return RunUntil([&] { return Panel<MainPanel>().initCount == visits && !fader->imageVisible(); }, 5.0);
    }
};

TEST_F(EndMatchFlowTest, AWinPaysItsCoinsOnceAndALossLeavesThroughNoThanks) {
    Game().softCurrencyGain = 50;
    Game().letWinCount = 1;        // the first match is let win, the second is played for real
    Datas().SetLevelProgression(40); // against a strong opponent
    const std::uint64_t start = Datas().softCurrency();

    // The win: a good bot throws for the player.
    StartNextMatch();
    auto& bot = Engine::GameObject::Create("Bot").AddComponent<BotPlayer>();
    bot.skill = 0.9f;
    WinPopup& win = Popup<WinPopup>();
    ASSERT_TRUE(RunUntil([&] { return Shown(win); }, 180.0)) << "the match ends on the win popup";
    Engine::Destroy(bot.gameObject());
    EXPECT_EQ(Datas().gameWonCount(), 1u);
    EXPECT_GE(std::stoi(win.m_playerScoreTexts[5]->text), std::stoi(win.m_enemyScoreTexts[5]->text));
    EXPECT_TRUE(ui->GetTopCanvas<MoneyTopCanvas>()->Visible()) << "the currency bar is back for the payout";
    ASSERT_TRUE(RunUntil([&] { return ButtonsReady(win); }, 5.0));
    EXPECT_EQ(win.m_VIPCollectBtn->text(), "150");
    const glm::vec2 collect = CentreOf(*win.m_VIPCollectBtn);
    Tap(*win.m_VIPCollectBtn);
    Tap(*win.m_VIPCollectBtn);
    EXPECT_EQ(coinChanges.size(), 1u);
    ASSERT_TRUE(BackAtTheMenu(2));
    Finger(Engine::TouchPhase::Began, collect); // where the button was
    Finger(Engine::TouchPhase::Ended, collect);
    RunFor(2.0); // past the deferred save
    EXPECT_EQ(Datas().softCurrency(), start + 150);
    EXPECT_EQ(SavedCoins(), start + 150);
    EXPECT_EQ(ui->previousPanels().Count(), 0);

    // The loss: every throw is the weakest, far to the side of the board, and every throw of the
    // opponent its best, so the match cannot end in a tie (a tie is the player's).
    for (auto& difficulty : Game().DifficultyDatasArray)
        difficulty.throwChance = {0, 0, 0, 100};
    StartNextMatch();
    LosePopup& lose = Popup<LosePopup>();
    auto& input = world->GetSystem<Engine::InputSystem>();
    const glm::vec2 slide = SwipeRules::SlideFor({400.0f, 350.0f}, Game().cohortControlType, {1242.0f, 2688.0f});
    std::uint64_t nextSwipe = 0;
    ASSERT_TRUE(RunUntil([&] {
        if (manager->canInput && world->time().frameCount > nextSwipe) {
            Engine::InputScript swipe;
            swipe.Swipe(0, {400.0f, 300.0f}, glm::vec2(400.0f, 300.0f) + slide, 8);
            input.Play(swipe);
            nextSwipe = world->time().frameCount + 12;
        }
        return Shown(lose) || Shown(win);
    }, 180.0));
    ASSERT_TRUE(Shown(lose)) << "the match ends on the lose popup";
    EXPECT_EQ(Datas().gameLostCount(), 1u);
    EXPECT_LT(std::stoi(lose.m_playerScoreTexts[5]->text), std::stoi(lose.m_enemyScoreTexts[5]->text));
    ASSERT_TRUE(RunUntil([&] { return lose.m_noThanksBtn->gameObject().activeInHierarchy(); }, 6.0));
    Tap(*lose.m_noThanksBtn);
    ASSERT_TRUE(BackAtTheMenu(3));
    RunFor(2.0);
    EXPECT_EQ(SavedCoins(), start + 150) << "exactly the coins of the win";
    EXPECT_EQ(coinChanges.size(), 1u);
    EXPECT_EQ(ui->previousPanels().Count(), 0);
}

} // namespace
