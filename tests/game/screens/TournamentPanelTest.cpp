// The tournament desk over the real main scene: the first draw, the counter, the cooldown with the
// clock moved, the tabs, and play into a national tournament match whose win lands in the save.
#include "MenuFixture.h"

#include "screens/TournamentPanel.h"

#include "match/TournamentLevel.h"

#include "engine/core/WallClock.h"
#include "engine/ui/Text.h"

using namespace Zibbet::Scene::MainScene::UI;

namespace {

class TournamentPanelTest : public MenuFixture {
protected:
    void SetClock(const char* iso) { world->wallClock().SetNow(*Engine::ParseIso8601(iso), world->time().unscaledTime); }
    void Start(std::uint64_t rank, bool worldUnlocked = false) {
        SetClock("2026-12-24T10:00:00Z");
        StartApplication([&](Zibbet::GameDatas& datas, Zibbet::GameConfig&) {
            datas.SetPlayerRank(rank);
            datas.SetTournamentIsUnlocked(true);
            datas.SetTournamentInternationalIsUnlocked(worldUnlocked);
        });
        scene.ui->CloseActivePopup(true);
    }
    TournamentPanel& Open() {
        scene.ui->OpenPanel<TournamentPanel>();
        StepFrames(1);
        return *Current<TournamentPanel>();
    }
    static Zibbet::GameDatas& Datas() { return Zibbet::ApplicationManager::datas(); }
    static constexpr std::uint32_t TEN = 1798106400; // 2026-12-24T10:00:00Z
};

TEST_F(TournamentPanelTest, AFirstVisitDrawsAnOpponentAndOffersPlay) {
    Start(9);
    Datas().federationDefeated() = {1, 2, 3};
    TournamentPanel& panel = Open();
    const int drawn = Datas().lastRndOpponentFederationIndex();
    EXPECT_GE(drawn, 0);
    EXPECT_LT(drawn, static_cast<int>(assets.federationInfos.size()));
    EXPECT_TRUE(Shown(&panel.m_playBtn->gameObject()));
    EXPECT_EQ(panel.m_cupCounterTxt->text, "03/" + std::to_string(assets.federationInfos.size()));
    EXPECT_NE(panel.m_opponentTxt->text.find(assets.federationInfos[static_cast<std::size_t>(drawn)].name), std::string::npos);
    EXPECT_FALSE(panel.m_worldTabBtn->isInteractable()) << "the world map is locked";
    EXPECT_EQ(panel.m_worldTabBtn->text(), "RANK 19");
}

TEST_F(TournamentPanelTest, ACoolDownHoldsTheDrawUntilItsEndEvenWithTheClockSetBack) {
    Start(9);
    Datas().SetTournamentUSACooldownRemainingTime(TEN + 3909);
    TournamentPanel& panel = Open();
    EXPECT_EQ(Datas().lastRndOpponentFederationIndex(), -1);
    EXPECT_FALSE(Shown(&panel.m_playBtn->gameObject()));
    EXPECT_EQ(panel.m_coolDownTxt->text, "01:05:09");
    EXPECT_EQ(panel.m_opponentTxt->text, "NEXT OPPONENT IN");

    SetClock("2026-12-24T09:00:00Z"); // set back: a longer wait, still no draw
    StepFrames(1);
    EXPECT_EQ(panel.m_coolDownTxt->text, "02:05:09");
    EXPECT_EQ(Datas().lastRndOpponentFederationIndex(), -1);

    SetClock("2026-12-24T11:05:09Z"); // the end: the next opponent comes while the desk is shown
    StepFrames(1);
    EXPECT_NE(Datas().lastRndOpponentFederationIndex(), -1);
    EXPECT_TRUE(Shown(&panel.m_playBtn->gameObject()));
}

TEST_F(TournamentPanelTest, TheAdvertisementOutcomesSkipTheCoolDownAndRedraw) {
    Start(9);
    Datas().SetTournamentUSACooldownRemainingTime(TEN + 600);
    TournamentPanel& panel = Open();
    ASSERT_EQ(Datas().lastRndOpponentFederationIndex(), -1);
    panel.DoSkipCoolDown();
    EXPECT_EQ(Datas().tournamentUSACooldownRemainingTime(), 0u);
    const int first = Datas().lastRndOpponentFederationIndex();
    EXPECT_NE(first, -1);
    EXPECT_TRUE(Shown(&panel.m_playBtn->gameObject()));
    for (int i = 0; i < 20; ++i) {
        const int before = Datas().lastRndOpponentFederationIndex();
        panel.DoRerollSelectedOpponent();
        EXPECT_NE(Datas().lastRndOpponentFederationIndex(), before);
    }
}

TEST_F(TournamentPanelTest, AnEndTimeFarInTheFutureDoesNotLockTheTournament) {
    Start(9);
    Datas().SetTournamentUSACooldownRemainingTime(TEN + 0x90000000u);
    Open();
    EXPECT_NE(Datas().lastRndOpponentFederationIndex(), -1);
}

TEST_F(TournamentPanelTest, TheTabsSwitchMapsOnceTheWorldIsOpen) {
    Start(20, true);
    TournamentPanel& panel = Open();
    EXPECT_TRUE(panel.m_worldTabBtn->isInteractable());
    EXPECT_FALSE(panel.m_usTabBtn->isInteractable());
    panel.OnClickUSWorldTab();
    EXPECT_TRUE(Datas().tournamentModeIsInternational());
    EXPECT_NE(Datas().lastRndOpponentNationIndex(), -1) << "the world map draws its own opponent";
    EXPECT_EQ(panel.m_cupCounterTxt->text, "0/" + std::to_string(assets.nationInfos.size()));
    EXPECT_TRUE(panel.m_usTabBtn->isInteractable());
}

TEST_F(TournamentPanelTest, PlayStartsTheCoolDownAndAWinLandsInTheSave) {
    Start(9);
    TournamentPanel& panel = Open();
    const int opponent = Datas().lastRndOpponentFederationIndex();
    ASSERT_NE(opponent, -1);
    Tap(*panel.m_playBtn);
    EXPECT_EQ(Datas().tournamentUSACooldownRemainingTime(), TEN + 28800);
    ASSERT_TRUE(RunUntil([&] { return dynamic_cast<Zibbet::TournamentLevel*>(Manager().CurrentLevel()) != nullptr; }, 2.0));
    auto* level = dynamic_cast<Zibbet::TournamentLevel*>(Manager().CurrentLevel());
    EXPECT_EQ(level->opponentFederationNationIndex, opponent);
    EXPECT_EQ(level->levelDifficulty(), Zibbet::LevelDifficulty::Hard);
    ASSERT_TRUE(WaitForOpponent());
    Manager().LevelWon();
    RunFor(2.0); // past the deferred save

    Zibbet::GameDatas stored(Zibbet::ApplicationManager::config());
    stored.LoadDatas();
    EXPECT_EQ(stored.playerRank(), 12u);
    EXPECT_EQ(stored.federationDefeated(), std::vector<std::int32_t>{opponent});
    EXPECT_EQ(stored.tournamentUSACooldownRemainingTime(), TEN + 28800);
    EXPECT_EQ(stored.totalLevelDoneCount(), 0);
}

} // namespace
