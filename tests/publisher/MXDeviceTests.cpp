#include "publisher/core/MXDevice.h"

#include "engine/core/Log.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/FileIO.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <set>
#include <thread>
#include <vector>

using namespace Moxitune;

namespace {

TEST(MXDeviceTest, TheIdentifierIsKeptInTheDataFolderAndReadBack) {
    const std::string first = MXDevice::UniqueIdentifier();
    EXPECT_EQ(first.size(), 36u);
    EXPECT_EQ(Engine::FileIO::ReadAll(Engine::DataFolder::Path() / "device_id").value_or(""), first);
    EXPECT_EQ(MXDevice::UniqueIdentifier(), first);
}

// A folder that refuses the file must not give every caller a new identity, nor a log line each.
TEST(MXDeviceTest, AnIdentifierThatCannotBeStoredStaysTheSameForTheProcessAndIsSaidOnce) {
    std::filesystem::create_directories(Engine::DataFolder::Path() / "device_id.tmp"); // writes fail
    Engine::LogCapture log;
    const std::string first = MXDevice::UniqueIdentifier();
    for (int call = 0; call < 50; ++call)
        EXPECT_EQ(MXDevice::UniqueIdentifier(), first);
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].level, Engine::Log::Level::Warning);
}

// Identifiers come from one generator per thread: every one is a well-formed version-4 identifier,
// and none repeats, within a thread or between threads started at the same moment.
TEST(MXDeviceTest, NewIdentifiersAreWellFormedAndNeverRepeatAcrossThreads) {
    const std::regex shape("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}");
    constexpr int kThreads = 4, kEach = 2000;
    std::vector<std::vector<std::string>> made(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&made, t] {
            for (int i = 0; i < kEach; ++i)
                made[t].push_back(MXDevice::NewIdentifier());
        });
    for (auto& thread : threads)
        thread.join();
    std::set<std::string> distinct;
    for (const auto& list : made)
        for (const auto& id : list) {
            EXPECT_TRUE(std::regex_match(id, shape)) << id;
            distinct.insert(id);
        }
    EXPECT_EQ(distinct.size(), static_cast<std::size_t>(kThreads * kEach));
}

// A stored identity that cannot be used is replaced, and the log says what it costs: a new player.
TEST(MXDeviceTest, ABadStoredIdentifierIsReplacedWithALineSayingItIsANewPlayer) {
    const auto path = Engine::DataFolder::Path() / "device_id";
    const struct {
        const char* name;
        std::string content;
    } cases[] = {{"not an identifier", "hello"}, {"too large", std::string(100'000, 'a')}, {"empty", ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case in a folder of its own: the identity is kept per process and folder.
        const auto folder = Engine::DataFolder::Path();
        Engine::DataFolder::SetPath(folder / c.name);
        ASSERT_TRUE(Engine::FileIO::WriteAtomic(Engine::DataFolder::Path() / "device_id", c.content));
        Engine::LogCapture log;
        const std::string id = MXDevice::UniqueIdentifier();
        EXPECT_EQ(id.size(), 36u);
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_NE(log.lines()[0].message.find("which analytics count as a new player"), std::string::npos)
            << log.lines()[0].message;
        EXPECT_NE(log.lines()[0].message.find(id), std::string::npos);
        EXPECT_EQ(Engine::FileIO::ReadAll(Engine::DataFolder::Path() / "device_id").value_or(""), id);
        Engine::DataFolder::SetPath(folder);
    }
    EXPECT_FALSE(std::filesystem::exists(path));
}

} // namespace
