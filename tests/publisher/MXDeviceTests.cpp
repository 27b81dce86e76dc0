#include "publisher/core/MXDevice.h"

#include "engine/core/Log.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/FileIO.h"

#include <gtest/gtest.h>

#include <filesystem>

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

} // namespace
