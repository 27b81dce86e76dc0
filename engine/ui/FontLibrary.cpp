/*
 * Turns family names and single characters into font files through fontconfig, and loads those
 * files as shared Font objects. Each search goes through StartFontconfig first and comes back
 * empty when that failed. Results live in function-local statics for the rest of the run, failures
 * included, and FallbackFor changes its maps without a lock, so its calls must not overlap across
 * threads.
 */
#include "engine/ui/FontLibrary.h"

#include "engine/core/Log.h"
#include "engine/ui/Font.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include <cstdlib>
#include <vector>
#include FT_FREETYPE_H

namespace Engine::UI {

namespace {

// fontconfig starts once and is shut down at exit, so its configuration is not left behind.
bool StartFontconfig() {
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
    // FcFontMatch expects both substitutions to be done first: the configuration's rules, then
    // defaults for whatever is still unset.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    std::string file;
    FcChar8* path = nullptr;
    // The path belongs to match, so it is copied into file before the pattern is destroyed.
    if (match && FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch)
        file = reinterpret_cast<const char*>(path);
    if (match)
        FcPatternDestroy(match);
    return file;
}

// Installed fonts that cover the character, best matches first. A plain match would weigh the
// default family above coverage and answer with the main font again.
std::vector<std::string> FilesWithCharacter(char32_t codepoint) {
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
    // FcFalse keeps fonts that add no new coverage, and the sorted list also holds fonts without
    // the character, hence the check on each one.
    if (FcFontSet* sorted = FcFontSort(nullptr, pattern, FcFalse, nullptr, &result)) {
        for (int i = 0; i < sorted->nfont; ++i) {
            FcCharSet* covered = nullptr;
            FcChar8* path = nullptr;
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
    if (!StartFontconfig())
        return "";
    // The name is parsed as a fontconfig pattern, so it may carry properties, as ColourEmoji's
    // does.
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(family.c_str()));
    if (!pattern)
        return "";
    std::string file = FileOfMatch(pattern);
    FcPatternDestroy(pattern);
    return file;
}

const std::shared_ptr<Font>& FontLibrary::ColourEmoji() {
    static const std::shared_ptr<Font> font = [] {
        const std::string file = FindFontFile("emoji:color=true");
        std::shared_ptr<Font> loaded = file.empty() ? nullptr : Font::Load(file);
        // fontconfig answers with the nearest font even when no emoji font is installed, so one
        // without colour is refused here.
        return loaded && loaded->hasColour() ? loaded : nullptr;
    }();
    return font;
}

std::shared_ptr<Font> FontLibrary::FallbackFor(char32_t codepoint) {
    static std::map<char32_t, std::shared_ptr<Font>> byCharacter;
    static std::map<std::string, std::shared_ptr<Font>> byFile;
    // A stored null counts as an answer, which spares a character no font has from a new search at
    // each use.
    if (auto it = byCharacter.find(codepoint); it != byCharacter.end())
        return it->second;

    std::shared_ptr<Font> found;
    for (const std::string& file : FilesWithCharacter(codepoint)) {
        // Characters covered by one file share one Font. A failed load leaves null here, so the
        // file is tried again when another character lists it.
        auto& font = byFile[file];
        if (!font)
            font = Font::Load(file);
        if (font && font->HasCharacter(codepoint)) {
            found = font;
            break;
        }
    }
    byCharacter[codepoint] = found;
    return found;
}

} // namespace Engine::UI
