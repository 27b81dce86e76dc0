#pragma once

#include <string>
#include <vector>

namespace Engine::UI {

// Where the font files are: the installed fonts through fontconfig on the desktop, the fonts packed
// with the game in a page ("DejaVu Sans", its bold, nothing for emoji).
class FontFiles {
public:
    // The file that best matches a fontconfig pattern ("DejaVu Sans:bold"), or "" if none.
    static std::string Find(const std::string& pattern);
    // The files that cover the character, best matches first.
    static std::vector<std::string> WithCharacter(char32_t codepoint);
};

} // namespace Engine::UI
