/*
 * Turns a font pattern or a character into the paths of installed font files by asking fontconfig.
 * Both lookups go through the one-time start first and give an empty answer when it failed. The
 * patterns, sets and font lists created along the way are owned here and destroyed before the
 * lookup returns.
 */
#include "engine/ui/FontFiles.h"

#include "engine/core/Log.h"

#include <fontconfig/fontconfig.h>

#include <cstdlib>

namespace Engine::UI {

namespace {

// fontconfig starts once and is shut down at exit, so its configuration is not left behind.
bool StartFontconfig() {
    // A function-local static runs this lambda on the first call only, so a failed start is
    // remembered rather than tried again, and FcFini is registered at most once.
    static const bool started = [] {
        if (!FcInit()) {
            Log::Error("UI - fontconfig could not start; only the fallback glyph box can show");
            return false;
        }
        std::atexit(FcFini);
        return true;
    }();
    return started;
}

std::string FileOfMatch(FcPattern* pattern) {
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    std::string file;
    FcChar8* path = nullptr;
    // The path belongs to the match, so it is copied into the string before the match is
    // destroyed.
    if (match && FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch)
        file = reinterpret_cast<const char*>(path);
    if (match)
        FcPatternDestroy(match);
    return file;
}

} // namespace

std::string FontFiles::Find(const std::string& family) {
    if (!StartFontconfig())
        return "";
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(family.c_str()));
    if (!pattern)
        return "";
    std::string file = FileOfMatch(pattern);
    FcPatternDestroy(pattern);
    return file;
}

// Installed fonts that cover the character, best matches first. A plain match would weigh the
// default family above coverage and answer with the main font again.
std::vector<std::string> FontFiles::WithCharacter(char32_t codepoint) {
    std::vector<std::string> files;
    if (!StartFontconfig())
        return files;
    FcPattern* pattern = FcPatternCreate();
    FcCharSet* wanted = FcCharSetCreate();
    FcCharSetAddChar(wanted, codepoint);
    FcPatternAddCharSet(pattern, FC_CHARSET, wanted);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    // FcFalse turns trimming off, so a font stays in the list even when earlier ones already cover
    // its characters.
    if (FcFontSet* sorted = FcFontSort(nullptr, pattern, FcFalse, nullptr, &result)) {
        for (int i = 0; i < sorted->nfont; ++i) {
            FcCharSet* covered = nullptr;
            FcChar8* path = nullptr;
            // Sorting ranks fonts but does not filter them, so each one is asked whether it has
            // the character. The set and the path are borrowed from the font's pattern and must
            // not be freed.
            if (FcPatternGetCharSet(sorted->fonts[i], FC_CHARSET, 0, &covered) == FcResultMatch &&
                FcCharSetHasChar(covered, codepoint) && FcPatternGetString(sorted->fonts[i], FC_FILE, 0, &path) == FcResultMatch)
                files.emplace_back(reinterpret_cast<const char*>(path));
        }
        FcFontSetDestroy(sorted);
    }
    FcCharSetDestroy(wanted);
    FcPatternDestroy(pattern);
    return files;
}

} // namespace Engine::UI
