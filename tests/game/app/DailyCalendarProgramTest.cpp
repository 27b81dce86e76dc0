// The reward calendar as a player meets it in the program itself: one start of the game a day
// (--now), the autoplay bot tapping what the calendar offers, over a whole run of days and into
// the next, with kills in the middle of a start; the save, the preferences and the reminders in
// the data folder hold exactly the prizes claimed.
#include "core/SavedDatas.h"

#include "engine/platform/DataFolder.h"
#include "engine/platform/FileIO.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using namespace std::chrono_literals;

// In UTC, so the local calendar date is the date of --now.
std::string GameCommand(const std::string& arguments) {
    return "TZ=UTC0 " + std::string(CORNHOLE_BINARY_DIR) + "/apps/cornhole " + arguments;
}

// One start of the game at `now`: the bot (playing only the campaign, so no gift or shop draw
// changes the items) deals with the calendar, with a look at each screen before it taps, and the
// run ends a few seconds of game time later.
std::string StartOfTheDay(const std::filesystem::path& folder, const std::string& now) {
    return "--headless --autoplay --autoplay-policy campaign --seed 7 --log-level info --exit-after 8 --now " + now +
           " --data-dir " +
           folder.string();
}

struct GameRun {
    int exitCode = -1;
    std::string log;
};

GameRun RunGame(const std::string& arguments) {
    FILE* pipe = ::popen((GameCommand(arguments) + " 2>&1").c_str(), "r");
    GameRun run;
    char buffer[4096];
    while (const std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe))
        run.log.append(buffer, n);
    const int status = ::pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// The same start, killed without warning `after` it began.
void KilledRun(const std::string& arguments, std::chrono::milliseconds after) {
    const std::string command = "exec " + GameCommand(arguments) + " >/dev/null 2>&1";
    const pid_t child = ::fork();
    if (child == 0) {
        ::execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    std::this_thread::sleep_for(after);
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
}

int Count(const std::string& text, const std::string& what) {
    int count = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++count;
    return count;
}

nlohmann::json ReadJson(const std::filesystem::path& path) {
    const auto text = Engine::FileIO::ReadAll(path);
    return text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
}

// UTC seconds of a "YYYY-MM-DDTHH:MM:SSZ" instant.
std::int64_t Epoch(const std::string& iso) {
    std::tm parts{};
    ::strptime(iso.c_str(), "%Y-%m-%dT%H:%M:%SZ", &parts);
    return static_cast<std::int64_t>(::timegm(&parts));
}

class DailyCalendarProgramTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto authored = ReadJson(std::filesystem::path(CORNHOLE_ASSETS_DIR) / "config/DailyRewards.json");
        ASSERT_TRUE(authored.is_object());
        for (const auto& day : authored["rewards"])
            rewards.push_back(day["reward"].get<int>());
        reminderAt = authored["notificationTime"].get<std::string>();
    }

    Zibbet::SavedDatas Save() const {
        const auto bytes = Engine::FileIO::ReadAll(folder / Zibbet::SavedDatas::FILENAME);
        const auto save = bytes ? Zibbet::SavedDatas::FromSaveFile(*bytes) : std::nullopt;
        EXPECT_TRUE(save) << "the save is readable";
        return save.value_or(Zibbet::SavedDatas{});
    }
    static std::size_t Owned(const Zibbet::SavedDatas& save) {
        return save.unlockedBags.size() + save.unlockedBoards.size() + save.unlockedCharacters.size() +
               save.unlockedFxs.size();
    }
    nlohmann::json Prefs() const { return ReadJson(folder / "prefs.json"); }
    static int IntPref(const nlohmann::json& prefs, const char* key) {
        return prefs.contains(key) ? prefs[key]["value"].get<int>() : -1;
    }

    // The state the data folder must be in after the prizes of `claimed` days (in order) were
    // handed out, the last ones on `date`; `firstItems` is what a player owns before any prize.
    void ExpectClaimed(const std::vector<int>& claimed, const std::string& date, std::size_t firstItems) {
        std::uint64_t coins = 0;
        std::size_t items = firstItems;
        for (int day : claimed) {
            if (rewards[static_cast<std::size_t>(day - 1)] >= 1)
                coins += static_cast<std::uint64_t>(rewards[static_cast<std::size_t>(day - 1)]);
            else
                ++items;
        }
        const Zibbet::SavedDatas save = Save();
        EXPECT_EQ(save.softCurrency, coins) << "the coin days, each once";
        EXPECT_EQ(Owned(save), items) << "the item days, each once";
        const auto prefs = Prefs();
        ASSERT_TRUE(prefs.is_object());
        const int last = claimed.back();
        // After the last day the next check has already started the next run.
        EXPECT_EQ(IntPref(prefs, "LastReward"), last == static_cast<int>(rewards.size()) ? 0 : last);
        EXPECT_EQ(prefs["LastRewardDate"]["value"], date);
        EXPECT_FALSE(prefs.contains("DailyRewardClaimInProgress"));

        // The reminders wait in the data folder: the next reminder time a day or so ahead, then daily.
        const auto reminders = ReadJson(folder / "notifications.json");
        ASSERT_TRUE(reminders.is_array());
        ASSERT_EQ(reminders.size(), 4u);
        const std::int64_t first = Epoch(date + "T" + reminderAt + ":00Z") + 24 * 3600;
        for (std::size_t i = 0; i < 4; ++i) {
            EXPECT_EQ(reminders[i]["id"], 10 + static_cast<int>(i));
            EXPECT_EQ(reminders[i]["due"], first + static_cast<std::int64_t>(i) * 24 * 3600) << i;
        }
    }

    std::filesystem::path folder = Engine::DataFolder::Path() / "calendar-days";
    std::vector<int> rewards;
    std::string reminderAt;
};

