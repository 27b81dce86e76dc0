/*
 * Checks when the Christmas greeting comes back and what makes it snow. The clock helpers are
 * tested on their own first; the other tests start the whole application on a set wall clock and
 * then drive the manager through the menu. The date of the last greeting lives in the preferences
 * and links one popup check to the next, so a test that needs an earlier date stores it before
 * starting the application. Later checks follow one pattern: close the open popup, move the clock,
 * call CheckingPopup and look at the popup and the stored date.
 */
#include "MenuFixture.h"

#include "core/DailyRewards.h"
#include "screens/menu/ChristmasManager.h"
#include "screens/menu/ChristmasPopup.h"
#include "util/UIParticles.h"

#include "engine/core/WallClock.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/PlayerPrefs.h"

namespace {

using namespace std::chrono;
using Zibbet::Scene::MainScene::UI::ChristmasManager;
using Zibbet::Scene::MainScene::UI::ChristmasPopup;

// The parse result is dereferenced unchecked, so the text must be a well-formed ISO 8601 time.
system_clock::time_point At(const std::string& iso) { return *Engine::ParseIso8601(iso); }

TEST(ChristmasClockTest, HourStrikesCountWholeHoursOfTheClockNotElapsedTime) {
    struct Case {
        const char* from;
        const char* to;
        long long strikes;
    };
    // A strike is a full hour passed on the clock face. From 10:59 to 09:59 five days later is 5 *
    // 24 - 1 = 119, and one minute more, at 10:00, makes 120. A start exactly on the hour does not
    // count that hour, so 10:00:00 to 10:59:59 gives 0.
    for (const Case& c : {Case{"2026-12-01T10:59:00Z", "2026-12-06T09:59:00Z", 119},
                          Case{"2026-12-01T10:59:00Z", "2026-12-06T10:00:00Z", 120},
                          Case{"2026-12-01T10:59:00Z", "2026-12-01T11:00:00Z", 1},
                          Case{"2026-12-01T10:00:00Z", "2026-12-01T10:59:59Z", 0}}) {
        SCOPED_TRACE(std::string(c.from) + " → " + c.to);
        EXPECT_EQ(ChristmasManager::HourStrikesBetween(At(c.from), At(c.to)), c.strikes);
    }
    // A range that runs backwards must give a false result, not a negative count.
    EXPECT_FALSE(ChristmasManager::HourStrikesBetween(At("2026-12-02T00:00:00Z"), At("2026-12-01T00:00:00Z")));
}

TEST(ChristmasClockTest, RoundTripFormatKeepsTicksAndOffset) {
    // The 123456 microseconds print as seven digits, .1234560, because the format counts in steps
    // of 100 ns. The text shows local time, 10:59 at +01:00 for 09:59 UTC, and parsing gives back
    // both the UTC instant and the offset.
    const auto instant = At("2026-12-24T09:59:00Z") + microseconds(123456);
    const std::string text = ChristmasManager::FormatRoundTrip(instant, hours(1));
    EXPECT_EQ(text, "2026-12-24T10:59:00.1234560+01:00");
    const auto parsed = ChristmasManager::ParseRoundTrip(text);
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->first, instant);
    EXPECT_EQ(parsed->second, hours(1));
    // The first text has the wrong shape; the second has the right shape but a month 13. Both are
    // refused.
    EXPECT_FALSE(ChristmasManager::ParseRoundTrip("2026-12-24 10:59"));
    EXPECT_FALSE(ChristmasManager::ParseRoundTrip("2026-13-24T10:59:00.0000000+01:00"));
}

class ChristmasManagerTest : public MenuFixture {
protected:
    // Sets the clock and the preferences before the application starts, because the start itself
    // opens the menu and runs the popup check. The zero offset makes the first ten characters of
    // now the local date as well.
    void StartInDecember(const std::string& now, int christmasEvent = 1) {
        world->wallClock().SetUtcOffset(seconds(0));
        world->wallClock().SetNow(At(now), world->time().unscaledTime);
        // Today's calendar prize is already taken: a due prize would greet the player instead.
        Engine::PlayerPrefs::SetInt(Zibbet::DailyRewards::LAST_REWARD, 1);
        Engine::PlayerPrefs::SetString(Zibbet::DailyRewards::LAST_REWARD_DATE, now.substr(0, 10));
        StartApplication([christmasEvent](Zibbet::GameDatas&, Zibbet::GameConfig& config) {
            config.game.christmasEvent = christmasEvent;
        });
    }
    // The cast gives null both when no popup is open and when a different one is, so either case
    // counts as not shown.
    bool PopupShown() const { return dynamic_cast<ChristmasPopup*>(scene.ui->activePopup()) != nullptr; }
    ChristmasManager& Manager() const { return *Menu().christmasManager; }
};

