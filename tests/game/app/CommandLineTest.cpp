// The game program itself: how it answers its command line.
#include "content/GameAssetsLoader.h"
#include "core/SavedDatas.h"
#include "core/MsNrbfString.h"

#include "engine/platform/DataFolder.h"
#include "engine/platform/DataFolderLock.h"
#include "engine/platform/FileIO.h"
#include "engine/render/Bitmap.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <set>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The arguments are pasted into a shell line as they are, so a caller quotes values that are empty
// or hold spaces, as in "--data-dir ''".
std::string GameCommand(const std::string& arguments) { return std::string(CORNHOLE_BINARY_DIR) + "/apps/cornhole " + arguments; }

int RunGame(const std::string& arguments) {
    // std::system returns a wait status, not an exit code, so it is unpacked below; -1 stands for
    // a run that did not exit normally.
    const int status = std::system((GameCommand(arguments) + " >/dev/null 2>&1").c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

struct GameRun {
    // -1 when the command did not end by exiting.
    int exitCode;
    std::string errors; // what the program said on stderr
};

GameRun RunGameErrors(const std::string& arguments) {
    // The order of the redirections matters: stderr is first pointed at the pipe, then stdout
    // alone is sent to /dev/null. The other way round both would vanish.
    FILE* pipe = ::popen((GameCommand(arguments) + " 2>&1 >/dev/null").c_str(), "r");
    std::string errors;
    char buffer[4096];
    // Reads until the writer closes its end, so a game with much to say never blocks on a full
    // pipe before pclose waits for it.
    while (const std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe))
        errors.append(buffer, n);
    const int status = ::pclose(pipe);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, errors};
}

