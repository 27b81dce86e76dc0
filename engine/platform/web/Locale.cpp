/*
 * Answers the engine's language and number-format questions through the browser's Intl. Each C++
 * method passes a small lambda to JsText, which supplies the buffer that the JavaScript side fills
 * with UTF-8. Failures are caught in JavaScript and come back as an empty text or a negative
 * length, so no exception crosses into C++. The list of cultures is built once and kept; the other
 * answers are asked for afresh on each call.
 */
#include "engine/platform/Locale.h"

#include "engine/platform/web/JsText.h"

#include <emscripten.h>

namespace Engine {

// The browser's Intl answers; a culture it does not know throws, and reads as "no format".
EM_JS(int, web_locale_language, (char* out, int capacity), {
    let name = "";
    try {
        const tag = (navigator.languages && navigator.languages[0]) || navigator.language || "en";
        // Only the language part is named, in English: "pt-BR" is cut to "pt" and gives
        // "Portuguese".
        name = new Intl.DisplayNames(["en"], {type: "language"}).of(new Intl.Locale(tag).language) || "";
    } catch (error) {}
    return stringToUTF8(name, out, capacity);
});

EM_JS(int, web_locale_cultures, (char* out, int capacity), {
    // Intl has no list of its locales: the device's own first, then the common ones with a country.
    const tags = Array.from(navigator.languages || [navigator.language || "en-US"]).concat([
        "ar-SA", "cs-CZ", "da-DK", "de-DE", "el-GR", "en-GB", "en-US", "es-ES", "es-MX", "fi-FI", "fr-FR",
        "he-IL", "hi-IN", "hu-HU", "id-ID", "it-IT", "ja-JP", "ko-KR", "nb-NO", "nl-NL", "pl-PL", "pt-BR",
        "pt-PT", "ro-RO", "ru-RU", "sv-SE", "th-TH", "tr-TR", "uk-UA", "vi-VN", "zh-CN", "zh-TW"]);
    const languages = new Intl.DisplayNames(["en"], {type: "language"});
    const regions = new Intl.DisplayNames(["en"], {type: "region"});
    const seen = new Set();
    const lines = [];
    for (const tag of tags) {
        try {
            // maximize() fills in the likely region, so a bare "de" from the browser becomes de_DE
            // and the "de-DE" of the common list is then dropped as a duplicate.
            const locale = new Intl.Locale(tag).maximize();
            const key = locale.language + "_" + locale.region;
            if (!locale.region || seen.has(key))
                continue;
            seen.add(key);
            // One culture per line, key and English name parted by a tab: "de_DE", tab, "German
            // (Germany)". SpecificCultures splits on exactly these two characters.
            lines.push(key + "\t" + languages.of(locale.language) + " (" + regions.of(locale.region) + ")");
        } catch (error) {}
    }
    return stringToUTF8(lines.join("\n"), out, capacity);
});

EM_JS(int, web_locale_number, (double value, const char* culture, int grouping, int minFraction, int maxFraction,
                               char* out, int capacity), {
    try {
        // Culture keys use an underscore where Intl wants a hyphen: "de_DE" becomes "de-DE". An
        // empty culture falls back to "und", the undetermined language.
        const tag = UTF8ToString(culture).replace("_", "-") || "und";
        const text = new Intl.NumberFormat(tag, {useGrouping: !!grouping, minimumFractionDigits: minFraction,
                                                 maximumFractionDigits: maxFraction}).format(value);
        return stringToUTF8(text, out, capacity);
    } catch (error) {
        // Intl throws on a malformed tag and on fraction digits out of range, such as a minimum
        // above the maximum; -1 keeps that apart from a text.
        return -1;
    }
});

EM_JS(int, web_locale_upper, (const char* text, char* out, int capacity), {
    return stringToUTF8(UTF8ToString(text).toUpperCase(), out, capacity);
});

std::string Locale::SystemLanguageName() {
    return Web::JsText([](char* out, int capacity) { return web_locale_language(out, capacity); });
}

// The list is made on the first call and lives as long as the program, so the reference stays
// valid, but a later change of the browser's languages is not seen.
const std::vector<Locale::Culture>& Locale::SpecificCultures() {
    static const std::vector<Culture> cultures = [] {
        std::vector<Culture> found;
        const std::string lines = Web::JsText([](char* out, int capacity) { return web_locale_cultures(out, capacity); }, 16384);
        std::size_t start = 0;
        while (start < lines.size()) {
            // The last line has no newline: find gives npos there, and min turns it into the end
            // of the text.
            const std::size_t end = std::min(lines.find('\n', start), lines.size());
            const std::string line = lines.substr(start, end - start);
            if (const auto tab = line.find('\t'); tab != std::string::npos)
                found.push_back({line.substr(0, tab), line.substr(tab + 1)});
            start = end + 1;
        }
        return found;
    }();
    return cultures;
}

std::optional<std::string> Locale::FormatNumber(double value, const std::string& culture, NumberStyle style) {
    bool failed = false;
    std::string text = Web::JsText([&](char* out, int capacity) {
        const int written = web_locale_number(value, culture.c_str(), style.grouping, style.minFractionDigits,
                                              style.maxFractionDigits, out, capacity);
        // JsText returns an empty string for a negative length too, so the failure has to be noted
        // here, before that difference is lost.
        failed = written < 0;
        return written;
    });
    if (failed)
        return std::nullopt;
    return text;
}

std::optional<std::string> Locale::FormatInteger(std::int64_t value, const std::string& culture, bool grouping) {
    // Counts the game shows stay far below 2^53, where a double holds every integer.
    return FormatNumber(static_cast<double>(value), culture, {grouping, 0, 0});
}

// Capitals can take more bytes than the original: "ΐ" has 2 in UTF-8 and its capital form 6, hence
// three times the size.
std::string Locale::ToUpper(const std::string& utf8) {
    return Web::JsText([&](char* out, int capacity) { return web_locale_upper(utf8.c_str(), out, capacity); },
                       static_cast<int>(utf8.size()) * 3 + 16);
}

} // namespace Engine
