#include "engine/platform/DataFolderLock.h"

#include "engine/platform/DataFolder.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/file.h>
#include <unistd.h>

namespace Engine {

std::unique_ptr<DataFolderLock> DataFolderLock::Acquire(const std::filesystem::path& folder, std::string& error) {
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    const auto path = folder / FILENAME;
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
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
    // Who holds it, for a person looking into the folder.
    const std::string pid = std::to_string(::getpid()) + "\n";
    if (::ftruncate(fd, 0) == 0)
        [[maybe_unused]] const auto written = ::write(fd, pid.data(), pid.size());
    return std::unique_ptr<DataFolderLock>(new DataFolderLock(fd));
}

DataFolderLock::~DataFolderLock() { ::close(m_fd); }

} // namespace Engine
