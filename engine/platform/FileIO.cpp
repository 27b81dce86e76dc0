/*
 * Reads and writes files through POSIX calls and streams, reporting failure by the return value
 * plus an optional reason. WriteWhole carries the bytes for replacing, in-place and appending
 * writes alike, while WriteOutput first looks at what the path holds and leaves regular or absent
 * files to WriteAtomic. Nothing is kept between calls, but errno passes the cause of a failure
 * along inside them, so the order of calls on the error paths matters.
 */
#include "engine/platform/FileIO.h"

#include "engine/core/Log.h"
#include "engine/platform/DurableStorage.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace Engine {

namespace {
// Writes every byte, going on after interruptions: 0 when done, else the error number of the
// failure (no space when the device took nothing).
int WriteWhole(int fd, const std::string& bytes) {
    std::size_t written = 0;
    while (written < bytes.size()) {
        // A write may take only part of the bytes: if 4 of 10 go through, the next round starts at
        // offset 4 with 6 left.
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return n == 0 ? ENOSPC : errno;
        written += static_cast<std::size_t>(n);
    }
    return 0;
}
} // namespace

std::optional<std::string> FileIO::ReadAll(const std::filesystem::path& path, std::string* error) {
    // Takes the reason from errno, so it has to run before another call can change that.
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
            // Closing may set errno itself, so the read's error is kept aside and put back for
            // fail.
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

bool FileIO::ReadFailure::missing() const { return errorNumber == ENOENT; }

bool FileIO::ReadFailure::tooLarge() const { return errorNumber == EFBIG; }

std::optional<std::string> FileIO::ReadBounded(const std::filesystem::path& path, std::size_t maxBytes,
                                               ReadFailure* failure) {
    // The caller passes the number in, since some refusals here, such as a file past the bound,
    // have no errno behind them.
    auto fail = [failure](int number, std::string reason) -> std::optional<std::string> {
        if (failure)
            *failure = ReadFailure{std::move(reason), number};
        return std::nullopt;
    };
    // Not blocking: a pipe planted at the name must not hang the game on its open.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return fail(errno, std::strerror(errno));
    struct stat info {};
    // Asking the open descriptor rather than the path ensures that the file checked is the one
    // read below.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return fail(EINVAL, "it is not a regular file");
    }
    const std::string tooLarge = "it is larger than " + std::to_string(maxBytes) + " bytes";
    // A file of exactly maxBytes passes.
    if (static_cast<std::uint64_t>(info.st_size) > maxBytes) {
        ::close(fd);
        return fail(EFBIG, tooLarge);
    }
    std::string content;
    char buffer[16384];
    while (true) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            const int readError = errno;
            ::close(fd);
            return fail(readError, std::strerror(readError));
        }
        if (n == 0)
            break;
        content.append(buffer, static_cast<std::size_t>(n));
        // Checked after each piece, so content outgrows the bound by at most one buffer before the
        // read is given up.
        if (content.size() > maxBytes) { // it grew while being read
            ::close(fd);
            return fail(EFBIG, tooLarge);
        }
    }
    ::close(fd);
    return content;
}

std::optional<std::filesystem::path> FileIO::SetAside(const std::filesystem::path& path) {
    // The suffix follows the whole name, extension included: "a.json" becomes "a.json.unreadable"
    // in the same folder.
    const std::filesystem::path aside = path.string() + ".unreadable";
    std::error_code error;
    std::filesystem::rename(path, aside, error);
    if (error)
        return std::nullopt;
    return aside;
}

bool FileIO::LeavesRoomForEssentials(const std::filesystem::path& path, std::size_t bytes) {
    struct statvfs disk {};
    const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : ".";
    if (::statvfs(folder.c_str(), &disk) != 0 || disk.f_frsize == 0)
        return true;
    // f_bavail counts blocks of f_frsize bytes open to ordinary users, leaving out what the system
    // reserves. With 4096-byte blocks, 5000 bytes round up to 8192, and the 32768 kept free bring
    // the need to 40960.
    const std::uint64_t block = disk.f_frsize;
    const std::uint64_t free = static_cast<std::uint64_t>(disk.f_bavail) * block;
    // Files take whole blocks.
    const std::uint64_t needed = (bytes + block - 1) / block * block + ROOM_KEPT_FOR_ESSENTIALS;
    return free >= needed;
}

