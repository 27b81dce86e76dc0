// A player who starts the game once a day for nine days: the calendar runs from day 1 to its end,
// starts again, and the save and the preferences hold exactly the prizes claimed.
#include "MissionsFixture.h"

using namespace Zibbet;
using Engine::PlayerPrefs;

namespace {

class DailyRewardsFlowTest : public MissionsFixture {};

TEST_F(DailyRewardsFlowTest, NineDaysRunTheCalendarToItsEndAndAgain) {
    std::uint64_t expectedCoins = Datas().softCurrency();
    int expectedOwned = OwnedCount();
    const char* days[] = {"2026-12-20", "2026-12-21", "2026-12-22", "2026-12-23", "2026-12-24",
                          "2026-12-25", "2026-12-27", "2026-12-28", "2026-12-29"};
    for (int index = 0; index < 9; ++index) {
        SCOPED_TRACE(days[index]);
        KillAndRestart(); // a new start of the game each day
        SetLocalNow(std::string(days[index]) + "T19:30:00");
        BuildCalendar();
        ASSERT_TRUE(Logic().isInitialized);
        const int expectedDay = index % Logic().dayCount() + 1;
        ASSERT_EQ(Logic().availableReward, expectedDay) << "a missed day does not break the run";
        EXPECT_EQ(calendar->isShown(), index > 0) << "by itself from the second start on";

        const Reward reward = Logic().GetReward(expectedDay);
        EXPECT_EQ(ClaimFromMenu(), expectedDay);
        if (reward.reward >= 1)
            expectedCoins += static_cast<std::uint64_t>(reward.reward);
        else
            ++expectedOwned;
        EXPECT_EQ(Datas().softCurrency(), expectedCoins);
        EXPECT_EQ(OwnedCount(), expectedOwned) << reward.unit;

        // A second claim the same day gives nothing.
        Logic().ClaimPrize();
        EXPECT_EQ(Datas().softCurrency(), expectedCoins);

        // What reached the disk, as the next start reads it.
        const GameDatas stored = StoredSave();
        EXPECT_EQ(stored.softCurrency(), expectedCoins);
        EXPECT_EQ(stored.contentUnlockedCount(), expectedOwned);
        PlayerPrefs::Reload();
        // The check after the last day's claim has already started the next run.
        EXPECT_EQ(PlayerPrefs::GetInt(DailyRewards::LAST_REWARD), expectedDay == Logic().dayCount() ? 0 : expectedDay);
        EXPECT_EQ(PlayerPrefs::GetString(DailyRewards::LAST_REWARD_DATE), days[index]);
        EXPECT_EQ(PlayerPrefs::GetInt(Logic().POPUP_TRIGGERED), 0);
    }
}

} // namespace
