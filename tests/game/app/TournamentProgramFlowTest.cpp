// A tournament played through the program as it composes it. A player who has just reached the
// tournament's rank starts the game: the menu announces the tournament and leads into the desk,
// the roulette draws a federation, play loads the tournament match behind the menu, the match is
// won through the HUD, the win pop-up hands over the federation's item, and the desk then shows
// it beaten and resting. Every tap goes through the engine's input; the save is read back.
#include "ProgramFixture.h"

#include "core/GameDatas.h"
#include "devkit/BotPlayer.h"
#include "match/TournamentLevel.h"
#include "screens/tournament/FederationTerritory.h"
#include "screens/hud/GamePanel.h"
#include "screens/endmatch/ItemUnlockPopup.h"
#include "screens/tournament/TournamentPanel.h"
#include "screens/tournament/UnlockTournamentPopup.h"
#include "screens/endmatch/WinPopup.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"

using namespace Zibbet;
using Zibbet::Scene::MainScene::UI::GamePanel;
using Zibbet::Scene::MainScene::UI::ItemUnlockPopup;
using Zibbet::Scene::MainScene::UI::TournamentPanel;
using Zibbet::Scene::MainScene::UI::UnlockTournamentPopup;
using Zibbet::Scene::MainScene::UI::WinPopup;

