// The tournament desk over the real main scene: the roulette of the first draw, the counter, the
// cooldown with the clock moved, the advertisement buttons, the tabs with their badges and lock,
// the world's unlock sequence and zoom, and play into a national tournament match whose win lands
// in the save.
#include "MenuFixture.h"
#include "support/FinishMatch.h"

#include "screens/tournament/FederationTerritory.h"
#include "screens/tournament/TournamentPanel.h"

#include "match/TournamentLevel.h"
#include "publisher/mediation/MXMediation.h"
#include "publisher/mediation/MXMediationManager.h"

#include "util/UIParticles.h"

#include "engine/anim/Animator.h"
#include "engine/core/WallClock.h"
#include "engine/ui/Text.h"

using namespace Zibbet::Scene::MainScene::UI;

namespace {

// Runs the tournament desk inside the real main scene with the date, the player's rank and the
// saved data set by hand. Start fixes these while the scene opens, Open shows the desk and steps
// one frame, and Settle lets the reveal and the roulette finish. The drawn opponents and the
// cooldown end times live in the shared player data: tests steer the desk by writing them before
// Open and judge it by reading them afterwards. The national and the world map each keep their own
// draw and cooldown, and -1 means that no opponent is drawn.
class TournamentPanelTest : public MenuFixture {
protected:
    // The date is tied to the current unscaled time, so the countdowns run on from it as frames
    // pass. The text must be a valid date, since the parsed result is used unchecked.
    void SetClock(const char* iso) { world->wallClock().SetNow(*Engine::ParseIso8601(iso), world->time().unscaledTime); }
    // The clock comes first so that the scene already opens at the fixed time. Leftover popups are
    // closed at the end because they would lie over the desk.
    void Start(std::uint64_t rank, bool worldUnlocked = false) {
        SetClock("2026-12-24T10:00:00Z");
        OpenMainScene([&](Zibbet::GameDatas& datas, Zibbet::GameConfig& config) {
            datas.SetPlayerRank(rank);
            datas.SetTournamentIsUnlocked(true);
            datas.SetTournamentInternationalIsUnlocked(worldUnlocked);
            config.application.enableAds = true;
        });
        scene.ui->CloseActivePopup(true); // the world's announcement, for a rank past it
        CloseDailyRewards();
    }
    TournamentPanel& Open() {
        scene.ui->OpenPanel<TournamentPanel>();
        StepFrames(1);
        return *Current<TournamentPanel>();
    }
    // Past the territory reveal and a roulette.
    void Settle() { RunFor(3.0); }
    // Keeps each reward callback instead of answering it, so a test decides when an advertisement
    // ends and whether it pays: true grants the reward, false means it was closed early.
    void ListenToAdRequests() {
        Moxitune::MXMediationManager::Instance()->SetSdkInitialized(true);
        Moxitune::MXMediation::Callbacks().OnInterstitialAdLoaded.Invoke({});
        adListener = Moxitune::MXMediation::Callbacks().ShowRewarded.Add(
            [this](Moxitune::MXRewardedCallback callback, std::string) { adAnswers.push_back(callback); });
    }
    static Zibbet::GameDatas& Datas() { return Zibbet::ApplicationManager::datas(); }
    static constexpr std::uint32_t TEN = 1798106400; // 2026-12-24T10:00:00Z

