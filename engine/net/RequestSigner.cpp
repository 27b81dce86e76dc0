/*
 * Builds and checks HMAC-SHA256 signatures over a request's method, path, stamp and body. Sign
 * hashes the body, joins the parts into the canonical text and returns its HMAC under the key as
 * hex. PathOf and NewStamp produce the path and stamp that go into that text, and both sides must
 * use the same strings, since one differing byte changes the signature.
 */
#include "engine/net/RequestSigner.h"

#include "engine/net/Digest.h"

#include <fmt/format.h>

#include <charconv>
#include <chrono>

namespace Engine {

namespace {
// Two lower-case digits for each byte, with the leading zero kept (10 becomes "0a"), so a 32-byte
// digest is always 64 characters.
std::string Hex(const unsigned char* data, unsigned int length) {
    std::string text;
    text.reserve(length * 2);
    for (unsigned int i = 0; i < length; ++i)
        text += fmt::format("{:02x}", data[i]);
    return text;
}
} // namespace

std::string RequestSigner::HmacSha256Hex(const std::string& key, const std::string& message) {
    const Digest::Bytes digest = Digest::HmacSha256(key, message);
    return Hex(digest.data(), static_cast<unsigned int>(digest.size()));
}

std::string RequestSigner::Sha256Hex(const std::string& data) {
    const Digest::Bytes digest = Digest::Sha256(data);
    return Hex(digest.data(), static_cast<unsigned int>(digest.size()));
}

// The body enters as its digest, so line breaks in it cannot shift the fields and the last line
// has a fixed length. An empty body still adds its 64 digits.
std::string RequestSigner::CanonicalText(const std::string& method, const std::string& pathAndQuery,
                                         const std::string& timestamp, const std::string& body) {
    return method + "\n" + pathAndQuery + "\n" + timestamp + "\n" + Sha256Hex(body);
}

std::string RequestSigner::Sign(const std::string& key, const std::string& method, const std::string& pathAndQuery,
                                const std::string& timestamp, const std::string& body) {
    return HmacSha256Hex(key, CanonicalText(method, pathAndQuery, timestamp, body));
}

bool RequestSigner::Matches(const std::string& expected, const std::string& given) {
    // Equal lengths also keep given[i] within range in the loop below.
    if (expected.size() != given.size())
        return false;
    // Every byte is looked at, whatever the first difference: the time tells nothing.
    unsigned char difference = 0;
    // XOR is zero only for equal bytes, and OR keeps every bit that ever differed, so the result
    // is zero only when all match.
    for (std::size_t i = 0; i < expected.size(); ++i)
        difference |= static_cast<unsigned char>(expected[i] ^ given[i]);
    return difference == 0;
}

std::string RequestSigner::PathOf(const std::string& url) {
    const auto scheme = url.find("://");
    // The search starts behind "://", otherwise the scheme's own slashes would be taken for the
    // path.
    const auto start = url.find('/', scheme == std::string::npos ? 0 : scheme + 3);
    if (start == std::string::npos)
        return "/";
    auto path = url.substr(start);
    // "/v1/x?a=1#top" becomes "/v1/x?a=1": a client does not send the fragment, so a server could
    // not sign it.
    if (const auto fragment = path.find('#'); fragment != std::string::npos)
        path.erase(fragment);
    return path;
}

// Returns an empty string when there are no random bytes, so callers must check before signing.
// The 8 bytes become 16 hex digits after the dot.
std::string RequestSigner::NewStamp() {
    unsigned char nonce[8];
    if (!Digest::RandomBytes(nonce, sizeof(nonce)))
        return {};
    const auto seconds =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    return std::to_string(seconds) + "." + Hex(nonce, sizeof(nonce));
}

std::optional<long long> RequestSigner::StampSeconds(const std::string& stamp) {
    const std::string seconds = stamp.substr(0, stamp.find('.'));
    long long value = 0;
    const auto [end, error] = std::from_chars(seconds.data(), seconds.data() + seconds.size(), value);
    // The whole part before the dot must be a number: "17.ab" gives 17, while "17x.ab", ".ab" and
    // a value too large for long long give nothing.
    if (error != std::errc() || end != seconds.data() + seconds.size() || seconds.empty())
        return std::nullopt;
    return value;
}

std::string RequestSigner::Masked(const std::string& signature) { return signature.empty() ? "" : "****"; }

} // namespace Engine
