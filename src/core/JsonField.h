/*
 * Copies JSON members into typed fields with checks on kind and range. Read looks up the key and
 * converts into a temporary through the Convert overload for the field's type, and assigns the
 * field only on success. Vectors and 2-D vectors convert their parts through the same overloads,
 * so the number rules hold inside them too.
 */
#pragma once

#include "engine/core/Log.h"

#include <glm/vec2.hpp>
#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <type_traits>
#include <vector>

namespace Zibbet {

// Typed reads of JSON members into record fields. A member that is present but does not fit the
// field (wrong kind, out of range) leaves the field as it was and is logged, so one odd value never
// costs the rest of a record.
class JsonField {
public:
    // A missing key is silent; a misfit is logged with the value that stays. The context is joined
    // directly to the key, so it has to bring its own separator.
    template <class Json, class T>
    static void Read(const Json& object, const char* key, T& field, const std::string& context) {
        const auto it = object.find(key);
        if (it == object.end())
            return;
        T value{};
        if (Convert(*it, value))
            field = std::move(value);
        else
            Engine::Log::Warning(context + key + " has an unexpected value; keeping " + Describe(field));
    }

    template <class Json>
    static bool Convert(const Json& json, bool& out) {
        if (!json.is_boolean())
            return false;
        out = json.template get<bool>();
        return true;
    }

    // Enums are checked against the range of their underlying type, not against their list of
    // enumerators. Excluding bool keeps numbers out of boolean fields.
    template <class Json, class T>
        requires(std::is_integral_v<T> && !std::is_same_v<T, bool>) || std::is_enum_v<T>
    static bool Convert(const Json& json, T& out) {
        using Integer = typename std::conditional_t<std::is_enum_v<T>, std::underlying_type<T>, std::type_identity<T>>::type;
        // Tested first because the library also counts unsigned values as integers, and those
        // above the signed 64-bit maximum would not survive a signed read.
        if (json.is_number_unsigned()) {
            const auto value = json.template get<std::uint64_t>();
            if (value > static_cast<std::uint64_t>(std::numeric_limits<Integer>::max()))
                return false;
            out = static_cast<T>(value);
            return true;
        }
        if (json.is_number_integer()) {
            const auto value = json.template get<std::int64_t>();
            // For an unsigned field the minimum is 0, so -5 is refused here. The upper bound is
            // compared as unsigned, and only for positive values, so that a negative one cannot
            // wrap.
            if (value < static_cast<std::int64_t>(std::numeric_limits<Integer>::min()) ||
                (value > 0 && static_cast<std::uint64_t>(value) >
                                  static_cast<std::uint64_t>(std::numeric_limits<Integer>::max())))
                return false;
            out = static_cast<T>(value);
            return true;
        }
        // A whole number some writer put down as 100.0 is still 100; 100.5 is not a count.
        if (json.is_number_float()) {
            // The upper bound is a power of two and excluded: 2147483648.0 for a 32-bit signed
            // field. The maximum of a 64-bit type has no exact double, so comparing with it
            // directly would let one value too many through.
            const double value = json.template get<double>();
            if (!std::isfinite(value) || std::trunc(value) != value ||
                value < static_cast<double>(std::numeric_limits<Integer>::min()) ||
                value >= std::ldexp(1.0, std::numeric_limits<Integer>::digits))
                return false;
            out = static_cast<T>(static_cast<Integer>(value));
            return true;
        }
        return false;
    }

    template <class Json>
    static bool Convert(const Json& json, float& out) {
        // Whole numbers are accepted too, so 2 reads as 2.0.
        if (!json.is_number())
            return false;
        out = json.template get<float>();
        return true;
    }

    template <class Json>
    static bool Convert(const Json& json, std::string& out) {
        if (!json.is_string())
            return false;
        out = json.template get<std::string>();
        return true;
    }

    // A 2-D vector is written {"x": .., "y": ..}.
    template <class Json>
    static bool Convert(const Json& json, glm::vec2& out) {
        if (!json.is_object() || !json.contains("x") || !json.contains("y"))
            return false;
        // If y fails, x may already be overwritten. Read passes a temporary, so its field is
        // unaffected; other callers should discard the output on false.
        return Convert(json["x"], out.x) && Convert(json["y"], out.y);
    }

    // All or nothing: one element that does not fit rejects the whole array, which keeps the
    // positions of the others from shifting. An empty array is valid and gives an empty list.
    template <class Json, class T>
    static bool Convert(const Json& json, std::vector<T>& out) {
        if (!json.is_array())
            return false;
        std::vector<T> values;
        values.reserve(json.size());
        for (const auto& element : json) {
            T value{};
            if (!Convert(element, value))
                return false;
            values.push_back(std::move(value));
        }
        out = std::move(values);
        return true;
    }

private:
    // Text for the log line; vectors and 2-D vectors get the general wording.
    template <class T>
    static std::string Describe(const T& field) {
        if constexpr (std::is_same_v<T, bool>)
            return field ? "true" : "false";
        else if constexpr (std::is_arithmetic_v<T>)
            return std::to_string(field);
        else if constexpr (std::is_enum_v<T>)
            return std::to_string(static_cast<std::underlying_type_t<T>>(field));
        else if constexpr (std::is_same_v<T, std::string>)
            return "\"" + field + "\"";
        else
            return "its previous value";
    }
};

} // namespace Zibbet
