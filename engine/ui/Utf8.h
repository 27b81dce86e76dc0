#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Engine::UI {

// UTF-8 helpers for text that comes from players and files: malformed bytes never crash a label,
// they decode to U+FFFD.
class Utf8 {
public:
    static constexpr char32_t REPLACEMENT = 0xFFFD;

    static std::u32string Decode(const std::string& text);
    static std::string Encode(const std::u32string& text);
    static void Append(std::string& out, char32_t codepoint);
    static std::size_t Length(const std::string& text); // in code points
};

} // namespace Engine::UI
