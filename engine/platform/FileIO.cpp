#include "engine/platform/FileIO.h"

#include "engine/core/Log.h"
#include "engine/platform/DurableStorage.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <fstream>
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

std::optional<std::string> FileIO::ReadTail(const std::filesystem::path& path, std::size_t maxBytes,
                                            bool& truncated) {
    truncated = false;
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in)
        return std::nullopt;
    const auto size = static_cast<std::size_t>(std::max<std::streamoff>(in.tellg(), 0));
    const std::size_t skip = size > maxBytes ? size - maxBytes : 0;
    truncated = skip > 0;
    in.seekg(static_cast<std::streamoff>(skip));
    std::string content(size - skip, '\0');
    in.read(content.data(), static_cast<std::streamsize>(content.size()));
    if (in.bad())
        return std::nullopt;
    content.resize(static_cast<std::size_t>(in.gcount()));
    return content;
}

bool FileIO::Append(const std::filesystem::path& path, const std::string& bytes) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) {
        Log::Error("Cannot append to " + path.string() + ": " + std::strerror(errno));
        return false;
    }
    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            Log::Error("Cannot append to " + path.string() + ": " + std::strerror(errno));
            ::close(fd);
            return false;
        }
        written += static_cast<std::size_t>(n);
    }
    return ::close(fd) == 0;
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
    DurableStorage::Flush();
    return true;
}

} // namespace Engine
