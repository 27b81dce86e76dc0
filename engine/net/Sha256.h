#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace Engine {

// SHA-256 and HMAC-SHA-256 of our own, for the platforms without a crypto library of the system
// (the browser's is asynchronous, which a request signed in the frame cannot wait for).
class Sha256 {
public:
    using Digest = std::array<unsigned char, 32>;

    static Digest Hash(std::string_view data);
    static Digest Hmac(std::string_view key, std::string_view message);

    void Update(std::string_view data);
    Digest Final();

private:
    void Block(const unsigned char* block);

    std::array<std::uint32_t, 8> m_state{0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a,
                                         0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19};
    std::array<unsigned char, 64> m_buffer{};
    std::size_t m_buffered = 0;
    std::uint64_t m_length = 0; // bytes so far
};

} // namespace Engine