bool FileIO::WriteOutput(const std::filesystem::path& path, const std::string& bytes, std::string* error) {
    struct stat info {};
    // stat follows links, so a link to a device counts as the device. A failed stat, as for a new
    // file, also goes to WriteAtomic, which reports whatever is really wrong.
    if (::stat(path.c_str(), &info) != 0 || S_ISREG(info.st_mode))
        return WriteAtomic(path, bytes, error);
    auto fail = [&](int number) {
        const std::string reason = "Cannot write " + path.string() + ": " + std::strerror(number);
        if (error)
            *error = reason;
        else
            Log::Error(reason);
        return false;
    };
    if (S_ISDIR(info.st_mode))
        return fail(EISDIR);
    // A pipe without a reader answers at once rather than blocking the game.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return fail(errno);
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0)
        ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK); // then written whole, waiting for the reader
    if (const int writeError = WriteWhole(fd, bytes)) {
        ::close(fd);
        return fail(writeError);
    }
    // Some file systems report a failed write only on closing, so this result counts as well.
    if (::close(fd) != 0)
        return fail(errno);
    return true;
}

std::optional<std::string> FileIO::ReadTail(const std::filesystem::path& path, std::size_t maxBytes,
                                            bool& truncated) {
    truncated = false;
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in)
        return std::nullopt;
    // The stream opens at its end, so the position is the size; a failed tellg gives -1 and is
    // taken as 0. For 1000 bytes and a maxBytes of 300, skip is 700 and truncated becomes true.
    const auto size = static_cast<std::size_t>(std::max<std::streamoff>(in.tellg(), 0));
    const std::size_t skip = size > maxBytes ? size - maxBytes : 0;
    truncated = skip > 0;
    in.seekg(static_cast<std::streamoff>(skip));
    std::string content(size - skip, '\0');
    in.read(content.data(), static_cast<std::streamsize>(content.size()));
    if (in.bad())
        return std::nullopt;
    // If the file shrank after it was measured, the read stops short without being bad, and the
    // unfilled zero bytes are cut off here.
    content.resize(static_cast<std::size_t>(in.gcount()));
    return content;
}

bool FileIO::Append(const std::filesystem::path& path, const std::string& bytes, std::string* error,
                    int* errorNumber) {
    auto fail = [&](int number) {
        const std::string reason = "Cannot append to " + path.string() + ": " + std::strerror(number);
        if (errorNumber)
            *errorNumber = number;
        if (error)
            *error = reason;
        else
            Log::Error(reason);
        return false;
    };
    // O_APPEND puts each write at the current end of the file, even when another process has added
    // to it. O_NONBLOCK keeps the open from waiting on a pipe without a reader.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0644);
    if (fd < 0)
        return fail(errno);
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return fail(EINVAL);
    }
    // Bytes that went in before a failure stay in the file.
    if (const int writeError = WriteWhole(fd, bytes)) {
        ::close(fd);
        return fail(writeError);
    }
    if (::close(fd) != 0)
        return fail(errno);
    return true;
}

bool FileIO::WriteAtomic(const std::filesystem::path& path, const std::string& bytes, std::string* error,
                         int* errorNumber) {
    auto fail = [&](const std::string& what) {
        const std::string reason = what + ": " + std::strerror(errno);
        if (errorNumber)
            *errorNumber = errno;
        if (error)
            *error = reason;
        else
            Log::Error(reason);
        return false;
    };
    // An error here is not lost: without the folder, opening the temporary fails and gives the
    // reason.
    std::error_code ignored;
    if (path.has_parent_path())
        std::filesystem::create_directories(path.parent_path(), ignored);
    // Being in the target's folder keeps both names on one file system, which rename needs.
    const std::filesystem::path temporary = path.string() + ".tmp";
    // A leftover of a crash, or a link planted to have us overwrite what it points to: only the
    // name goes, and the file is made anew. Were something put back in between, the open fails.
    ::unlink(temporary.c_str());
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0)
        return fail("Cannot write " + temporary.string());
    if (const int writeError = WriteWhole(fd, bytes)) {
        // WriteWhole returns its error number, but fail reads errno. It also runs before the close
        // and unlink, which could overwrite it.
        errno = writeError;
        const bool reported = fail("Cannot write " + temporary.string());
        ::close(fd);
        ::unlink(temporary.c_str());
        return reported;
    }
    // The data must reach the disk before the rename, or a crash could leave the new name on
    // incomplete content.
    const bool synced = ::fsync(fd) == 0;
    const int syncError = errno;
    ::close(fd);
    // When the sync failed, the rename is not tried and the old file stays.
    if (!synced || ::rename(temporary.c_str(), path.c_str()) != 0) {
        // After a failed rename errno is already the right one; only a sync error has to be
        // restored, as the close came in between.
        if (!synced)
            errno = syncError;
        const bool reported = fail("Cannot replace " + path.string());
        ::unlink(temporary.c_str());
        return reported;
    }
    // Make the rename itself durable.
    const int dir = ::open(path.has_parent_path() ? path.parent_path().c_str() : ".", O_RDONLY | O_DIRECTORY);
    // The new content already stands under its name, so a folder that cannot be opened does not
    // make the write a failure.
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    DurableStorage::Flush();
    return true;
}

} // namespace Engine
