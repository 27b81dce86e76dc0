#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace Engine {

// The rules every program's command line follows, so each option is refused the same way: NaN
// and infinities are never numbers, whole numbers are whole, ranges are said as people write them
// ("--level must be between 0 and 29"), and output files are checked before any work starts.
// Each parse gives the value, or nothing with the reason in error.
class OptionRules {
public:
    static std::optional<double> Number(const std::string& option, const std::string& text, double min, double max,
                                        std::string& error);
    // Above 0 (a duration), up to max.
    static std::optional<double> Duration(const std::string& option, const std::string& text, double max,
                                          std::string& error);
    static std::optional<std::int64_t> Integer(const std::string& option, const std::string& text, std::int64_t min,
                                               std::int64_t max, std::string& error);
    // 0 … 2^64 − 1, written in decimal digits.
    static std::optional<std::uint64_t> Unsigned64(const std::string& option, const std::string& text,
                                                   std::string& error);
    // Comma-separated numbers, each within the range ("1,3,6").
    static std::optional<std::vector<double>> NumberList(const std::string& option, const std::string& text,
                                                         double min, double max, std::string& error);
    // Empty when a file can be written at path (its folder is made if missing); else the reason
    // ("--report: /x/y: /x is not a folder").
    static std::string WritableFile(const std::string& option, const std::filesystem::path& path);
    // Empty when the text is not empty.
    static std::string NonEmpty(const std::string& option, const std::string& text);
    // Empty when the text is empty or an http or https URL with a host and, if given, a port of
    // 1 to 65535, and nothing a request line could be split by (spaces, control characters).
    static std::string HttpUrl(const std::string& option, const std::string& text);

    // For a command-line library's check hook: empty when the text is a finite number in range.
    static std::string CheckNumber(const std::string& option, const std::string& text, double min, double max) {
        std::string error;
        return Number(option, text, min, max, error) ? std::string{} : error;
    }

    // The shortest text that reads back as the same number: 29, 0.5, 1000000.
    static std::string Format(double value);
};

} // namespace Engine
