#pragma once

#include <optional>
#include <string>

namespace Engine {

// HMAC-SHA256 request signatures shared by the game's client and the development backend.
// The signed text binds the method, the path with its query, a timestamp and the body.
class RequestSigner {
public:
    static std::string HmacSha256Hex(const std::string& key, const std::string& message);
    static std::string Sha256Hex(const std::string& data);
    static std::string CanonicalText(const std::string& method, const std::string& pathAndQuery,
                                     const std::string& timestamp, const std::string& body);
    static std::string Sign(const std::string& key, const std::string& method, const std::string& pathAndQuery,
                            const std::string& timestamp, const std::string& body);
    // Constant-time comparison, so a wrong signature reveals nothing about the right one.
    static bool Matches(const std::string& expected, const std::string& given);
    // The path and query of a URL ("http://host:1/v1/x?a=1" → "/v1/x?a=1").
    static std::string PathOf(const std::string& url);
    // The second code of a signed request: "<unix seconds of the system clock>.<random nonce>".
    // Two requests alike in every byte still sign differently, so a server can refuse replays.
    static std::string NewStamp();
    // The seconds of a stamp (a bare number of seconds is a stamp too); nothing when unreadable.
    static std::optional<long long> StampSeconds(const std::string& stamp);
    // "HMAC 3fa9…" → "HMAC ****": for log lines that show the header.
    static std::string Masked(const std::string& signature);
};

} // namespace Engine
