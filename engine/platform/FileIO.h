#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace Engine {

// Whole-file reads and crash-safe writes.
class FileIO {
public:
    // Space a write that can wait (a queue of events) always leaves free, so that what the player
    // earned (the save, the preferences) still finds room on a nearly full disk.
    static constexpr std::size_t ROOM_KEPT_FOR_ESSENTIALS = 32 * 1024;

    // Why a bounded read gave nothing.
    struct ReadFailure {
        std::string reason;     // like "Permission denied" or "it is larger than 262144 bytes"
        int errorNumber = 0;    // ENOENT for a missing file, EFBIG for one past the bound
        bool missing() const;
        bool tooLarge() const;
    };

    // Nothing when the file cannot be opened or read; the reason (like "Permission denied") goes to
    // *error when asked for.
    static std::optional<std::string> ReadAll(const std::filesystem::path& path, std::string* error = nullptr);
    // The same for a file of a known purpose: one larger than maxBytes is not read at all, so a
    // planted giant costs neither memory nor time.
    static std::optional<std::string> ReadBounded(const std::filesystem::path& path, std::size_t maxBytes,
                                                  ReadFailure* failure = nullptr);
    // Moves a file that cannot be used out of the way ("<name>.unreadable", replacing an older
    // one), for a person to look at; the new name, or nothing when it could not be moved.
    static std::optional<std::filesystem::path> SetAside(const std::filesystem::path& path);
    // Writes a sibling temporary file, flushes it to disk and renames it over the target, so a
    // crash at any moment leaves either the old or the new content, never a torn file. The
    // temporary is made new (whatever had its name, a link included, is removed first, never
    // followed), so nothing outside the folder is ever written. A failure is logged, unless the
    // caller takes its reason through error to report it its own way; errorNumber gets its errno.
    static bool WriteAtomic(const std::filesystem::path& path, const std::string& bytes, std::string* error = nullptr,
                            int* errorNumber = nullptr);
    // An output named on a command line: a regular file (or a new one) is replaced through a
    // temporary beside it and a rename, so a failed write leaves what was there; anything else
    // (a device, a pipe) is written in place. Nothing at the path is ever removed.
    static bool WriteOutput(const std::filesystem::path& path, const std::string& bytes, std::string* error = nullptr);
    // At most the last maxBytes of a file; `truncated` tells whether anything before them was left.
    static std::optional<std::string> ReadTail(const std::filesystem::path& path, std::size_t maxBytes,
                                               bool& truncated);
    // Appends in one write, without flushing to disk: what was written survives the process being
    // killed (the system holds it), and a torn last line is for the reader to recognise. A link
    // at the path is never followed. The reason goes to error when asked for (else to the log).
    static bool Append(const std::filesystem::path& path, const std::string& bytes, std::string* error = nullptr,
                       int* errorNumber = nullptr);
    // Whether writing bytes more into the folder of path still leaves ROOM_KEPT_FOR_ESSENTIALS
    // free (true when the system does not say).
    static bool LeavesRoomForEssentials(const std::filesystem::path& path, std::size_t bytes);
};

} // namespace Engine
