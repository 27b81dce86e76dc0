/*
 * Shortens a whole number to its leading digits plus a magnitude suffix and prints it in a
 * culture's number style. The overload without a culture passes the application's current one to
 * the other, which cuts the digits as text, reads them back as a number and lets ICU format it. A
 * value with few enough digits skips the cutting and gets no suffix.
 */
#include "core/MathHelper.h"

#include "core/ApplicationManager.h"

#include "engine/core/Log.h"

#include <unicode/locid.h>
#include <unicode/numfmt.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <charconv>
#include <iterator>
#include <memory>

namespace Zibbet::Helpers {

namespace {

// Plain digits in the culture's own decimal separator, no grouping, up to three decimals.
std::string FormatInCulture(double number, const std::string& culture) {
    UErrorCode status = U_ZERO_ERROR;
    const icu::Locale locale = culture.empty() ? icu::Locale::getRoot() : icu::Locale(culture.c_str());
    std::unique_ptr<icu::NumberFormat> format(icu::NumberFormat::createInstance(locale, status));
    // The fallback uses a point as separator whatever the culture.
    if (U_FAILURE(status) || !format) {
        Engine::Log::Warning("MathHelper - no number format for culture '" + culture + "'; plain digits used");
        char buffer[64];
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, number);
        return std::string(buffer, result.ptr);
    }
    format->setGroupingUsed(false);
    format->setMaximumFractionDigits(3);
    format->setMinimumFractionDigits(0);
    icu::UnicodeString text;
    format->format(number, text);
    std::string utf8;
    text.toUTF8String(utf8);
    return utf8;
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
    if (n <= significantNumbers)
        return FormatInCulture(static_cast<double>(value), culture);

    // Digits before the separator, 1 to 3. With 3 significant numbers and 2 decimals, 1234 has k =
    // 1 and gives "1.23"; 123456 has k = 3, which leaves no room for decimals, and gives "123".
    const int k = n % 3 == 0 ? 3 : n % 3;
    std::string text = digits.substr(0, static_cast<std::size_t>(k));
    const int decimals = std::min(significantNumbers - k, decimalCount);
    if (decimals > 0)
        text += "." + digits.substr(static_cast<std::size_t>(k), static_cast<std::size_t>(decimals));
    // Read back as a single-precision number, as the label always was: trailing zeros go.
    float number = 0.0f;
    // from_chars expects a point in any locale, so the text is built with "." and localized only
    // on output.
    std::from_chars(text.data(), text.data() + text.size(), number);
    // A 64-bit value has at most 20 digits, so the index reaches 6 ("Qi") at most.
    const std::size_t suffix = std::min(static_cast<std::size_t>((n - 1) / 3), std::size(SUFFIXES) - 1);
    return FormatInCulture(static_cast<double>(number), culture) + SUFFIXES[suffix];
}

} // namespace Zibbet::Helpers
