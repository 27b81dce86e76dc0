#pragma once

#include "engine/core/System.h"
#include "engine/net/HttpRequest.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace Engine {

// Non-blocking HTTP (libcurl's multi interface on the desktop, the browser's fetch in a page).
// Transfers advance once per frame at the start of the frame, and each request's success or
// failure continuation runs then, on the main thread.
// Every request carries a timeout. Default headers belong to one origin (scheme, host and port):
// they go with the requests to that origin only, so what one service signs never reaches another.
class HttpClient : public System {
public:
    using RequestId = std::uint64_t;
    using Success = std::function<void(const HttpResponse&)>;
    using Failure = std::function<void(const HttpFailure&)>;

    HttpClient();
    ~HttpClient() override;

    // The client of the current world.
    static HttpClient& Current();

    using HeaderMap = std::map<std::string, std::string>;

    // `url` names the origin: any address on it will do ("http://127.0.0.1:8080/v1/config/app").
    // An address that does not parse names no origin, and nothing is kept for it.
    void SetDefaultHeader(std::string_view url, const std::string& name, const std::string& value);
    void RemoveDefaultHeader(std::string_view url, const std::string& name);
    // The default headers the requests to this address's origin carry.
    const HeaderMap& defaultHeaders(std::string_view url) const;
    // "scheme://host:port" in lower case with the scheme's port filled in (http 80, https 443), or
    // empty when the address has no scheme and host.
    static std::string Origin(std::string_view url);

    RequestId Send(HttpRequest request, Success onSuccess, Failure onFailure);
    void Cancel(RequestId id); // its continuations are never called
    std::size_t pendingCount() const;

    void OnFrameBegin() override;
    // Advances transfers now (for callers outside the frame loop, e.g. a shutdown flush).
    void Poll();
    // For a world on the virtual clock, before each frame: no request may be in flight longer on
    // the virtual clock than on the wall clock (plus a short lead, so that a fast answer costs no
    // wait), so virtual time-outs of more than the lead never fire before the network had its
    // time. Blocks until that holds or a request finishes (it is delivered by the next frame).
    void KeepPace(double virtualNow, double frameSeconds);
    static constexpr double VIRTUAL_LEAD_SECONDS = 0.25;

private:
    struct Transfer; // the backend's own
    void Finish(Transfer& transfer, int curlCode);
    // The headers a request is sent with: the defaults, then its own; never one that would break it.
    HttpHeaders HeadersOf(const HttpRequest& request) const;
    // Runs the continuation of a finished request: an `error` is a failure without an answer.
    static void Deliver(const Success& onSuccess, const Failure& onFailure, long status, std::string body,
                        const std::string& error);
    // Waits up to `seconds` for the transfers to progress; true when one of them has finished.
    bool Wait(double seconds);

    void* m_multi = nullptr;
    std::map<std::string, HeaderMap> m_defaultHeaders; // by origin
    std::map<RequestId, std::unique_ptr<Transfer>> m_transfers;
    RequestId m_nextId = 1;
};

} // namespace Engine
