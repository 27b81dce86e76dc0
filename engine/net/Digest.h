#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace Engine {

// The hashes and random bytes request signatures are made of: OpenSSL on the desktop, our own
// SHA-256 and the browser's random source in a page.
class Digest {
public:
    using Bytes = std::array<unsigned char, 32>;

    static Bytes Sha256(std::string_view data);
    static Bytes HmacSha256(std::string_view key, std::string_view message);
    // False when the system's random source gave nothing.
    static bool RandomBytes(unsigned char* out, std::size_t count);
};

} // namespace Engine
