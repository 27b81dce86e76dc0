#pragma once

#include <filesystem>

namespace Engine {

// The persistent data folder: the XDG data folder of the game unless set (--data-dir, tests).
class DataFolder {
public:
    static std::filesystem::path Path(); // created on first use
    static void SetPath(const std::filesystem::path& folder);
    // Where the folder is unless set: $XDG_DATA_HOME/<application>, else ~/.local/share/<application>.
    static std::filesystem::path DefaultPath();
    // The name of the application the engine is built into (the project's, in lower case).
    static const char* ApplicationName();
};

} // namespace Engine
