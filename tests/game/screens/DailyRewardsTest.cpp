// The reward calendar: due days by the local date, claims, the early sixth prize, the clock moved
// back, the refusals, the reminders and what survives a kill.
#include "MissionsFixture.h"

#include "publisher/notifications/MXEngineNotifs.h"

#include "engine/platform/DataFolder.h"

#include <filesystem>

using namespace Zibbet;
using namespace std::chrono_literals;
using Engine::PlayerPrefs;
using State = Zibbet::Scene::MainScene::UI::DailyRewardUI::DailyRewardState;

namespace {

class DailyRewardsTest : public MissionsFixture {
protected:
    // Days count from 1 and the list from 0, so day must be at least 1.
    State StateOf(int day) const { return calendar->dailyRewardsUI[static_cast<std::size_t>(day - 1)]->state; }
    // Leaves the preferences as a claim of that day made today would, without paying a prize. It
    // uses the current local date, so set the clock first, and call it before the calendar is
    // built so that the calendar starts from it.
    void ClaimedToday(int day) {
        PlayerPrefs::SetInt(DailyRewards::LAST_REWARD, day);
        PlayerPrefs::SetString(DailyRewards::LAST_REWARD_DATE, DailyRewards::DateText(DailyRewards::Today()));
    }
};

TEST_F(DailyRewardsTest, ANewPlayerHasDayOneDueButTheCalendarWaitsForTheMenu) {
    SetLocalNow("2026-12-24T10:00:00");
    BuildCalendar();
    ASSERT_TRUE(Logic().isInitialized);
    EXPECT_EQ(Logic().availableReward, 1);
    EXPECT_TRUE(calendar->IsRewardAvailable()) << "the menu opens it because a prize is due";
    EXPECT_FALSE(calendar->isShown()) << "never by itself on the very first start";
    // Building the calendar also sets this mark, so the next start no longer counts as the first
    // and the calendar may open by itself.
    EXPECT_EQ(PlayerPrefs::GetInt(DailyRewards::NOT_FIRST_TIME_GAME_OPEN), 1);

    calendar->OnClickShowDailyReward();
    EXPECT_TRUE(calendar->isShown());
    // While a prize is due the Claim button takes the place of Close; claiming swaps them, as
    // checked further down.
    EXPECT_TRUE(Active(calendar->buttonClaim.get()));
    EXPECT_FALSE(Active(calendar->buttonClose.get()));
    EXPECT_EQ(calendar->textTimeDue->text, Calendar::CAN_CLAIM_TEXT);
    EXPECT_EQ(StateOf(1), State::UNCLAIMED_AVAILABLE);
    EXPECT_EQ(StateOf(2), State::UNCLAIMED_UNAVAILABLE);

    // Day 1 is a character the player does not own yet.
    const UnlockableContentPtr character = Logic().unlockableCharacter;
    ASSERT_TRUE(character);
    // Without this the ownership check after the tap would prove nothing.
    ASSERT_FALSE(manager->IsContentUnlocked(character.get()));
    Tap(*calendar->buttonClaim);
    EXPECT_TRUE(manager->IsContentUnlocked(character.get()));
    EXPECT_EQ(calendar->textReward->text, "YOU GOT SKIN!");
    EXPECT_EQ(StateOf(1), State::CLAIMED);
    EXPECT_FALSE(Active(calendar->buttonClaim.get()));
    EXPECT_TRUE(Active(calendar->buttonClose.get()));
    Tap(*calendar->buttonCloseReward);
    EXPECT_FALSE(calendar->panelReward->activeSelf());
    EXPECT_TRUE(calendar->isShown()) << "the calendar stays open";
    // The text is refreshed by the periodic check every five seconds, so 5.5 seconds are sure to
    // include one.
    RunFor(5.5);
    EXPECT_EQ(calendar->textTimeDue->text, Calendar::COME_BACK_TEXT);
}

TEST_F(DailyRewardsTest, ADayClaimedAt2359IsFollowedByTheNextAtMidnightLocal) {
    // In this notation the sign is reversed: JST-9 is nine hours ahead of UTC and BRT3 three hours
    // behind. Local midnight thus falls on both sides of UTC midnight, and a check made by the UTC
    // date would fail.
    for (const char* zone : {"UTC0", "JST-9", "BRT3"}) {
        SCOPED_TRACE(zone);
        SetTimeZone(zone);
        // Each zone starts as a new player, although the calendar object is built once and reused.
        // CheckRewards then picks up the emptied preferences.
        PlayerPrefs::DeleteAll();
        SetLocalNow("2026-12-24T23:59:00");
        if (!calendar)
            BuildCalendar();
        Logic().CheckRewards();
        ASSERT_EQ(Logic().availableReward, 1);
        Logic().ClaimPrize();
        EXPECT_EQ(PlayerPrefs::GetString(DailyRewards::LAST_REWARD_DATE), "2026-12-24");
        // This query compares dates at the moment of the call, while availableReward is a stored
        // result that changes when CheckRewards or a claim runs. That is why the check is called
        // again before day 2 is read.
        EXPECT_FALSE(Logic().isRewardAvailable());
        AdvanceClock(59s);
        EXPECT_FALSE(Logic().isRewardAvailable()) << "23:59:59";
        AdvanceClock(1s);
        EXPECT_TRUE(Logic().isRewardAvailable()) << "00:00 local";
        Logic().CheckRewards();
        EXPECT_EQ(Logic().availableReward, 2);
    }
}

TEST_F(DailyRewardsTest, AfterDayFiveTheSixthIsTakenAtOnceAndDaySevenComesTheNextDay) {
    // Set before the calendar opens. The button is still hidden after 2.5 seconds and is there
    // after 3.5.
    Game().loseItBtnDelay = 3.0f;
    SetLocalNow("2026-12-24T12:00:00");
    // Day 5 was claimed today, yet the sixth prize is on offer at once, through the video button
    // instead of the ordinary claim.
    ClaimedToday(5);
    PlayerPrefs::SetInt(DailyRewards::NOT_FIRST_TIME_GAME_OPEN, 1);
    BuildCalendar();
    calendar->OnClickShowDailyReward();
    EXPECT_TRUE(Active(calendar->buttonClaimVideo.get()));
    EXPECT_FALSE(Active(calendar->buttonClaim.get()));
    EXPECT_FALSE(Active(calendar->buttonClose.get()));
    EXPECT_FALSE(Active(calendar->buttonLoseIt.get()));
    RunFor(2.5);
    EXPECT_FALSE(Active(calendar->buttonLoseIt.get()));
    RunFor(1.0);
    EXPECT_TRUE(Active(calendar->buttonLoseIt.get())) << "after loseItBtnDelay";

    const UnlockableContentPtr vip = Logic().unlockableVip;
    ASSERT_TRUE(vip);
    Tap(*calendar->buttonClaimVideo);
    EXPECT_TRUE(manager->IsContentUnlocked(vip.get()));
    EXPECT_EQ(PlayerPrefs::GetInt(DailyRewards::LAST_REWARD), 6);
    // The sixth claim carries the same date as the fifth, so day 7 has to wait for the next local
    // day.
    EXPECT_EQ(PlayerPrefs::GetString(DailyRewards::LAST_REWARD_DATE), "2026-12-24");
    EXPECT_FALSE(Active(calendar->buttonClaimVideo.get()));
    EXPECT_FALSE(Active(calendar->buttonLoseIt.get()));
    // Closes the reward panel so that the next claim starts from the plain calendar.
    Tap(*calendar->buttonCloseReward);

    AdvanceClock(24h);
    const std::uint64_t coins = Datas().softCurrency();
    EXPECT_EQ(ClaimFromMenu(), 7);
    EXPECT_EQ(Datas().softCurrency(), coins + static_cast<std::uint64_t>(Logic().GetReward(7).reward));
}

TEST_F(DailyRewardsTest, ASecondClaimTheSameDayIsRefusedAndChangesNothing) {
    SetLocalNow("2026-12-24T09:00:00");
    ClaimedToday(1);
    // Moves the claim of day 1 back to yesterday, which makes day 2 due now.
    PlayerPrefs::SetString(DailyRewards::LAST_REWARD_DATE, "2026-12-23");
    BuildCalendar();
    ASSERT_EQ(Logic().availableReward, 2);
    const std::uint64_t before = Datas().softCurrency();
    Logic().ClaimPrize();
    EXPECT_EQ(Datas().softCurrency(), before + static_cast<std::uint64_t>(Logic().GetReward(2).reward));
    // Emptied so that the error below can come only from the second claim.
    log.Clear();
    Logic().ClaimPrize();
    EXPECT_TRUE(log.Contains(Engine::Log::Level::Error, "Error! The player is trying to claim the same reward twice."));
    EXPECT_EQ(Datas().softCurrency(), before + static_cast<std::uint64_t>(Logic().GetReward(2).reward));
    EXPECT_EQ(PlayerPrefs::GetInt(DailyRewards::LAST_REWARD), 2);
}

// A clock moved back by a day leaves the claim ahead: it is honoured until the clock passes it.
TEST_F(DailyRewardsTest, AClockMovedBackGivesNothingUntilItPassesTheClaimAgain) {
    SetLocalNow("2026-12-24T09:00:00");
    ClaimedToday(3);
    BuildCalendar();
    // The stored claim is now dated tomorrow. That is near enough to be kept, so nothing is due on
    // the 23rd, nor later on the 24th, the claim's own day. Day 4 follows once the 25th begins.
    SetLocalNow("2026-12-23T09:00:00");
    Logic().CheckRewards();
    EXPECT_EQ(Logic().availableReward, 0);
    SetLocalNow("2026-12-24T23:00:00");
    EXPECT_FALSE(Logic().isRewardAvailable());
    SetLocalNow("2026-12-25T00:00:01");
    Logic().CheckRewards();
    EXPECT_EQ(Logic().availableReward, 4);
}

// A claim made with the clock at 2099 would lock the calendar for 73 years: a claim day later than
// tomorrow counts as today, so the next prize comes tomorrow (one extra prize at most from the trick).
TEST_F(DailyRewardsTest, AClaimFromAClockSetFarAheadLocksNothingOnceTheClockIsBack) {
    // The order matters: the claim gets its date while the clock is far ahead, and the clock goes
    // back only after that.
    SetLocalNow("2099-12-31T09:00:00");
    ClaimedToday(2);
    BuildCalendar();
    SetLocalNow("2027-01-04T09:00:00");
    // Opened after the calendar is built, so the one line counted below belongs to this check
    // alone.
    Engine::LogCapture log;
    Logic().CheckRewards();
    EXPECT_EQ(Logic().availableReward, 0) << "not today: the trick already paid one";
    // The far date is replaced by today's in the preferences as well, so the repair outlasts a
    // restart and the following day is measured from here.
    EXPECT_EQ(PlayerPrefs::GetString(DailyRewards::LAST_REWARD_DATE), "2027-01-04");
    EXPECT_EQ(log.lines().size(), 1u);
    SetLocalNow("2027-01-05T00:00:01");
    Logic().CheckRewards();
    EXPECT_EQ(Logic().availableReward, 3);
}

TEST_F(DailyRewardsTest, TheRemindersFollowTheNextReminderTimeADayAhead) {
    const struct {
        std::chrono::seconds now;
        const char* at;
        std::int64_t first;
    } cases[] = {
        {8h, "10:00", 26 * 3600},
        {20h, "10:00", 14 * 3600},
        {10h, "10:00", 24 * 3600},
        {9h + 59min + 30s, "10:00", 24 * 3600 + 30},
        {23h + 59min, "18:30:15", 18 * 3600 + 31 * 60 + 15},
    };
    for (const auto& c : cases) {
        const auto delays = DailyRewards::ReminderDelays(c.now, *DailyRewards::ParseTimeOfDay(c.at));
        EXPECT_EQ(delays[0], c.first) << c.at;
        // The later reminders follow at exact steps of a day.
        for (std::size_t i = 1; i < delays.size(); ++i)
            EXPECT_EQ(delays[i] - delays[i - 1], 24 * 3600);
    }
    // An hour out of range and a text that is no time both give an empty result, so callers must
    // test it before dereferencing as above.
    EXPECT_FALSE(DailyRewards::ParseTimeOfDay("25:00"));
    EXPECT_FALSE(DailyRewards::ParseTimeOfDay("soon"));
}

TEST_F(DailyRewardsTest, AClaimSchedulesTheFourRemindersOnlyWhenTheyAreSwitchedOn) {
    auto* notifications = Engine::FindObjectOfType<Moxitune::MXEngineNotifs>(true);
    // Uses the notification component if the world already has one, so that no second one is added
    // beside it.
    if (!notifications) {
        Engine::ConstructionScope scope;
        notifications = &Engine::GameObject::Create("Notifications").AddComponent<Moxitune::MXEngineNotifs>();
    }
    runner->StepFrames(1);
    SetLocalNow("2026-12-24T08:00:00");
    BuildCalendar();
    Logic().notificationTime = "10:00";
    ApplicationManager::config().application.dailyReward = 2;
    Logic().ClaimPrize();
    EXPECT_TRUE(notifications->scheduled().empty()) << "2: the calendar without reminders";

    ApplicationManager::config().application.dailyReward = 1;
    // A claim on the same day would be refused, so the clock moves on a day before reminders are
    // tried with the setting at 1.
    AdvanceClock(24h);
    Logic().CheckRewards();
    Logic().ClaimPrize();
    ASSERT_EQ(notifications->scheduled().size(), 4u);
    // No frame runs between the claim and this reading, so the differences below are exact: at
    // 08:00 with reminders at 10:00 they are 26, 50, 74 and 98 hours, under ids 10 to 13.
    const std::int64_t now = world->wallClock().UtcNowSeconds();
    for (std::size_t i = 0; i < 4; ++i) {
        const auto& reminder = notifications->scheduled()[i];
        EXPECT_EQ(reminder.id, 10 + static_cast<int>(i));
        EXPECT_EQ(reminder.title, DailyRewards::NOTIFICATION_TITLE);
        EXPECT_EQ(reminder.dueUtcSeconds - now, (26 + 24 * static_cast<std::int64_t>(i)) * 3600);
    }
}

TEST_F(DailyRewardsTest, WithTheCalendarSwitchedOffItNeverStarts) {
    // The setting has to be zero before the calendar is built, since that is when it decides
    // whether to start.
    ApplicationManager::config().application.dailyReward = 0;
    BuildCalendar();
    EXPECT_FALSE(Logic().isInitialized);
    EXPECT_FALSE(calendar->IsRewardAvailable());
}

TEST_F(DailyRewardsTest, AKillRightAfterAClaimKeepsThePrizeAndTheClaim) {
    SetLocalNow("2026-12-24T09:00:00");
    PlayerPrefs::SetInt(DailyRewards::LAST_REWARD, 1);
    PlayerPrefs::SetString(DailyRewards::LAST_REWARD_DATE, "2026-12-23");
    BuildCalendar();
    // Balance and prize are read before the claim, so that the save loaded after the restart can
    // be compared with them.
    const std::uint64_t coins = Datas().softCurrency();
    const int reward = Logic().GetReward(2).reward;
    ASSERT_EQ(ClaimFromMenu(), 2);
    // No frame runs: neither the deferred save nor the end-of-frame preference write happens.
    KillAndRestart();
    // Still the same local day, so day 2 counts as claimed today and day 3 is not due yet.
    SetLocalNow("2026-12-24T09:00:05");
    EXPECT_EQ(Datas().softCurrency(), coins + static_cast<std::uint64_t>(reward));
    BuildCalendar();
    EXPECT_EQ(Logic().lastReward, 2);
    EXPECT_EQ(Logic().availableReward, 0) << "no prize twice";
}

TEST_F(DailyRewardsTest, TheCalendarPopsUpByItselfOnceBetweenTwoClaims) {
    SetLocalNow("2026-12-24T09:00:00");
    // Marks the player as a returning one; on a very first start the calendar would stay closed.
    PlayerPrefs::SetInt(DailyRewards::NOT_FIRST_TIME_GAME_OPEN, 1);
    BuildCalendar();
    EXPECT_TRUE(calendar->isShown());
    Tap(*calendar->buttonQuit);
    EXPECT_FALSE(calendar->isShown());
    // The prize was left unclaimed and is still due, but the popup was already used up for it, and
    // that is remembered across the restart.
    KillAndRestart();
    SetLocalNow("2026-12-24T09:10:00");
    BuildCalendar();
    EXPECT_FALSE(calendar->isShown()) << "already popped up since the last claim";
}

} // namespace