// The game in the background, as a shell would start it; its pid is the game's own.
pid_t StartGame(const std::string& arguments) {
    // With "exec" the shell turns into the game instead of staying as its parent, so kill and
    // waitpid on the forked pid act on the game itself.
    const std::string command = "exec " + GameCommand(arguments) + " >/dev/null 2>&1";
    const pid_t child = ::fork();
    if (child == 0) {
        ::execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    // The caller has to collect this process with waitpid, either itself or through WaitForAThrow
    // when that sees the game end.
    return child;
}

// Empty both when there is no file yet and when its bytes do not decode, so it can be polled while
// the game is still starting.
std::optional<Zibbet::SavedDatas> ReadSave(const std::filesystem::path& folder) {
    const auto bytes = Engine::FileIO::ReadAll(folder / Zibbet::SavedDatas::FILENAME);
    return bytes ? Zibbet::SavedDatas::FromSaveFile(*bytes) : std::nullopt;
}

// Waits (without judging how long it takes) until a throw reached the save.
bool WaitForAThrow(const std::filesystem::path& folder, pid_t game) {
    // Only a limit against hanging for ever; a slow machine that gets there sooner passes.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::minutes(3);
    while (std::chrono::steady_clock::now() < giveUp) {
        if (const auto saved = ReadSave(folder); saved && saved->throwCount > 0)
            return true;
        // WNOHANG returns at once while the game runs. Once it has ended, this call has already
        // reaped it, so after a false result the pid must not be waited for again.
        if (::waitpid(game, nullptr, WNOHANG) == game)
            return false;
        ::usleep(20000);
    }
    return false;
}

TEST(CommandLineTest, BadOptionsAndValuesExitWithTwo) {
    // The range comes from the shipped campaign, so adding levels does not break the test: with N
    // levels the valid indices are 0 to N - 1, and N itself is the first one refused.
    const auto campaign = Zibbet::GameAssetsLoader::LoadFromFolder(CORNHOLE_ASSETS_DIR).classicLevels.size();
    const std::string levelRange = "--level must be between 0 and " + std::to_string(campaign - 1);
    const std::string pastTheEnd = "--level " + std::to_string(campaign);
    const struct {
        std::string arguments;
        std::string message; // what the player reads
    } bad[] = {
        {"--bogus", "The following argument was not expected: --bogus"},
        {"--level", "--level: 1 required N missing"},
        {"--level -3", levelRange},
        {pastTheEnd, levelRange},
        {"--level 2.5", "--level must be a whole number, not '2.5'"},
        {"--matches 0", "--matches must be between 1 and 1000000"},
        {"--matches 1e3", "--matches must be a whole number, not '1e3'"},
        {"--now yesterday", "--now: 'yesterday' is not an ISO 8601 instant"},
        {"--now 2026-03-14T09:00:00+14:30", "is not an ISO 8601 instant"},
        {"--now 1969-12-31T23:59:59Z", "--now must be between 1970-01-01T00:00:00Z and 2106-02-07T06:28:15Z"},
        {"--now 2106-02-07T06:28:16Z", "--now must be between 1970-01-01T00:00:00Z and 2106-02-07T06:28:15Z"},
        {"--log-level loud", "--log-level: loud not in {info,warning,error,off}"},
        {"--exit-after abc", "--exit-after must be a number, not 'abc'"},
        {"--exit-after nan", "--exit-after must be more than 0 and at most 1000000"},
        {"--exit-after inf", "--exit-after must be more than 0 and at most 1000000"},
        {"--exit-after 0", "--exit-after must be more than 0 and at most 1000000"},
        {"--exit-after 1e400", "--exit-after must be more than 0 and at most 1000000"},
        {"--screenshot-at nan", "--screenshot-at must be between 0 and 1000000"},
        {"--screenshot-at 1,,3", "--screenshot-at must be a number, not ''"},
        {"--seed -1", "--seed must be between 0 and 18446744073709551615"},
        {"--seed 18446744073709551616", "--seed must be between 0 and 18446744073709551615"},
        {"--seed 1.5", "--seed must be a whole number, not '1.5'"},
        {"--data-dir ''", "--data-dir must not be empty"},
        {"--seed ''", "--seed must not be empty"},
        {"--now ''", "--now must not be empty"},
        {"--autoplay --report ''", "--report must not be empty"},
        {"--screenshot ''", "--screenshot must not be empty"},
        {"--publisher-url 'not a url'", "--publisher-url must not hold spaces or control characters"},
        {"--publisher-url ftp://127.0.0.1:8787", "--publisher-url: 'ftp://127.0.0.1:8787' is not an http:// or https:// URL"},
        {"--publisher-url 127.0.0.1:8787", "is not an http:// or https:// URL"},
        {"--publisher-url http://127.0.0.1:99999", "--publisher-url: 'http://127.0.0.1:99999' has no valid port (1 to 65535)"},
        {"--publisher-url http://:8787", "has no valid host"},
        {"--publisher-url http://127.0.0.1:", "has an empty port"},
        {"--publisher-url \"$(printf 'http://127.0.0.1:8787/\\r\\nX-Injected: 1')\"",
         "--publisher-url must not hold spaces or control characters"},
        {"--report r.jsonl", "--report needs --autoplay"},
        {"--autoplay-policy campaign", "--autoplay-policy needs --autoplay"},
        {"--autoplay --autoplay-policy lazy", "--autoplay-policy: lazy not in {campaign,everything}"},
        {"--autoplay --autoplay-patience 0", "--autoplay-patience must be more than 0 and at most 1000000"},
        {"--autoplay --autoplay-shots /proc/version/shots", "--autoplay-shots: cannot make the folder /proc/version/shots"},
        {"--autoplay --report /proc/version/r.jsonl", "--report: /proc/version/r.jsonl: /proc/version is not a folder"},
        {"--autoplay --report /proc/version/a/r.jsonl", "--report: /proc/version/a/r.jsonl: cannot make the folder /proc/version/a"},
        {"--autoplay --report /tmp", "--report: /tmp: is a folder"},
        {"--screenshot /proc/version/a/x.png", "--screenshot: /proc/version/a/x.png: cannot make the folder /proc/version/a"},
        {"--phone 1080", "--phone: '1080' is not a size WxH"},
        {"--phone 0x2340", "--phone: '0x2340' is not a size WxH"},
        {"--phone 1080x2340x3", "--phone: '1080x2340x3' is not a size WxH"},
        {"--window big", "--window: 'big' is not a size WxH"},
        {"--window -400x900", "--window: '-400x900' is not a size WxH"},
        {"--window 400x", "--window: '400x' is not a size WxH"},
        {"--render-scale 0.1", "--render-scale must be between 0.25 and 1"},
        {"--render-scale sharp", "--render-scale must be a number, not 'sharp'"},
    };
    // Each case is a whole run of the program. The message is looked for anywhere in stderr, so a
    // row may give just the telling part, such as "has an empty port".
    for (const auto& c : bad) {
        const GameRun run = RunGameErrors(c.arguments);
        EXPECT_EQ(run.exitCode, 2) << c.arguments;
        EXPECT_NE(run.errors.find(c.message), std::string::npos) << c.arguments << " said: " << run.errors;
        // 1.79769 is how the largest double begins when printed; a range without a real upper
        // limit must not show it to the player.
        EXPECT_EQ(run.errors.find("1.79769"), std::string::npos) << "no double maximum in " << run.errors;
    }
    // From here on the accepted side is tested, so that a program refusing everything could not
    // pass.
    EXPECT_EQ(RunGame("--help"), 0);
    // These runs really start the game, so exit code 0 needs both an accepted URL and a clean
    // short run. The empty URL is allowed here, although other options refuse an empty value.
    for (const char* url : {"http://127.0.0.1:1", "https://publisher.example/api", "http://[::1]:8787/", ""})
        EXPECT_EQ(RunGame("--headless --exit-after 0.1 --publisher-url '" + std::string(url) + "' --data-dir " +
                          (Engine::DataFolder::Path() / "url").string()),
                  0)
            << url;
    // This is 2^64 - 1; the table above refuses the number one higher.
    EXPECT_EQ(RunGame("--seed 18446744073709551615 --headless --exit-after 0.1 --data-dir " +
                      (Engine::DataFolder::Path() / "seed").string()),
              0)
        << "the largest seed is a seed";
}

TEST(CommandLineTest, HelpShowsDefaultsAndRanges) {
    // Only stdout goes into the pipe, so the help has to be printed there and not on stderr.
    FILE* pipe = ::popen(GameCommand("--help").c_str(), "r");
    std::string help;
    char buffer[4096];
    while (const std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe))
        help.append(buffer, n);
    ::pclose(pipe);
    // Fragments rather than whole lines, so the wording around them can change. "(default: /" asks
    // for a default that is printed as an absolute path.
    for (const char* expected : {"(default: warning)", "(default: 1)", "(default: 2)", "game seconds",
                                 "virtual clock", "0 to 18446744073709551615", "(default: /", "campaign's last index",
                                 "SIGQUIT and SIGUSR1 keep"})
        EXPECT_NE(help.find(expected), std::string::npos) << expected;
}

