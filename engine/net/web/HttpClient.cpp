#include "engine/net/HttpClient.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"

#include <emscripten/fetch.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstring>
#include <memory>
#include <string_view>
#include <vector>

namespace Engine {

namespace {
// Headers a page may not set: the browser writes them itself, and refuses (loudly) to be told.
bool BrowserOwns(std::string name) {
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    static constexpr std::array<std::string_view, 12> OWNED = {
        "user-agent", "host", "connection", "content-length", "cookie", "date", "expect", "keep-alive",
        "origin", "referer", "te", "transfer-encoding"};
    return std::find(OWNED.begin(), OWNED.end(), name) != OWNED.end() || name.starts_with("sec-") ||
           name.starts_with("proxy-");
}

// A browser sends header text of single bytes only and throws on anything else; plain ASCII is what
// every server reads alike.
bool PlainText(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}
} // namespace

// A request handed to the browser's fetch. The browser answers between frames; the answer waits
// here until the next frame's poll runs its continuation, as a desktop transfer's does.
struct HttpClient::Transfer {
    RequestId id = 0;
    HttpClient* client = nullptr;
    emscripten_fetch_t* fetch = nullptr;
    HttpRequest request;
    std::vector<std::string> headerTexts;
    std::vector<const char*> headerPointers;
    bool done = false;
    long status = 0;
    std::string received;
    std::string error;
    Success onSuccess;
    Failure onFailure;

    // Set when nobody waits for the answer any more but the browser still works on it.
    bool orphaned = false;

    ~Transfer() {
        if (fetch)
            emscripten_fetch_close(fetch);
    }

    // Lets a transfer go. One still in flight cannot be closed: the browser keeps writing its answer
    // into the fetch's memory and calls back with it, so it lives on, orphaned, until that answer.
    static void Release(std::unique_ptr<Transfer> transfer) {
        if (!transfer || !transfer->fetch || transfer->done)
            return;
        transfer->orphaned = true;
        transfer->onSuccess = {};
        transfer->onFailure = {};
        transfer.release(); // owned by its fetch now; the answer's callback deletes it
    }

    // True when the transfer was orphaned, which this ends: the fetch closed, the transfer gone.
    static bool EndOrphan(emscripten_fetch_t* fetch) {
        auto* transfer = static_cast<Transfer*>(fetch->userData);
        if (!transfer->orphaned)
            return false;
        fetch->readyState = 4; // done: closing it must not call back again
        delete transfer;
        return true;
    }

    static void Answered(emscripten_fetch_t* fetch) {
        if (EndOrphan(fetch))
            return;
        auto& transfer = *static_cast<Transfer*>(fetch->userData);
        transfer.done = true;
        transfer.status = fetch->status;
        if (fetch->numBytes > transfer.request.maxResponseBytes)
            transfer.error = "answer larger than " + std::to_string(transfer.request.maxResponseBytes) + " bytes";
        else if (fetch->data)
            transfer.received.assign(fetch->data, static_cast<std::size_t>(fetch->numBytes));
    }

    static void Failed(emscripten_fetch_t* fetch) {
        if (EndOrphan(fetch))
            return;
        auto& transfer = *static_cast<Transfer*>(fetch->userData);
        transfer.done = true;
        transfer.status = fetch->status;
        // Status 0: no answer at all (refused, timed out, blocked); otherwise a failing answer.
        if (fetch->status == 0)
            transfer.error = fetch->statusText[0] ? fetch->statusText : "no answer";
        else if (fetch->data)
            transfer.received.assign(fetch->data, static_cast<std::size_t>(fetch->numBytes));
    }
};

HttpClient::HttpClient() = default;

HttpClient::~HttpClient() {
    for (auto& [id, transfer] : m_transfers)
        Transfer::Release(std::move(transfer));
    m_transfers.clear();
}

HttpClient::RequestId HttpClient::Send(HttpRequest request, Success onSuccess, Failure onFailure) {
    auto transfer = std::make_unique<Transfer>();
    transfer->id = m_nextId++;
    transfer->client = this;
    transfer->request = std::move(request);
    transfer->onSuccess = std::move(onSuccess);
    transfer->onFailure = std::move(onFailure);
    const HttpRequest& r = transfer->request;

    for (const auto& [name, value] : HeadersOf(r)) {
        if (BrowserOwns(name))
            continue;
        if (!PlainText(name) || !PlainText(value)) {
            Log::Warning("HTTP header '" + name + "' is not plain ASCII text; the browser cannot send it");
            continue;
        }
        transfer->headerTexts.push_back(name);
        transfer->headerTexts.push_back(value);
    }
    for (const std::string& text : transfer->headerTexts)
        transfer->headerPointers.push_back(text.c_str());
    transfer->headerPointers.push_back(nullptr);

    emscripten_fetch_attr_t attributes;
    emscripten_fetch_attr_init(&attributes);
    std::strncpy(attributes.requestMethod, r.method.c_str(), sizeof(attributes.requestMethod) - 1);
    // Straight to the network: without REPLACE, fetch would first look in its IndexedDB cache,
    // asynchronously, and start the request after the caller may have let it go.
    attributes.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY | EMSCRIPTEN_FETCH_REPLACE;
    attributes.requestHeaders = transfer->headerPointers.data();
    attributes.timeoutMSecs = static_cast<unsigned>(std::clamp(r.timeoutSeconds, 0.05, 600.0) * 1000.0);
    if (r.method != "GET" && r.method != "HEAD") {
        attributes.requestData = r.body.data();
        attributes.requestDataSize = r.body.size();
    }
    attributes.onsuccess = &Transfer::Answered;
    attributes.onerror = &Transfer::Failed;
    attributes.userData = transfer.get();

    const RequestId id = transfer->id;
    Transfer& started = *transfer;
    m_transfers.emplace(id, std::move(transfer));
    started.fetch = emscripten_fetch(&attributes, r.url.c_str());
    return id;
}

void HttpClient::Cancel(RequestId id) {
    auto it = m_transfers.find(id);
    if (it == m_transfers.end())
        return;
    Transfer::Release(std::move(it->second));
    m_transfers.erase(it);
}

void HttpClient::OnFrameBegin() { Poll(); }

void HttpClient::Poll() {
    std::vector<RequestId> done;
    for (const auto& [id, transfer] : m_transfers)
        if (transfer->done)
            done.push_back(id);
    for (const RequestId id : done) {
        auto it = m_transfers.find(id);
        if (it == m_transfers.end())
            continue; // cancelled by an earlier continuation
        std::unique_ptr<Transfer> transfer = std::move(it->second);
        m_transfers.erase(it);
        Finish(*transfer, 0);
    }
}

// The page cannot block: the browser answers between frames only.
bool HttpClient::Wait(double) { return false; }

void HttpClient::KeepPace(double, double) {}

void HttpClient::Finish(Transfer& transfer, int) {
    Deliver(transfer.onSuccess, transfer.onFailure, transfer.status, std::move(transfer.received), transfer.error);
}

} // namespace Engine
