/*
 * Runs HTTP requests on curl's multi interface without a thread of its own: transfers advance only
 * while Poll or Wait calls into curl. Send registers a Transfer in m_transfers, Poll collects the
 * finished ones at the start of a frame, and Finish turns curl's result into a status, a body or
 * an error for Deliver. A finished transfer stays in the map until Poll takes it out, which Wait
 * relies on. KeepPace holds back a world whose clock outruns the real time its requests need.
 */
#include "engine/net/HttpClient.h"

#include "engine/core/World.h"

#include <curl/curl.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace Engine {

namespace {
// Held by a function static in the client's constructor: set up once with the first client, torn
// down at program exit.
struct CurlGlobal {
    CurlGlobal() { curl_global_init(CURL_GLOBAL_DEFAULT); }
    ~CurlGlobal() { curl_global_cleanup(); }
};
} // namespace

struct HttpClient::Transfer {
    RequestId id = 0;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    HttpRequest request;
    std::string received;
    bool tooLarge = false;
    double sentVirtual = 0.0;
    std::chrono::steady_clock::time_point sentWall;
    Success onSuccess;
    Failure onFailure;

    // The handle goes before the header list it still points to. It must already be out of the
    // multi handle, which Cancel, Poll and the client's destructor see to.
    ~Transfer() {
        if (easy)
            curl_easy_cleanup(easy);
        if (headers)
            curl_slist_free_all(headers);
    }

    static size_t Write(char* data, size_t size, size_t count, void* user) {
        auto& transfer = *static_cast<Transfer*>(user);
        const size_t bytes = size * count;
        // Checked before appending, so received never exceeds the limit: with 90 bytes held and a
        // limit of 100, a chunk of 10 fits and one of 20 aborts.
        if (transfer.received.size() + bytes > transfer.request.maxResponseBytes) {
            transfer.tooLarge = true;
            return 0; // aborts the transfer
        }
        transfer.received.append(data, bytes);
        return bytes;
    }
};

HttpClient::HttpClient() {
    static CurlGlobal global;
    m_multi = curl_multi_init();
}

// Order matters: easy handles leave the multi handle, then are freed with their transfers, and the
// multi handle goes last. No continuation runs.
HttpClient::~HttpClient() {
    for (auto& [id, transfer] : m_transfers)
        curl_multi_remove_handle(static_cast<CURLM*>(m_multi), transfer->easy);
    m_transfers.clear();
    curl_multi_cleanup(static_cast<CURLM*>(m_multi));
}

HttpClient::RequestId HttpClient::Send(HttpRequest request, Success onSuccess, Failure onFailure) {
    auto transfer = std::make_unique<Transfer>();
    transfer->id = m_nextId++;
    transfer->request = std::move(request);
    transfer->onSuccess = std::move(onSuccess);
    transfer->onFailure = std::move(onFailure);
    transfer->sentVirtual = World::HasCurrent() ? World::Current().time().unscaledTime : 0.0;
    transfer->sentWall = std::chrono::steady_clock::now();
    transfer->easy = curl_easy_init();
    const HttpRequest& r = transfer->request;

    for (const auto& [name, value] : HeadersOf(r))
        transfer->headers = curl_slist_append(transfer->headers, (name + ": " + value).c_str());
    // A header without a value removes curl's own "Expect: 100-continue", which could delay a body
    // while waiting for the server's go-ahead.
    transfer->headers = curl_slist_append(transfer->headers, "Expect:");

    CURL* easy = transfer->easy;
    curl_easy_setopt(easy, CURLOPT_URL, r.url.c_str());
    curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, r.method.c_str());
    if (r.method != "GET" && r.method != "HEAD") {
        // curl does not copy the body; it reads it from the Transfer's request, which lives as
        // long as the handle. The explicit size lets the body contain zero bytes.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, r.body.data());
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(r.body.size()));
    } else if (r.method == "HEAD") {
        curl_easy_setopt(easy, CURLOPT_NOBODY, 1L);
    }
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer->headers);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::Write);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
    // Yields 50 to 600,000 ms. The lower bound also keeps 0 from reaching curl, where it would
    // mean no limit for the whole transfer.
    const long timeoutMs = static_cast<long>(std::clamp(r.timeoutSeconds, 0.05, 600.0) * 1000.0);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, timeoutMs);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    // A redirect is not followed; its 3xx status reaches Finish like any other answer.
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
    // The id rather than a pointer, so Poll can look it up and notice a transfer cancelled
    // meanwhile.
    curl_easy_setopt(easy, CURLOPT_PRIVATE, reinterpret_cast<void*>(transfer->id));

    const RequestId id = transfer->id;
    curl_multi_add_handle(static_cast<CURLM*>(m_multi), easy);
    m_transfers.emplace(id, std::move(transfer));
    return id;
}