// Two games on one folder would overwrite each other's progress: the second one is turned away.
TEST(CommandLineTest, ASecondProcessOnTheSameDataFolderExitsWithTwo) {
    // The lock is taken by the test process itself, which makes the program started below the
    // second process on the folder.
    const auto folder = Engine::DataFolder::Path() / "shared";
    std::string error;
    auto held = Engine::DataFolderLock::Acquire(folder, error); // as a running game holds it
    ASSERT_TRUE(held) << error;
    // A run that wrongly got in would end by itself after half a second, so the test cannot hang
    // here.
    const GameRun second = RunGameErrors("--headless --exit-after 0.5 --data-dir " + folder.string());
    EXPECT_EQ(second.exitCode, 2);
    EXPECT_NE(second.errors.find("the data folder " + folder.string() + " is in use by another cornhole process"),
              std::string::npos)
        << second.errors;
    // A normal short run saves when it quits, so a missing save shows that the refusal came before
    // any of that.
    EXPECT_FALSE(std::filesystem::exists(folder / Zibbet::SavedDatas::FILENAME)) << "it touched nothing";
    // Dropping the lock frees the folder; the same command must now succeed, which proves that the
    // lock was what stopped it.
    held.reset();
    EXPECT_EQ(RunGame("--headless --exit-after 0.5 --data-dir " + folder.string()), 0) << "free again";
}

// Asked to stop by the system or a terminal, a headless game quits as a window does: saving.
TEST(CommandLineTest, TermIntAndHupQuitCleanlyAndSave) {
    // Each signal gets a folder of its own, so every save starts from nothing and the session
    // count below can be compared with exactly 1.
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        const auto folder = Engine::DataFolder::Path() / ("signal-" + std::to_string(signal));
        // So many matches that the run will not finish by itself before the signal arrives.
        const pid_t game = StartGame("--headless --autoplay --matches 100000 --data-dir " + folder.string());
        // A throw in the save shows that the game is past its start and has progress that could be
        // lost.
        ASSERT_TRUE(WaitForAThrow(folder, game)) << "signal " << signal;
        // Read before the signal is sent. The game may go on throwing until it reacts, so the
        // final count may be higher but must not be lower.
        const std::uint64_t thrown = ReadSave(folder)->throwCount;
        ::kill(game, signal);
        int status = 0;
        // Without WNOHANG this blocks until the game has ended, so the save read below is its last
        // one.
        ASSERT_EQ(::waitpid(game, &status, 0), game);
        // A process that died of the signal has no exit code; WIFEXITED is false for it even if a
        // save was written earlier.
        ASSERT_TRUE(WIFEXITED(status)) << "killed by signal " << signal << " instead of quitting";
        EXPECT_EQ(WEXITSTATUS(status), 0) << signal;
        const auto saved = ReadSave(folder);
        ASSERT_TRUE(saved) << signal;
        EXPECT_GE(saved->throwCount, thrown) << signal;
        // One start is one session: saving on the way out must not count a second.
        EXPECT_EQ(saved->sessionCount, 1u) << signal;
    }
}

// The game ends in failure when the progress could not be written at the end, with one line saying so.
TEST(CommandLineTest, AFailedFinalSaveExitsWithOne) {
    const auto folder = Engine::DataFolder::Path() / "full";
    // A folder stands where the save's temporary file belongs, and a folder cannot be opened for
    // writing as a file.
    std::filesystem::create_directories(folder / "product.sav.tmp"); // every write of the save fails
    // Exit code 1 alone would not tell this failure from others, so the closing message is checked
    // as well.
    const GameRun run = RunGameErrors("--headless --level 0 --exit-after 3 --data-dir " + folder.string());
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.errors.find("cornhole: the progress of this session was not saved"), std::string::npos) << run.errors;
    std::size_t lines = 0;
    // Moving on by one after each hit finds the next occurrence; the loop ends when find returns
    // npos.
    for (std::size_t at = 0; (at = run.errors.find("[error]", at)) != std::string::npos; ++at)
        ++lines;
    EXPECT_EQ(lines, 1u) << "one line while playing, however often it was retried:\n" << run.errors;

    // Here the save's own path is a folder with something in it, so it can neither be read as a
    // save nor be replaced by a file moved onto it.
    const auto locked = Engine::DataFolder::Path() / "unopenable";
    std::filesystem::create_directories(locked / "product.sav" / "inside");
    EXPECT_EQ(RunGameErrors("--headless --exit-after 2 --data-dir " + locked.string()).exitCode, 1);
    // The inner folder being there still shows that the game did not clear the path to make room
    // for a new save.
    EXPECT_TRUE(std::filesystem::is_directory(locked / "product.sav" / "inside")) << "never written over";
}

