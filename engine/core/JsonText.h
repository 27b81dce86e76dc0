#pragma once

#include <nlohmann/json.hpp>

#include <cstddef>
#include <string_view>

namespace Engine {

// JSON read from outside the program (server answers, files in the data folder). Nesting deeper
// than any of our formats needs counts as malformed: a deep document would otherwise overflow the
// stack later, when it is dumped, compared or destroyed.
class JsonText {
public:
    static constexpr std::size_t MAX_DEPTH = 64;

    // True when no array or object in the text is nested deeper than maxDepth. Brackets inside
    // strings do not count. The text need not be valid JSON: the parser decides that.
    static bool NestingWithin(std::string_view text, std::size_t maxDepth = MAX_DEPTH) {
        std::size_t depth = 0;
        bool inString = false;
        for (std::size_t i = 0; i < text.size(); ++i) {
            const char c = text[i];
            if (inString) {
                if (c == '\\')
                    ++i;
                else if (c == '"')
                    inString = false;
            } else if (c == '"') {
                inString = true;
            } else if (c == '[' || c == '{') {
                if (++depth > maxDepth)
                    return false;
            } else if ((c == ']' || c == '}') && depth > 0) {
                --depth;
            }
        }
        return true;
    }

    // Parses without exceptions; malformed or too deep gives a discarded value.
    template <class J = nlohmann::json>
    static J Parse(std::string_view text, std::size_t maxDepth = MAX_DEPTH) {
        if (!NestingWithin(text, maxDepth))
            return J(J::value_t::discarded);
        return J::parse(text.begin(), text.end(), nullptr, false);
    }
};

} // namespace Engine
