#include "engine/platform/DataFolder.h"

#include "engine/core/Log.h"

#include <cstdlib>
#include <optional>

namespace Engine {

namespace {
std::optional<std::filesystem::path> g_folder;

} // namespace

std::filesystem::path DataFolder::DefaultPath() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::filesystem::path(xdg) / "cornhole";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "cornhole";
    return std::filesystem::current_path() / "cornhole-data";
}

std::filesystem::path DataFolder::Path() {
    if (!g_folder)
        SetPath(DefaultPath());
    return *g_folder;
}

void DataFolder::SetPath(const std::filesystem::path& folder) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error)
        Log::Error("Cannot create data folder " + folder.string() + ": " + error.message());
    g_folder = folder;
}

} // namespace Engine