// One run records a whole match: a picture at each moment asked for.
TEST(CommandLineTest, ScreenshotsAtSeveralMoments) {
    // No --exit-after is given in this test, so each run has to end by itself once its last
    // picture is taken.
    const auto folder = Engine::DataFolder::Path() / "shots";
    std::filesystem::create_directories(folder);
    // "{t}" in the name is replaced by the moment as it was written: 0.5 gives at-0.5.png and 1.25
    // gives at-1.25.png.
    EXPECT_EQ(RunGame("--headless --level 0 --screenshot " + (folder / "at-{t}.png").string() +
                      " --screenshot-at 0.5,1.25 --data-dir " + (folder / "data").string()),
              0);
    EXPECT_TRUE(Engine::Bitmap::LoadPng(folder / "at-0.5.png").has_value());
    EXPECT_TRUE(Engine::Bitmap::LoadPng(folder / "at-1.25.png").has_value());
    // Without "{t}" two moments would share one name, so a number is put before the extension. The
    // moments are given out of order on purpose.
    EXPECT_EQ(RunGame("--headless --level 0 --screenshot " + (folder / "match.png").string() +
                      " --screenshot-at 1,0.5 --data-dir " + (folder / "data").string()),
              0);
    // Loading the file checks that it holds a whole picture, not just that something has the name.
    EXPECT_TRUE(Engine::Bitmap::LoadPng(folder / "match-1.png").has_value()) << "numbered in time order";
    EXPECT_TRUE(Engine::Bitmap::LoadPng(folder / "match-2.png").has_value());
}

// A reader that goes away (`| head`) is a failed write: the game logs it, stops writing there and
// quits with a save and exit code 1, instead of being killed by SIGPIPE with the session unsaved.
TEST(CommandLineTest, AClosedOutputQuitsWithASaveAndExitsWithOne) {
    // The status and error files sit beside the data folder, not in it.
    const auto folder = Engine::DataFolder::Path() / "closed-output";
    const auto status = Engine::DataFolder::Path() / "closed-output-status";
    // A pipeline reports the status of its last command, which is head, so the subshell writes the
    // game's own exit code to a file. Once head has taken its 10 bytes and left, a later write of
    // the game to the pipe fails.
    const std::string command = "(" + GameCommand("--headless --autoplay --matches 50 --data-dir " + folder.string()) +
                                " 2>" + (folder.string() + "-errors") + "; echo $? > " + status.string() +
                                ") | head -c 10 >/dev/null";
    // This also makes the parent folder, which must exist before the shell opens the error and
    // status files in it.
    std::filesystem::create_directories(folder);
    // This 0 is head's status; it says nothing about the game.
    ASSERT_EQ(std::system(command.c_str()), 0);
    // The newline comes from echo. A game killed by SIGPIPE would leave 141 here, which is 128 +
    // 13.
    EXPECT_EQ(Engine::FileIO::ReadAll(status).value_or(""), "1\n");
    const std::string errors = Engine::FileIO::ReadAll(folder.string() + "-errors").value_or("");
    EXPECT_NE(errors.find("The standard output cannot be written (Broken pipe)"), std::string::npos) << errors;
    EXPECT_NE(errors.find("cornhole: the standard output was closed, so the run ended early"), std::string::npos)
        << errors;
    const auto saved = ReadSave(folder);
    ASSERT_TRUE(saved);
    // Wins and losses together count the finished matches: between 1 and 49 of the 50 asked for.
    EXPECT_GE(saved->gameWonCount + saved->gameLostCount, 1u) << "the matches played are kept";
    EXPECT_LT(saved->gameWonCount + saved->gameLostCount, 50u) << "the run ended early";
}

// Whether the process catches SIGTERM yet (its quit handler is installed), read from /proc.
bool CatchesSigterm(pid_t process) {
    // Opened anew on each call, as the file is a snapshot taken when it is read.
    std::ifstream status("/proc/" + std::to_string(process) + "/status");
    std::string line;
    // SigCgt is a hexadecimal mask of the caught signals, in which signal n has bit n - 1. SIGTERM
    // is 15, so a mask of 4000 shifted right by 14 leaves 1.
    while (std::getline(status, line))
        if (line.starts_with("SigCgt:"))
            return (std::stoull(line.substr(7), nullptr, 16) >> (SIGTERM - 1)) & 1u;
    // Also the answer when the process is gone and the file cannot be opened.
    return false;
}

