// The reward calendar as the main menu carries it: a new player meets it on the first start,
// its button keeps a badge while a prize waits, and a claim through it puts the badge out.
#include "MenuFixture.h"

#include "core/DailyRewards.h"

#include "engine/platform/PlayerPrefs.h"

namespace {

class MenuCalendarTest : public MenuFixture {
protected:
    void TapWhenReachable(const Zibbet::UI::PushButton& button) {
        ASSERT_TRUE(RunUntil([&] { return Reaches(button); }, 5.0)) << button.gameObject().name();
        Tap(button);
    }
};

TEST_F(MenuCalendarTest, ANewPlayerMeetsItOnTheMenuAndItsButtonShowsTheBadgeUntilTheClaim) {
    OpenMainScene([](Zibbet::GameDatas&, Zibbet::GameConfig& config) { ASSERT_NE(config.application.dailyReward, 0); });
    Calendar* calendar = Menu().dailyRewardinterface.get();
    ASSERT_NE(calendar, nullptr);
    EXPECT_TRUE(calendar->isShown()) << "the menu opens it: day 1 is due";
    EXPECT_EQ(calendar->dailyRewards->availableReward, 1);
    Engine::GameObject* badge = calendar->notificationIcon.get();
    ASSERT_NE(badge, nullptr);
    EXPECT_EQ(badge->parentObject(), Menu().dailyRewardButton.get())
        << "the badge sits on the menu's calendar button";

    CloseDailyRewards();
    EXPECT_TRUE(Shown(badge)) << "the prize waits behind the button";

    TapWhenReachable(*Menu().dailyRewardButton->GetComponent<Zibbet::UI::PushButton>());
    ASSERT_TRUE(calendar->isShown());
    TapWhenReachable(*calendar->buttonClaim);
    ASSERT_TRUE(calendar->panelReward->activeSelf());
    TapWhenReachable(*calendar->buttonCloseReward);
    EXPECT_EQ(Engine::PlayerPrefs::GetInt(Zibbet::DailyRewards::LAST_REWARD), 1);
    EXPECT_FALSE(Shown(badge)) << "nothing more today";
    CloseDailyRewards();

    // The next visit of the menu the same day opens nothing.
    MainPanel::ReturnToMenu(*scene.ui);
    StepFrames(2);
    EXPECT_FALSE(calendar->isShown());
    EXPECT_FALSE(Shown(badge));
}

} // namespace
