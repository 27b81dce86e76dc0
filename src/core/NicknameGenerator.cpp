/*
 * Keeps a shared list of names and draws one at random. The list fills on the first draw if
 * nothing has loaded it, and a missing or empty asset leaves one fallback name in it.
 */
#include "core/NicknameGenerator.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/platform/AssetsFolder.h"
#include "engine/platform/FileIO.h"

namespace Zibbet {

namespace {
// Said by the opponent when the asset cannot be read, so a match never lacks a name.
constexpr const char* kFallbackNickname = "Player";
} // namespace

void NicknameGenerator::Init() {
    const auto path = Engine::AssetsFolder::Path() / "nicknames";
    const auto text = Engine::FileIO::ReadAll(path);
    if (text && !text->empty()) {
        Load(*text);
        return;
    }
    Engine::Log::Error("NicknameGenerator: " + path.string() + (text ? " is empty" : " cannot be read") +
                       "; opponents are named \"" + kFallbackNickname + "\"");
    s_nicknames = {kFallbackNickname};
}

void NicknameGenerator::Load(std::string_view text) {
    s_nicknames.clear();
    std::size_t begin = 0;
    for (std::size_t end; (end = text.find('\n', begin)) != std::string_view::npos; begin = end + 1)
        s_nicknames.emplace_back(text.substr(begin, end - begin));
    // The rest after the last line feed is added even when empty, so the list has at least one
    // entry: "a\nb\n" gives "a", "b" and "".
    s_nicknames.emplace_back(text.substr(begin));
}

std::string NicknameGenerator::GetRandomNickname() {
    // Both paths through Init leave a name, so the draw below has something to pick.
    if (s_nicknames.empty())
        Init();
    return s_nicknames[static_cast<std::size_t>(Engine::Random::Range(0, static_cast<int>(s_nicknames.size())))];
}

} // namespace Zibbet