// Every orderly quit closes the report with its ledger line, a quit asked by a signal too, even
// one that comes during the loading screen, before the bot has played.
TEST(CommandLineTest, TheReportEndsWithItsLedgerAfterASigterm) {
    // The two passes differ only in when the signal is sent, and each has its own folder and
    // report.
    for (const bool early : {true, false}) {
        SCOPED_TRACE(early ? "during the loading screen" : "during a match");
        const auto folder = Engine::DataFolder::Path() / (early ? "ledger-early" : "ledger");
        const auto report = folder.string() + ".jsonl";
        const pid_t game = StartGame("--headless --autoplay --matches 100000 --report " + report + " --data-dir " +
                                     folder.string());
        // Before the handler is installed SIGTERM would kill the game at once and no ledger could
        // be written, so the signal waits for the handler, but for nothing more.
        if (early) {
            const auto giveUp = std::chrono::steady_clock::now() + std::chrono::minutes(1);
            while (!CatchesSigterm(game) && std::chrono::steady_clock::now() < giveUp)
                ::usleep(1000);
        } else {
            // A throw in the save means that the bot is in the middle of a match.
            ASSERT_TRUE(WaitForAThrow(folder, game));
        }
        ::kill(game, SIGTERM);
        int status = 0;
        ASSERT_EQ(::waitpid(game, &status, 0), game);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        // A missing report becomes an empty string, which the next check refuses.
        const std::string text = Engine::FileIO::ReadAll(report).value_or("");
        ASSERT_FALSE(text.empty());
        // Finds the newline before the last line, starting at size - 2 to step over the one that
        // ends the text. For "a\nb\n" the search starts at index 2 and finds index 1, so the last
        // line is "b\n". With a single line there is no such newline and the whole text is taken.
        const std::size_t lineStart = text.size() < 2 ? 0 : text.rfind('\n', text.size() - 2);
        const std::string last = text.substr(lineStart == std::string::npos ? 0 : lineStart + 1);
        // Parsing without exceptions turns a broken line into a discarded value, for which
        // contains() is false, so a half-written ledger fails the check instead of throwing.
        EXPECT_TRUE(nlohmann::json::parse(last, nullptr, false).contains("end")) << text;
    }
}

// Headless, the bot's pictures are drawn offscreen, and no sound device is opened.
TEST(CommandLineTest, AHeadlessBotTakesItsPicturesAndOpensNoSoundDevice) {
    const auto folder = Engine::DataFolder::Path() / "bot-shots";
    // The small window keeps the pictures cheap, and the info level lets through messages that the
    // default warning level would hide, which the checks for sound errors below depend on.
    const GameRun run = RunGameErrors("--headless --autoplay --matches 1 --window 90x195 --autoplay-shots " + (folder / "shots").string() +
                                      " --log-level info --data-dir " + (folder / "data").string());
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    std::size_t pictures = 0;
    std::error_code ignored;
    // With an error code, a missing folder gives an empty loop instead of an exception, and the
    // count below then reports the failure.
    for (const auto& entry : std::filesystem::directory_iterator(folder / "shots", ignored))
        if (Engine::Bitmap::LoadPng(entry.path()))
            ++pictures;
    EXPECT_GE(pictures, 3u) << "the loading screen, the menu and the match at least";
    EXPECT_EQ(run.errors.find("ALSA"), std::string::npos) << run.errors;
    EXPECT_EQ(run.errors.find("No audio device"), std::string::npos) << "no device was even tried:\n" << run.errors;
}

// The next start counts its days from this one: two starts on following days make a run of two.
TEST(CommandLineTest, StartsOnFollowingDaysCountAsConsecutive) {
    // All starts share this folder, since each one compares its day with what the one before it
    // saved.
    const auto folder = Engine::DataFolder::Path() / "days";
    // The second start is on the next day and makes the run two days long; the third is on that
    // same day and must leave it at two.
    for (const char* day : {"2027-03-14T09:00:00Z", "2027-03-15T21:00:00Z", "2027-03-15T22:00:00Z"})
        ASSERT_EQ(RunGame("--headless --exit-after 3 --now " + std::string(day) + " --data-dir " + folder.string()), 0);
    const auto saved = ReadSave(folder);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->consecutiveDaysLaunches, 2u);
    // A lower bound, because the game quits a few seconds after the instant given with --now.
    EXPECT_GE(saved->lastApplicationQuitTime, 1805148000u) << "the quit of the last start, 2027-03-15T22:00Z";
    // The 16th is left out, so the count falls back to 1, the new day itself, rather than to 0.
    EXPECT_EQ(RunGame("--headless --exit-after 3 --now 2027-03-17T09:00:00Z --data-dir " + folder.string()), 0);
    EXPECT_EQ(ReadSave(folder)->consecutiveDaysLaunches, 1u) << "a day missed starts a new run";
}