void HttpClient::Cancel(RequestId id) {
    auto it = m_transfers.find(id);
    if (it == m_transfers.end())
        return;
    curl_multi_remove_handle(static_cast<CURLM*>(m_multi), it->second->easy);
    m_transfers.erase(it);
}

void HttpClient::OnFrameBegin() { Poll(); }

void HttpClient::Poll() {
    if (m_transfers.empty())
        return;
    auto* multi = static_cast<CURLM*>(m_multi);
    int running = 0;
    curl_multi_perform(multi, &running);
    int queued = 0;
    // Results are copied out first: removing a handle invalidates curl's messages, and
    // continuations may send or cancel requests.
    std::vector<std::pair<RequestId, int>> done;
    while (CURLMsg* message = curl_multi_info_read(multi, &queued)) {
        if (message->msg != CURLMSG_DONE)
            continue;
        void* priv = nullptr;
        curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &priv);
        done.emplace_back(reinterpret_cast<RequestId>(priv), static_cast<int>(message->data.result));
    }
    for (const auto& [id, code] : done) {
        auto it = m_transfers.find(id);
        if (it == m_transfers.end())
            continue;
        // Taken out of the map before its continuation runs, so a Cancel of the same id from there
        // finds nothing and cannot destroy it in use.
        std::unique_ptr<Transfer> transfer = std::move(it->second);
        m_transfers.erase(it);
        curl_multi_remove_handle(multi, transfer->easy);
        Finish(*transfer, code);
    }
}

// True when an answer is ready for Poll: with three transfers in the map and two running, one has
// finished. May return false early, since any socket activity ends the wait.
bool HttpClient::Wait(double seconds) {
    auto* multi = static_cast<CURLM*>(m_multi);
    int running = 0;
    curl_multi_perform(multi, &running);
    if (static_cast<std::size_t>(running) < m_transfers.size())
        return true;
    // At least 1 ms, as 0.0004 s would truncate to 0 and make KeepPace spin.
    curl_multi_poll(multi, nullptr, 0, std::max(1, static_cast<int>(seconds * 1000.0)), nullptr);
    curl_multi_perform(multi, &running);
    return static_cast<std::size_t>(running) < m_transfers.size();
}

void HttpClient::KeepPace(double virtualNow, double frameSeconds) {
    while (!m_transfers.empty()) {
        const auto now = std::chrono::steady_clock::now();
        double ahead = 0.0;
        for (const auto& [id, transfer] : m_transfers) {
            const double wall = std::chrono::duration<double>(now - transfer->sentWall).count();
            // Virtual time since sending, up to the end of this frame, less real time and the
            // allowed lead. Sent at 10.0, now 10.5, frame 0.1, 0.2 s of wall time: 0.4 s less the
            // lead. The largest value decides.
            ahead = std::max(ahead, virtualNow + frameSeconds - transfer->sentVirtual - wall - VIRTUAL_LEAD_SECONDS);
        }
        if (ahead <= 0.0 || Wait(std::min(ahead, 0.05)))
            return;
    }
}

void HttpClient::Finish(Transfer& transfer, int curlCode) {
    long status = 0;
    curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &status);
    std::string error;
    // Tested first, because the aborted write would otherwise show up as curl's general write
    // error.
    if (transfer.tooLarge)
        error = "answer larger than " + std::to_string(transfer.request.maxResponseBytes) + " bytes";
    else if (curlCode != CURLE_OK)
        error = curl_easy_strerror(static_cast<CURLcode>(curlCode));
    Deliver(transfer.onSuccess, transfer.onFailure, status, std::move(transfer.received), error);
}

} // namespace Engine
