#include "engine/net/Digest.h"
#include "engine/net/Sha256.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::string Hex(const std::array<unsigned char, 32>& digest) {
    static const char* digits = "0123456789abcdef";
    std::string text;
    for (const unsigned char byte : digest) {
        text += digits[byte >> 4];
        text += digits[byte & 15];
    }
    return text;
}

struct Case {
    const char* what;
    std::string key;
    std::string message;
};

// Lengths around the 64-byte block and its 56-byte padding limit, keys shorter and longer than a
// block, zero bytes and every byte value: where a hand-written SHA-256 goes wrong.
std::vector<Case> Cases() {
    std::string everyByte;
    for (int byte = 0; byte < 256; ++byte)
        everyByte += static_cast<char>(byte);
    return {
        {"empty key and message", "", ""},
        {"a signed request", "dev-secret", "POST\n/v1/events?x=1\n1735689600.0011223344556677\ne3b0c442"},
        {"55 bytes, the longest one-block message", "k", std::string(55, 'a')},
        {"56 bytes, the padding spills into a second block", "k", std::string(56, 'a')},
        {"63 bytes", "k", std::string(63, 'b')},
        {"64 bytes, one whole block", "k", std::string(64, 'c')},
        {"65 bytes", "k", std::string(65, 'd')},
        {"zero bytes inside", std::string("k\0y", 3), std::string("a\0b\0c", 5)},
        {"every byte value", everyByte, everyByte},
        {"a key of a whole block", std::string(64, 'K'), "message"},
        {"a key longer than a block is hashed first", std::string(131, '\xaa'), "message"},
        {"a megabyte", "key", std::string(1 << 20, 'x')},
    };
}

// Our own SHA-256 signs in the browser; OpenSSL signs on the desktop and on the development
// backend. A signature must not depend on which one made it.
TEST(Sha256Test, AgreesWithOpenSsl) {
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Hex(Engine::Sha256::Hash(c.message)), Hex(Engine::Digest::Sha256(c.message)));
        EXPECT_EQ(Hex(Engine::Sha256::Hmac(c.key, c.message)), Hex(Engine::Digest::HmacSha256(c.key, c.message)));
    }
}

TEST(Sha256Test, KnownAnswers) {
    EXPECT_EQ(Hex(Engine::Sha256::Hash("abc")), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    // RFC 4231, test case 2.
    EXPECT_EQ(Hex(Engine::Sha256::Hmac("Jefe", "what do ya want for nothing?")),
              "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843");
}

TEST(Sha256Test, FeedingInPiecesGivesTheSameDigest) {
    const std::string message(1000, 'q');
    for (const std::size_t piece : {1u, 7u, 63u, 64u, 65u, 999u}) {
        Engine::Sha256 hash;
        for (std::size_t at = 0; at < message.size(); at += piece)
            hash.Update(std::string_view(message).substr(at, piece));
        EXPECT_EQ(Hex(hash.Final()), Hex(Engine::Sha256::Hash(message))) << "pieces of " << piece;
    }
}

} // namespace