// An output that fails in the middle of a run fails the run.
TEST(CommandLineTest, AReportThatCannotBeWrittenLaterExitsWithOne) {
    // /dev/full can be opened but refuses every write for lack of space, so the check of the
    // option at the start passes and the failure comes only with a later write.
    const auto folder = Engine::DataFolder::Path() / "report";
    EXPECT_EQ(RunGame("--headless --autoplay --matches 1 --report /dev/full --data-dir " + folder.string()), 1);
}

// Quitting in the middle of a match tears down a live level, its bags and the routines waiting on it.
TEST(CommandLineTest, QuittingDuringAMatchEndsCleanly) {
    // The exit code would show a crash during the teardown, and the save shows that quitting got
    // as far as writing it.
    const auto folder = Engine::DataFolder::Path() / "mid-match";
    EXPECT_EQ(RunGame("--headless --level 3 --exit-after 1.5 --data-dir " + folder.string()), 0);
    EXPECT_TRUE(std::filesystem::exists(folder / "product.sav")) << "quitting saves";
}

} // namespace

namespace {

// Every line of the report; with matchesOnly, the match lines without the run's last (ledger) line.
std::vector<nlohmann::json> ReadReport(const std::filesystem::path& path, bool matchesOnly = true) {
    std::vector<nlohmann::json> lines;
    // A file that cannot be opened gives an empty list, so callers check the number of lines
    // before they use them.
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) {
        // A line that is not JSON becomes a discarded value instead of an exception.
        auto parsed = nlohmann::json::parse(line, nullptr, false);
        // Match lines are told apart by their "kind" member. With matchesOnly off everything is
        // kept, broken lines included.
        if (!matchesOnly || parsed.contains("kind"))
            lines.push_back(std::move(parsed));
    }
    return lines;
}

// Autoplay runs whole matches through the game with the bot player and reports each one.
TEST(CommandLineTest, AutoplayReportsEveryMatchAndASeedRepeatsIt) {
    const auto folder = Engine::DataFolder::Path();
    // Seed and clock are fixed and each name gets its own data folder, so two calls start from the
    // same state and only the paths differ.
    auto run = [&](const std::string& name) {
        const auto report = folder / (name + ".jsonl");
        const std::string arguments = "--headless --autoplay --matches 3 --seed 11 --now 2026-03-14T09:00:00Z --data-dir " +
                                      (folder / name).string() + " --report " + report.string();
        // An ASSERT cannot be used in a lambda that returns a value, so a failed run is noted here
        // and shows again when the report is read.
        EXPECT_EQ(RunGame(arguments), 0);
        return report;
    };
    const auto firstReport = run("first");
    const auto first = ReadReport(firstReport);
    ASSERT_EQ(first.size(), 3u);
    // Holds the count of the match before, starting at 0, so each match is compared with the one
    // played just before it.
    std::uint64_t items = 0;
    for (const auto& match : first) {
        ASSERT_TRUE(match.is_object()) << match;
        EXPECT_EQ(match["levelType"], "ClassicLevel");
        EXPECT_EQ(match["kind"], "classic");
        EXPECT_GE(match["itemsOwned"].get<std::uint64_t>(), items) << "nothing owned is taken away";
        items = match["itemsOwned"];
        ASSERT_TRUE(match["screens"].is_array());
        EXPECT_NE(std::find(match["screens"].begin(), match["screens"].end(), "GamePanel"), match["screens"].end())
            << "every match is played on the match screen: " << match["screens"];
        EXPECT_TRUE(match["difficulty"].is_string());
        // The totals in the report are added up again from the single bags: bags of 3, 1 and 0
        // must give a total of 4.
        int player = 0, opponent = 0;
        for (int points : match["playerBags"]) {
            EXPECT_GE(points, 0);
            EXPECT_LE(points, 3);
            player += points;
        }
        for (int points : match["opponentBags"])
            opponent += points;
        EXPECT_EQ(match["playerBags"].size(), match["opponentBags"].size()) << "both sides throw all their bags";
        EXPECT_EQ(match["playerTotal"], player);
        EXPECT_EQ(match["opponentTotal"], opponent);
        // A tie goes to the player: 7 against 7 is reported as won.
        EXPECT_EQ(match["result"], player >= opponent ? "won" : "lost");
    }
    EXPECT_EQ(first[0]["level"], 0);
    EXPECT_EQ(first[1]["level"], 1) << "the campaign moves on after each match";
    // A first-time player types a name and picks a flag before the first match.
    const auto& screens = first[0]["screens"];
    EXPECT_NE(std::find(screens.begin(), screens.end(), "SelectFlagPopup"), screens.end()) << screens;
    EXPECT_EQ(first[0]["result"], "won") << "the first levels let the player win";
    EXPECT_GT(first[0]["coins"].get<std::uint64_t>(), 0u) << "the bot collected the win's coins on the win popup";
    EXPECT_GE(first[0]["rank"].get<int>(), 1);

    // The run's last line is its ledger: the coins are what the screens paid minus what the shop took.
    const auto all = ReadReport(firstReport, false);
    ASSERT_TRUE(all.back().contains("end")) << all.back();
    const auto& end = all.back()["end"];
    // The balance is worked out again from its parts: 100 at the start, 60 and 30 earned and 50
    // spent must leave 140. Coins given or taken without an entry would break the sum.
    std::int64_t coins = end["coinsAtStart"];
    for (const auto& [screen, paid] : end["earned"].items())
        coins += paid.get<std::int64_t>();
    for (const auto& [screen, taken] : end["spent"].items()) {
        EXPECT_EQ(screen, "ShopV2Panel") << "only the shop takes coins";
        coins -= taken.get<std::int64_t>();
    }
    EXPECT_EQ(end["coins"], coins);
    // The ledger must also agree with the last match line, so no coins may move between the two.
    EXPECT_EQ(end["coins"], first.back()["coins"]);
    EXPECT_EQ(end["matches"], 3);
    // Compares the match lines only. The second run had an empty folder of its own, so nothing was
    // carried over from the first.
    EXPECT_EQ(ReadReport(run("second")), first) << "the same seed plays the same matches";
}

