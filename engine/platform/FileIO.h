#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace Engine {

// Whole-file reads and crash-safe writes.
class FileIO {
public:
    static std::optional<std::string> ReadAll(const std::filesystem::path& path);
    // Writes a sibling temporary file, flushes it to disk and renames it over the target, so a
    // crash at any moment leaves either the old or the new content, never a torn file.
    static bool WriteAtomic(const std::filesystem::path& path, const std::string& bytes);
};

} // namespace Engine
