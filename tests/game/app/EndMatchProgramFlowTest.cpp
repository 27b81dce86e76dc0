// A new player's first two starts of the game, played through the result screens as the cornhole
// program composes them: every tap on a real button through the engine's input, a bot throwing
// the player's bags by injected swipes, the test advertisement on screen, and the save read back
// from the data folder after each payout.
#include "ProgramFixture.h"

#include "core/MsNrbfString.h"
#include "match/ClassicLevel.h"
#include "screens/menu/RatingPopup.h"
#include "publisher/mediation/sdk/MXSimulatedMaxSdk.h"
#include "publisher/mediation/sdk/WindowAdPresenter.h"

#include "engine/platform/FileIO.h"
#include "engine/ui/Text.h"

#include <nlohmann/json.hpp>

using namespace Zibbet;
using Zibbet::Scene::MainScene::UI::RatingPopup;

namespace {

class EndMatchProgramFlowTest : public ProgramFixture {
protected:
    static constexpr std::uint64_t SEED = 7;
    static constexpr int TRIES = 4;

    void LaunchWithTestAdvertisements() {
        Launch();
        // As in the window: the advertisement is a screen of its own with a count-down and a close button.
        Moxitune::MXSimulatedMaxSdk::Current().SetPresenter(std::make_shared<Moxitune::WindowAdPresenter>());
    }

    ClassicLevel* Match() const { return dynamic_cast<ClassicLevel*>(Manager().CurrentLevel()); }

    static bool RetryReady(const LosePopup* lose) {
        return lose && lose->CanClick() && Pressable(lose->m_RV_RetryBtn.get());
    }
    // The coins in the save file on disk. (Loading it through the player data would announce a
    // load to the running game.)
    static std::uint64_t SavedCoins() {
        const auto stream = Engine::FileIO::ReadAll(GameDatas::SavePath());
        const auto text = stream ? MsNrbfString::Unwrap(*stream) : std::nullopt;
        if (!text)
            return 0;
        return nlohmann::json::parse(*text).value("softCurrency", std::uint64_t{0});
    }
    static Engine::GameObject* TestAdvertisement() { return Engine::GameObject::Find("TestAdvertisement"); }

    // The win on screen collected with one tap: back at the menu, memory and save hold its coins.
    void CollectTheWin() {
        WinPopup* win = ActivePopup<WinPopup>();
        ASSERT_NE(win, nullptr) << "a win";
        ASSERT_TRUE(RunUntil([&] { return CollectReady(win->m_VIPCollectBtn.get()); }, 6.0));
        EXPECT_EQ(win->m_VIPCollectBtn->text(), std::to_string(Payout()));
        Tap(*win->m_VIPCollectBtn);
        expectedCoins += Payout();
        ASSERT_TRUE(AtTheMenuReady());
        RunFor(2.0); // past the deferred save
        EXPECT_EQ(Datas().softCurrency(), expectedCoins);
        EXPECT_EQ(SavedCoins(), expectedCoins);
    }
    // A wild bot plays from the menu until it loses; the wins on the way are collected.
    LosePopup* PlayUntilALoss() {
        for (int i = 0; i < TRIES && !::testing::Test::HasFatalFailure(); ++i) {
            StartAMatchFromTheMenu(0.0f);
            if (auto* lose = ActivePopup<LosePopup>())
                return lose;
            CollectTheWin();
        }
        return nullptr;
    }
    // Taps the retry until the advertisement comes up: the next one may still be loading, and
    // the buttons come back when none shows.
    bool TapRetryUntilTheAdvertisementShows(LosePopup& lose) {
        for (int i = 0; i < TRIES; ++i) {
            if (!RunUntil([&] { return RetryReady(&lose); }, Scene::MainSceneManager::AD_SHOW_TIMEOUT + 2.0))
                return false;
            Tap(*lose.m_RV_RetryBtn);
            if (RunUntil([] { return TestAdvertisement() != nullptr; }, Scene::MainSceneManager::AD_SHOW_TIMEOUT))
                return true;
        }
        return false;
    }

