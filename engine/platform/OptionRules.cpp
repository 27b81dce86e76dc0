/*
 * Checks the text of command-line options and words the reason when one is refused. The parsers
 * return a value, or nothing with error filled in; on success they leave error untouched. The
 * file, URL and non-empty checks return the reason itself, and an empty string means accepted.
 * Duration and NumberList build on Number, and HttpUrl uses Integer for its port, so a change to
 * those two reaches further than their own options. No state is kept between calls, but
 * WritableFile may create folders.
 */
#include "engine/platform/OptionRules.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <unistd.h>

namespace Engine {

namespace {

// Duration searches for the words " must be between " to recognise this refusal, so the two must
// change together.
std::string Between(const std::string& option, const std::string& min, const std::string& max) {
    return option + " must be between " + min + " and " + max;
}

// Digits with an optional sign, nothing else: "1e3", " 5" and "0x10" are not whole numbers here.
bool IsInteger(const std::string& text) {
    // One sign at most is skipped: "+-5" fails at the minus, while "" and "-" leave no digits and
    // are refused.
    const std::size_t start = !text.empty() && (text[0] == '-' || text[0] == '+') ? 1 : 0;
    if (start == text.size())
        return false;
    for (std::size_t i = start; i < text.size(); ++i)
        if (text[i] < '0' || text[i] > '9')
            return false;
    return true;
}

} // namespace

std::string OptionRules::Format(double value) {
    char buffer[64];
    // The fixed format never uses an exponent, so 1000000 does not become 1e+06. to_chars writes
    // no terminating zero, hence the string is built from result.ptr.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    return std::string(buffer, result.ptr);
}

std::optional<double> OptionRules::Number(const std::string& option, const std::string& text, double min, double max,
                                          std::string& error) {
    double value = 0.0;
    const char* end = text.data() + text.size();
    // from_chars ignores the locale and takes neither leading spaces nor a plus sign: "1e3" is
    // 1000, but "+5" is refused.
    const auto result = std::from_chars(text.data(), end, value);
    // Text left over, as in "5s", is refused here. "1e999" is consumed to its end, so it goes on
    // to the range test.
    if (text.empty() || result.ec == std::errc::invalid_argument || result.ptr != end) {
        error = option + " must be a number, not '" + text + "'";
        return std::nullopt;
    }
    // Overflow leaves value at 0, which could lie in the range, so the error code is tested too.
    // NaN fails no comparison and needs the isfinite test.
    if (result.ec == std::errc::result_out_of_range || !std::isfinite(value) || value < min || value > max) {
        error = Between(option, Format(min), Format(max));
        return std::nullopt;
    }
    return value;
}

std::optional<double> OptionRules::Duration(const std::string& option, const std::string& text, double max,
                                            std::string& error) {
    const auto value = Number(option, text, 0.0, max, error);
    // Number's lower bound is inclusive, so zero gets through it and is refused here.
    if (value && *value <= 0.0) {
        error = option + " must be more than 0 and at most " + Format(max);
        return std::nullopt;
    }
    // Number would say "between 0 and 60" although 0 is not accepted, so its range refusal is
    // reworded. Its "must be a number" message is kept.
    if (!value && error.find(" must be between ") != std::string::npos)
        error = option + " must be more than 0 and at most " + Format(max);
    return value;
}

std::optional<std::int64_t> OptionRules::Integer(const std::string& option, const std::string& text, std::int64_t min,
                                                 std::int64_t max, std::string& error) {
    if (!IsInteger(text)) {
        error = option + " must be a whole number, not '" + text + "'";
        return std::nullopt;
    }
    std::int64_t value = 0;
    // from_chars reads a minus but not a plus, so the plus is stepped over. IsInteger has refused
    // empty text, so text[0] exists.
    const char* begin = text.data() + (text[0] == '+' ? 1 : 0);
    const auto result = std::from_chars(begin, text.data() + text.size(), value);
    // After IsInteger the error code can only mean overflow, as for 9223372036854775808, and that
    // gets the range message.
    if (result.ec != std::errc() || value < min || value > max) {
        error = Between(option, std::to_string(min), std::to_string(max));
        return std::nullopt;
    }
    return value;
}

std::optional<std::uint64_t> OptionRules::Unsigned64(const std::string& option, const std::string& text,
                                                     std::string& error) {
    const std::string range = Between(option, "0", "18446744073709551615");
    if (!IsInteger(text)) {
        error = option + " must be a whole number, not '" + text + "'";
        return std::nullopt;
    }
    // Any minus sign is refused, so "-0" is turned away like "-5".
    if (text[0] == '-') {
        error = range;
        return std::nullopt;
    }
    std::uint64_t value = 0;
    const char* begin = text.data() + (text[0] == '+' ? 1 : 0);
    const auto result = std::from_chars(begin, text.data() + text.size(), value);
    if (result.ec != std::errc()) {
        error = range;
        return std::nullopt;
    }
    return value;
}

std::optional<std::vector<double>> OptionRules::NumberList(const std::string& option, const std::string& text,
                                                           double min, double max, std::string& error) {
    std::vector<double> values;
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = text.find(',', start);
        // For "1,3,6" start is 0, 2, then 4. At the last item comma is npos, and the huge length
        // is cut by substr to the rest of the text. "1,,3" and "1," yield an empty item, which
        // Number refuses.
        const auto value = Number(option, text.substr(start, comma - start), min, max, error);
        // One bad item discards the whole list, and the message quotes that item rather than the
        // full text.
        if (!value)
            return std::nullopt;
        values.push_back(*value);
        if (comma == std::string::npos)
            return values;
        start = comma + 1;
    }
}

