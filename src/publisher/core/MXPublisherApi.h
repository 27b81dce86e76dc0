#pragma once

#include "engine/net/HttpRequest.h"

#include <string>

namespace Moxitune {

// How the publisher layer addresses and signs requests to the publisher backend.
class MXPublisherApi {
public:
    // Empty when no backend is configured: the layer is offline and uses defaults and caches.
    static std::string Url(const std::string& path);
    // "<scheme> <HMAC-SHA256 of method, path, timestamp and body> <timestamp>", signed with the
    // publisher API key. scheme is "HMAC" for configuration requests and "hmac" for tracking.
    static std::string Authorization(const std::string& scheme, const std::string& method, const std::string& url,
                                     const std::string& body);
    // A JSON request to the backend, signed, with the settings' timeout.
    static Engine::HttpRequest Request(const std::string& method, const std::string& url, const std::string& body,
                                       const std::string& scheme = "hmac");
};

} // namespace Moxitune
