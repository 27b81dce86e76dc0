#pragma once

#include <filesystem>

namespace Engine {

// The persistent data folder: the XDG data folder of the game unless set (--data-dir, tests).
class DataFolder {
public:
    static std::filesystem::path Path(); // created on first use
    static void SetPath(const std::filesystem::path& folder);
};

} // namespace Engine
