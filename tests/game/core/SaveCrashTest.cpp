// A process that dies while saving must never cost the player the last complete save.
#include "core/GameDatas.h"

#include "engine/platform/FileIO.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <random>
#include <sys/wait.h>
#include <vector>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

// Every record the writer saves is consistent with itself: the coins, the score and the list of
// bags all encode the same counter, so a torn or mixed file cannot pass for a good one. The list
// makes the file a few kilobytes, so a write takes several blocks.
std::vector<std::int32_t> BagsFor(std::uint64_t counter) {
    return std::vector<std::int32_t>(700 + counter % 700, static_cast<std::int32_t>(10 + counter % 26));
}

[[noreturn]] void WriteSavesForever() {
    Zibbet::GameConfig config;
    Zibbet::GameDatas datas(config);
    datas.LoadDatas();
    for (std::uint64_t counter = datas.softCurrency() + 1;; ++counter) {
        datas.SetSoftCurrency(counter);
        datas.SetTotalScore(counter * 3);
        datas.SetUnlockedBags(BagsFor(counter));
        datas.SaveDatas();
    }
}

TEST(SaveCrash, KillingTheWriterAtRandomMomentsNeverLosesTheLastSave) {
    std::mt19937 random(1223);
    std::uniform_int_distribution<int> delayMicroseconds(0, 15000);
    Zibbet::GameConfig config;
    std::uint64_t lastSeen = 0;
    int kills = 0;
    const auto deadline = Clock::now() + std::chrono::seconds(12);

    // At least 200 kills however slow the machine; up to 1000 while time allows.
    while (kills < 1000 && (kills < 200 || Clock::now() < deadline)) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0)
            WriteSavesForever();
        ::usleep(static_cast<useconds_t>(delayMicroseconds(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status));
        ++kills;

        const bool hadFile = std::filesystem::exists(Zibbet::GameDatas::SavePath());
        Zibbet::GameDatas restarted(config);
        restarted.LoadDatas();
        const std::uint64_t counter = restarted.softCurrency();
        ASSERT_EQ(std::filesystem::exists(Zibbet::GameDatas::SavePath()), hadFile)
            << "the save was unreadable and got deleted after kill " << kills;
        ASSERT_GE(counter, lastSeen) << "progress went back after kill " << kills;
        if (counter > 0) {
            ASSERT_EQ(restarted.totalScore(), counter * 3) << "kill " << kills;
            ASSERT_EQ(restarted.unlockedBags(), BagsFor(counter)) << "kill " << kills;
        }
        lastSeen = counter;
    }
    RecordProperty("kills", kills);
    RecordProperty("saves", static_cast<int>(lastSeen));
    std::printf("kills: %d, saves completed across all runs: %llu\n", kills, static_cast<unsigned long long>(lastSeen));
    EXPECT_GT(lastSeen, 0u) << "the writer never finished a save, so nothing was tested";
}

} // namespace
