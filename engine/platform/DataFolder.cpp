/*
 * Settles on one data folder for the process and remembers it. The first Path call with no folder
 * set works out the default and passes it through SetPath, which also creates it. Later calls
 * return the stored path, even if the environment changes.
 */
#include "engine/platform/DataFolder.h"

#include "engine/core/Log.h"

#include <cstdlib>
#include <optional>
#include <string>

namespace Engine {

namespace {
std::optional<std::filesystem::path> g_folder;

// The folder is named after the application the engine is built into.
#ifndef ENGINE_APPLICATION_NAME
#define ENGINE_APPLICATION_NAME "game"
#endif
constexpr const char* APPLICATION_NAME = ENGINE_APPLICATION_NAME;
} // namespace

const char* DataFolder::ApplicationName() { return APPLICATION_NAME; }

std::filesystem::path DataFolder::DefaultPath() {
    // An empty variable counts as unset; joining onto it would give a path relative to the working
    // directory.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::filesystem::path(xdg) / APPLICATION_NAME;
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / APPLICATION_NAME;
    return std::filesystem::current_path() / (std::string(APPLICATION_NAME) + "-data");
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
    // Stored even after a failed creation, so Path has a value to return.
    g_folder = folder;
}

} // namespace Engine