namespace {

TEST_F(DailyRewardsTest, ALastDayClaimedWithoutALaterCheckStillStartsTheNextRunAtDayOne) {
    SetLocalNow("2026-12-24T09:00:00");
    BuildCalendar();
    // Written after the build because the number of days comes from the calendar's logic. It
    // recreates a finished run whose follow-up check never happened, so the next check has to
    // reset lastReward to 0 and offer day 1.
    PlayerPrefs::SetInt(DailyRewards::LAST_REWARD, Logic().dayCount());
    PlayerPrefs::SetString(DailyRewards::LAST_REWARD_DATE, "2026-12-20");
    Logic().CheckRewards();
    EXPECT_EQ(Logic().availableReward, 1) << "never a day past the end of the calendar";
    EXPECT_EQ(Logic().lastReward, 0);
}

} // namespace

namespace {

// A claim writes the prize to the save and the day to the preferences. A kill may fall after
// both writes, between them or before the save could be written: in every case the player ends
// up with the day's item exactly once.
TEST_F(DailyRewardsTest, AKillDuringAClaimNeitherLosesThePrizeNorPaysItTwice) {
    enum class KilledAt { AfterBothWrites, BetweenTheWrites, BeforeTheSave };
    for (const KilledAt at : {KilledAt::AfterBothWrites, KilledAt::BetweenTheWrites, KilledAt::BeforeTheSave}) {
        SCOPED_TRACE(static_cast<int>(at));
        // A new player each time.
        PlayerPrefs::DeleteAll();
        PlayerPrefs::Save();
        // The save file goes as well as the preferences; otherwise the restart would load the item
        // claimed in the previous round.
        std::filesystem::remove(Zibbet::GameDatas::SavePath());
        KillAndRestart();
        SetLocalNow("2026-12-24T09:00:00");
        BuildCalendar();
        // A directory under the name of the save's temporary file keeps the save from being
        // written, while the preferences still are.
        const auto blocker = Engine::DataFolder::Path() / "product.sav.tmp";
        if (at == KilledAt::BeforeTheSave)
            std::filesystem::create_directories(blocker); // the disk refuses the save
        // Counted before the claim, as the base for both outcomes below.
        const int owned = OwnedCount();
        ASSERT_EQ(ClaimFromMenu(), 1);
        const UnlockableContentPtr character = Logic().unlockableCharacter;
        if (at == KilledAt::BetweenTheWrites) {
            // The preferences as the kill leaves them: the note written, the day not yet.
            PlayerPrefs::DeleteKey(DailyRewards::LAST_REWARD);
            PlayerPrefs::DeleteKey(DailyRewards::LAST_REWARD_DATE);
            // The note holds the day, its date, a dash, and then the coins and the number of owned
            // items. Both figures are read after the claim, so they match the save on disk, and
            // the restart can tell that the prize arrived and count the day as claimed.
            PlayerPrefs::SetString(DailyRewards::CLAIM_IN_PROGRESS,
                                   "1 2026-12-24 - " + std::to_string(Datas().softCurrency()) + " " +
                                       std::to_string(Datas().contentUnlockedCount()));
            // Written out now, because the restart that follows stands for a kill and reads what
            // is on disk.
            PlayerPrefs::Save();
        }
        KillAndRestart();
        // Removed before the calendar is built, so that the repeated claim can be saved. Where no
        // blocker was made, this does nothing.
        std::filesystem::remove_all(blocker);
        SetLocalNow("2026-12-24T09:00:05");
        BuildCalendar();
        // In all three cases the restart settles the open claim and removes the note, so it cannot
        // be judged again later.
        EXPECT_FALSE(PlayerPrefs::HasKey(DailyRewards::CLAIM_IN_PROGRESS));
        if (at == KilledAt::BeforeTheSave) {
            EXPECT_EQ(OwnedCount(), owned) << "the save never had the item";
            ASSERT_EQ(Logic().availableReward, 1) << "so the day is given back";
            ASSERT_EQ(ClaimFromMenu(), 1);
            // A second restart shows that the repeated claim really reached the disk, and did not
            // just change the running game.
            KillAndRestart();
            SetLocalNow("2026-12-24T09:00:10");
            BuildCalendar();
        }
        EXPECT_EQ(OwnedCount(), owned + 1) << "the item, once";
        EXPECT_TRUE(manager->IsContentUnlocked(character.get()));
        EXPECT_EQ(Logic().lastReward, 1);
        EXPECT_EQ(Logic().availableReward, 0) << "nothing due twice";
    }
}

} // namespace

