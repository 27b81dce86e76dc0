/*
 * Starts FreeType and finds the fonts that stand in for characters a face lacks, doing each search
 * once and keeping the outcome in function statics. Those statics share ownership of the fonts, so
 * labels using the same fallback also share its glyph cache.
 */
#include "engine/ui/FontLibrary.h"

#include "engine/core/Log.h"
#include "engine/ui/Font.h"
#include "engine/ui/FontFiles.h"

#include <ft2build.h>
#include FT_FREETYPE_H

namespace Engine::UI {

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

std::string FontLibrary::FindFontFile(const std::string& family) { return FontFiles::Find(family); }

const std::shared_ptr<Font>& FontLibrary::ColourEmoji() {
    static const std::shared_ptr<Font> font = [] {
        const std::string file = FindFontFile("emoji:color=true");
        std::shared_ptr<Font> loaded = file.empty() ? nullptr : Font::Load(file);
        // The best match for the pattern may lack colour glyphs, so it counts only if the face
        // reports them.
        return loaded && loaded->hasColour() ? loaded : nullptr;
    }();
    return font;
}

std::shared_ptr<Font> FontLibrary::FallbackFor(char32_t codepoint) {
    static std::map<char32_t, std::shared_ptr<Font>> byCharacter;
    static std::map<std::string, std::shared_ptr<Font>> byFile;
    if (auto it = byCharacter.find(codepoint); it != byCharacter.end())
        return it->second;

    std::shared_ptr<Font> found;
    for (const std::string& file : FontFiles::WithCharacter(codepoint)) {
        // One font per file, however many characters lead to it.
        auto& font = byFile[file];
        if (!font)
            font = Font::Load(file);
        if (font && font->HasCharacter(codepoint)) {
            found = font;
            break;
        }
    }
    // A null result is stored too, so a character that no font covers is searched for only once.
    byCharacter[codepoint] = found;
    return found;
}

} // namespace Engine::UI
