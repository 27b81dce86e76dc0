#pragma once

#include <map>
#include <memory>
#include <string>

typedef struct FT_LibraryRec_* FT_Library;

namespace Engine::UI {

class Font;

// The FreeType library and the fonts found through fontconfig, shared by every label.
class FontLibrary {
public:
    static FT_Library freeType(); // null if FreeType could not start
    // The file of the installed font that best matches a family name, or "" if none.
    static std::string FindFontFile(const std::string& family);
    // A loaded font that has this character, or null; answers are cached per character.
    static std::shared_ptr<Font> FallbackFor(char32_t codepoint);
};

} // namespace Engine::UI
