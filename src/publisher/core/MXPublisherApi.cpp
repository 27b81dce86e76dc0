#include "publisher/core/MXPublisherApi.h"

#include "engine/net/RequestSigner.h"
#include "publisher/core/MXMainSettings.h"

namespace Moxitune {

std::string MXPublisherApi::Url(const std::string& path) {
    std::string base = MXMainSettings::settings().PublisherUrl;
    if (base.empty())
        return {};
    // Path must bring its own leading slash, as none is added here. Dropping those at the end of
    // the base keeps the join single: a base ending in "//" and the path "/config" meet with one
    // slash.
    while (!base.empty() && base.back() == '/')
        base.pop_back();
    return base + path;
}

std::string MXPublisherApi::Authorization(const std::string& scheme, const std::string& method, const std::string& url,
                                          const std::string& body) {
    // The stamp is of the system clock, not the game's (which --now may move): the server checks it.
    const std::string timestamp = Engine::RequestSigner::NewStamp();
    // The signature takes the result of PathOf rather than the whole address. The timestamp also
    // travels in the header, because the signature can only be recomputed with the same value.
    const std::string signature = Engine::RequestSigner::Sign(MXMainSettings::settings().ApiKey, method,
                                                              Engine::RequestSigner::PathOf(url), timestamp, body);
    return scheme + " " + signature + " " + timestamp;
}

Engine::HttpRequest MXPublisherApi::Request(const std::string& method, const std::string& url, const std::string& body,
                                            const std::string& scheme) {
    Engine::HttpRequest request;
    request.method = method;
    request.url = url;
    request.body = body;
    request.timeoutSeconds = MXMainSettings::settings().RequestTimeoutSeconds;
    request.headers = {{"Content-Type", "application/json"}, {"Authorization", Authorization(scheme, method, url, body)}};
    return request;
}

} // namespace Moxitune
