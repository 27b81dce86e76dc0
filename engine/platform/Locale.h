#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Engine {

// The device's language and the culture-aware text the game shows: numbers in a culture's digits
// and separators, and upper case in any script. Culture names are "language_COUNTRY" ("fr_FR").
class Locale {
public:
    struct Culture {
        std::string name;        // "fr_FR"
        std::string englishName; // "French (France)"
    };
    struct NumberStyle {
        bool grouping = false;
        int minFractionDigits = 0;
        int maxFractionDigits = 3;
    };

    // The English name of the device's language ("French"); "" when it cannot be told.
    static std::string SystemLanguageName();
    // The cultures bound to a country that the device knows, always in the same order.
    static const std::vector<Culture>& SpecificCultures();
    // The number as the culture writes it (the neutral culture for ""); nothing when the culture
    // has no number format.
    static std::optional<std::string> FormatNumber(double value, const std::string& culture, NumberStyle style);
    static std::optional<std::string> FormatInteger(std::int64_t value, const std::string& culture, bool grouping);
    // Upper case in any script: what std::toupper cannot do (é → É, ß → SS).
    static std::string ToUpper(const std::string& utf8);
};

} // namespace Engine
