#include "engine/core/Log.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/DataFolderLock.h"
#include "engine/platform/FileIO.h"
#include "engine/render/Bitmap.h"

#include "support/TinyDisk.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

using namespace Engine;

namespace {

std::filesystem::path Outside() { return DataFolder::Path().parent_path() / (DataFolder::Path().filename().string() + "-outside"); }

std::string Read(const std::filesystem::path& path) { return FileIO::ReadAll(path).value_or("<unreadable>"); }

// A link planted at the name of a temporary file or the lock must never get the file it points to
// overwritten: writes stay inside the data folder.
TEST(FileIOTest, LinksPlantedInTheDataFolderNeverGetTheirTargetsWritten) {
    const auto outside = Outside();
    struct Case {
        const char* name;
        std::function<bool()> write;
        const char* link;
    };
    const auto folder = DataFolder::Path();
    const Case cases[] = {
        {"save temporary", [&] { return FileIO::WriteAtomic(folder / "product.sav", "save"); }, "product.sav.tmp"},
        {"preferences temporary", [&] { return FileIO::WriteAtomic(folder / "prefs.json", "{}"); }, "prefs.json.tmp"},
        {"queue file", [&] { return FileIO::Append(folder / "queue.json", "line\n"); }, "queue.json"},
        {"lock", [&] {
             std::string error;
             return DataFolderLock::Acquire(folder, error) != nullptr;
         }, DataFolderLock::FILENAME},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(FileIO::WriteAtomic(outside, "someone else's file"));
        std::filesystem::create_symlink(outside, folder / c.link);
        LogCapture log;
        c.write();
        EXPECT_EQ(Read(outside), "someone else's file");
        std::error_code ignored;
        std::filesystem::remove(folder / c.link, ignored);
        std::filesystem::remove(outside, ignored);
    }
    // The writes that can go ahead without the link did.
    EXPECT_EQ(Read(folder / "product.sav"), "save");
    EXPECT_EQ(Read(folder / "prefs.json"), "{}");
}

TEST(FileIOTest, ABoundedReadRefusesALargerFileWithoutReadingItAndNeverWaitsOnAPipe) {
    const auto path = DataFolder::Path() / "big";
    ASSERT_TRUE(FileIO::WriteAtomic(path, std::string(100'000, 'x')));
    FileIO::ReadFailure failure;
    EXPECT_FALSE(FileIO::ReadBounded(path, 99'999, &failure));
    EXPECT_TRUE(failure.tooLarge());
    EXPECT_EQ(failure.reason, "it is larger than 99999 bytes");
    EXPECT_EQ(FileIO::ReadBounded(path, 100'000)->size(), 100'000u);

    EXPECT_FALSE(FileIO::ReadBounded(DataFolder::Path() / "missing", 10, &failure));
    EXPECT_TRUE(failure.missing());

    const auto pipe = DataFolder::Path() / "pipe";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);
    EXPECT_FALSE(FileIO::ReadBounded(pipe, 10, &failure)); // no writer: a blocking open would hang here
    EXPECT_EQ(failure.reason, "it is not a regular file");

    const auto aside = FileIO::SetAside(path);
    ASSERT_TRUE(aside);
    EXPECT_EQ(aside->filename(), "big.unreadable");
    EXPECT_FALSE(std::filesystem::exists(path));
}

// An output named on the command line is never removed: a device or a pipe is written in place,
// and a file whose replacement fails keeps its content.
TEST(FileIOTest, AFailedPictureLeavesWhateverWasAtItsPath) {
    Bitmap picture(4, 4);
    LogCapture log;

    struct stat before {};
    ASSERT_EQ(::stat("/dev/full", &before), 0);
    EXPECT_FALSE(picture.SavePng("/dev/full"));
    struct stat after {};
    ASSERT_EQ(::stat("/dev/full", &after), 0) << "the device is gone";
    EXPECT_TRUE(S_ISCHR(after.st_mode));
    EXPECT_EQ(after.st_rdev, before.st_rdev);

    const auto pipe = DataFolder::Path() / "shot.png";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);
    EXPECT_FALSE(picture.SavePng(pipe)) << "nobody reads the pipe";
    // With a reader, the picture goes through the pipe (small enough for its buffer).
    const int reader = ::open(pipe.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    EXPECT_TRUE(picture.SavePng(pipe));
    char received[8] = {};
    EXPECT_EQ(::read(reader, received, sizeof received), 8);
    ::close(reader);
    EXPECT_EQ(std::string(received, 4), "\x89PNG");
    struct stat pipeAfter {};
    ASSERT_EQ(::stat(pipe.c_str(), &pipeAfter), 0);
    EXPECT_TRUE(S_ISFIFO(pipeAfter.st_mode));

    const auto kept = DataFolder::Path() / "kept.png";
    ASSERT_TRUE(FileIO::WriteAtomic(kept, "an older picture"));
    std::filesystem::create_directories(kept.string() + ".tmp"); // its replacement cannot be made
    EXPECT_FALSE(picture.SavePng(kept));
    EXPECT_EQ(Read(kept), "an older picture");
}

TEST(FileIOTest, WritesThatCanWaitLeaveTheLastSpaceOfANearlyFullDisk) {
    TinyDisk disk(Outside());
    SKIP_WITHOUT_TINY_DISK(disk);
    EXPECT_TRUE(FileIO::LeavesRoomForEssentials(disk.path() / "queue", 4096));
    disk.FillLeaving(FileIO::ROOM_KEPT_FOR_ESSENTIALS);
    EXPECT_FALSE(FileIO::LeavesRoomForEssentials(disk.path() / "queue", 4096));
    EXPECT_TRUE(FileIO::WriteAtomic(disk.path() / "product.sav", std::string(1600, 's'))) << "the space is there";
}

} // namespace
