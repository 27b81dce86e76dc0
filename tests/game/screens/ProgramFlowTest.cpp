// The game's own road from start-up to a match and back: the initial scene with the application
// core, the publisher modules and their loading screen, then the main menu with the first level
// behind it; a tap starts the match once the opponent is found, a bot throws, and the menu comes
// back with the next level loaded.
#include "MenuFixture.h"

#include "screens/FederationTerritory.h"
#include "screens/ItemUnlockPopup.h"
#include "screens/LosePopup.h"
#include "screens/TournamentPanel.h"
#include "screens/UnlockTournamentPopup.h"
#include "screens/WinPopup.h"

#include "core/MathHelper.h"
#include "devkit/BotPlayer.h"
#include "match/TournamentLevel.h"
#include "publisher/MXPublisherModules.h"
#include "publisher/core/MXLoadingScreen.h"

#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/InputPointers.h"
#include "engine/ui/Text.h"

namespace {

using Zibbet::Scene::MainScene::UI::ItemUnlockPopup;
using Zibbet::Scene::MainScene::UI::LosePopup;
using Zibbet::Scene::MainScene::UI::TournamentPanel;
using Zibbet::Scene::MainScene::UI::UnlockTournamentPopup;
using Zibbet::Scene::MainScene::UI::WinPopup;

class ProgramFlowTest : public MenuFixture {
protected:
    void RegisterScenes() {
        world->RegisterScene(0, "InitScene", [this](Engine::Scene&) {
            Engine::GameObject::Create("ApplicationManager").AddComponent<Zibbet::ApplicationManager>().m_gameAssets =
                &assets;
            Moxitune::MXPublisherModules::CreateAll();
            Engine::GameObject::Create("Loading").AddComponent<Moxitune::MXLoadingScreen>();
        });
        world->RegisterScene(1, "MainScene", [this](Engine::Scene&) {
            scene = Zibbet::Scene::MainScene::UI::MainSceneBuilder::Build();
        });
    }
    void TapByInput(const Engine::Component& target, int finger) {
        const glm::vec2 centre = target.GetComponent<Engine::UI::RectTransform>()->screenBounds().center();
        auto& input = world->GetSystem<Engine::InputSystem>();
        input.InjectTouch(finger, Engine::TouchPhase::Began, centre);
        StepFrames(1);
        input.InjectTouch(finger, Engine::TouchPhase::Ended, centre);
        StepFrames(1);
    }
    // Waits until the button is shown and pressable, then taps it.
    ::testing::AssertionResult TapWhenReady(const Zibbet::UI::PushButton* button, int finger, double seconds = 10.0) {
        if (!button || !RunUntil([&] { return button->gameObject().activeInHierarchy() && button->isInteractable(); }, seconds))
            return ::testing::AssertionFailure() << "the button never became pressable";
        TapByInput(*button, finger);
        return ::testing::AssertionSuccess();
    }
    void CloseTheDailyCalendar(int finger) {
        RunFor(1.5); // its first check runs a second after the menu opens
        CloseDailyRewards([this, finger](const Engine::Component& button) { TapByInput(button, finger); });
    }
};

TEST_F(ProgramFlowTest, LoadingScreenThenMenuThenAMatchAndBackToTheMenuWithTheNextLevel) {
    world->GetSystem<Engine::UI::UISystem>().SetPointerSource(Engine::UI::InputPointers());
    RegisterScenes();
    world->LoadScene(0);
    ASSERT_TRUE(RunUntil([this] { return scene.ui && Current<MainPanel>(); }, 15.0)) << "the menu opens after loading";
    EXPECT_EQ(Count(MainPanel::MAIN_MENU_EVENT), 1);
    const auto tap = [this](const Engine::Component& button) { TapByInput(button, 6); };
    CloseDailyRewards(tap);
    ASSERT_TRUE(RunUntil([this] { return Manager().CurrentLevel() != nullptr; }, 2.0));
    EXPECT_EQ(Manager().CurrentLevelIndex(), 0) << "the first campaign level waits behind the menu";

    TapByInput(*Menu().m_startBtn, 3);
    EXPECT_NE(Current<MainPanel>(), nullptr) << "no start before the opponent is found";
    ASSERT_TRUE(WaitForOpponent());
    TapByInput(*Menu().m_startBtn, 4);
    ASSERT_NE(Current<GamePanel>(), nullptr);

    Engine::GameObject::Create("Bot").AddComponent<Zibbet::BotPlayer>().skill = 0.9f;
    ASSERT_TRUE(RunUntil([this] { return scene.ui->activePopup() != nullptr; }, 180.0)) << "the result shows";
    // The player collects the win's coins, or turns the retry down.
    Zibbet::UI::PushButton* next = nullptr;
    const bool won = dynamic_cast<WinPopup*>(scene.ui->activePopup()) != nullptr;
    ASSERT_TRUE(RunUntil(
        [&] {
            auto* win = dynamic_cast<WinPopup*>(scene.ui->activePopup());
            auto* lose = dynamic_cast<LosePopup*>(scene.ui->activePopup());
            next = win ? win->m_VIPCollectBtn.get() : lose ? lose->m_noThanksBtn.get() : nullptr;
            return next && next->gameObject().activeInHierarchy() && next->isInteractable();
        },
        10.0));
    RunFor(3.0); // the gauge fills and the buttons slide in
    TapByInput(*next, 5);
    ASSERT_TRUE(RunUntil([this] { return Current<MainPanel>() != nullptr; }, 15.0)) << "and leads back to the menu";
    CloseDailyRewards(tap); // the first day's prize is still due
    if (won) {
        EXPECT_GT(Zibbet::ApplicationManager::datas().softCurrency(), 0u);
        RunFor(2.0);
        const auto* bar = scene.ui->GetTopCanvas<Zibbet::MoneyTopCanvas>();
        EXPECT_EQ(bar->m_coinText->text, Zibbet::Helpers::MathHelper::ConvertToEngineeringNotation(
                                             Zibbet::ApplicationManager::datas().softCurrency(), 3, 3))
            << "the win's coins are on the bar";
    }
    EXPECT_EQ(Count(MainPanel::MAIN_MENU_EVENT), 2);
    EXPECT_TRUE(scene.ui->previousPanels().Count() == 0) << "the menu is the root again";
    const auto& datas = Zibbet::ApplicationManager::datas();
    EXPECT_EQ(datas.gameWonCount() + datas.gameLostCount(), 1u);
    const int expected = datas.gameWonCount() == 1 ? 1 : 0; // a win moves the campaign on
    ASSERT_TRUE(RunUntil([this] { return Manager().CurrentLevel() != nullptr; }, 2.0));
    EXPECT_EQ(Manager().CurrentLevelIndex(), expected);
    EXPECT_TRUE(scene.ui->GetTopCanvas<Zibbet::MoneyTopCanvas>()->Visible());
    EXPECT_TRUE(WaitForOpponent()) << "and the next match can be started";
}

// A player who has just reached the tournament's rank: the menu announces it and leads into the
// desk, the roulette draws a federation, play loads the tournament match behind the menu, the
// match is won through the HUD, the win pop-up hands over the federation's item, and the desk
// then shows it beaten and resting; the save holds all of it.
TEST_F(ProgramFlowTest, FromTheUnlockAnnouncementThroughATournamentWinBackToTheRestingDesk) {
    {
        Zibbet::GameConfig config;
        Zibbet::GameDatas datas(config);
        datas.LoadDatas(); // a fresh player, then the rank reached
        datas.SetPlayerName("ALEX");
        datas.SetSelectedFederationIndex(3);
        datas.SetPlayerRank(8);
        datas.SaveDatas();
    }
    world->GetSystem<Engine::UI::UISystem>().SetPointerSource(Engine::UI::InputPointers());
    RegisterScenes();
    world->LoadScene(0);
    ASSERT_TRUE(RunUntil([this] { return scene.ui && Current<MainPanel>(); }, 15.0));
    CloseTheDailyCalendar(1);
    UnlockTournamentPopup* announcement = nullptr;
    ASSERT_TRUE(RunUntil([&] { return (announcement = dynamic_cast<UnlockTournamentPopup*>(scene.ui->activePopup())); }, 5.0));
    EXPECT_FALSE(announcement->isInternational());
    ASSERT_TRUE(TapWhenReady(announcement->m_okBtn.get(), 2));
    ASSERT_TRUE(RunUntil([this] { return Current<TournamentPanel>() != nullptr; }, 2.0)) << "the announcement leads into the desk";

    TournamentPanel& desk = *Current<TournamentPanel>();
    auto& datas = Zibbet::ApplicationManager::datas();
    EXPECT_TRUE(datas.tournamentIsUnlocked());
    EXPECT_TRUE(desk.isRolling()) << "a first visit draws at once";
    ASSERT_TRUE(RunUntil([&] { return desk.CanClick() && datas.lastRndOpponentFederationIndex() != -1; }, 5.0));
    const int opponent = datas.lastRndOpponentFederationIndex();
    EXPECT_EQ(desk.m_cupCounterTxt->text, "0/50");
    // A weak opponent, so the bot's win is certain: every one of its throws is a bad one.
    auto& game = Zibbet::ApplicationManager::config().game;
    game.DifficultyDatasArray[static_cast<std::size_t>(Zibbet::LevelDifficulty::Hard)].throwChance = {100, 0, 0, 0};
    const std::uint32_t playedAt = Zibbet::ApplicationManager::utcTime();
    ASSERT_TRUE(TapWhenReady(desk.m_playBtn.get(), 3));
    const std::uint32_t coolDownEnd = datas.tournamentUSACooldownRemainingTime();
    EXPECT_GE(coolDownEnd, playedAt + game.tournamentCoolDown) << "the cooldown runs from the start of the match";
    EXPECT_LE(coolDownEnd, playedAt + game.tournamentCoolDown + 1);

    ASSERT_TRUE(RunUntil([this] { return Current<MainPanel>() != nullptr; }, 2.0));
    ASSERT_TRUE(RunUntil([this] { return dynamic_cast<Zibbet::TournamentLevel*>(Manager().CurrentLevel()) != nullptr; }, 3.0));
    EXPECT_EQ(dynamic_cast<Zibbet::TournamentLevel*>(Manager().CurrentLevel())->opponentFederationNationIndex, opponent);
    ASSERT_TRUE(WaitForOpponent());
    ASSERT_TRUE(TapWhenReady(Menu().m_startBtn.get(), 4));
    ASSERT_NE(Current<GamePanel>(), nullptr) << "the match HUD";

    Engine::GameObject::Create("Bot").AddComponent<Zibbet::BotPlayer>().skill = 0.9f;
    WinPopup* win = nullptr;
    ASSERT_TRUE(RunUntil([&] { return (win = dynamic_cast<WinPopup*>(scene.ui->activePopup())); }, 180.0)) << "the match is won";
    EXPECT_TRUE(win->m_topTournamentContainer->activeSelf()) << "the tournament's header";
    ASSERT_TRUE(TapWhenReady(win->m_nextToItemUnlockBtn.get(), 5)) << "the federation's item is offered";
    ItemUnlockPopup& prize = *win->m_unlockPopUp;
    ASSERT_TRUE(TapWhenReady(prize.m_claimVIPBtn.get(), 6));
    ASSERT_TRUE(RunUntil([this] { return Current<MainPanel>() != nullptr && !scene.ui->activePopup(); }, 15.0))
        << "and leads back to the menu";
    EXPECT_TRUE(Manager().IsContentUnlocked(assets.federationInfos[static_cast<std::size_t>(opponent)].unlockableContent.get()));
    EXPECT_EQ(datas.lastRndOpponentFederationIndex(), -1) << "the win consumed the opponent";

    RunFor(1.5); // the screen fades back in first
    ASSERT_TRUE(TapWhenReady(Menu().m_tournamentBtn.get(), 7));
    ASSERT_TRUE(RunUntil([this] { return Current<TournamentPanel>() != nullptr; }, 2.0));
    RunFor(3.0); // the territories' reveal
    EXPECT_EQ(desk.m_cupCounterTxt->text, "01/50");
    EXPECT_TRUE(desk.m_territories[static_cast<std::size_t>(opponent)]->isDone()) << "ticked on the map";
    EXPECT_TRUE(desk.m_RV_skipCooldownBtn->gameObject().activeInHierarchy());
    const std::string left = desk.m_RV_skipCooldownBtn->text(); // hh:mm:ss
    ASSERT_EQ(left.size(), 8u);
    const int seconds = std::stoi(left.substr(0, 2)) * 3600 + std::stoi(left.substr(3, 2)) * 60 + std::stoi(left.substr(6, 2));
    EXPECT_LE(seconds, 28800);
    EXPECT_GT(seconds, 28800 - 600) << "about eight hours to go: " << left;
    EXPECT_FALSE(desk.m_playBtn->gameObject().activeInHierarchy());
    EXPECT_EQ(datas.lastRndOpponentFederationIndex(), -1) << "no draw during the cooldown";

    RunFor(2.0); // past the deferred save
    Zibbet::GameDatas stored(Zibbet::ApplicationManager::config());
    stored.LoadDatas();
    EXPECT_EQ(stored.playerRank(), 8u + static_cast<std::uint64_t>(game.tournamentRankGain));
    EXPECT_EQ(stored.federationDefeated(), std::vector<std::int32_t>{opponent});
    EXPECT_EQ(stored.tournamentUSACooldownRemainingTime(), coolDownEnd);
    EXPECT_EQ(stored.lastRndOpponentFederationIndex(), -1);
    EXPECT_EQ(stored.tournamentDoneCount(), 1u);
    EXPECT_EQ(stored.levelProgression(), 0) << "a tournament leaves the campaign where it was";
    EXPECT_TRUE(stored.tournamentIsUnlocked());
}

} // namespace
