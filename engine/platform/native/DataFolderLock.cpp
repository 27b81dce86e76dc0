/*
 * Keeps two processes from using one data folder by holding an exclusive flock on a file inside
 * it. Acquire returns an object that owns the open descriptor, or null with the reason in error;
 * the lock lasts as long as that object.
 */
#include "engine/platform/DataFolderLock.h"

#include "engine/core/Log.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/FileIO.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Engine {

std::unique_ptr<DataFolderLock> DataFolderLock::Acquire(const std::filesystem::path& folder, std::string& error) {
    std::error_code ignored;
    // A failure here is ignored because the open below then fails and reports the reason.
    std::filesystem::create_directories(folder, ignored);
    const auto path = folder / FILENAME;
    // Never through a link: the pid written below would truncate whatever file it points to.
    const int flags = O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK;
    // O_CLOEXEC matters for the lock too: a program started from here would otherwise inherit the
    // descriptor and could keep the folder locked after this process ends.
    int fd = ::open(path.c_str(), flags, 0644);
    if (fd < 0 && errno == ELOOP && ::unlink(path.c_str()) == 0) {
        Log::Warning("The data folder's lock " + path.string() + " was a link; replaced it with a file of its own");
        // O_EXCL makes this fail if something else has taken the name since the unlink.
        fd = ::open(path.c_str(), flags | O_EXCL, 0644);
    }
    struct stat info {};
    if (fd >= 0 && (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))) {
        ::close(fd);
        error = "cannot use the data folder " + folder.string() + ": " + FILENAME + " is not a regular file";
        return nullptr;
    }
    if (fd < 0) {
        error = "cannot use the data folder " + folder.string() + ": " + std::strerror(errno);
        return nullptr;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const bool held = errno == EWOULDBLOCK;
        error = held ? "the data folder " + folder.string() + " is in use by another " + DataFolder::ApplicationName() + " process"
                     : "cannot lock the data folder " + folder.string() + ": " + std::strerror(errno);
        ::close(fd);
        return nullptr;
    }
    // Who holds it, for a person looking into the folder; on a nearly full disk the block it
    // would take is the save's.
    const std::string pid = std::to_string(::getpid()) + "\n";
    // Emptied only once the lock is held, so a process that loses keeps the holder's pid intact.
    // The lock stands even if the pid cannot be written.
    if (::ftruncate(fd, 0) == 0 && FileIO::LeavesRoomForEssentials(path, pid.size()))
        [[maybe_unused]] const auto written = ::write(fd, pid.data(), pid.size());
    return std::unique_ptr<DataFolderLock>(new DataFolderLock(fd));
}

DataFolderLock::~DataFolderLock() { ::close(m_fd); }

} // namespace Engine