TEST_F(DailyCalendarProgramTest, OneStartADayRunsTheCalendarToItsEndAndAgain) {
    ASSERT_EQ(rewards.size(), 7u) << "the days below follow the shipped calendar";
    // The bot takes the sixth prize at once after the fifth, as the calendar offers; a missed day
    // (the 26th) does not break the run; after the seventh day the run starts again.
    const struct {
        const char* date;
        std::vector<int> days;
        bool killedFirst; // the first starts of that day are killed at moments spread over start-up and claim
    } starts[] = {{"2026-12-20", {1}, false}, {"2026-12-21", {2}, true},    {"2026-12-22", {3}, false},
                  {"2026-12-23", {4}, true},  {"2026-12-24", {5, 6}, false}, {"2026-12-25", {7}, false},
                  {"2026-12-27", {1}, false}, {"2026-12-28", {2}, false},    {"2026-12-29", {3}, false}};
    std::vector<int> claimed;
    std::size_t firstItems = 0;
    for (const auto& start : starts) {
        const std::string date = start.date;
        SCOPED_TRACE(date);
        const std::string now = date + "T19:30:00Z";
        if (start.killedFirst)
            for (int ms = 40; ms <= 340; ms += 30)
                KilledRun(StartOfTheDay(folder, now), std::chrono::milliseconds(ms));

        const GameRun run = RunGame(StartOfTheDay(folder, now));
        ASSERT_EQ(run.exitCode, 0) << run.log;
        if (claimed.empty()) {
            EXPECT_EQ(Count(run.log, "DailyRewards - the calendar opens, day 1 due"), 1)
                << "a new player meets the calendar on the menu\n" << run.log;
            const Zibbet::SavedDatas save = Save();
            ASSERT_EQ(save.unlockedCharacters.size(), 2u) << "the first day's character";
            firstItems = Owned(save) - 1;
        } else {
            EXPECT_GE(Count(run.log, "[Notification] "), 1) << "the last reminder came due\n" << run.log;
        }
        if (!start.killedFirst)
            for (int day : start.days)
                EXPECT_EQ(Count(run.log, "DailyRewards - day " + std::to_string(day) + " claimed"), 1) << run.log;
        claimed.insert(claimed.end(), start.days.begin(), start.days.end());
        ExpectClaimed(claimed, date, firstItems);

        if (claimed.size() == 1) {
            // Back the same evening: the calendar shows itself once, with nothing to claim.
            const GameRun again = RunGame(StartOfTheDay(folder, date + "T21:00:00Z"));
            ASSERT_EQ(again.exitCode, 0);
            EXPECT_EQ(Count(again.log, " claimed"), 0) << again.log;
            EXPECT_EQ(Count(again.log, "DailyRewards - the calendar opens, nothing due"), 1) << again.log;
            ExpectClaimed(claimed, date, firstItems);
        }
    }
}

} // namespace

// A new day's calendar and the world tournament's unlock can open at the same start, the unlock's
// popup over the calendar: the bot answers what lies on top, as a player does, and plays on.
TEST_F(DailyCalendarProgramTest, TheBotAnswersATournamentUnlockOpenedOverTheCalendar) {
    std::filesystem::create_directories(folder);
    Zibbet::SavedDatas save;
    save.playerName = "SOAKER";
    save.selectedFederation = 3;
    save.haveCompleteTutorial = true;
    save.playRank = 20; // the world tournament's rank, not yet unlocked
    save.tournamentIsUnlocked = true;
    ASSERT_TRUE(Engine::FileIO::WriteAtomic(folder / Zibbet::SavedDatas::FILENAME, save.ToSaveFile()));

    const GameRun run = RunGame("--headless --autoplay --matches 1 --autoplay-patience 30 --seed 7 --log-level info "
                                "--now 2026-03-15T10:27:00Z --data-dir " + folder.string());
    EXPECT_EQ(run.exitCode, 0) << run.log;
    EXPECT_EQ(Count(run.log, "the bot is stuck"), 0) << run.log;
    EXPECT_TRUE(Save().tournamentInternationalIsUnlocked) << "the unlock was answered\n" << run.log;
}