    // Three times the classic base, as the shipped configuration has it.
    static std::uint64_t Payout() { return 3 * static_cast<std::uint64_t>(ApplicationManager::config().game.softCurrencyGain); }

    std::uint64_t expectedCoins = 0;
};

TEST_F(EndMatchProgramFlowTest, WinsPayOnceALossRetriesForAWatchedAdvertisementAndTheRatingPromptFollowsTheFade) {
    options.seed = SEED;
    options.now = "2026-05-11T17:00:00Z"; // the clocks follow the game's own time
    LaunchWithTestAdvertisements();
    ASSERT_TRUE(AtTheMenuReady()) << "the first start reaches the menu";
    expectedCoins = Datas().softCurrency();

    // The first match: a win that pays once, whatever the finger does while it pays.
    StartAMatchFromTheMenu(0.9f);
    WinPopup* win = ActivePopup<WinPopup>();
    ASSERT_NE(win, nullptr) << "the first matches are let win";
    EXPECT_GE(std::stoi(win->m_playerScoreTexts[5]->text), std::stoi(win->m_enemyScoreTexts[5]->text));
    EXPECT_TRUE(win->GaugeShown());
    ASSERT_TRUE(RunUntil([&] { return CollectReady(win->m_VIPCollectBtn.get()); }, 6.0)) << "after the gauge";
    EXPECT_EQ(win->m_VIPCollectBtn->text(), std::to_string(Payout()));
    const glm::vec2 collect = CentreOf(*win->m_VIPCollectBtn);
    TapAt(collect);
    TapAt(collect); // a double tap
    expectedCoins += Payout();
    EXPECT_EQ(Datas().softCurrency(), expectedCoins) << "added at once, once";
    RunFor(0.5);
    TapAt(collect); // during the count-down
    ASSERT_TRUE(RunUntil([] { return !ActivePopup<WinPopup>() && FadeCovers(); }, 3.0)) << "the fade covers the screen";
    TapAt(collect); // during the fade
    ASSERT_TRUE(AtTheMenuReady());
    EXPECT_EQ(UI()->previousPanels().Count(), 0) << "the menu is the root again";
    RunFor(2.0);
    EXPECT_EQ(Datas().softCurrency(), expectedCoins);
    EXPECT_EQ(SavedCoins(), expectedCoins) << "the save holds the win's coins once";
    EXPECT_EQ(Manager().CurrentLevelIndex(), 1) << "the campaign moved on";

    // Two more wins, still let win; no rating prompt on the first start.
    for (int match = 2; match <= 3; ++match) {
        SCOPED_TRACE("match " + std::to_string(match));
        StartAMatchFromTheMenu(0.9f);
        CollectTheWin();
    }
    ASSERT_EQ(Datas().playerRank(), 4u);
    Quit();

    // The second start, at a level with a strong opponent that no longer lets the player win.
    options.level = 22;
    options.now = "2026-05-12T17:00:00Z";
    LaunchWithTestAdvertisements();
    ASSERT_TRUE(AtTheMenuReady());
    EXPECT_EQ(SavedCoins(), expectedCoins);
    ASSERT_EQ(Manager().CurrentLevelIndex(), 22);

    // A win at rank 5 with the tournament still far: the rating prompt waits for the menu.
    RunFor(120.0); // the prompt asks nobody in the first two minutes of a start
    StartAMatchFromTheMenu(1.0f);
    win = ActivePopup<WinPopup>();
    ASSERT_NE(win, nullptr) << "a perfect bot wins";
    ASSERT_EQ(Datas().playerRank(), 5u);
    ASSERT_TRUE(RunUntil([&] { return CollectReady(win->m_VIPCollectBtn.get()); }, 6.0));
    Tap(*win->m_VIPCollectBtn);
    expectedCoins += Payout();
    ASSERT_TRUE(RunUntil([] { return CurrentPanel<MainPanel>() != nullptr || ActivePopup<RatingPopup>(); }, 5.0));
    EXPECT_NE(CurrentPanel<MainPanel>(), nullptr) << "the prompt comes over the main menu";
    ASSERT_TRUE(RunUntil([] { return !FadeCovers(); }, 3.0));
    RunFor(1.0);
    auto* rating = ActivePopup<RatingPopup>();
    ASSERT_NE(rating, nullptr) << "the rating prompt shows and stays up";
    // The due day's calendar may come back over the menu and the prompt: the player closes it first.
    ASSERT_TRUE(RunUntil([&] { return !CalendarInTheWay() && Pressable(rating->m_noLikeButton.get()) && Reaches(*rating->m_noLikeButton); }, 5.0));
    Tap(*rating->m_noLikeButton);
    ASSERT_TRUE(AtTheMenuReady());
    RunFor(2.0);
    EXPECT_EQ(SavedCoins(), expectedCoins);

    // A loss: the advertisement closed early gives no retry, and the buttons come back.
    LosePopup* lose = PlayUntilALoss();
    ASSERT_NE(lose, nullptr) << "a wild bot loses to a strong opponent";
    EXPECT_LT(std::stoi(lose->m_playerScoreTexts[5]->text), std::stoi(lose->m_enemyScoreTexts[5]->text));
    const int lostLevel = Manager().CurrentLevelIndex();
    const int difficulty = static_cast<int>(Match()->levelDifficulty());
    ASSERT_GT(difficulty, 0);
    const std::uint64_t losses = Datas().gameLostCount();
    ASSERT_TRUE(TapRetryUntilTheAdvertisementShows(*lose));
    EXPECT_FALSE(lose->CanClick()) << "nothing else while the advertisement plays";
    RunFor(1.0);
    Tap(*Engine::GameObject::Find("CloseAdButton")->GetComponent<Engine::UI::RectTransform>());
    ASSERT_TRUE(RunUntil([] { return TestAdvertisement() == nullptr; }, 2.0));
    StepFrames(2);
    EXPECT_EQ(ActivePopup<LosePopup>(), lose) << "no retry";
    EXPECT_FALSE(lose->retry());

    // Watched to the end: the same level again, one difficulty step easier.
    ASSERT_TRUE(TapRetryUntilTheAdvertisementShows(*lose)) << "the retry can be tried again";
    ASSERT_TRUE(RunUntil([] { return TestAdvertisement() == nullptr; }, 10.0)) << "the advertisement runs out";
    ASSERT_TRUE(RunUntil([] { return CurrentPanel<GamePanel>() && !FadeCovers(); }, 5.0)) << "the match is replayed";
    EXPECT_EQ(UI()->activePopup(), nullptr);
    EXPECT_EQ(Manager().CurrentLevelIndex(), lostLevel);
    EXPECT_EQ(static_cast<int>(Match()->levelDifficulty()), difficulty - 1);
    EXPECT_EQ(SavedCoins(), expectedCoins) << "a loss pays nothing";
    PlayUntilTheResult(0.0f);
    lose = ActivePopup<LosePopup>();
    if (!lose) { // the easier replay was won
        CollectTheWin();
        lose = PlayUntilALoss();
        ASSERT_NE(lose, nullptr);
    }

    // No thanks: back to the menu.
    EXPECT_FALSE(lose->m_noThanksBtn->gameObject().activeSelf()) << "the way out comes later";
    ASSERT_TRUE(RunUntil([&] { return lose->CanClick() && Pressable(lose->m_noThanksBtn.get()); }, 6.0));
    Tap(*lose->m_noThanksBtn);
    ASSERT_TRUE(AtTheMenuReady());
    EXPECT_EQ(UI()->previousPanels().Count(), 0);
    EXPECT_GT(Datas().gameLostCount(), losses);
    RunFor(2.0);
    EXPECT_EQ(Datas().softCurrency(), expectedCoins);
    EXPECT_EQ(SavedCoins(), expectedCoins) << "exactly the coins of the wins";
    Quit();
}

} // namespace