    // One entry per request, in order and never removed: the size counts the advertisements asked
    // for, and an old callback can be called a second time.
    std::vector<Moxitune::MXRewardedCallback> adAnswers;
    Engine::Subscription adListener;
};

TEST_F(TournamentPanelTest, AFirstVisitRunsTheRouletteThenOffersPlayWithTheBeatenTicked) {
    Start(9);
    // Written before Open, so the map has its beaten territories from its first frame.
    Datas().federationDefeated() = {1, 2, 3};
    TournamentPanel& panel = Open();
    EXPECT_TRUE(panel.isRolling());
    EXPECT_FALSE(panel.CanClick()) << "the map runs on its own";
    RunFor(1.0);
    // The index is stored when the roulette stops, not when it starts; until then the data says
    // that nothing is drawn.
    EXPECT_EQ(Datas().lastRndOpponentFederationIndex(), -1) << "the roulette is still turning";
    int ticks = 0;
    for (const auto& territory : panel.m_territories)
        ticks += territory->m_animator->currentState() == "Tick" ? 1 : 0;
    EXPECT_GE(ticks, 1) << "the roulette flashes the territories it passes";
    Settle();
    EXPECT_TRUE(panel.CanClick());
    const int drawn = Datas().lastRndOpponentFederationIndex();
    ASSERT_GE(drawn, 0);
    ASSERT_LT(drawn, static_cast<int>(assets.federationInfos.size()));
    EXPECT_TRUE(Shown(&panel.m_playBtn->gameObject()));
    EXPECT_TRUE(Shown(&panel.m_RV_ChangeFederationBtn->gameObject()));
    EXPECT_FALSE(Shown(&panel.m_RV_skipCooldownBtn->gameObject()));
    // A count of three is padded to two digits here, while a count of zero on the world map reads
    // "0/".
    EXPECT_EQ(panel.m_cupCounterTxt->text, "03/" + std::to_string(assets.federationInfos.size()));
    std::string name = assets.federationInfos[static_cast<std::size_t>(drawn)].name;
    // The cast to unsigned char matters: toupper is undefined for negative values, which a plain
    // char can hold.
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    EXPECT_EQ(panel.m_opponentFedNameTxt->text, "VS " + name);
    // The exact values hold once the opponent's name and the reward have come to rest, which is
    // why Settle runs first.
    EXPECT_FLOAT_EQ(panel.m_opponentFedCanvasGr->alpha, 1.0f);
    EXPECT_FLOAT_EQ(panel.m_opponentFedRect->anchoredPosition.x, -175.0f);
    EXPECT_FLOAT_EQ(panel.m_rewardRect->anchoredPosition.x, 305.0f);
    EXPECT_TRUE(panel.m_territories[static_cast<std::size_t>(drawn)]->isSelected());
    EXPECT_EQ(panel.m_territories[static_cast<std::size_t>(drawn)]->m_animator->currentState(), "Selected");
    for (std::size_t i = 0; i < panel.m_territories.size(); ++i) {
        // These are the indices 1, 2 and 3 set above. A tick and a flag exclude each other: a
        // beaten territory swaps its flag for the tick.
        const bool beaten = i >= 1 && i <= 3;
        EXPECT_EQ(panel.m_territories[i]->isDone(), beaten) << i;
        EXPECT_EQ(Shown(panel.m_territories[i]->m_tickGO.get()), beaten) << i;
        EXPECT_EQ(Shown(panel.m_territories[i]->m_flagGO.get()), !beaten) << i;
    }
}

TEST_F(TournamentPanelTest, TheLockedWorldTabShowsItsRankAndKeepsItsTouches) {
    Start(9);
    TournamentPanel& panel = Open();
    Settle();
    EXPECT_TRUE(Shown(panel.m_lockWorldTournamentBlackVeilGO.get()));
    EXPECT_EQ(panel.m_lockWorldTournamentBlackVeilText->text, "RANK 19");
    EXPECT_TRUE(panel.m_worldTabBtn->isInteractable()) << "the tab itself stays pressable in national mode";
    // The button is interactable, so a mode that stays national shows that the veil over the tab
    // caught the touch.
    Tap(*panel.m_worldTabBtn);
    EXPECT_FALSE(Datas().tournamentModeIsInternational()) << "the lock took the touch";
    EXPECT_FALSE(Shown(panel.m_worldNotification.get()));
}

TEST_F(TournamentPanelTest, ACoolDownHoldsTheDrawUntilItsEndEvenWithTheClockSetBack) {
    Start(9);
    // 3909 seconds are 3600 + 5 * 60 + 9, shown as 01:05:09.
    Datas().SetTournamentUSACooldownRemainingTime(TEN + 3909);
    TournamentPanel& panel = Open();
    EXPECT_EQ(Datas().lastRndOpponentFederationIndex(), -1);
    EXPECT_FALSE(Shown(&panel.m_playBtn->gameObject()));
    EXPECT_TRUE(Shown(&panel.m_RV_skipCooldownBtn->gameObject()));
    EXPECT_EQ(panel.m_RV_skipCooldownBtn->text(), "01:05:09");
    EXPECT_EQ(panel.m_coolDownCaptionTxt->text, "NEXT OPPONENT IN");
    EXPECT_FLOAT_EQ(panel.m_opponentFedCanvasGr->alpha, 0.0f);

    SetClock("2026-12-24T09:00:00Z"); // set back: a longer wait, still no draw
    StepFrames(1);
    // One hour further from the same end time: 7509 seconds left.
    EXPECT_EQ(panel.m_RV_skipCooldownBtn->text(), "02:05:09");
    EXPECT_EQ(Datas().lastRndOpponentFederationIndex(), -1);

    // Exactly TEN + 3909: the cooldown is over at its end time, not a second later.
    SetClock("2026-12-24T11:05:09Z"); // the end: the roulette turns while the desk is shown
    StepFrames(1);
    EXPECT_TRUE(panel.isRolling());
    Settle();
    EXPECT_NE(Datas().lastRndOpponentFederationIndex(), -1);
    EXPECT_TRUE(Shown(&panel.m_playBtn->gameObject()));
}

TEST_F(TournamentPanelTest, AnEndTimeFarInTheFutureDoesNotLockTheTournament) {
    Start(9);
    // The sum, 4,214,025,504, still fits an unsigned 32-bit number, but the distance of
    // 2,415,919,104 seconds is more than a signed one can hold. Such an end time must count as
    // over, so the draw takes place.
    Datas().SetTournamentUSACooldownRemainingTime(TEN + 0x90000000u);
    Open();
    Settle();
    EXPECT_NE(Datas().lastRndOpponentFederationIndex(), -1);
}

TEST_F(TournamentPanelTest, TheAdvertisementButtonsSkipTheCoolDownAndRedrawAndAFailureChangesNothing) {
    Start(9);
    ListenToAdRequests();
    Datas().SetTournamentUSACooldownRemainingTime(TEN + 600);
    TournamentPanel& panel = Open();
    Settle();
    // The button becomes pressable some time after the desk opens, so the test waits for it; a tap
    // before that would request nothing.
    ASSERT_TRUE(RunUntil([&] { return panel.m_RV_skipCooldownBtn->isInteractable(); }, 3.0)) << "an advertisement can be shown";

    Tap(*panel.m_RV_skipCooldownBtn);
    // Asserted rather than expected, because the next lines index the list.
    ASSERT_EQ(adAnswers.size(), 1u);
    EXPECT_FALSE(panel.CanClick()) << "nothing else while the advertisement plays";
    adAnswers[0](false); // closed early
    EXPECT_TRUE(panel.CanClick());
    // An advertisement without a reward leaves the end time as it was and gives the touches back.
    EXPECT_EQ(Datas().tournamentUSACooldownRemainingTime(), TEN + 600);

    Tap(*panel.m_RV_skipCooldownBtn);
    ASSERT_EQ(adAnswers.size(), 2u);
    adAnswers[1](true);
    // Zero stands for no cooldown at all.
    EXPECT_EQ(Datas().tournamentUSACooldownRemainingTime(), 0u);
    EXPECT_TRUE(panel.isRolling()) << "the skipped cooldown draws at once";
    Settle();
    const int first = Datas().lastRndOpponentFederationIndex();
    ASSERT_NE(first, -1);
    EXPECT_TRUE(Shown(&panel.m_playBtn->gameObject()));

    Tap(*panel.m_RV_ChangeFederationBtn);
    ASSERT_EQ(adAnswers.size(), 3u);
    adAnswers[2](false);
    EXPECT_EQ(Datas().lastRndOpponentFederationIndex(), first) << "no reward, the same opponent";
    Tap(*panel.m_RV_ChangeFederationBtn);
    ASSERT_EQ(adAnswers.size(), 4u);
    adAnswers[3](true);
    const int second = Datas().lastRndOpponentFederationIndex();
    // A redraw has to leave out the current opponent, and the selection on the map moves along
    // with the index.
    EXPECT_NE(second, first);
    EXPECT_FALSE(panel.m_territories[static_cast<std::size_t>(first)]->isSelected());
    EXPECT_TRUE(panel.m_territories[static_cast<std::size_t>(second)]->isSelected());
    adAnswers[3](true); // a late second answer changes nothing
    EXPECT_EQ(Datas().lastRndOpponentFederationIndex(), second);
    // A draw that allowed repeats could still pass a single try by luck, hence twenty. The method
    // is called directly, so no advertisement is needed.
    for (int i = 0; i < 20; ++i) {
        const int before = Datas().lastRndOpponentFederationIndex();
        panel.DoRerollSelectedOpponent();
        EXPECT_NE(Datas().lastRndOpponentFederationIndex(), before);
    }
}

TEST_F(TournamentPanelTest, TheTabsSwitchMapsAndTheBadgesTellWhereADrawWaits) {
    // The world is already unlocked in the data, so the desk opens without the unlock sequence and
    // stays on the national map.
    Start(20, true);
    Datas().SetTournamentInternationalCooldownRemainingTime(TEN + 600);
    TournamentPanel& panel = Open();
    Settle();
    EXPECT_TRUE(panel.m_worldTabBtn->isInteractable());
    // The tab of the map on show is the one that cannot be pressed.
    EXPECT_FALSE(panel.m_usTabBtn->isInteractable());
    EXPECT_FALSE(Shown(panel.m_lockWorldTournamentBlackVeilGO.get()));
    EXPECT_FALSE(Shown(panel.m_worldNotification.get())) << "the world rests";
    EXPECT_FALSE(Shown(panel.m_usNotification.get()));

    Tap(*panel.m_worldTabBtn);
    EXPECT_TRUE(Datas().tournamentModeIsInternational());
    EXPECT_TRUE(Shown(panel.m_mapContainers[1].get()));
    EXPECT_FALSE(Shown(panel.m_mapContainers[0].get()));
    EXPECT_EQ(panel.m_cupCounterTxt->text, "0/" + std::to_string(assets.nationInfos.size()));
    // A badge speaks for the map that is not shown. It was off while the national map was open and
    // lights now, although an opponent is already drawn there.
    EXPECT_TRUE(Shown(panel.m_usNotification.get())) << "the national cooldown is over";
    // Settle has used up a few of the 600 seconds, so the minutes are compared and the seconds
    // left out.
    EXPECT_EQ(panel.m_RV_skipCooldownBtn->text().substr(0, 6), "00:09:") << "the world's own cooldown";

    // One second past the world's end time of TEN + 600.
    world->wallClock().SetNow(*Engine::ParseIso8601("2026-12-24T10:10:01Z"), world->time().unscaledTime);
    StepFrames(1);
    const int nation = Datas().lastRndOpponentNationIndex();
    EXPECT_NE(nation, -1) << "the world draws at once, no roulette";
    EXPECT_FALSE(panel.isRolling());
    Settle();
    Tap(*panel.m_usTabBtn);
    EXPECT_FALSE(Datas().tournamentModeIsInternational());
    EXPECT_TRUE(Shown(panel.m_worldNotification.get())) << "the world's cooldown is over too";
}

TEST_F(TournamentPanelTest, ReachingTheWorldRankUnlocksItOnTheDeskAndOpensItsMap) {
    // The rank is high enough while the unlocked flag is still false, and that pair starts the
    // sequence.
    Start(19);
    TournamentPanel& panel = Open();
    EXPECT_TRUE(panel.isUnlocking());
    EXPECT_FALSE(panel.CanClick());
    StepFrames(2);
    // The flag is set in the first frames, long before the glow and the switch of maps are over.
    EXPECT_TRUE(Datas().tournamentInternationalIsUnlocked());
    EXPECT_TRUE(Shown(panel.m_unlockTournamentFXGO.get()));
    EXPECT_TRUE(Shown(panel.m_lockWorldTournamentBlackVeilGO.get())) << "the lock goes after the glow";
    RunFor(0.8);
    EXPECT_FALSE(Shown(panel.m_lockWorldTournamentBlackVeilGO.get()));
    EXPECT_TRUE(panel.m_unlockTournamentPS->isPlaying());
    RunFor(1.0);
    EXPECT_FALSE(panel.isUnlocking());
    EXPECT_FALSE(Shown(panel.m_unlockTournamentFXGO.get()));
    EXPECT_TRUE(Datas().tournamentModeIsInternational()) << "the desk switches to the world map";
    EXPECT_NE(Datas().lastRndOpponentNationIndex(), -1);
    EXPECT_TRUE(Shown(panel.m_mapContainers[1].get()));
    Settle();
    EXPECT_TRUE(panel.CanClick());

    // A second data object loaded from the save shows what was really written, not what is held in
    // memory.
    Zibbet::GameDatas stored(Zibbet::ApplicationManager::config());
    stored.LoadDatas();
    EXPECT_TRUE(stored.tournamentInternationalIsUnlocked());
}

TEST_F(TournamentPanelTest, TheWorldMapSettlesOnTheDrawnNation) {
    Start(25, true);
    const auto& game = Zibbet::ApplicationManager::config().game;
    constexpr std::size_t k = 5;
    // The zoom expected below is a fixed 2, so a changed config stops the test here with a clear
    // reason.
    ASSERT_FLOAT_EQ(game.nationsZoomLvls[k], 2.0f);
    Datas().SetTournamentModeIsInternational(true);
    // A valid stored index is kept, so the map zooms to a known nation instead of a random one.
    Datas().SetLastRndOpponentNationIndex(static_cast<int>(k));
    TournamentPanel& panel = Open();
    RunFor(1.5);
    EXPECT_NEAR(panel.m_worldMapRect->scale.x, 2.0f, 0.02f);
    EXPECT_NEAR(panel.m_worldMapRect->anchoredPosition.x, game.nationsZoomOffsets[k].x, 2.0f);
    EXPECT_NEAR(panel.m_worldMapRect->anchoredPosition.y, game.nationsZoomOffsets[k].y, 2.0f);
    // The shipped offsets put each nation's tile in the middle of the map's frame.
    for (std::size_t nation = 0; nation < panel.m_states.size(); ++nation) {
        // Zoom first, then offset: at zoom 2 a tile at (30, -10) needs the offset (-60, 20) to
        // land on (0, 0), the middle of the frame.
        const glm::vec2 tile = panel.m_states[nation]->AnchoredPos() * game.nationsZoomLvls[nation] + game.nationsZoomOffsets[nation];
        EXPECT_NEAR(tile.x, 0.0f, 1.0f) << nation;
        EXPECT_NEAR(tile.y, 0.0f, 1.0f) << nation;
    }
}

TEST_F(TournamentPanelTest, ADrawnIndexOutsideTheMapIsDrawnAgain) {
    Start(9);
    // No territory has this index, so the desk must treat it as no draw instead of looking it up.
    Datas().SetLastRndOpponentFederationIndex(999);
    TournamentPanel& panel = Open();
    EXPECT_TRUE(panel.isRolling());
    Settle();
    const int drawn = Datas().lastRndOpponentFederationIndex();
    EXPECT_GE(drawn, 0);
    EXPECT_LT(drawn, static_cast<int>(assets.federationInfos.size()));
}

TEST_F(TournamentPanelTest, PlayStartsTheCoolDownAndAWinLandsInTheSave) {
    Start(9);
    TournamentPanel& panel = Open();
    Settle();
    const int opponent = Datas().lastRndOpponentFederationIndex();
    ASSERT_NE(opponent, -1);
    // Read before the tap; the clock may move on by a second until the cooldown is set, hence the
    // upper bound of 28801. 28800 seconds are eight hours.
    const std::uint32_t now = Zibbet::ApplicationManager::utcTime();
    Tap(*panel.m_playBtn);
    const std::uint32_t end = Datas().tournamentUSACooldownRemainingTime();
    EXPECT_GE(end, now + 28800);
    EXPECT_LE(end, now + 28801);
    ASSERT_TRUE(RunUntil([&] { return dynamic_cast<Zibbet::TournamentLevel*>(Manager().CurrentLevel()) != nullptr; }, 2.0));
    auto* level = dynamic_cast<Zibbet::TournamentLevel*>(Manager().CurrentLevel());
    EXPECT_EQ(level->opponentFederationNationIndex, opponent);
    EXPECT_EQ(level->levelDifficulty(), Zibbet::LevelDifficulty::Hard);
    // The opponent has to be there before the match is brought to its end.
    ASSERT_TRUE(WaitForOpponent());
    Zibbet::Testing::FinishMatch(Manager(), true);
    RunFor(2.0); // past the deferred save

    Zibbet::GameDatas stored(Zibbet::ApplicationManager::config());
    stored.LoadDatas();
    // The win lifts the rank from 9 to 12.
    EXPECT_EQ(stored.playerRank(), 12u);
    EXPECT_EQ(stored.federationDefeated(), std::vector<std::int32_t>{opponent});
    // The cooldown counts from pressing play; winning does not start it again.
    EXPECT_EQ(stored.tournamentUSACooldownRemainingTime(), end);
    // A tournament match leaves the count of finished levels alone.
    EXPECT_EQ(stored.totalLevelDoneCount(), 0);
}

} // namespace
