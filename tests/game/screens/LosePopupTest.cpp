// The lose popup: the delayed way out and the retry for a rewarded advertisement.
#include "EndMatchFixture.h"

using namespace Zibbet;

namespace {

class LosePopupTest : public EndMatchFixture {};

TEST_F(LosePopupTest, TheNoThanksButtonComesAfterTheDelay) {
    Game().loseItBtnDelay = 3.0f;
    LoadCampaignLevel(2);
    LosePopup& popup = OpenLose();
    EXPECT_TRUE(popup.CanClick());
    EXPECT_FALSE(popup.m_noThanksBtn->gameObject().activeSelf());
    // The button is due at 1.5 + 3.0 = 4.5 s. At 4.4 s it must still be hidden, and at 4.55 s it
    // must be there.
    RunFor(4.4);
    EXPECT_FALSE(popup.m_noThanksBtn->gameObject().activeSelf());
    RunFor(0.15);
    EXPECT_TRUE(popup.m_noThanksBtn->gameObject().activeSelf()) << "1.5 s and then loseItBtnDelay";

    // Any value other than -1 will do, so that the reset on the way out can be seen.
    Datas().SetLastRndOpponentFederationIndex(6);
    // The second tap comes while the popup is already closing and must not start another return.
    Tap(*popup.m_noThanksBtn);
    Tap(*popup.m_noThanksBtn);
    EXPECT_EQ(Datas().lastRndOpponentFederationIndex(), -1);
    EXPECT_FALSE(popup.CanClick()) << "no advertisement may start on the way out";
    RunFor(0.45);
    EXPECT_FALSE(Shown(popup));
    // The first Init was the menu's opening and the second is this return. The extra second that
    // follows would let a doubled return show up as a third.
    ASSERT_TRUE(RunUntil([&] { return Panel<MainPanel>().initCount == 2; }, 2.0));
    RunFor(1.0);
    EXPECT_EQ(Panel<MainPanel>().initCount, 2) << "one return to the menu";
    EXPECT_EQ(Panel<MatchHudPanel>().shown, 0);
    EXPECT_EQ(ui->previousPanels().Count(), 0);
}

TEST_F(LosePopupTest, AHiddenPopupNeverShowsItsWayOut) {
    Game().loseItBtnDelay = 1.0f;
    LoadCampaignLevel(2);
    LosePopup& popup = OpenLose();
    RunFor(1.0);
    // Hidden at 1.0 s, before the button is due at 1.5 + 1.0 = 2.5 s. The check at 4 s reads the
    // button's own active flag, so the hidden parent cannot cover up a button that was switched
    // on.
    popup.gameObject().SetActive(false);
    RunFor(3.0);
    EXPECT_FALSE(popup.m_noThanksBtn->gameObject().activeSelf());
}

TEST_F(LosePopupTest, ARewardedRetryReplaysTheSameLevelOneStepEasierAndAFailureGivesTheButtonsBack) {
    Zibbet::ApplicationManager::config().application.enableAds = true;
    Datas().SetLevelProgression(12);
    LoadCampaignLevel(12);
    const auto difficulty = Level()->levelDifficulty();
    // The level needs room to get easier, or the step down checked at the end could not happen.
    ASSERT_GT(static_cast<int>(difficulty), 0);
    // Each request leaves its answer callback in adAnswers, so the test decides when the
    // advertisement ends and whether it earned the reward.
    ListenToAdRequests();
    LosePopup& popup = OpenLose();
    EXPECT_TRUE(ui->GetTopCanvas<MoneyTopCanvas>()->Visible());
    ASSERT_TRUE(RunUntil([&] { return popup.m_RV_RetryBtn->isInteractable(); }, 3.0)) << "an advertisement can be shown";

    Tap(*popup.m_RV_RetryBtn);
    ASSERT_EQ(adAnswers.size(), 1u);
    EXPECT_FALSE(popup.CanClick()) << "nothing else while the advertisement plays";
    // A tap while the first request is unanswered must not send a second one, so the count stays
    // at 1.
    Tap(*popup.m_RV_RetryBtn);
    EXPECT_EQ(adAnswers.size(), 1u);
    adAnswers[0](false); // closed early: no reward
    EXPECT_TRUE(popup.CanClick());
    EXPECT_TRUE(Shown(popup));
    EXPECT_FALSE(popup.retry());

    Tap(*popup.m_RV_RetryBtn);
    ASSERT_EQ(adAnswers.size(), 2u);
    // The second request has an answer of its own. The popup closes on it at once, while the match
    // HUD may take a little longer to appear.
    adAnswers[1](true);
    EXPECT_FALSE(Shown(popup));
    adAnswers[1](true); // a late second answer changes nothing
    ASSERT_TRUE(RunUntil([&] { return Panel<MatchHudPanel>().shown == 1; }, 2.0));
    EXPECT_EQ(ui->currentPanel(), &Panel<MatchHudPanel>());
    EXPECT_FALSE(ui->GetTopCanvas<MoneyTopCanvas>()->Visible()) << "no currency bar during the match";
    EXPECT_EQ(manager->CurrentLevelIndex(), 12) << "the same level";
    EXPECT_EQ(static_cast<int>(Level()->levelDifficulty()), static_cast<int>(difficulty) - 1);
    RunFor(1.0);
    EXPECT_EQ(Panel<MainPanel>().initCount, 1) << "the menu stays behind";
    EXPECT_EQ(Panel<MatchHudPanel>().shown, 1);
}

TEST_F(LosePopupTest, NoAdvertisementMeansNoRetryAndNothingChanges) {
    Zibbet::ApplicationManager::config().application.enableAds = false;
    LoadCampaignLevel(1);
    LosePopup& popup = OpenLose();
    RunFor(0.2);
    EXPECT_FALSE(popup.m_RV_RetryBtn->isInteractable()) << "greyed out";
    // The handler is called directly, because a greyed-out button would hold back the tap. It has
    // to refuse by itself and leave the popup open and clickable.
    popup.OnClickRVRetry();
    EXPECT_TRUE(popup.CanClick());
    EXPECT_TRUE(Shown(popup));
}

} // namespace