namespace {

// The open calendar checks the date every five seconds: past midnight the next day's claim comes
// up by itself.
TEST_F(DailyRewardsTest, TheOpenCalendarOffersTheNextDayWithinFiveSecondsOfMidnight) {
    SetLocalNow("2026-12-24T23:59:57");
    ClaimedToday(2);
    PlayerPrefs::SetInt(DailyRewards::NOT_FIRST_TIME_GAME_OPEN, 1);
    BuildCalendar();
    calendar->OnClickShowDailyReward();
    RunFor(1.0);
    EXPECT_FALSE(Active(calendar->buttonClaim.get()));
    EXPECT_EQ(calendar->textTimeDue->text, Calendar::COME_BACK_TEXT);
    // Five seconds cover one check wherever the timer stands, and carry the clock from 23:59:58 to
    // 00:00:03.
    RunFor(5.0);
    EXPECT_TRUE(Active(calendar->buttonClaim.get())) << "00:00:03 local, one check later";
    EXPECT_EQ(calendar->textTimeDue->text, Calendar::CAN_CLAIM_TEXT);
    EXPECT_EQ(StateOf(3), State::UNCLAIMED_AVAILABLE);
    // The claim the calendar now shows is a working one: it pays day 3 without the calendar being
    // opened anew.
    EXPECT_EQ(ClaimFromMenu(), 3);
}

} // namespace
