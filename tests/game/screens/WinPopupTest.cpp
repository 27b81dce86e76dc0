// The win popup: its payout, gauge, tournament prize, leaving and rating prompt.
#include "EndMatchFixture.h"
#include "support/FinishMatch.h"

#include "content/FederationInfo.h"
#include "screens/FederationFlags.h"
#include "ui/UICoinBurst.h"

using namespace Zibbet;
using Zibbet::Scene::MainScene::UI::EndMatchPopup;
using Zibbet::UI::PushButton;

namespace {

// Opens the win popup over a campaign or tournament match and follows the reward from its button
// to the coins or the item, then into the save and back to the main menu. Gains, names and the
// level are set before OpenWin, since the popup fills its labels from them. The buttons appear
// after the opening animation and, where there is one, the gauge, so tests wait for ButtonsReady
// before they tap. The menu's initCount shows how often it was opened: it starts at 1, and one
// proper exit makes it 2.
class WinPopupTest : public EndMatchFixture {
protected:
    static std::string Label(const PushButton& button) { return button.text(); }
    // The cells run name, four throws, total, so one comparison covers both the texts and their
    // order.
    static std::vector<std::string> Row(const EndMatchPopup::ScoreTexts& texts) {
        std::vector<std::string> row;
        for (const auto& text : texts)
            row.push_back(text->text);
        return row;
    }
    // The shipped campaign holds a bonus stage at every fifth place, which ends in no popup; the
    // popup's rule for those places is tested on a classic match put there.
    void LoadClassicAt(int index) {
        // A reference into the shared level list: the replacement must be written before the level
        // is loaded from that place. Indices start at zero, so the fifth places are 4, 9 and so
        // on.
        std::string& slot = assets.classicLevels[static_cast<std::size_t>(index)];
        if (assets.FindLevelDefinition(slot)->levelType != LevelType::ClassicLevel)
            slot = "Level/Classic05";
        LoadCampaignLevel(index);
    }
};

TEST_F(WinPopupTest, AClassicWinPaysThreeTimesTheBaseOnceAndCountsTheLabelDown) {
    Game().softCurrencyGain = 50;
    Datas().SetPlayerName("ROSE");
    LoadCampaignLevel(1);
    // Set before the popup opens, which shows both names in capitals.
    Level()->opponentName = "Hank";
    WinPopup& popup = OpenWin({3, 1, 0, 2}, {1, 1, 0, 2});
    // The last cell is the sum of the throws: 3 + 1 + 0 + 2 = 6.
    EXPECT_EQ(Row(popup.m_playerScoreTexts), (std::vector<std::string>{"ROSE", "3", "1", "0", "2", "6"}));
    EXPECT_EQ(Row(popup.m_enemyScoreTexts), (std::vector<std::string>{"HANK", "1", "1", "0", "2", "4"}));
    EXPECT_TRUE(popup.m_topClassicContainer->activeSelf());
    EXPECT_FALSE(popup.m_topTournamentContainer->activeSelf());
    EXPECT_EQ(Label(*popup.m_VIPCollectBtn), "150");
    EXPECT_FALSE(popup.m_btnContainer->gameObject().activeSelf()) << "the buttons wait for the gauge";

    ASSERT_TRUE(RunUntil([&] { return ButtonsReady(popup); }, 4.0));
    // Taken just before the tap, so the difference is the payout alone: 3 * 50 = 150.
    const std::uint64_t before = Datas().softCurrency();
    Tap(*popup.m_VIPCollectBtn);
    EXPECT_EQ(Datas().softCurrency(), before + 150) << "added at once";
    EXPECT_EQ(coinChanges.back(), std::make_pair(before, before + 150)) << "the currency bar hears it";
    EXPECT_TRUE(popup.m_collectPSs[2]->isPlaying());
    RunFor(1.0 / 60.0);
    EXPECT_EQ(SavedCoins(), before + 150) << "earned coins are saved with the next frame, not 1.5 s later";

    RunFor(0.5);
    const int halfway = std::stoi(Label(*popup.m_VIPCollectBtn));
    // The label runs from 150 down to 0 while the coins are already paid. Halfway is about 75,
    // with room on both sides for frame timing.
    EXPECT_GT(halfway, 55);
    EXPECT_LT(halfway, 95);
    Tap(*popup.m_VIPCollectBtn); // a tap during the count-down
    Tap(*popup.m_VIPCollectBtn);
    RunFor(0.6);
    EXPECT_EQ(Label(*popup.m_VIPCollectBtn), "0");
    EXPECT_FALSE(popup.m_collectPSs[2]->isPlaying());
    EXPECT_TRUE(Shown(popup)) << "0.4 s before it closes";
    RunFor(0.45);
    EXPECT_FALSE(Shown(popup));
    EXPECT_EQ(Datas().softCurrency(), before + 150) << "taps during the count-down pay nothing";
    // A single change means that the bar heard of one payment, however many taps there were.
    EXPECT_EQ(coinChanges.size(), 1u);

    // Under the fade the main menu opens as the root of an empty history.
    ASSERT_TRUE(RunUntil([&] { return Panel<MainPanel>().initCount > 1; }, 2.0));
    EXPECT_EQ(ui->currentPanel(), &Panel<MainPanel>());
    EXPECT_EQ(ui->rootPanel(), &Panel<MainPanel>());
    EXPECT_TRUE(ui->previousPanels().Count() == 0);
    RunFor(1.6);
    EXPECT_EQ(SavedCoins(), before + 150) << "in the save within the deferred-save window";
    EXPECT_EQ(Panel<MainPanel>().initCount, 2) << "one return to the menu";
}

TEST_F(WinPopupTest, AThreeBagMatchShowsThreeColumns) {
    LoadCampaignLevel(1);
    Game().cohortThreeBags = 1; // the remote value arrives after the screens were made
    Datas().SetPlayerName("ROSE");
    WinPopup& popup = OpenWin({3, 1, 2}, {0, 1, 1});
    // The unused fourth throw keeps its cell with a dash, so the total stays at index 5.
    EXPECT_EQ(Row(popup.m_playerScoreTexts), (std::vector<std::string>{"ROSE", "3", "1", "2", "-", "6"}));
    // Index 4 is the fourth throw, as the name takes index 0. The player's cell is hidden by a
    // clear colour, the opponent's by being switched off.
    EXPECT_EQ(popup.m_playerScoreTexts[4]->color.a, 0.0f);
    EXPECT_EQ(popup.m_playerScoreTexts[3]->color.a, 1.0f);
    EXPECT_FALSE(popup.m_enemyScoreTexts[4]->gameObject().activeInHierarchy());
    EXPECT_TRUE(popup.m_enemyScoreTexts[3]->gameObject().activeInHierarchy());
    EXPECT_EQ(popup.m_enemyScoreTexts[5]->text, "2");
}

TEST_F(WinPopupTest, BackCannotThrowTheRewardAwayAndADoubleTapPaysOnce) {
    Game().softCurrencyGain = 40;
    // Index 4 is a fifth place and has no gauge, so the buttons come early.
    LoadClassicAt(4);
    WinPopup& popup = OpenWin();
    PressBackKey();
    EXPECT_TRUE(Shown(popup)) << "the reward is still waiting";
    ASSERT_TRUE(RunUntil([&] { return ButtonsReady(popup); }, 2.0));
    const std::uint64_t before = Datas().softCurrency();
    // Called directly instead of tapped, so the method itself has to refuse the second call and
    // not just the button. One payout is 3 * 40 = 120.
    popup.OnClickVIPCollect();
    popup.OnClickVIPCollect();
    EXPECT_EQ(Datas().softCurrency(), before + 120);
    PressBackKey(); // leaving during the count-down keeps what was paid
    EXPECT_FALSE(Shown(popup));
    // A late call on the closed popup must neither pay nor open the menu again.
    popup.OnClickVIPCollect();
    RunFor(3.0);
    EXPECT_EQ(Datas().softCurrency(), before + 120);
    EXPECT_EQ(Panel<MainPanel>().initCount, 2);
}

// Percentages before and after the win; complete marks the win that brings the gauge to 100.
struct GaugeCase {
    int levelIndex;
    bool shown;
    int from, to;
    bool complete;
};

TEST_F(WinPopupTest, TheGaugeFillsAQuarterPerLevelOfEachGroupOfFive) {
    // The start is 25 times the index's remainder by five: index 8 leaves 3, so the gauge runs
    // from 75 to 100. A remainder of 4 is the bonus place, which has no gauge.
    const GaugeCase cases[] = {{0, true, 0, 25, false},  {1, true, 25, 50, false}, {3, true, 75, 100, true},
                               {4, false, 0, 0, false},  {8, true, 75, 100, true}, {9, false, 0, 0, false}};
    for (const GaugeCase& c : cases) {
        SCOPED_TRACE("level index " + std::to_string(c.levelIndex));
        LoadClassicAt(c.levelIndex);
        WinPopup& popup = OpenWin();
        ASSERT_EQ(popup.GaugeShown(), c.shown);
        const double opened = world->time().time;
        if (c.shown) {
            EXPECT_EQ(popup.gaugeTextValue(), c.from);
            EXPECT_EQ(popup.targetTextValue(), c.to);
            EXPECT_NEAR(popup.gaugeFill(), c.from, 0.01);
            EXPECT_EQ(popup.m_gaugeText->text, std::to_string(c.from) + "%");
        }
        // The opening animation reaches the gauge after half a second.
        RunFor(WinPopup::ANIMATE_GAUGE_AT + 0.05);
        EXPECT_EQ(popup.m_btnContainer->gameObject().activeSelf(), !c.shown) << "no gauge: buttons at once";
        ASSERT_TRUE(RunUntil([&] { return ButtonsReady(popup); }, 5.0));
        // Leaves out the opening half second, so the times below count from the start of the
        // gauge.
        const double ready = world->time().time - opened - WinPopup::ANIMATE_GAUGE_AT;
        // Without a gauge the buttons need 0.5 seconds, with one 2.0, and a completed gauge takes
        // 1.2 more.
        const double expected = !c.shown ? 0.5 : c.complete ? 3.2 : 2.0;
        EXPECT_NEAR(ready, expected, 0.06);
        if (c.shown) {
            EXPECT_EQ(popup.m_gaugeText->text, std::to_string(c.to) + "%");
            EXPECT_NEAR(popup.gaugeFill(), c.to, 0.01);
            EXPECT_EQ(popup.m_completeInnerGaugeGO->activeSelf(), c.complete);
            EXPECT_EQ(popup.m_gaugeTitleTexts[1]->activeSelf(), c.complete);
            EXPECT_EQ(popup.m_gaugeTitleTexts[0]->activeSelf(), !c.complete);
            EXPECT_NEAR(popup.m_gaugeGradientRawImg->color.a, 0.0f, 0.01f);
        }
        // Switched off without collecting, so the next case opens the popup afresh and no return
        // to the menu gets in between.
        popup.gameObject().SetActive(false);
    }
}

TEST_F(WinPopupTest, ATournamentWinOffersTheOpponentsItemInsteadOfCoins) {
    Game().softCurrencyGainOnTournament = 70;
    LoadTournamentLevel(2);
    const UnlockableContentPtr prize = assets.federationInfos[2].unlockableContent;
    ASSERT_TRUE(prize);
    ASSERT_FALSE(manager->IsContentUnlocked(prize.get()));
    // Kept for the end of the test: a prize that is not a bag must leave the chosen bag as it was.
    const int equipped = Datas().selectedBag();
    // Has to come before OpenWin, so the win is already booked when the popup looks up its prize.
    Testing::FinishMatch(*manager, true); // the ledger books the win
    EXPECT_EQ(Datas().lastRndOpponentFederationIndex(), -1) << "the drawn opponent is consumed";
    WinPopup& popup = OpenWin();
    EXPECT_TRUE(popup.m_topTournamentContainer->activeSelf());
    EXPECT_EQ(popup.m_tournamentFedImg->sprite, Scene::MainScene::UI::FederationFlags::Sprite(assets.federationInfos[2]))
        << "the flag the tournament desk shows for this opponent";
    EXPECT_FALSE(popup.GaugeShown());
    EXPECT_EQ(popup.unlockableContent(), prize.get());
    EXPECT_TRUE(popup.m_nextToItemUnlockBtn->gameObject().activeSelf());
    EXPECT_FALSE(popup.m_VIPTournamentCollectBtn->gameObject().activeSelf());
    EXPECT_FALSE(popup.m_VIPCollectBtn->gameObject().activeSelf());

    ASSERT_TRUE(RunUntil([&] { return ButtonsReady(popup); }, 2.0));
    const std::uint64_t coins = Datas().softCurrency();
    Tap(*popup.m_nextToItemUnlockBtn);
    ItemUnlockPopup& item = *popup.m_unlockPopUp;
    ASSERT_TRUE(Shown(item));
    EXPECT_FALSE(popup.m_btnContainer->gameObject().activeSelf()) << "the prize takes the buttons' place";
    EXPECT_EQ(item.claimType(), ClaimType::Tournament);
    EXPECT_EQ(item.m_autoEquipBtn->gameObject().name(), "WinPopUp_Tournament_autoEquipBtn");
    EXPECT_TRUE(item.AutoEquip());
    EXPECT_EQ(ui->activePopup(), &popup) << "the embedded prize is not a popup of its own";

    Tap(*item.m_claimVIPBtn);
    EXPECT_TRUE(manager->IsContentUnlocked(prize.get()));
    const int prizeIndex = GameManager::GetContentIndex(prize.get());
    EXPECT_EQ(GameManager::GetUnlockableContentSaveArray(prize->contentType).size() > 0, true);
    // Equipping reaches selectedBag just for a bag; a prize of another type goes elsewhere.
    if (prize->contentType == UnlockableContentType::BAG)
        EXPECT_EQ(Datas().selectedBag(), prizeIndex) << "equipped while the popup is up";
    else
        EXPECT_EQ(Datas().selectedBag(), equipped);
    // A second tap during the claim animation must not start another claim or a second exit.
    Tap(*item.m_claimVIPBtn);
    RunFor(1.4);
    EXPECT_TRUE(Shown(popup)) << "the claim animation plays first";
    RunFor(0.5);
    EXPECT_FALSE(Shown(item));
    EXPECT_FALSE(Shown(popup)) << "the prize hands back and the win popup closes";
    RunFor(1.5);
    // The 70 coins set above, tripled or not, must not be added when an item is given.
    EXPECT_EQ(Datas().softCurrency(), coins) << "no coins on the prize path";
    EXPECT_EQ(Panel<MainPanel>().initCount, 2);
}

TEST_F(WinPopupTest, ATournamentWinOverAnOwnedItemPaysThreeTimesTheTournamentCoins) {
    Game().softCurrencyGainOnTournament = 70;
    LoadTournamentLevel(3);
    const UnlockableContentPtr prize = assets.federationInfos[3].unlockableContent;
    // Owning the item beforehand is what turns the prize into coins: 3 * 70 = 210.
    GameManager::UnlockContent(prize.get());
    WinPopup& popup = OpenWin();
    EXPECT_FALSE(popup.m_nextToItemUnlockBtn->gameObject().activeSelf());
    ASSERT_TRUE(popup.m_VIPTournamentCollectBtn->gameObject().activeSelf());
    EXPECT_EQ(popup.m_VIPTournamentCollectBtn->text(), "210");
    ASSERT_TRUE(RunUntil([&] { return ButtonsReady(popup); }, 2.0));
    const std::uint64_t before = Datas().softCurrency();
    Tap(*popup.m_VIPTournamentCollectBtn);
    RunFor(2.0);
    EXPECT_EQ(Datas().softCurrency(), before + 210);
}

// Rank and unlocked flag going in, and whether the rating prompt is expected coming out.
struct RatingCase {
    int rank;
    bool tournamentUnlocked;
    bool prompt;
};

TEST_F(WinPopupTest, TheRatingPromptWaitsWhileTheMenuIsAboutToAnnounceTheTournament) {
    // Rank 8 is the default unlock rank.
    const RatingCase cases[] = {{4, false, false}, {5, false, true}, {7, false, true},
                                {8, false, false}, {9, true, true},  {12, false, false}};
    Game().softCurrencyGain = 10;
    LoadClassicAt(4);
    for (const RatingCase& c : cases) {
        SCOPED_TRACE("rank " + std::to_string(c.rank));
        Datas().SetPlayerRank(static_cast<std::uint64_t>(c.rank));
        Datas().SetTournamentIsUnlocked(c.tournamentUnlocked);
        // All cases share one scene, so the prompt count is reset and the menu count below is
        // taken anew for each.
        ratePrompts.shown = 0;
        WinPopup& popup = OpenWin();
        ASSERT_TRUE(RunUntil([&] { return ButtonsReady(popup); }, 2.0));
        const int menus = Panel<MainPanel>().initCount;
        popup.OnClickVIPCollect();
        // The prompt is counted once the menu has opened again, so a missing one is not merely
        // late.
        ASSERT_TRUE(RunUntil([&] { return Panel<MainPanel>().initCount > menus; }, 4.0));
        EXPECT_EQ(ratePrompts.shown, c.prompt ? 1 : 0);
        RunFor(0.6);
    }
}

} // namespace
