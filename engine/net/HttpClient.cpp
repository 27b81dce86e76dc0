#include "engine/net/HttpClient.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"

#include <algorithm>
#include <cctype>
#include <exception>

namespace Engine {

namespace {
std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}
} // namespace

HttpClient& HttpClient::Current() { return World::Current().GetSystem<HttpClient>(); }

void HttpClient::SetDefaultHeader(const std::string& name, const std::string& value) { m_defaultHeaders[name] = value; }
void HttpClient::RemoveDefaultHeader(const std::string& name) { m_defaultHeaders.erase(name); }

std::size_t HttpClient::pendingCount() const { return m_transfers.size(); }

HttpHeaders HttpClient::HeadersOf(const HttpRequest& request) const {
    // Request headers replace default ones of the same name (header names are case-insensitive).
    std::map<std::string, std::pair<std::string, std::string>> merged;
    for (const auto& [name, value] : m_defaultHeaders)
        merged[Lower(name)] = {name, value};
    for (const auto& [name, value] : request.headers)
        merged[Lower(name)] = {name, value};
    HttpHeaders headers;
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
        Log::Error(std::string("HTTP continuation failed: ") + caught.what());
    }
}

} // namespace Engine
