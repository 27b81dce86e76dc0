#pragma once

#include <filesystem>

namespace Engine {

// The persistent data folder: the XDG data folder of the game unless set (--data-dir, tests).
class DataFolder {
public:
    static std::filesystem::path Path(); // created on first use
    static void SetPath(const std::filesystem::path& folder);
    // Where the folder is unless set: $XDG_DATA_HOME/cornhole, else ~/.local/share/cornhole.
    static std::filesystem::path DefaultPath();
};

} // namespace Engine
