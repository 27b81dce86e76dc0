/*
 * Answers language and number formatting questions through ICU, converting its UTF-16 strings to
 * UTF-8 on the way out. Both number functions build a fresh formatter for the culture on each call
 * and return nothing if ICU cannot make one.
 */
#include "engine/platform/Locale.h"

#include <unicode/locid.h>
#include <unicode/numfmt.h>
#include <unicode/unistr.h>

#include <memory>

namespace Engine {

namespace {
std::string Utf8(const icu::UnicodeString& text) {
    std::string utf8;
    text.toUTF8String(utf8);
    return utf8;
}

// An empty culture means ICU's root locale, not the user's own.
icu::Locale IcuLocale(const std::string& culture) {
    return culture.empty() ? icu::Locale::getRoot() : icu::Locale::createCanonical(culture.c_str());
}

std::unique_ptr<icu::NumberFormat> NumberFormatFor(const std::string& culture) {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::NumberFormat> format(icu::NumberFormat::createInstance(IcuLocale(culture), status));
    if (U_FAILURE(status))
        return nullptr;
    return format;
}
} // namespace

std::string Locale::SystemLanguageName() {
    icu::UnicodeString name;
    icu::Locale::getDefault().getDisplayLanguage(icu::Locale::getEnglish(), name);
    return Utf8(name);
}

const std::vector<Locale::Culture>& Locale::SpecificCultures() {
    // Built on the first call and kept, so the returned reference stays valid.
    static const std::vector<Culture> cultures = [] {
        std::vector<Culture> found;
        int32_t count = 0;
        const icu::Locale* locales = icu::Locale::getAvailableLocales(count);
        for (int32_t index = 0; index < count; ++index) {
            // Skips locales without a country: "en" is left out, "en_US" is kept.
            if (locales[index].getCountry()[0] == '\0')
                continue;
            icu::UnicodeString name;
            locales[index].getDisplayName(icu::Locale::getEnglish(), name);
            found.push_back({locales[index].getName(), Utf8(name)});
        }
        return found;
    }();
    return cultures;
}

std::optional<std::string> Locale::FormatNumber(double value, const std::string& culture, NumberStyle style) {
    auto format = NumberFormatFor(culture);
    if (!format)
        return std::nullopt;
    format->setGroupingUsed(style.grouping);
    format->setMaximumFractionDigits(style.maxFractionDigits);
    // Set after the maximum because ICU raises the maximum to match a larger minimum: with a
    // maximum of 2 and a minimum of 3, three digits appear.
    format->setMinimumFractionDigits(style.minFractionDigits);
    icu::UnicodeString text;
    format->format(value, text);
    return Utf8(text);
}

std::optional<std::string> Locale::FormatInteger(std::int64_t value, const std::string& culture, bool grouping) {
    auto format = NumberFormatFor(culture);
    if (!format)
        return std::nullopt;
    format->setMaximumFractionDigits(0);
    format->setGroupingUsed(grouping);
    icu::UnicodeString text;
    // The 64-bit overload keeps integers above 2^53 exact, which a double could not.
    format->format(static_cast<int64_t>(value), text);
    return Utf8(text);
}

// Follows the default locale's case rules and may lengthen the text: "ß" becomes "SS".
std::string Locale::ToUpper(const std::string& utf8) { return Utf8(icu::UnicodeString::fromUTF8(utf8).toUpper()); }

} // namespace Engine
