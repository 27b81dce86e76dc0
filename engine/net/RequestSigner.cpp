/*
 * Signs requests with HMAC-SHA256 over a text of method, path, stamp and body hash. Sign joins
 * CanonicalText and HmacSha256Hex; PathOf and NewStamp supply its inputs, while Matches and
 * StampSeconds serve the checking side. Both sides must build the text byte for byte alike, or the
 * signatures differ.
 */
#include "engine/net/RequestSigner.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>

#include <fmt/format.h>

#include <charconv>
#include <chrono>

namespace Engine {

namespace {
// Lower-case digits, two per byte; Matches compares exact text, so upper-case hex would not match.
std::string Hex(const unsigned char* data, unsigned int length) {
    std::string text;
    text.reserve(length * 2);
    for (unsigned int i = 0; i < length; ++i)
        text += fmt::format("{:02x}", data[i]);
    return text;
}
} // namespace

std::string RequestSigner::HmacSha256Hex(const std::string& key, const std::string& message) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()),
         reinterpret_cast<const unsigned char*>(message.data()), message.size(), digest, &length);
    return Hex(digest, length);
}

std::string RequestSigner::Sha256Hex(const std::string& data) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(data.data(), data.size(), digest, &length, EVP_sha256(), nullptr);
    return Hex(digest, length);
}

std::string RequestSigner::CanonicalText(const std::string& method, const std::string& pathAndQuery,
                                         const std::string& timestamp, const std::string& body) {
    // The body enters as its 64-digit hash, so line breaks in it cannot blur the fields.
    return method + "\n" + pathAndQuery + "\n" + timestamp + "\n" + Sha256Hex(body);
}

std::string RequestSigner::Sign(const std::string& key, const std::string& method, const std::string& pathAndQuery,
                                const std::string& timestamp, const std::string& body) {
    return HmacSha256Hex(key, CanonicalText(method, pathAndQuery, timestamp, body));
}

bool RequestSigner::Matches(const std::string& expected, const std::string& given) {
    // CRYPTO_memcmp reads the same count from both buffers, so sizes must agree first.
    return expected.size() == given.size() && CRYPTO_memcmp(expected.data(), given.data(), expected.size()) == 0;
}

std::string RequestSigner::PathOf(const std::string& url) {
    const auto scheme = url.find("://");
    const auto start = url.find('/', scheme == std::string::npos ? 0 : scheme + 3);
    if (start == std::string::npos)
        return "/";
    auto path = url.substr(start);
    // A fragment is not sent to the server, so signing it would break the match.
    if (const auto fragment = path.find('#'); fragment != std::string::npos)
        path.erase(fragment);
    return path;
}

std::string RequestSigner::NewStamp() {
    unsigned char nonce[8];
    // Without random bytes the stamp is empty, which StampSeconds reads as nothing.
    if (RAND_bytes(nonce, sizeof(nonce)) != 1)
        return {};
    const auto seconds =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    return std::to_string(seconds) + "." + Hex(nonce, sizeof(nonce));
}

std::optional<long long> RequestSigner::StampSeconds(const std::string& stamp) {
    const std::string seconds = stamp.substr(0, stamp.find('.'));
    long long value = 0;
    const auto [end, error] = std::from_chars(seconds.data(), seconds.data() + seconds.size(), value);
    // The whole part before the dot must be a number that fits: "12.ab" gives 12, "12x.ab"
    // nothing.
    if (error != std::errc() || end != seconds.data() + seconds.size() || seconds.empty())
        return std::nullopt;
    return value;
}

std::string RequestSigner::Masked(const std::string& signature) { return signature.empty() ? "" : "****"; }

} // namespace Engine
