/*
 * Answers with the folder set last, or else a default worked out afresh on each call, so without
 * ENGINE_DEFAULT_ASSETS_DIR it follows the current working directory.
 */
#include "engine/platform/AssetsFolder.h"

#include <optional>

namespace Engine {

namespace {
std::optional<std::filesystem::path> g_folder;

std::filesystem::path DefaultFolder() {
#ifdef ENGINE_DEFAULT_ASSETS_DIR
    return ENGINE_DEFAULT_ASSETS_DIR;
#else
    return std::filesystem::current_path() / "assets";
#endif
}
} // namespace

std::filesystem::path AssetsFolder::Path() { return g_folder ? *g_folder : DefaultFolder(); }

void AssetsFolder::SetPath(const std::filesystem::path& folder) { g_folder = folder; }

} // namespace Engine
