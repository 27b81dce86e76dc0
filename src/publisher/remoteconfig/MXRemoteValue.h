#pragma once

#include <optional>
#include <string>
#include <variant>

namespace Moxitune {

// One value of the remote configuration: an integer, a floating-point number, a boolean or a text.
// Conversions follow the usual platform rules: numbers round to the nearest integer (ties to even),
// booleans read as 1/0, texts must hold exactly a number or "true"/"false".
class MXRemoteValue {
public:
    using Storage = std::variant<int, double, bool, std::string>;

    MXRemoteValue() : m_value(0) {}
    MXRemoteValue(int value) : m_value(value) {}
    MXRemoteValue(double value) : m_value(value) {}
    MXRemoteValue(bool value) : m_value(value) {}
    MXRemoteValue(std::string value) : m_value(std::move(value)) {}
    MXRemoteValue(const char* value) : m_value(std::string(value)) {}

    const Storage& storage() const { return m_value; }
    std::optional<int> ToInt() const;
    std::optional<double> ToDouble() const;
    std::optional<bool> ToBool() const;
    std::string ToString() const;
    bool operator==(const MXRemoteValue&) const = default;

private:
    Storage m_value;
};

} // namespace Moxitune
