#pragma once

#include <string>

namespace Moxitune {

// The text without leading and trailing blanks (spaces, tabs, line breaks).
inline std::string MXTrim(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

} // namespace Moxitune
