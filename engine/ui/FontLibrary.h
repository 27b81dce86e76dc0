#pragma once

#include <map>
#include <memory>
#include <string>

typedef struct FT_LibraryRec_* FT_Library;

namespace Engine::UI {

class Font;

// The FreeType library and the fonts FontFiles finds, shared by every label.
class FontLibrary {
public:
    static FT_Library freeType(); // null if FreeType could not start
    // The file of the installed font that best matches a family name, or "" if none.
    static std::string FindFontFile(const std::string& family);
    // A loaded font that has this character, or null; answers are cached per character.
    static std::shared_ptr<Font> FallbackFor(char32_t codepoint);
    // An installed colour emoji font, or null. Pictographs come from it even when the main
    // font has a plain outline for them, as players expect of emoji.
    static const std::shared_ptr<Font>& ColourEmoji();
    static bool IsPictograph(char32_t codepoint) { return codepoint >= 0x1F000 && codepoint <= 0x1FAFF; }
};

} // namespace Engine::UI
