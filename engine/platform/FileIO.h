#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace Engine {

// Whole-file reads and crash-safe writes.
class FileIO {
public:
    // Nothing when the file cannot be opened or read; the reason (like "Permission denied") goes to
    // *error when asked for.
    static std::optional<std::string> ReadAll(const std::filesystem::path& path, std::string* error = nullptr);
    // Writes a sibling temporary file, flushes it to disk and renames it over the target, so a
    // crash at any moment leaves either the old or the new content, never a torn file. A failure is
    // logged, unless the caller takes its reason through error to report it its own way.
    static bool WriteAtomic(const std::filesystem::path& path, const std::string& bytes, std::string* error = nullptr);
    // At most the last maxBytes of a file; `truncated` tells whether anything before them was left.
    static std::optional<std::string> ReadTail(const std::filesystem::path& path, std::size_t maxBytes,
                                               bool& truncated);
    // Appends in one write, without flushing to disk: what was written survives the process being
    // killed (the system holds it), and a torn last line is for the reader to recognise.
    static bool Append(const std::filesystem::path& path, const std::string& bytes);
};

} // namespace Engine
