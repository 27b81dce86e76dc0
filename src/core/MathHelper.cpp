/*
 * Shortens a whole number by working on its decimal digits as text: it keeps the leading group of
 * one to three, adds a few digits after a point and picks the suffix from the digit count. The
 * shortened value is then read back as a number, so that the culture's formatter writes the
 * separator.
 */
#include "core/MathHelper.h"

#include "core/ApplicationManager.h"

#include "engine/core/Log.h"
#include "engine/platform/Locale.h"


#include <algorithm>
#include <charconv>
#include <iterator>

namespace Zibbet::Helpers {

namespace {

// Plain digits in the culture's own decimal separator, no grouping, up to three decimals.
std::string FormatInCulture(double number, const std::string& culture) {
    if (auto text = Engine::Locale::FormatNumber(number, culture, {.grouping = false, .minFractionDigits = 0,
                                                                   .maxFractionDigits = 3}))
        return *text;
    // The fallback ignores the culture: std::to_chars always writes a point as the separator.
    Engine::Log::Warning("MathHelper - no number format for culture '" + culture + "'; plain digits used");
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, number);
    return std::string(buffer, result.ptr);
}

} // namespace

std::string MathHelper::ConvertToEngineeringNotation(std::uint64_t value, std::int32_t significantNumbers,
                                                     std::int32_t decimalCount) {
    return ConvertToEngineeringNotation(value, significantNumbers, decimalCount, ApplicationManager::currentCulture());
}

std::string MathHelper::ConvertToEngineeringNotation(std::uint64_t value, std::int32_t significantNumbers,
                                                     std::int32_t decimalCount, const std::string& culture) {
    const std::string digits = std::to_string(value);
    const int n = static_cast<int>(digits.size());
    // Short enough to show whole, without a suffix. Past this check there are more digits than
    // significantNumbers, which keeps the substr calls below inside the text.
    if (n <= significantNumbers)
        return FormatInCulture(static_cast<double>(value), culture);

    // 1234 has 4 digits, so k is 1; 123456 has 6, so k is 3, not 0. With 3 significant numbers and
    // 2 decimals they become "1.23K" and "123K".
    const int k = n % 3 == 0 ? 3 : n % 3;
    std::string text = digits.substr(0, static_cast<std::size_t>(k));
    const int decimals = std::min(significantNumbers - k, decimalCount);
    if (decimals > 0)
        text += "." + digits.substr(static_cast<std::size_t>(k), static_cast<std::size_t>(decimals));
    // Read back as a single-precision number, as the label always was: trailing zeros go.
    float number = 0.0f;
    // Expects a point whatever the locale, which is why the text is built with one. 1200 gives
    // "1.20", read as 1.2.
    std::from_chars(text.data(), text.data() + text.size(), number);
    // The largest 64-bit value has 20 digits and gives index 6, so the bound is not reached.
    const std::size_t suffix = std::min(static_cast<std::size_t>((n - 1) / 3), std::size(SUFFIXES) - 1);
    return FormatInCulture(static_cast<double>(number), culture) + SUFFIXES[suffix];
}

} // namespace Zibbet::Helpers
