#include "engine/ui/FontLibrary.h"

#include "engine/core/Log.h"
#include "engine/ui/Font.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

namespace Engine::UI {

namespace {

std::string FileOfMatch(FcPattern* pattern) {
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    std::string file;
    FcChar8* path = nullptr;
    if (match && FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch)
        file = reinterpret_cast<const char*>(path);
    if (match)
        FcPatternDestroy(match);
    return file;
}

} // namespace

FT_Library FontLibrary::freeType() {
    static FT_Library library = [] {
        FT_Library created = nullptr;
        if (FT_Init_FreeType(&created) != 0) {
            Log::Error("UI - FreeType could not start; text will not show");
            return static_cast<FT_Library>(nullptr);
        }
        return created;
    }();
    return library;
}

std::string FontLibrary::FindFontFile(const std::string& family) {
    if (!FcInit())
        return "";
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(family.c_str()));
    if (!pattern)
        return "";
    std::string file = FileOfMatch(pattern);
    FcPatternDestroy(pattern);
    return file;
}

std::shared_ptr<Font> FontLibrary::FallbackFor(char32_t codepoint) {
    static std::map<char32_t, std::shared_ptr<Font>> byCharacter;
    static std::map<std::string, std::shared_ptr<Font>> byFile;
    if (auto it = byCharacter.find(codepoint); it != byCharacter.end())
        return it->second;

    std::shared_ptr<Font> found;
    if (FcInit()) {
        FcPattern* pattern = FcPatternCreate();
        FcCharSet* characters = FcCharSetCreate();
        FcCharSetAddChar(characters, codepoint);
        FcPatternAddCharSet(pattern, FC_CHARSET, characters);
        const std::string file = FileOfMatch(pattern);
        FcCharSetDestroy(characters);
        FcPatternDestroy(pattern);
        if (!file.empty()) {
            auto& font = byFile[file];
            if (!font)
                font = Font::Load(file);
            if (font && font->HasCharacter(codepoint))
                found = font;
        }
    }
    byCharacter[codepoint] = found;
    return found;
}

} // namespace Engine::UI
