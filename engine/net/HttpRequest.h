#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace Engine {

using HttpHeaders = std::vector<std::pair<std::string, std::string>>;

struct HttpRequest {
    std::string method = "GET";
    std::string url;
    HttpHeaders headers;       // sent after the client's default headers, replacing any of the same name
    std::string body;
    double timeoutSeconds = 10.0;
    std::size_t maxResponseBytes = 1024 * 1024; // a larger answer fails instead of filling memory
};

struct HttpResponse {
    long status = 0;
    std::string body;
};

// Why a request failed: no answer at all (status 0: refused, timed out, cut short, too large) or an
// answer that is not a success (its status and body).
struct HttpFailure {
    long status = 0;
    std::string message;
    std::string body;
};

} // namespace Engine