TEST_F(ChristmasManagerTest, FirstMenuOpeningShowsThePopupAndStoresTheDate) {
    StartInDecember("2026-12-01T10:59:00Z");
    EXPECT_TRUE(PopupShown());
    const std::string stored = Engine::PlayerPrefs::GetString(ChristmasManager::LAST_DATE_KEY);
    // Only the text up to the seconds and the offset are compared; the fraction depends on how
    // much time the start-up took.
    EXPECT_TRUE(stored.starts_with("2026-12-01T10:59:00.") && stored.ends_with("+00:00")) << stored;
    // Closed first, or the old popup would still be found after the next check.
    scene.ui->CloseActivePopup(true);
    world->wallClock().SetNow(At("2026-12-01T11:59:00Z"), world->time().unscaledTime);
    Manager().CheckingPopup();
    EXPECT_FALSE(PopupShown()) << "an hour later: not again";
}

TEST_F(ChristmasManagerTest, TheHundredAndTwentiethStrikeBringsItBackAndAClockSetBackDoesNot) {
    Engine::PlayerPrefs::SetString(ChristmasManager::LAST_DATE_KEY, "2026-12-01T10:59:00.0000000+00:00");
    StartInDecember("2026-12-06T09:59:00Z");
    EXPECT_FALSE(PopupShown()) << "119 strikes";
    world->wallClock().SetNow(At("2026-12-06T10:00:00Z"), world->time().unscaledTime);
    Manager().CheckingPopup();
    EXPECT_TRUE(PopupShown()) << "120 strikes, although 119 hours and a minute have passed";

    scene.ui->CloseActivePopup(true);
    const std::string stored = Engine::PlayerPrefs::GetString(ChristmasManager::LAST_DATE_KEY);
    world->wallClock().SetNow(At("2026-12-05T12:00:00Z"), world->time().unscaledTime);
    Manager().CheckingPopup();
    EXPECT_FALSE(PopupShown()) << "the clock was set back";
    // A refused check must not rewrite the date either, or setting the clock back would shift the
    // wait.
    EXPECT_EQ(Engine::PlayerPrefs::GetString(ChristmasManager::LAST_DATE_KEY), stored);

    // A stored date later than tomorrow comes from a clock once set far ahead: the wait starts
    // now instead of at that date, without a popup now.
    world->wallClock().SetNow(At("2026-11-20T10:00:00Z"), world->time().unscaledTime);
    Manager().CheckingPopup();
    EXPECT_FALSE(PopupShown());
    EXPECT_EQ(Engine::PlayerPrefs::GetString(ChristmasManager::LAST_DATE_KEY), "2026-11-20T10:00:00.0000000+00:00");
    world->wallClock().SetNow(At("2026-11-25T10:00:00Z"), world->time().unscaledTime);
    Manager().CheckingPopup();
    EXPECT_TRUE(PopupShown()) << "120 hours after the mended date";
}

TEST_F(ChristmasManagerTest, ShakingWithTheEventAtOneSnows) {
    StartInDecember("2026-12-24T18:00:00Z", 1);
    world->GetSystem<Engine::InputSystem>().Shake(3);
    StepFrames(4);
    EXPECT_TRUE(Manager().snowing());
}

TEST_F(ChristmasManagerTest, ShakingSnowsForTenSecondsOnlyWithTheEventAtOneAndTheAKeyAlways) {
    StartInDecember("2026-12-24T18:00:00Z", 2);
    EXPECT_TRUE(PopupShown()) << "any non-zero value runs the popup check";
    auto& input = world->GetSystem<Engine::InputSystem>();
    input.Shake(3);
    StepFrames(4);
    EXPECT_FALSE(Manager().snowing()) << "shaking needs the event at exactly 1";

    // Press and release each get a frame of their own, so that the input system sees two separate
    // changes.
    input.InjectKey("A", true);
    StepFrames(1);
    input.InjectKey("A", false);
    StepFrames(1);
    EXPECT_TRUE(Manager().snowing());
    EXPECT_FALSE(PopupShown()) << "the snow clears the greeting away";
    RunFor(5.0);
    input.InjectKey("A", true); // while it snows: no restart, no extension
    StepFrames(1);
    input.InjectKey("A", false);
    // Just over ten seconds have passed since the first press. Had the second press restarted the
    // snow, it would go on for about five seconds more.
    RunFor(5.1);
    EXPECT_FALSE(Manager().snowing());
}

} // namespace