std::string OptionRules::WritableFile(const std::string& option, const std::filesystem::path& path) {
    const std::string where = option + ": " + path.string() + ": ";
    if (path.empty())
        return option + " needs a file name";
    std::error_code error;
    // Tested first because a writable folder would pass the access test at the end.
    if (std::filesystem::is_directory(path, error))
        return where + "is a folder";
    // A bare name such as "report.json" has no parent, so the current folder is checked.
    const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : ".";
    const auto status = std::filesystem::status(folder, error);
    if (!std::filesystem::exists(status)) {
        // The output's folder is made now, as the run would make it: a folder that cannot be made
        // is found before the run.
        std::filesystem::create_directories(folder, error);
        if (error)
            return where + "cannot make the folder " + folder.string() + " (" + error.message() + ")";
    } else if (!std::filesystem::is_directory(status))
        return where + folder.string() + " is not a folder";
    const bool exists = std::filesystem::exists(path, error);
    // An existing file must itself be writable, while a new one needs write permission on its
    // folder. access neither opens nor truncates the file.
    if (::access(exists ? path.c_str() : folder.c_str(), W_OK) != 0)
        return where + std::strerror(errno);
    return {};
}

std::string OptionRules::HttpUrl(const std::string& option, const std::string& text) {
    if (text.empty())
        return {};
    const std::string refused = option + ": '";
    // The cast keeps UTF-8 bytes above 0x7f from turning negative where char is signed and being
    // refused as control characters. The message leaves the text out, so control characters are
    // not echoed.
    for (const char c : text)
        if (static_cast<unsigned char>(c) <= ' ' || c == 0x7f)
            return option + " must not hold spaces or control characters";
    const auto schemeEnd = text.find("://");
    std::string scheme = schemeEnd == std::string::npos ? "" : text.substr(0, schemeEnd);
    for (char& c : scheme)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // Text without "://" has an empty scheme and ends here, so schemeEnd is a real position from
    // here on.
    if (scheme != "http" && scheme != "https")
        return refused + text + "' is not an http:// or https:// URL";
    const std::size_t hostStart = schemeEnd + 3;
    const std::size_t authorityEnd = std::min(text.find_first_of("/?#", hostStart), text.size());
    const std::string authority = text.substr(hostStart, authorityEnd - hostStart);
    std::string host = authority, port;
    // The address holds colons of its own, so the port is looked for only after the bracket:
    // "[::1]:8080" splits into "[::1]" and "8080".
    if (authority.starts_with("[")) { // an IPv6 address
        const auto close = authority.find(']');
        if (close == std::string::npos)
            return refused + text + "' has an unclosed [ in its host";
        host = authority.substr(0, close + 1);
        if (close + 1 < authority.size()) {
            if (authority[close + 1] != ':')
                return refused + text + "' has no valid host";
            port = authority.substr(close + 2);
            if (port.empty())
                return refused + text + "' has an empty port";
        }
    } else if (const auto colon = authority.rfind(':'); colon != std::string::npos) {
        // Splitting at the last colon leaves "a:b" as the host of "a:b:80", which the character
        // test below refuses.
        host = authority.substr(0, colon);
        port = authority.substr(colon + 1);
        if (port.empty())
            return refused + text + "' has an empty port";
    }
    const bool hostUsable =
        !host.empty() && (host.front() == '[' || host.find_first_not_of("abcdefghijklmnopqrstuvwxyz"
                                                                         "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789.-") ==
                                                      std::string::npos);
    if (!hostUsable)
        return refused + text + "' has no valid host";
    std::string error;
    // An empty port here means none was given, since a colon with nothing after it was refused
    // above. Integer's own message is dropped for one that quotes the whole URL.
    if (!port.empty() && !Integer(option + " port", port, 1, 65535, error))
        return refused + text + "' has no valid port (1 to 65535)";
    return {};
}

std::string OptionRules::NonEmpty(const std::string& option, const std::string& text) {
    return text.empty() ? option + " must not be empty" : std::string{};
}

} // namespace Engine
