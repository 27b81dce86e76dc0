#include "engine/ui/FontFiles.h"

#include <filesystem>

namespace Engine::UI {

namespace {
// The page's files hold the game's one family, regular and bold (tools/web/build.sh packs them).
constexpr const char* REGULAR = "/fonts/DejaVuSans.ttf";
constexpr const char* BOLD = "/fonts/DejaVuSans-Bold.ttf";

std::string IfPacked(const char* file) {
    std::error_code error;
    return std::filesystem::exists(file, error) ? file : "";
}
} // namespace

std::string FontFiles::Find(const std::string& pattern) {
    if (pattern.find("emoji") != std::string::npos)
        return ""; // no colour emoji font is packed: pictographs show in the plain outlines
    return IfPacked(pattern.find("bold") != std::string::npos ? BOLD : REGULAR);
}

std::vector<std::string> FontFiles::WithCharacter(char32_t) {
    std::vector<std::string> files;
    for (const char* file : {REGULAR, BOLD})
        if (std::string packed = IfPacked(file); !packed.empty())
            files.push_back(packed);
    return files;
}

} // namespace Engine::UI
