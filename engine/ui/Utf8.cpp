/*
 * Converts between UTF-8 bytes and code points, putting REPLACEMENT in place of whatever is not
 * valid on either side. Decode and Append apply the same limits, and Encode and Length are built
 * on them.
 */
#include "engine/ui/Utf8.h"

namespace Engine::UI {

std::u32string Utf8::Decode(const std::string& text) {
    std::u32string out;
    // Each code point uses up at least one byte, so this is enough for the whole result.
    out.reserve(text.size());
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t size = text.size();
    std::size_t i = 0;
    while (i < size) {
        const unsigned char lead = bytes[i];
        int extra = 0;
        char32_t codepoint = 0;
        char32_t minimum = 0;
        if (lead < 0x80) {
            codepoint = lead;
        } else if ((lead & 0xE0) == 0xC0) {
            extra = 1, codepoint = lead & 0x1F, minimum = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            extra = 2, codepoint = lead & 0x0F, minimum = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            extra = 3, codepoint = lead & 0x07, minimum = 0x10000;
        } else {
            // A continuation byte without a lead, or a lead of 0xF8 and above.
            out.push_back(REPLACEMENT);
            ++i;
            continue;
        }
        std::size_t next = i + 1;
        bool valid = true;
        for (int k = 0; k < extra; ++k, ++next) {
            if (next >= size || (bytes[next] & 0xC0) != 0x80) {
                valid = false;
                break;
            }
            // Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
            codepoint = (codepoint << 6) | (bytes[next] & 0x3F);
        }
        // The minimum rejects overlong forms: C0 80 decodes to 0, below 0x80. Surrogates are no
        // characters of their own.
        if (!valid || codepoint < minimum || codepoint > 0x10FFFF || (codepoint >= 0xD800 && codepoint <= 0xDFFF))
            codepoint = REPLACEMENT;
        out.push_back(codepoint);
        i = next; // a broken sequence resumes at the first byte that did not fit
    }
    return out;
}

void Utf8::Append(std::string& out, char32_t c) {
    // Replaced before the length is chosen, so the output is always well formed.
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
        c = REPLACEMENT;
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

std::string Utf8::Encode(const std::u32string& text) {
    std::string out;
    out.reserve(text.size());
    for (char32_t c : text)
        Append(out, c);
    return out;
}

// Each malformed sequence counts as the one replacement it decodes to.
std::size_t Utf8::Length(const std::string& text) { return Decode(text).size(); }

} // namespace Engine::UI
