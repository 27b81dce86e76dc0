// The save loader fed with damaged files: the deterministic counterpart of the fuzz target, so the
// loader is covered on every build, with or without clang.
#include "core/GameDatas.h"
#include "core/MsNrbfString.h"

#include "SaveFileFixture.h"
#include "fuzz/SaveLoaderProbe.h"

#include "engine/core/Log.h"
#include "engine/platform/FileIO.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>

namespace {

// Applies one to four random edits in turn, each working on the result of the one before, so the
// text may shrink to nothing midway and later edits must cope with that.
std::string Mutate(std::string bytes, std::mt19937& random) {
    // The bound is included: pick(3) gives 0 to 3, and pick(bytes.size()) may choose the position
    // just past the end.
    auto pick = [&](std::size_t bound) { return std::uniform_int_distribution<std::size_t>(0, bound)(random); };
    const int edits = 1 + static_cast<int>(pick(3));
    for (int edit = 0; edit < edits; ++edit) {
        // With no bytes left, size() - 1 would wrap round to the largest std::size_t, so position
        // 0 is used, which resize, insert and substr all accept.
        const std::size_t at = bytes.empty() ? 0 : pick(bytes.size() - 1);
        switch (pick(5)) {
        case 0: if (!bytes.empty()) bytes[at] = static_cast<char>(bytes[at] ^ (1 << pick(7))); break;
        case 1: if (!bytes.empty()) bytes[at] = static_cast<char>(pick(255)); break;
        case 2: bytes.resize(at); break;
        case 3: bytes.insert(at, std::string(1 + pick(8), static_cast<char>(pick(255)))); break;
        // erase stops at the end of the string by itself, so the count may reach past it.
        case 4: if (!bytes.empty()) bytes.erase(at, 1 + pick(16)); break;
        default: { // repeat a slice, as a torn write would
            const std::size_t length = std::min<std::size_t>(1 + pick(64), bytes.size() - at);
            bytes.insert(pick(bytes.size()), bytes.substr(at, length));
        }
        }
    }
    return bytes;
}

TEST(SaveLoaderMutation, EveryDamagedFileStillGivesAUsableRecord) {
    Engine::Log::SetLevel(Engine::Log::Level::Off);
    std::mt19937 random(20261223);
    const std::string seeds[] = {SaveFileFixture::Bytes(),
                                 Zibbet::SavedDatas{}.ToSaveFile(),
                                 Zibbet::MsNrbfString::Wrap(R"({"softCurrency":40,"gameWonMissionClearArray":[true],"unlockedBags":[]})")};
    int decoded = 0;
    for (int round = 0; round < 4000; ++round) {
        const std::string bytes = Mutate(seeds[round % 3], random);
        // An empty text means the probe found nothing wrong; otherwise the text is shown with the
        // round, and the fixed seed brings the same damage back.
        const std::string failure = SaveLoaderProbe::Check(bytes);
        ASSERT_EQ(failure, "") << "round " << round;
        decoded += Zibbet::SavedDatas::FromSaveFile(bytes) ? 1 : 0;
    }
    Engine::Log::SetLevel(Engine::Log::Level::Warning);
    // Both sides of the loader ran: damaged files that still read and files that were refused.
    EXPECT_GT(decoded, 100);
    EXPECT_LT(decoded, 3900);
}

TEST(SaveLoaderMutation, TheGameEitherKeepsOrDeletesADamagedFile) {
    Engine::Log::SetLevel(Engine::Log::Level::Off);
    std::mt19937 random(7);
    Zibbet::GameConfig config;
    for (int round = 0; round < 200; ++round) {
        const std::string bytes = Mutate(SaveFileFixture::Bytes(), random);
        ASSERT_TRUE(Engine::FileIO::WriteAtomic(Zibbet::GameDatas::SavePath(), bytes));
        Zibbet::GameDatas datas(config);
        datas.LoadDatas();
        // Decoding the same bytes separately tells what LoadDatas has to do: the file stays if
        // they decode and is deleted if they do not. Some damaged files still decode, so either
        // outcome can be right for a round.
        const bool readable = Zibbet::SavedDatas::FromSaveFile(bytes).has_value();
        EXPECT_EQ(std::filesystem::exists(Zibbet::GameDatas::SavePath()), readable) << "round " << round;
        // Checked for refused files too, so the record used after a refusal must also have
        // something unlocked here.
        EXPECT_FALSE(datas.unlockedFxs().empty());
    }
    Engine::Log::SetLevel(Engine::Log::Level::Warning);
}

} // namespace
