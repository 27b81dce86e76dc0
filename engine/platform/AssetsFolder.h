#pragma once

#include <filesystem>

namespace Engine {

// Where the authored data (configuration, levels, nicknames, ...) is read from. Defaults to the
// source tree's assets/ in development builds; a packaged build or a test sets its own.
class AssetsFolder {
public:
    static std::filesystem::path Path();
    static void SetPath(const std::filesystem::path& folder);
};

} // namespace Engine
