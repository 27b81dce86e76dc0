#pragma once

#include <cstdint>
#include <string>

namespace Zibbet::Helpers {

// Short numbers for the currency labels: 1234 becomes "1.23K". Digits are cut, never rounded, and
// the decimal separator follows the culture ("1,23K" in French).
class MathHelper {
public:
    static constexpr const char* SUFFIXES[] = {"", "K", "M", "B", "T", "Qa", "Qi",
                                               "Sx", "Sp", "Oc", "No", "Dc", "Un", "Du"};

    // In the application's culture (ApplicationManager::currentCulture).
    static std::string ConvertToEngineeringNotation(std::uint64_t value, std::int32_t significantNumbers,
                                                    std::int32_t decimalCount);
    // In the given ICU culture ("fr_FR"); an unknown or empty culture formats as the root locale.
    static std::string ConvertToEngineeringNotation(std::uint64_t value, std::int32_t significantNumbers,
                                                    std::int32_t decimalCount, const std::string& culture);
};

} // namespace Zibbet::Helpers
