/*
 * Checks that preferences last through reloads, refused writes, a damaged file and a writer killed
 * at work. Values change in memory, Save or Flush writes them out, and Reload makes the following
 * reads come from the file instead of from what was just set.
 */
#include "engine/core/Log.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/FileIO.h"
#include "engine/platform/PlayerPrefs.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <sys/wait.h>
#include <unistd.h>

using namespace Engine;

namespace {

TEST(PlayerPrefsTest, ValuesSurviveAReloadWithTheirKinds) {
    PlayerPrefs::SetInt("sound", 1);
    PlayerPrefs::SetFloat("volume", -12.5f);
    PlayerPrefs::SetString("name", "Zoë 🌽");
    PlayerPrefs::Save();
    PlayerPrefs::Reload();

    EXPECT_EQ(PlayerPrefs::GetInt("sound"), 1);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("volume"), -12.5f);
    EXPECT_EQ(PlayerPrefs::GetString("name"), "Zoë 🌽");
    // A key of another kind counts as missing, so the caller's default comes back.
    EXPECT_EQ(PlayerPrefs::GetInt("volume", 4), 4) << "a float is not read as an int";
    EXPECT_EQ(PlayerPrefs::GetString("missing", "x"), "x");
    EXPECT_TRUE(PlayerPrefs::HasKey("sound"));

    PlayerPrefs::DeleteKey("sound");
    // Flush writes the deletion too; otherwise the reload would bring the key back.
    PlayerPrefs::Flush();
    PlayerPrefs::Reload();
    EXPECT_FALSE(PlayerPrefs::HasKey("sound"));
    EXPECT_TRUE(PlayerPrefs::HasKey("name"));
}

// Preferences are flushed every frame: a disk that refuses them must not cost a log line per frame.
TEST(PlayerPrefsTest, AFileThatCannotBeWrittenIsSaidOnceAndWrittenWhenItCanBe) {
    const auto path = DataFolder::Path() / (std::string(PlayerPrefs::FILENAME) + ".tmp");
    // A folder now stands where the temporary file has to go, so each write fails. The name must
    // match the one the store uses.
    std::filesystem::create_directories(path); // the temporary file cannot be made
    LogCapture log;
    for (int frame = 0; frame < 200; ++frame) {
        PlayerPrefs::SetInt("frame", frame);
        PlayerPrefs::Flush();
    }
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].level, Log::Level::Error);
    // The failed values stay pending, so a later write can still bring them to disk.
    EXPECT_TRUE(PlayerPrefs::HasUnsavedChanges());

    std::filesystem::remove(path);
    PlayerPrefs::Save(); // on quit: the last chance, whatever the retry delay
    EXPECT_FALSE(PlayerPrefs::HasUnsavedChanges());
    PlayerPrefs::Reload();
    // The loop's last value; the changes made while writing failed were not lost.
    EXPECT_EQ(PlayerPrefs::GetInt("frame"), 199);
}

TEST(PlayerPrefsTest, UnreadableFileFallsBackToDefaults) {
    // The text breaks off in the middle of an object, so it cannot be parsed.
    ASSERT_TRUE(FileIO::WriteAtomic(DataFolder::Path() / PlayerPrefs::FILENAME, "{\"sound\": {\"type\":"));
    PlayerPrefs::Reload();
    EXPECT_EQ(PlayerPrefs::GetInt("sound", 1), 1);
    PlayerPrefs::SetInt("sound", 0);
    PlayerPrefs::Save();
    PlayerPrefs::Reload();
    // The default 1 differs from the saved 0, so this proves that the damaged file was replaced by
    // a readable one.
    EXPECT_EQ(PlayerPrefs::GetInt("sound", 1), 0);
}

// A child process rewrites the store as fast as it can and is killed mid-write; whatever moment the
// kill lands on, the file holds one complete earlier write.
TEST(PlayerPrefsTest, AKillDuringAWriteNeverLosesThePreviousContent) {
    PlayerPrefs::SetString("progress", std::string(20000, 'a'));
    // Generation 0 is on disk before the first fork, so a child killed before its first write
    // still leaves a complete store to check.
    PlayerPrefs::SetInt("generation", 0);
    PlayerPrefs::Save();
    const auto path = DataFolder::Path() / PlayerPrefs::FILENAME;

    // The pause before the kill is 1000 + 997 * attempt % 9000 microseconds: 1000, then 1997, then
    // 2994. The varying delay spreads the kills over different moments of a write.
    for (int attempt = 0; attempt < 25; ++attempt) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The child never leaves this loop, so it cannot go on into the checks below; the kill
            // ends it.
            for (int generation = 1;; ++generation) {
                // Length and letter both follow from the generation, so mixed writes would show.
                // Generation 100 has 20003 characters, all of them 'w'.
                PlayerPrefs::SetString("progress", std::string(20000 + generation % 97, 'a' + generation % 26));
                PlayerPrefs::SetInt("generation", generation);
                PlayerPrefs::Save();
            }
        }
        ::usleep(1000 + 997 * attempt % 9000);
        ::kill(child, SIGKILL);
        // The child is waited for, so it is gone before the file is read.
        int status = 0;
        ::waitpid(child, &status, 0);

        // The child changed its own copy of the memory, so the parent sees those writes only
        // through the file.
        PlayerPrefs::Reload();
        // The default -1 tells a lost store from generation 0.
        const int generation = PlayerPrefs::GetInt("generation", -1);
        const std::string progress = PlayerPrefs::GetString("progress");
        ASSERT_GE(generation, 0) << "attempt " << attempt << ": the store was lost";
        EXPECT_EQ(progress.size(), 20000u + generation % 97) << "attempt " << attempt;
        EXPECT_EQ(progress.front(), generation == 0 ? 'a' : 'a' + generation % 26);
    }
    EXPECT_TRUE(std::filesystem::exists(path));
}

} // namespace
