/*
 * Keeps default headers by origin, merges them with a request's own headers, and turns a finished
 * request into at most one continuation call. Origin reduces an address to the key under which
 * default headers are stored, removed and read, so two spellings of one server share an entry.
 * HeadersOf reads that store for the request's address and filters the result, while Deliver picks
 * success or failure from the error text and the status.
 */
#include "engine/net/HttpClient.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"

#include <algorithm>
#include <cctype>
#include <exception>

namespace Engine {

namespace {
// The unsigned char parameter matters: std::tolower is undefined for negative values, which a
// plain char above 127 can give.
std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}
} // namespace

HttpClient& HttpClient::Current() { return World::Current().GetSystem<HttpClient>(); }

std::string HttpClient::Origin(std::string_view url) {
    const auto schemeEnd = url.find("://");
    if (schemeEnd == std::string_view::npos || schemeEnd == 0)
        return {};
    const std::string scheme = Lower(std::string(url.substr(0, schemeEnd)));
    if (scheme.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789+-.") != std::string::npos)
        return {};
    std::string_view authority = url.substr(schemeEnd + 3);
    authority = authority.substr(0, authority.find_first_of("/?#"));
    if (const auto at = authority.rfind('@'); at != std::string_view::npos)
        authority = authority.substr(at + 1); // user information is not part of the origin
    std::string_view host = authority, port;
    // The last colon starts a port only when it follows the closing bracket, so "[::1]" stays
    // whole and "[::1]:8080" splits into "[::1]" and "8080".
    const auto bracket = authority.rfind(']');
    const auto colon = authority.rfind(':');
    if (colon != std::string_view::npos && (bracket == std::string_view::npos || colon > bracket)) {
        host = authority.substr(0, colon);
        port = authority.substr(colon + 1);
    }
    if (host.empty() || host.find_first_of(" \t") != std::string_view::npos ||
        port.find_first_not_of("0123456789") != std::string_view::npos)
        return {};
    std::string portText(port);
    if (portText.empty())
        portText = scheme == "https" ? "443" : scheme == "http" ? "80" : "";
    return scheme + "://" + Lower(std::string(host)) + (portText.empty() ? "" : ":" + portText);
}

void HttpClient::SetDefaultHeader(std::string_view url, const std::string& name, const std::string& value) {
    const std::string origin = Origin(url);
    if (origin.empty()) {
        Log::Warning("HTTP default header '" + name + "' names no origin; it is not kept");
        return;
    }
    m_defaultHeaders[origin][name] = value;
}

// An address that does not parse gives an empty key, which SetDefaultHeader never stores, so
// nothing is removed. The name must be spelled as it was set, because the stored map compares
// case.
void HttpClient::RemoveDefaultHeader(std::string_view url, const std::string& name) {
    auto it = m_defaultHeaders.find(Origin(url));
    if (it != m_defaultHeaders.end())
        it->second.erase(name);
}

const HttpClient::HeaderMap& HttpClient::defaultHeaders(std::string_view url) const {
    // Shared empty map, so that a reference can be returned for an origin without headers too.
    static const HeaderMap none;
    auto it = m_defaultHeaders.find(Origin(url));
    return it == m_defaultHeaders.end() ? none : it->second;
}

std::size_t HttpClient::pendingCount() const { return m_transfers.size(); }

HttpHeaders HttpClient::HeadersOf(const HttpRequest& request) const {
    // Request headers replace the origin's default ones of the same name (header names are
    // case-insensitive).
    std::map<std::string, std::pair<std::string, std::string>> merged;
    for (const auto& [name, value] : defaultHeaders(request.url))
        merged[Lower(name)] = {name, value};
    for (const auto& [name, value] : request.headers)
        merged[Lower(name)] = {name, value};
    HttpHeaders headers;
    // The check runs after the merge: a request header dropped here has already displaced the
    // default of the same name, which is then not sent either. The result is ordered by lower-case
    // name.
    for (const auto& [key, header] : merged) {
        if (header.first.find_first_of("\r\n:") != std::string::npos ||
            header.second.find_first_of("\r\n") != std::string::npos) {
            Log::Error("HTTP header '" + header.first + "' has a line break or colon; it is not sent");
            continue;
        }
        headers.push_back(header);
    }
    return headers;
}

void HttpClient::Deliver(const Success& onSuccess, const Failure& onFailure, long status, std::string body,
                         const std::string& error) {
    // A continuation's exception stays here: it never unwinds through the frame loop.
    try {
        // An error text wins over any status, and the failure then keeps status 0. Without one,
        // 204 is a success, while 304 fails with "HTTP status 304" and the answer's body.
        if (error.empty() && status >= 200 && status < 300) {
            if (onSuccess)
                onSuccess(HttpResponse{status, std::move(body)});
            return;
        }
        HttpFailure failure;
        if (!error.empty()) {
            failure.message = error;
        } else {
            failure.status = status;
            failure.message = "HTTP status " + std::to_string(status);
            failure.body = std::move(body);
        }
        if (onFailure)
            onFailure(failure);
    } catch (const std::exception& caught) {
        // An exception from onSuccess ends here as a log line; onFailure is not called for it.
        Log::Error(std::string("HTTP continuation failed: ") + caught.what());
    }
}

} // namespace Engine
