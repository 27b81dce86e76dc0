/*
 * Computes SHA-256 over data that arrives in pieces, and HMAC on top of it. Update collects bytes
 * in a 64-byte buffer and hands each full one to Block, which mixes it into m_state; Final pads
 * through the same path and reads the digest out of m_state. An object serves one message: Final
 * comes once, after the last Update, because the padding stays in the state.
 */
#include "engine/net/Sha256.h"

#include <cstring>

namespace Engine {

namespace {
// Round i of Block adds K[i], so the order of the entries matters as much as their values.
constexpr std::uint32_t K[64] = {
    0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
    0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
    0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
    0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
    0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
    0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
    0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
    0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2};

// n must lie between 1 and 31, as a shift by 32 would be undefined; the calls here use 2 to 25.
constexpr std::uint32_t Rotate(std::uint32_t x, int n) { return (x >> n) | (x << (32 - n)); }
constexpr std::size_t BLOCK = 64;
} // namespace

void Sha256::Block(const unsigned char* block) {
    std::uint32_t w[64];
    // Words are read with the high byte first, whatever the machine's byte order: 61 62 63 80
    // (hex) becomes 0x61626380. The casts come before the shifts so that they work on unsigned
    // 32-bit values.
    for (int i = 0; i < 16; ++i)
        w[i] = std::uint32_t(block[i * 4]) << 24 | std::uint32_t(block[i * 4 + 1]) << 16 |
               std::uint32_t(block[i * 4 + 2]) << 8 | std::uint32_t(block[i * 4 + 3]);
    // Each new word needs those 2, 7, 15 and 16 places back, so they are filled in ascending
    // order. Sums wrap modulo 2^32, as the algorithm requires.
    for (int i = 16; i < 64; ++i) {
        const std::uint32_t s0 = Rotate(w[i - 15], 7) ^ Rotate(w[i - 15], 18) ^ (w[i - 15] >> 3);
        const std::uint32_t s1 = Rotate(w[i - 2], 17) ^ Rotate(w[i - 2], 19) ^ (w[i - 2] >> 10);
        w[i] = w[i - 16] + s0 + w[i - 7] + s1;
    }
    // These are copies: m_state must keep its old values until the rounds' result is added to it
    // below.
    auto [a, b, c, d, e, f, g, h] = m_state;
    for (int i = 0; i < 64; ++i) {
        const std::uint32_t t1 = h + (Rotate(e, 6) ^ Rotate(e, 11) ^ Rotate(e, 25)) + ((e & f) ^ (~e & g)) + K[i] + w[i];
        const std::uint32_t t2 = (Rotate(a, 2) ^ Rotate(a, 13) ^ Rotate(a, 22)) + ((a & b) ^ (a & c) ^ (b & c));
        // The shift runs from h back to a, so that each variable is read before it is overwritten;
        // e takes the old d.
        h = g;
        g = f;
        f = e;
        e = d + t1;
        d = c;
        c = b;
        b = a;
        a = t1 + t2;
    }
    const std::uint32_t result[8] = {a, b, c, d, e, f, g, h};
    for (int i = 0; i < 8; ++i)
        m_state[i] += result[i];
}

void Sha256::Update(std::string_view data) {
    auto bytes = reinterpret_cast<const unsigned char*>(data.data());
    std::size_t left = data.size();
    m_length += left;
    while (left > 0) {
        // With 60 bytes buffered and 10 arriving, 4 complete the block and the next turn stores 6.
        // A full buffer is emptied at once, so there is always room for at least one byte.
        const std::size_t take = std::min(left, BLOCK - m_buffered);
        std::memcpy(m_buffer.data() + m_buffered, bytes, take);
        m_buffered += take;
        bytes += take;
        left -= take;
        if (m_buffered == BLOCK) {
            Block(m_buffer.data());
            m_buffered = 0;
        }
    }
}

Sha256::Digest Sha256::Final() {
    // Taken before the padding, because Update counts the padding bytes into m_length as well.
    const std::uint64_t bits = m_length * 8;
    const unsigned char one = 0x80;
    Update(std::string_view(reinterpret_cast<const char*>(&one), 1));
    const unsigned char zero = 0;
    // Stops 8 bytes short of a block. A 3-byte message gets 0x80 and 52 zeros; a 60-byte one runs
    // over into a second block and is filled to 56 there.
    while (m_buffered != BLOCK - 8)
        Update(std::string_view(reinterpret_cast<const char*>(&zero), 1));
    unsigned char length[8];
    for (int i = 0; i < 8; ++i)
        length[i] = static_cast<unsigned char>(bits >> (56 - 8 * i));
    // These 8 bytes complete the block, so the last Block call happens here, before m_state is
    // read.
    Update(std::string_view(reinterpret_cast<const char*>(length), 8));
    Digest digest{};
    for (int i = 0; i < 8; ++i)
        for (int j = 0; j < 4; ++j)
            digest[i * 4 + j] = static_cast<unsigned char>(m_state[i] >> (24 - 8 * j));
    return digest;
}

Sha256::Digest Sha256::Hash(std::string_view data) {
    Sha256 hash;
    hash.Update(data);
    return hash.Final();
}

Sha256::Digest Sha256::Hmac(std::string_view key, std::string_view message) {
    std::array<unsigned char, BLOCK> block{};
    // A longer key is replaced by its 32-byte digest, and a key of exactly 64 bytes is used as it
    // is. The rest of the block stays zero.
    if (key.size() > BLOCK) {
        const Digest hashed = Hash(key);
        std::memcpy(block.data(), hashed.data(), hashed.size());
    } else {
        std::memcpy(block.data(), key.data(), key.size());
    }
    std::array<char, BLOCK> inner{}, outer{};
    for (std::size_t i = 0; i < BLOCK; ++i) {
        inner[i] = static_cast<char>(block[i] ^ 0x36);
        outer[i] = static_cast<char>(block[i] ^ 0x5c);
    }
    Sha256 first;
    first.Update(std::string_view(inner.data(), inner.size()));
    first.Update(message);
    const Digest innerDigest = first.Final();
    Sha256 second;
    second.Update(std::string_view(outer.data(), outer.size()));
    // The outer hash takes the 32 raw digest bytes, not their hex text.
    second.Update(std::string_view(reinterpret_cast<const char*>(innerDigest.data()), innerDigest.size()));
    return second.Final();
}

} // namespace Engine