namespace {

class TournamentProgramFlowTest : public ProgramFixture {
protected:
    // A player with a name and a flag who has just reached the national tournament's rank.
    static void SaveAPlayerAtTheTournamentRank(std::uint64_t rank) {
        GameConfig config;
        GameDatas datas(config);
        datas.LoadDatas();
        datas.SetPlayerName("ALEX");
        datas.SetSelectedFederationIndex(3);
        datas.SetPlayerRank(rank);
        datas.SaveDatas();
    }
    // Taps the button once a finger can reach it. The calendar that greets a new player over the
    // screens is closed through its close button on the way.
    ::testing::AssertionResult TapWhenPressable(const Zibbet::UI::PushButton* button, double seconds = 10.0) {
        const bool ready = button && RunUntil(
                                         [&] {
                                             return !CalendarInTheWay() && Pressable(button) && Reaches(*button);
                                         },
                                         seconds);
        if (!ready) {
            std::string path;
            const Engine::UI::Graphic* hit = button ? world->GetSystem<Engine::UI::UISystem>().Raycast(CentreOf(*button)) : nullptr;
            for (const Engine::GameObject* object = hit ? &hit->gameObject() : nullptr; object; object = object->parentObject())
                path = object->name() + "/" + path;
            return ::testing::AssertionFailure() << "the button never became pressable; a touch reaches " << path;
        }
        Tap(*button);
        return ::testing::AssertionSuccess();
    }
    static TournamentPanel* Desk() { return CurrentPanel<TournamentPanel>(); }
};

TEST_F(TournamentProgramFlowTest, FromTheAnnouncementThroughAWonTournamentMatchBackToTheRestingDesk) {
    SaveAPlayerAtTheTournamentRank(8);
    options.seed = 7;
    Launch();
    ASSERT_TRUE(RunUntil([] { return CurrentPanel<MainPanel>() != nullptr && !FadeCovers(); }, 40.0));
    UnlockTournamentPopup* announcement = nullptr;
    ASSERT_TRUE(RunUntil([&] { return (announcement = ActivePopup<UnlockTournamentPopup>()) != nullptr; }, 5.0))
        << "the menu announces the tournament";
    EXPECT_FALSE(announcement->isInternational());
    ASSERT_TRUE(TapWhenPressable(announcement->m_okBtn.get()));
    ASSERT_TRUE(RunUntil([] { return Desk() != nullptr; }, 2.0)) << "the announcement leads into the desk";

    TournamentPanel& desk = *Desk();
    EXPECT_TRUE(Datas().tournamentIsUnlocked());
    ASSERT_TRUE(RunUntil([&] { return desk.CanClick() && Datas().lastRndOpponentFederationIndex() != -1; }, 6.0))
        << "a first visit draws at once";
    const int opponent = Datas().lastRndOpponentFederationIndex();
    EXPECT_EQ(desk.m_cupCounterTxt->text, "0/50");
    // A weak opponent, so that the bot's win is certain: every one of its throws is a bad one.
    auto& game = ApplicationManager::config().game;
    game.DifficultyDatasArray[static_cast<std::size_t>(LevelDifficulty::Hard)].throwChance = {100, 0, 0, 0};
    const std::uint32_t playedAt = ApplicationManager::utcTime();
    ASSERT_TRUE(TapWhenPressable(desk.m_playBtn.get()));
    const std::uint32_t coolDownEnd = Datas().tournamentUSACooldownRemainingTime();
    EXPECT_GE(coolDownEnd, playedAt + game.tournamentCoolDown) << "the cooldown runs from the start of the match";
    EXPECT_LE(coolDownEnd, playedAt + game.tournamentCoolDown + 1);

    ASSERT_TRUE(RunUntil([] { return dynamic_cast<TournamentLevel*>(Manager().CurrentLevel()) != nullptr; }, 3.0));
    EXPECT_EQ(dynamic_cast<TournamentLevel*>(Manager().CurrentLevel())->opponentFederationNationIndex, opponent);
    ASSERT_TRUE(RunUntil([] { return CurrentPanel<MainPanel>() && CurrentPanel<MainPanel>()->enemyFound(); }, 20.0));
    ASSERT_TRUE(TapWhenPressable(CurrentPanel<MainPanel>()->m_startBtn.get()));
    ASSERT_NE(CurrentPanel<GamePanel>(), nullptr) << "the match HUD";

    Engine::GameObject::Create("Bot").AddComponent<BotPlayer>().skill = 0.9f;
    WinPopup* win = nullptr;
    ASSERT_TRUE(RunUntil([&] { return (win = ActivePopup<WinPopup>()) != nullptr; }, 240.0)) << "the match is won";
    EXPECT_TRUE(win->m_topTournamentContainer->activeSelf()) << "the tournament's header";
    ASSERT_TRUE(TapWhenPressable(win->m_nextToItemUnlockBtn.get())) << "the federation's item is offered";
    ItemUnlockPopup& prize = *win->m_unlockPopUp;
    ASSERT_TRUE(TapWhenPressable(prize.m_claimVIPBtn.get()));
    ASSERT_TRUE(RunUntil([] { return CurrentPanel<MainPanel>() != nullptr && !ActivePopup<Zibbet::UI::AUIPopup>(); }, 15.0))
        << "and leads back to the menu";
    const auto& federation = ApplicationManager::assets().federationInfos[static_cast<std::size_t>(opponent)];
    EXPECT_TRUE(Manager().IsContentUnlocked(federation.unlockableContent.get()));
    EXPECT_EQ(Datas().lastRndOpponentFederationIndex(), -1) << "the win consumed the opponent";

    ASSERT_TRUE(TapWhenPressable(CurrentPanel<MainPanel>()->m_tournamentBtn.get()));
    ASSERT_TRUE(RunUntil([] { return Desk() != nullptr; }, 2.0));
    RunFor(3.0); // the territories' reveal
    EXPECT_EQ(Desk()->m_cupCounterTxt->text, "01/50");
    EXPECT_TRUE(Desk()->m_territories[static_cast<std::size_t>(opponent)]->isDone()) << "ticked on the map";
    EXPECT_TRUE(Desk()->m_RV_skipCooldownBtn->gameObject().activeInHierarchy());
    const std::string left = Desk()->m_RV_skipCooldownBtn->text(); // hh:mm:ss
    ASSERT_EQ(left.size(), 8u);
    const int seconds = std::stoi(left.substr(0, 2)) * 3600 + std::stoi(left.substr(3, 2)) * 60 + std::stoi(left.substr(6, 2));
    EXPECT_LE(seconds, 28800);
    EXPECT_GT(seconds, 28800 - 600) << "about eight hours to go: " << left;
    EXPECT_FALSE(Desk()->m_playBtn->gameObject().activeInHierarchy());
    EXPECT_EQ(Datas().lastRndOpponentFederationIndex(), -1) << "no draw during the cooldown";

    RunFor(2.0); // past the deferred save
    GameDatas stored(ApplicationManager::config());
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
