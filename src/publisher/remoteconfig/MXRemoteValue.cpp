/*
 * Converts a stored value to the type a caller asks for, choosing the branch for the held type at
 * compile time inside std::visit. The number and boolean conversions return nothing when the value
 * has no such reading, so a caller can fall back. ToString gives a text for each held type.
 */
#include "publisher/remoteconfig/MXRemoteValue.h"

#include "publisher/core/MXText.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace Moxitune {

namespace {
std::optional<int> RoundToInt(double value) {
    // NaN would slip through the range check below, as its comparisons are false, and casting it
    // to int is undefined.
    if (!std::isfinite(value))
        return std::nullopt;
    // In the default rounding mode 2.5 gives 2 and 3.5 gives 4.
    const double rounded = std::nearbyint(value);
    // Checked after rounding: 2147483647.4 still fits, while 2147483647.5 rounds to 2147483648 and
    // is refused.
    if (rounded < std::numeric_limits<int>::min() || rounded > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(rounded);
}

template <class N>
std::optional<N> ParseWhole(const std::string& text) {
    const std::string trimmed = MXTrim(text);
    const char* begin = trimmed.data();
    const char* end = begin + trimmed.size();
    // std::from_chars does not accept a leading plus sign.
    if (begin != end && *begin == '+')
        ++begin;
    N value{};
    auto [stop, error] = std::from_chars(begin, end, value);
    // The whole text must be used up: "12abc" is refused, and so is "3.5" for int, although a
    // stored double 3.5 converts to 4.
    if (error != std::errc() || stop != end || begin == end)
        return std::nullopt;
    return value;
}

std::string Lower(std::string text) {
    // The unsigned char parameter matters, as std::tolower is undefined for negative values.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}
} // namespace

std::optional<int> MXRemoteValue::ToInt() const {
    return std::visit(
        [](const auto& value) -> std::optional<int> {
            using V = std::decay_t<decltype(value)>;
            if constexpr (std::is_same_v<V, int>)
                return value;
            else if constexpr (std::is_same_v<V, double>)
                return RoundToInt(value);
            else if constexpr (std::is_same_v<V, bool>)
                return value ? 1 : 0;
            else
                return ParseWhole<int>(value);
        },
        m_value);
}

std::optional<double> MXRemoteValue::ToDouble() const {
    return std::visit(
        [](const auto& value) -> std::optional<double> {
            using V = std::decay_t<decltype(value)>;
            if constexpr (std::is_same_v<V, std::string>) {
                auto parsed = ParseWhole<double>(value);
                // std::from_chars also accepts "inf" and "nan", which are dropped here.
                if (parsed && !std::isfinite(*parsed))
                    return std::nullopt;
                return parsed;
            } else {
                return static_cast<double>(value);
            }
        },
        m_value);
}

std::optional<bool> MXRemoteValue::ToBool() const {
    return std::visit(
        [](const auto& value) -> std::optional<bool> {
            using V = std::decay_t<decltype(value)>;
            if constexpr (std::is_same_v<V, std::string>) {
                const std::string word = Lower(MXTrim(value));
                // Case does not matter, so "TRUE" is true, but "1" and "yes" give nothing.
                if (word == "true")
                    return true;
                if (word == "false")
                    return false;
                return std::nullopt;
            } else if constexpr (std::is_same_v<V, double>) {
                // NaN differs from 0.0, so it would otherwise read as true.
                if (std::isnan(value))
                    return std::nullopt;
                return value != 0.0;
            } else {
                return value != 0;
            }
        },
        m_value);
}

std::string MXRemoteValue::ToString() const {
    return std::visit(
        [](const auto& value) -> std::string {
            using V = std::decay_t<decltype(value)>;
            if constexpr (std::is_same_v<V, std::string>)
                return value;
            else if constexpr (std::is_same_v<V, bool>)
                return value ? "True" : "False";
            else
                return fmt::format("{}", value);
        },
        m_value);
}

} // namespace Moxitune