// The same seed plays the same life in the window (the offscreen driver) as headless: a seeded bot
// steps the window's frames exactly as a headless run does.
TEST(CommandLineTest, ASeededBotPlaysTheSameInTheWindowAsHeadless) {
    const auto folder = Engine::DataFolder::Path();
    // Everything that decides how the bot plays is shared here; the two commands differ in window,
    // pictures and paths.
    const std::string common = "--autoplay --matches 1 --seed 4 --now 2026-03-14T09:00:00Z ";
    const auto headless = folder / "headless.jsonl";
    const auto window = folder / "window.jsonl";
    ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
    // The program inherits the video driver set above, so the second run can open its window on a
    // machine without a display.
    ASSERT_EQ(RunGame("--headless " + common + "--data-dir " + (folder / "h").string() + " --report " + headless.string()), 0);
    ASSERT_EQ(RunGame(common + "--window 90x195 --data-dir " + (folder / "w").string() + " --report " + window.string() +
                      " --autoplay-shots " + (folder / "shots").string()),
              0);
    const auto played = ReadReport(headless);
    // Without this check two empty reports would count as equal.
    ASSERT_EQ(played.size(), 1u);
    // The window run also takes pictures, so this shows as well that taking them does not change
    // the play.
    EXPECT_EQ(ReadReport(window), played);
    // A picture of each screen the bot acted on, numbered in the order it met them.
    std::vector<std::string> pictures;
    for (const auto& entry : std::filesystem::directory_iterator(folder / "shots")) {
        EXPECT_TRUE(Engine::Bitmap::LoadPng(entry.path()).has_value()) << entry.path();
        pictures.push_back(entry.path().filename().string());
    }
    // A directory is listed in no fixed order; sorting by name brings the numbered pictures into
    // the order they were taken.
    std::sort(pictures.begin(), pictures.end());
    ASSERT_FALSE(pictures.empty());
    EXPECT_EQ(pictures.front().substr(0, 3), "01-");
    std::set<std::string> screens;
    // Dropping the first three characters, as in "01-", leaves the screen's name. insert() reports
    // false for a name already in the set, so a second picture of the same screen fails.
    for (const auto& name : pictures)
        EXPECT_TRUE(screens.insert(name.substr(3)).second) << "one picture per screen: " << name;
    EXPECT_TRUE(std::any_of(pictures.begin(), pictures.end(),
                            [](const std::string& name) { return name.ends_with("-GamePanel.png"); }));
}

// A bot that waits longer than its patience gives up: it says what it saw and the run fails.
TEST(CommandLineTest, AStuckBotSaysWhatItSawAndExitsWithOne) {
    const auto folder = Engine::DataFolder::Path() / "stuck";
    const auto report = Engine::DataFolder::Path() / "stuck.jsonl";
    // A bag's flight alone lasts longer than this patience.
    const GameRun run = RunGameErrors("--headless --autoplay --matches 1 --seed 2 --autoplay-patience 0.2 --data-dir " +
                                      folder.string() + " --report " + report.string());
    // The failed run is not the only sign: the message on stderr, the report and the save are each
    // checked after it.
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.errors.find("cornhole: the bot is stuck: "), std::string::npos) << run.errors;
    // All lines are read, because the one about the stuck bot need not have the "kind" of a match
    // line.
    const auto lines = ReadReport(report, false);
    ASSERT_FALSE(lines.empty());
    // The line is searched for by its member, so the test does not depend on its place in the
    // report.
    const auto stuck = std::find_if(lines.begin(), lines.end(), [](const auto& line) { return line.contains("stuck"); });
    ASSERT_NE(stuck, lines.end());
    EXPECT_TRUE((*stuck)["stuck"]["panel"].is_string());
    EXPECT_TRUE((*stuck)["stuck"]["popup"].is_string());
    EXPECT_TRUE(std::filesystem::exists(folder / "product.sav")) << "giving up still saves the progress";
}

