#include "engine/platform/FileIO.h"

#include "engine/core/Log.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace Engine {

std::optional<std::string> FileIO::ReadAll(const std::filesystem::path& path, std::string* error) {
    auto fail = [error]() -> std::optional<std::string> {
        if (error)
            *error = std::strerror(errno);
        return std::nullopt;
    };
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return fail();
    std::string content;
    char buffer[16384];
    while (true) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) { // a folder, a bad disk sector: never mistaken for an empty file
            const int readError = errno;
            ::close(fd);
            errno = readError;
            return fail();
        }
        if (n == 0)
            break;
        content.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return content;
}

bool FileIO::WriteAtomic(const std::filesystem::path& path, const std::string& bytes, std::string* error) {
    auto fail = [&](const std::string& what) {
        const std::string reason = what + ": " + std::strerror(errno);
        if (error)
            *error = reason;
        else
            Log::Error(reason);
        return false;
    };
    std::error_code ignored;
    if (path.has_parent_path())
        std::filesystem::create_directories(path.parent_path(), ignored);
    const std::filesystem::path temporary = path.string() + ".tmp";
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return fail("Cannot write " + temporary.string());
    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            if (n == 0)
                errno = ENOSPC;
            const bool reported = fail("Cannot write " + temporary.string());
            ::close(fd);
            ::unlink(temporary.c_str());
            return reported;
        }
        written += static_cast<std::size_t>(n);
    }
    const bool synced = ::fsync(fd) == 0;
    const int syncError = errno;
    ::close(fd);
    if (!synced || ::rename(temporary.c_str(), path.c_str()) != 0) {
        if (!synced)
            errno = syncError;
        const bool reported = fail("Cannot replace " + path.string());
        ::unlink(temporary.c_str());
        return reported;
    }
    // Make the rename itself durable.
    const int dir = ::open(path.has_parent_path() ? path.parent_path().c_str() : ".", O_RDONLY | O_DIRECTORY);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

} // namespace Engine
