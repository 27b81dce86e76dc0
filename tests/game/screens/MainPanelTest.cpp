/*
 * Drives the main menu through the real scene and checks what it shows and where it leads:
 * tournament unlocks, bonus stages, the daily calendar, match start, name entry, badges and social
 * links. The tests prepare saved data and config, open the menu, then tap buttons or call its
 * handlers and read back panels, popups and stored values. Those stored values are reached through
 * ApplicationManager's static accessors, so the menu and the tests share one state. Several checks
 * depend on the visit: what one opening of the menu announces or holds back decides what the next
 * one does.
 */
#include "MenuFixture.h"

#include "screens/bonus/MoneyBonusPanel.h"
#include "screens/missions/PlayerSumupDisplay.h"
#include "screens/menu/SelectFlagPopup.h"
#include "screens/shop/ShopV2Panel.h"
#include "screens/menu/SocialButton.h"
#include "screens/tournament/TournamentPanel.h"
#include "screens/tournament/UnlockTournamentPopup.h"

#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

using namespace Zibbet::Scene::MainScene::UI;

namespace {

class MainPanelTest : public MenuFixture {
protected:
    UnlockTournamentPopup* OpenUnlock() const {
        // Gives null both when no popup is open and when the open one is of another kind.
        auto* popup = dynamic_cast<UnlockTournamentPopup*>(scene.ui->activePopup());
        return popup;
    }
    // Counts as a new visit to the menu. The two frames let the work that follows its opening run
    // before the caller checks anything.
    void BackToMenu() { MainPanel::ReturnToMenu(*scene.ui); StepFrames(2); }
};

// One row of the threshold table: the config variant and the stored rank go in; the button text,
// the international threshold and whether this visit unlocks the national tournament come out.
struct ThresholdCase {
    int lowerRankTournament;
    std::uint64_t rank;
    const char* buttonText;
    int international;
    bool unlocks;
};

class TournamentThresholds : public MainPanelTest, public ::testing::WithParamInterface<ThresholdCase> {};

TEST_P(TournamentThresholds, ButtonTextAndTheNationalUnlockOnTheFirstQualifyingVisit) {
    const ThresholdCase c = GetParam();
    StartApplication([&](Zibbet::GameDatas& datas, Zibbet::GameConfig& config) {
        config.game.lowerRankTournament = c.lowerRankTournament;
        datas.SetPlayerRank(c.rank);
    });
    // The text names the rank that is required, not the player's own: ranks 7 and 8 both read
    // "RANK 8".
    EXPECT_EQ(Menu().m_tournamentBtn->text(), c.buttonText);
    EXPECT_EQ(Zibbet::ApplicationManager::config().game.rankToUnlockInternationalTournament, c.international);
    RunFor(2.0);
    // The saved flag and the popup have to agree, so an unlock without an announcement fails, and
    // so does an announcement without an unlock.
    EXPECT_EQ(Zibbet::ApplicationManager::datas().tournamentIsUnlocked(), c.unlocks);
    EXPECT_EQ(OpenUnlock() != nullptr, c.unlocks);
    // The rows that stay locked end here, since the checks below dereference the popup.
    if (!c.unlocks)
        return;
    EXPECT_FALSE(OpenUnlock()->isInternational());
    EXPECT_TRUE(Menu().m_tournamentBtn->isInteractable());
    EXPECT_TRUE(Menu().CanClick()) << "the blocker goes once the announcement is up";
    Tap(*OpenUnlock()->m_okBtn);
    RunFor(0.4); // its closing animation
    EXPECT_NE(Current<TournamentPanel>(), nullptr) << "the announcement leads into the map";
}

// The rows come in pairs, one rank below the national threshold and exactly on it, which pins the
// comparison as inclusive: 7 stays locked and 8 unlocks, or 4 and 5 in the other variant.
INSTANTIATE_TEST_SUITE_P(MainPanel, TournamentThresholds,
                         ::testing::Values(ThresholdCase{0, 7, "RANK 8", 19, false}, ThresholdCase{0, 8, "RANK 8", 19, true},
                                           ThresholdCase{1, 4, "RANK 5", 14, false}, ThresholdCase{1, 5, "RANK 5", 14, true}));

TEST_F(MainPanelTest, BothThresholdsAtOnceAnnounceOnlyTheNationalTournamentThatVisit) {
    // Rank 25 is past both thresholds in either variant of the table above (8 and 19, or 5 and
    // 14).
    StartApplication([](Zibbet::GameDatas& datas, Zibbet::GameConfig&) { datas.SetPlayerRank(25); });
    RunFor(2.0);
    ASSERT_NE(OpenUnlock(), nullptr);
    EXPECT_FALSE(OpenUnlock()->isInternational());
    EXPECT_FALSE(Zibbet::ApplicationManager::datas().tournamentInternationalIsUnlocked());
    // The first announcement has to be gone, or the popup found on the next visit could still be
    // the old one.
    scene.ui->CloseActivePopup(true);

    BackToMenu(); // the next visit, with a classic level next
    // Checked two frames into the visit, without the two-second wait used for the national popup.
    ASSERT_NE(OpenUnlock(), nullptr);
    EXPECT_TRUE(OpenUnlock()->isInternational());
    EXPECT_FALSE(Menu().CanClick()) << "the blocker stays while the international announcement is pending";
}

// The application and scene are put together by hand here because the test has to look at the
// single frame between the menu's Init and the switch to the bonus panel.
TEST_F(MainPanelTest, AMoneyBonusLevelNextSwitchesToTheBonusPanelOneFrameAfterInit) {
    bool sawMenuAfterInit = false;
    {
        Engine::ConstructionScope scope;
        Engine::GameObject::Create("ApplicationManager").AddComponent<Zibbet::ApplicationManager>().m_gameAssets =
            &assets;
    }
    StepFrames(2);
    // Rank and progression are written before the scene is built, so Init already finds a
    // qualifying rank and a bonus stage next.
    Zibbet::ApplicationManager::datas().SetPlayerRank(9); // would unlock on a classic visit
    Zibbet::ApplicationManager::datas().SetLevelProgression(4); // the campaign's first bonus stage is next
    scene = MainSceneBuilder::Build();
    Zibbet::ApplicationManager::config().OnRemoteSettingsUpdate(); // the menu opens and Init runs here
    StepFrames(1);
    // Remembered now and checked after the next frame, when the bonus panel has already replaced
    // the menu.
    sawMenuAfterInit = Current<MainPanel>() != nullptr;
    StepFrames(1);
    EXPECT_TRUE(sawMenuAfterInit);
    EXPECT_NE(Current<MoneyBonusPanel>(), nullptr);
    EXPECT_FALSE(scene.ui->GetTopCanvas<Zibbet::MoneyTopCanvas>()->Visible());
    ASSERT_TRUE(RunUntil([this] { return Manager().canInput; }, 2.0)) << "the stage starts without a start prompt";
    EXPECT_EQ(Manager().CurrentLevel()->levelType(), Zibbet::LevelType::MoneyBonusLevel);
    // The same wait after which the threshold test expects its popup, so finding none here means
    // the unlock was held back and not merely late.
    RunFor(2.0);
    EXPECT_FALSE(Zibbet::ApplicationManager::datas().tournamentIsUnlocked()) << "no unlock on a bonus visit";
    EXPECT_EQ(scene.ui->activePopup(), nullptr);
}

// The calendar with a prize due waits while a bonus stage runs (it would lie over the stage and
// its payout) and greets on the next visit to the menu.
TEST_F(MainPanelTest, TheCalendarWaitsForTheVisitAfterABonusStage) {
    OpenMainScene([](Zibbet::GameDatas& datas, Zibbet::GameConfig& config) {
        config.application.dailyReward = 1;
        datas.SetLevelProgression(4);
    });
    auto* calendar = Menu().dailyRewardinterface.get();
    ASSERT_NE(calendar, nullptr);
    // Without a prize due the calendar would stay hidden anyway, and the check during the bonus
    // stage would prove nothing.
    ASSERT_TRUE(calendar->IsRewardAvailable()) << "a new player's first prize is due";
    ASSERT_TRUE(RunUntil([this] { return Current<MoneyBonusPanel>() != nullptr; }, 1.0));
    EXPECT_FALSE(calendar->isShown());
    // Moves past the bonus stage. With progression still at 4 the return to the menu would be
    // another bonus visit.
    Zibbet::ApplicationManager::datas().SetLevelProgression(5);
    BackToMenu();
    EXPECT_TRUE(calendar->isShown()) << "the next visit";
}

TEST_F(MainPanelTest, TappingBeforeTheOpponentIsFoundDoesNothingAndAfterwardsStartsTheMatch) {
    StartApplication();
    ASSERT_NE(Current<MainPanel>(), nullptr);
    // Waits for the level first, so that the refused start below comes from the missing opponent
    // and not from a missing level.
    RunUntil([this] { return Manager().CurrentLevel() != nullptr; }, 2.0);
    ASSERT_FALSE(Menu().enemyFound());
    // Calls the handler directly, so the refusal is tested in the start logic itself, whatever
    // state the button is in.
    Menu().OnClickStartGame();
    EXPECT_NE(Current<MainPanel>(), nullptr);
    EXPECT_FALSE(Shown(&Menu().m_tapText->gameObject()));

    ASSERT_TRUE(WaitForOpponent());
    EXPECT_TRUE(Shown(&Menu().m_tapText->gameObject()));
    Tap(*Menu().m_startBtn);
    EXPECT_NE(Current<GamePanel>(), nullptr);
    EXPECT_FALSE(scene.ui->GetTopCanvas<Zibbet::MoneyTopCanvas>()->Visible());
    // A found opponent is good for one start; the flag is cleared as the match begins.
    EXPECT_FALSE(Menu().enemyFound()) << "the start is consumed";
}

TEST_F(MainPanelTest, BackFromTheShopKeepsTheMatchStartable) {
    StartApplication();
    ASSERT_TRUE(WaitForOpponent());
    Tap(*Menu().m_shopBtn);
    ASSERT_NE(Current<ShopV2Panel>(), nullptr);
    // The player block is hidden while the shop is open and has to be brought back on return,
    // which is checked below.
    EXPECT_FALSE(Shown(Menu().m_playerCanvas.get()));
    Tap(*Current<ShopV2Panel>()->m_backButton);
    RunUntil([this] { return Current<MainPanel>() != nullptr; }, 2.0); // the shop slides out first
    ASSERT_NE(Current<MainPanel>(), nullptr);
    // There is no second WaitForOpponent here: the opponent found before the shop visit must still
    // count.
    EXPECT_TRUE(Shown(&Menu().m_tapText->gameObject())) << "the prompt is back at once, without a new search";
    EXPECT_TRUE(Shown(Menu().m_playerCanvas.get()));
    Tap(*Menu().m_startBtn);
    EXPECT_NE(Current<GamePanel>(), nullptr);
}

TEST_F(MainPanelTest, NameEntryUpperCasesKeepsTheOldNameWhenEmptyAndAlwaysOffersTheFlags) {
    StartApplication([](Zibbet::GameDatas& datas, Zibbet::GameConfig&) { datas.SetPlayerName("JO"); });
    EXPECT_TRUE(Menu().m_inputBtn->isInteractable()) << "no flag chosen yet";
    Menu().OnClickEditName();
    // Editing changes the displayed text only. The stored name stays "JO", which is what the
    // display falls back to when an empty name is submitted.
    Menu().EditName("sam");
    EXPECT_EQ(Menu().m_playerInfoDisplay->m_playerNameTxt->text, "SAM");
    Menu().SetName("");
    EXPECT_EQ(Zibbet::ApplicationManager::datas().playerName(), "JO");
    EXPECT_NE(dynamic_cast<SelectFlagPopup*>(scene.ui->activePopup()), nullptr);
    EXPECT_EQ(Menu().m_playerInfoDisplay->m_playerNameTxt->text, "JO");

    // Closes the flag popup opened by the empty name, so the one found below must come from the
    // second SetName.
    scene.ui->CloseActivePopup(true);
    // The accented first letter takes more than one byte in UTF-8, so upper-casing byte by byte as
    // ASCII would leave it small.
    Menu().SetName("élodie");
    EXPECT_EQ(Zibbet::ApplicationManager::datas().playerName(), "ÉLODIE");
    auto* flags = dynamic_cast<SelectFlagPopup*>(scene.ui->activePopup());
    ASSERT_NE(flags, nullptr);
    EXPECT_FALSE(flags->m_confirmBtn->gameObject().activeSelf()) << "nothing to confirm before a choice";
    Tap(*flags->m_btns[3]);
    // Read before the confirm button is tapped: choosing a flag stores it, and confirming closes
    // the popup.
    EXPECT_EQ(Zibbet::ApplicationManager::datas().selectedFederationIndex(), 3) << "saved at once";
    Tap(*flags->m_confirmBtn);
    EXPECT_EQ(scene.ui->activePopup(), nullptr);
    EXPECT_FALSE(Menu().m_inputBtn->isInteractable()) << "with a flag the name is fixed";
    EXPECT_TRUE(Menu().m_playerInfoDisplay->m_flagBlock->activeSelf());
    EXPECT_EQ(Menu().m_playerInfoDisplay->m_nameTxt->text, "ÉLODIE");
}

TEST_F(MainPanelTest, BadgesFollowCooldownsMissionTracksAndShopPrices) {
    StartApplication();
    auto& datas = Zibbet::ApplicationManager::datas();
    auto& game = Zibbet::ApplicationManager::config().game;
    const std::uint32_t now = Zibbet::ApplicationManager::utcTime();

    EXPECT_FALSE(MainPanel::HasTournamentAvailable()) << "locked";
    datas.SetTournamentIsUnlocked(true);
    // Despite its name the value is compared with the current time as an end moment: now + 60 is
    // still cooling down, now is over.
    datas.SetTournamentUSACooldownRemainingTime(now + 60);
    EXPECT_FALSE(MainPanel::HasTournamentAvailable()) << "cooling down";
    datas.SetTournamentUSACooldownRemainingTime(now);
    EXPECT_TRUE(MainPanel::HasTournamentAvailable()) << "over at zero";

    // Only the tournament-count and unlocked-content tracks have a reward: no badge.
    game.tournamentDoneCountMissionGoalArray = {1};
    game.contentUnlockedCountMissionGoalArray = {1};
    // Both goals are unclaimed, and the count of 5 set below is well past the tournament goal of
    // 1. The badge would light up if that track were included.
    datas.tournamentDoneCountMissionClearArray() = {false};
    datas.contentUnlockedCountMissionClearArray() = {false};
    datas.SetTournamentDoneCount(5);
    // Starts the four rewarded tracks with two unclaimed steps each, matching the two goals of 10
    // and 20 set next.
    for (auto* clears : {&datas.throwCountMissionClearArray(), &datas.cornholeCountMissionClearArray(),
                         &datas.totalScoreMissionClearArray(), &datas.gameWonMissionClearArray()})
        *clears = {false, false};
    game.throwCountMissionGoalArray = game.cornholeCountMissionGoalArray = game.totalScoreMissionGoalArray =
        game.gameWonMissionGoalArray = {10, 20};
    // One below the first goal and then exactly on it: 9 shows no badge, 10 does.
    datas.SetThrowCount(9);
    EXPECT_FALSE(MainPanel::HasGiftAvailableInStats());
    datas.SetThrowCount(10);
    EXPECT_TRUE(MainPanel::HasGiftAvailableInStats());
    // The throw count is still 10, so it is the claimed flags that put the badge out.
    datas.throwCountMissionClearArray() = {true, true}; // that track is finished
    EXPECT_FALSE(MainPanel::HasGiftAvailableInStats());
    datas.SetGameWonCount(10);
    EXPECT_TRUE(MainPanel::HasGiftAvailableInStats()) << "the last of the four tracks counts too";

    // One coin short of the price and then exactly the price, so the comparison has to be
    // inclusive.
    datas.SetSoftCurrency(static_cast<std::uint64_t>(game.firstBuyPrice) - 1);
    EXPECT_FALSE(Menu().CanDrawInShop());
    datas.SetSoftCurrency(static_cast<std::uint64_t>(game.firstBuyPrice));
    EXPECT_TRUE(Menu().CanDrawInShop()) << "a first item of a kind costs the first price";
}

// One row per cohort: which of the two button blocks is visible, and the coins held after the
// rewarded link is used twice.
struct SocialCase {
    int cohort;
    bool plain, rewarded;
    std::uint64_t coinsAfterTwoTaps;
};

class SocialCohorts : public MainPanelTest, public ::testing::WithParamInterface<SocialCase> {};

TEST_P(SocialCohorts, ButtonsShownByCohortAndTheRewardedLinkPaysOnce) {
    const SocialCase c = GetParam();
    StartApplication([&](Zibbet::GameDatas&, Zibbet::GameConfig& config) { config.game.cohortSocialButtons = c.cohort; });
    EXPECT_EQ(Menu().m_socialButtons->activeSelf(), c.plain);
    EXPECT_EQ(Menu().m_socialButtonsRewarded->activeSelf(), c.rewarded);
    std::vector<std::string> opened;
    // Taken from the rewarded block even in cohorts where it is hidden, so the same two calls run
    // for each row and the cohort alone decides about payment and event name.
    auto& social = *Menu().m_socialButtonsRewarded->GetComponent<SocialButton>();
    {
        const auto listener =
            Engine::ExternalLinks::OnOpenRequested.Add([&](const std::string& url) { opened.push_back(url); });
        // Both calls open the link but the reward is paid once: cohort 2 ends with 300 coins, not
        // 600, and the other cohorts with none.
        social.LinkInsta();
        social.LinkInsta();
    }
    EXPECT_EQ(Zibbet::ApplicationManager::datas().softCurrency(), c.coinsAfterTwoTaps);
    ASSERT_EQ(opened.size(), 2u);
    // rfind with position 0 can match only at the start, so this is a prefix check.
    EXPECT_EQ(opened[0].rfind("instagram://user?username=", 0), 0u) << opened[0];
    EXPECT_EQ(Count("InstagramButtonRewarded - clicked"), c.cohort == 2 ? 2 : 0);
    // The plain event name has two spaces before the dash; the count depends on that exact
    // spelling.
    EXPECT_EQ(Count("InstagramButton  - clicked"), c.cohort == 2 ? 0 : 2);
    if (c.cohort == 2)
        EXPECT_FALSE(social.m_instagramReward->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(MainPanel, SocialCohorts,
                         ::testing::Values(SocialCase{0, false, false, 0}, SocialCase{1, true, false, 0},
                                           SocialCase{2, false, true, 300}));

} // namespace

// The match HUD sliding out at the end of a match also hides the menu's player block behind it.
TEST_F(MainPanelTest, HidingTheHudHidesTheMenusPlayerBlock) {
    StartApplication();
    ASSERT_NE(Current<MainPanel>(), nullptr);
    // Made visible by hand first, so that the final check shows a real change and not a block that
    // was hidden all along.
    Menu().SetPlayerCanvasVisible(true);
    ASSERT_TRUE(Menu().m_playerCanvas->activeSelf());
    auto* hud = scene.ui->GetPanel<GamePanel>();
    ASSERT_NE(hud, nullptr);
    // No frame is stepped between this call and the check: the player block has to be hidden
    // within HideHUD itself, not at the end of the slide.
    hud->HideHUD();
    EXPECT_FALSE(Menu().m_playerCanvas->activeSelf());
}