// A bonus stage due next is played by the bot and its payout collected: the report tells the money
// the targets paid, and the save holds three times that and the campaign one place further.
TEST(CommandLineTest, AutoplayPlaysABonusStageAndCollectsItsPayout) {
    const auto folder = Engine::DataFolder::Path() / "bonus";
    const auto report = Engine::DataFolder::Path() / "bonus.jsonl";
    // --level 4 puts the game straight on the bonus stage, so one match is enough to play it and
    // collect.
    EXPECT_EQ(RunGame("--headless --autoplay --matches 1 --level 4 --seed 6 --now 2026-03-14T09:00:00Z --data-dir " +
                      folder.string() + " --report " + report.string()),
              0);
    const auto lines = ReadReport(report);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["level"], 4);
    EXPECT_EQ(lines[0]["levelType"], "MoneyBonusLevel");
    EXPECT_EQ(lines[0]["result"], "won");
    // Only the sign is fixed here: how much the targets pay depends on the bot's throws, so the
    // save is compared with the reported sum and not with a constant.
    const double money = lines[0]["money"].get<double>();
    EXPECT_GE(money, 0.0);
    const auto saved = ReadSave(folder);
    ASSERT_TRUE(saved.has_value());
    // The folder is new, so the whole balance comes from this payout. The cast cuts off a
    // fraction: 12.5 would be saved as 37.
    EXPECT_EQ(saved->softCurrency, static_cast<std::uint64_t>(3.0 * money));
    // The run started at 4, and the finished stage moves the campaign on by one.
    EXPECT_EQ(saved->levelProgression, 5);
}

// The match HUD decides each match once: the save counts every match as won or lost, and adds
// the player's points, exactly as the report of the same run tells them.
TEST(CommandLineTest, EveryMatchOfARunIsCountedOnceInTheSave) {
    const auto folder = Engine::DataFolder::Path() / "counted";
    const auto report = Engine::DataFolder::Path() / "counted.jsonl";
    EXPECT_EQ(RunGame("--headless --autoplay --matches 3 --seed 5 --now 2026-03-14T09:00:00Z --data-dir " + folder.string() +
                      " --report " + report.string()),
              0);
    const auto matches = ReadReport(report);
    ASSERT_EQ(matches.size(), 3u);
    // Taken from the report, these are the figures the save has to repeat.
    int won = 0, points = 0;
    for (const auto& match : matches) {
        won += match["result"] == "won" ? 1 : 0;
        points += match["playerTotal"].get<int>();
    }
    std::ifstream file(folder / "product.sav", std::ios::binary);
    // The save is unwrapped and parsed by hand instead of through ReadSave, so the names and
    // values really stored are checked.
    const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const auto text = Zibbet::MsNrbfString::Unwrap(bytes);
    ASSERT_TRUE(text.has_value()) << "the save is written";
    const auto save = nlohmann::json::parse(*text);
    EXPECT_EQ(save["gameWonCount"], won);
    // Each match is either won or lost: with two wins of three this must be 1. A match decided
    // twice would break one of the two counts.
    EXPECT_EQ(save["gameLostCount"], 3 - won);
    EXPECT_EQ(save["totalScore"], points);
    EXPECT_EQ(save["tournamentDoneCount"], 0);
    // This equals the wins, not the matches: a lost match leaves the campaign where it is.
    EXPECT_EQ(save["totalLevelDoneCount"], won) << "each win moves the campaign on once";
    EXPECT_EQ(save["haveCompleteTutorial"], true) << "the opponent has played";
}

// Through the loading screen into the gallery, drawn offscreen: its white card fills the middle.
TEST(CommandLineTest, TheUiGalleryOpensInPlaceOfTheMainScene) {
    // One folder serves both as the data folder and as the place of the picture.
    const std::string folder = (Engine::DataFolder::Path() / "ui-gallery").string();
    const std::string shot = folder + "/gallery.png";
    std::filesystem::create_directories(folder); // a screenshot goes only into a folder that exists
    EXPECT_EQ(RunGame("--ui-gallery --headless --screenshot " + shot + " --screenshot-at 3 --data-dir " + folder), 0);
    const auto image = Engine::Bitmap::LoadPng(shot);
    ASSERT_TRUE(image.has_value());
    // Halfway across and three quarters of the way through the rows, a point the card has to
    // cover. The limit of 230 leaves room for a white that is not quite pure.
    const glm::u8vec4 middle = image->Pixel(image->width / 2, image->height * 3 / 4);
    EXPECT_GT(middle.r, 230);
    EXPECT_GT(middle.g, 230);
}

} // namespace
