/*
 * Serves A/B test entries and takes in events over HTTP, behind one signature check that each
 * route runs before its work. The constructor sets up the worker pool and the routes; Start binds
 * the port, then starts the reaper and the listening thread, and Stop ends them in an order that
 * still lets slow connections be cut. Handlers run on the pool's threads at the same time, so what
 * they change lives in the event store and the signature ledger, which do their own locking.
 */
#include "PublisherDevServer.h"

#include "engine/core/JsonText.h"
#include "engine/net/RequestSigner.h"
#include "engine/platform/FileIO.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace DevServer {

namespace {
constexpr std::size_t kMaxEventIdLength = 128;

void Reply(httplib::Response& response, int status, const nlohmann::json& body) {
    response.status = status;
    response.set_content(body.dump(), "application/json");
}

// "HMAC <signature> <timestamp>" (either case of the scheme) → signature and timestamp.
bool ParseAuthorization(const std::string& header, std::string& signature, std::string& timestamp) {
    std::istringstream words(header);
    std::string scheme, extra;
    words >> scheme >> signature >> timestamp;
    // Exactly three words are allowed: a fourth is refused here, and a missing one leaves its
    // string empty for the test below.
    if (words >> extra)
        return false;
    for (char& c : scheme)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return scheme == "hmac" && !signature.empty() && !timestamp.empty();
}
} // namespace

// The other members are built from m_options, not from the parameter, which has been moved from by
// then; m_options must therefore stay declared before them.
PublisherDevServer::PublisherDevServer(DevServerOptions options)
    : m_options(std::move(options)), m_events(m_options.eventStore),
      m_signatures(std::chrono::seconds(m_options.signatureWindowSeconds)),
      m_server(std::make_unique<httplib::Server>()) {
    const std::size_t workers = std::max<std::size_t>(m_options.workers, 2);
    m_server->new_task_queue = [workers] { return new httplib::ThreadPool(workers); };
    Routes();
}

PublisherDevServer::~PublisherDevServer() { Stop(); }

std::string PublisherDevServer::url() const {
    return "http://" + m_options.bindAddress + ":" + std::to_string(m_port);
}

// Cuts trailing carriage returns and spaces, so a file saved with Windows line ends gives the same
// key. A file that cannot be read gives an empty key, which Start refuses.
std::string PublisherDevServer::ReadKeyFile(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::string key;
    std::getline(in, key);
    while (!key.empty() && (key.back() == '\r' || key.back() == ' '))
        key.pop_back();
    return key;
}

bool PublisherDevServer::Start() {
    if (m_options.apiKey.empty() || !m_events.ok()) {
        std::fprintf(stderr, "devserver: a key and a working event store are needed\n");
        return false;
    }
    m_server->set_payload_max_length(m_options.maxBodyBytes);
    m_server->set_read_timeout(5);
    m_server->set_write_timeout(5);
    m_server->set_keep_alive_timeout(2);
    m_server->set_tcp_nodelay(true); // headers and body go out in separate writes
    // The socket is bound here, on the caller's thread, so that a failure can be returned and
    // port() and url() hold the real port once Start is back.
    if (m_options.port == 0)
        m_port = m_server->bind_to_any_port(m_options.bindAddress);
    else
        m_port = m_server->bind_to_port(m_options.bindAddress, m_options.port) ? m_options.port : -1;
    if (m_port <= 0) {
        std::fprintf(stderr, "devserver: cannot listen on %s:%d\n", m_options.bindAddress.c_str(), m_options.port);
        return false;
    }
    m_reaper = std::make_unique<ConnectionReaper>(
        m_port, std::chrono::milliseconds(static_cast<long long>(m_options.requestDeadlineSeconds * 1000.0)));
    m_thread = std::thread([this] { m_server->listen_after_bind(); });
    return true;
}

// Can be called again, as the destructor does. The reaper goes last: joining the listening thread
// waits for the workers, and a slow connection could hold one until its deadline cuts it.
void PublisherDevServer::Stop() {
    if (m_server)
        m_server->stop();
    if (m_thread.joinable())
        m_thread.join();
    m_reaper.reset();
}

void PublisherDevServer::Routes() {
    m_server->Get(R"(/v1/abtests/([A-Za-z0-9._-]{1,64}))",
                  [this](const httplib::Request& request, httplib::Response& response) {
                      if (Authorized(request, response))
                          ServeAbTests(request, response);
                  });
    const std::pair<const char*, const char*> collectors[] = {
        {"/v1/events", "events"}, {"/v1/analytics/events", "analytics"}, {"/v1/attribution/events", "attribution"}};
    for (const auto& [path, kind] : collectors) {
        const std::string name = kind;
        m_server->Post(path, [this, name](const httplib::Request& request, httplib::Response& response) {
            if (Authorized(request, response))
                CollectEvents(name, request, response);
        });
    }
    // Without a kind parameter the value is empty, which lists every kind.
    m_server->Get("/v1/debug/events", [this](const httplib::Request& request, httplib::Response& response) {
        if (Authorized(request, response))
            Reply(response, 200, m_events.List(request.get_param_value("kind")));
    });
}

// The signature is checked before the stamp, so only requests signed with the key get into the
// ledger. An admitted signature is used up whatever the handler answers later: a sender told to
// try again must sign with a new timestamp.
bool PublisherDevServer::Authorized(const httplib::Request& request, httplib::Response& response) {
    std::string signature, timestamp;
    if (!ParseAuthorization(request.get_header_value("Authorization"), signature, timestamp) ||
        !Engine::RequestSigner::Matches(
            Engine::RequestSigner::Sign(m_options.apiKey, request.method, request.target, timestamp, request.body),
            signature)) {
        Reply(response, 401, {{"error", "bad signature"}});
        return false;
    }
    const auto seconds = Engine::RequestSigner::StampSeconds(timestamp);
    if (!seconds || !m_signatures.Admit(signature, *seconds)) {
        Reply(response, 401, {{"error", "stale or replayed signature"}});
        return false;
    }
    return true;
}

void PublisherDevServer::ServeAbTests(const httplib::Request& request, httplib::Response& response) const {
    const std::string appId = request.matches[1];
    const auto text = Engine::FileIO::ReadAll(m_options.configurationsFile);
    // A missing file gives a null value here, which the object test turns into a 500 along with
    // JSON of any other shape.
    const auto all = text ? Engine::JsonText::Parse(*text) : nlohmann::json();
    if (!all.is_object()) {
        Reply(response, 500, {{"error", "configurations file is missing or unreadable"}});
        return;
    }
    const auto entries = all.find(appId);
    if (entries == all.end()) {
        Reply(response, 404, {{"error", "unknown application"}});
        return;
    }
    Reply(response, 200, *entries);
}

// A body is one event or { "events": [ ... ] }; every event names itself with "event_id". Valid
// events are stored even when others are not; the answer names what was taken ("received", now or
// before) and what never will be ("rejected"; "unnamed" counts those without a usable id). A store
// that fails answers 503, so that the sender keeps the events and tries again.
void PublisherDevServer::CollectEvents(const std::string& kind, const httplib::Request& request,
                                       httplib::Response& response) {
    const auto body = Engine::JsonText::Parse(request.body);
    if (!body.is_object()) {
        Reply(response, 400, {{"error", "the body is not a JSON object"}});
        return;
    }
    const bool batch = body.contains("events");
    // A lone event is wrapped into an array of one, so the loop below handles both forms.
    const nlohmann::json events = batch ? body["events"] : nlohmann::json::array({body});
    if (!events.is_array()) {
        Reply(response, 400, {{"error", "events is not an array"}});
        return;
    }
    auto received = nlohmann::json::array();
    auto rejected = nlohmann::json::array();
    int accepted = 0, duplicates = 0, unnamed = 0;
    for (const auto& event : events) {
        const auto id = event.is_object() ? event.find("event_id") : event.end();
        // The id must be a non-empty string of at most 128 bytes. An event without one cannot be
        // named in the answer, so it is only counted.
        const bool named = event.is_object() && id != event.end() && id->is_string() &&
                           !id->get_ref<const std::string&>().empty() &&
                           id->get_ref<const std::string&>().size() <= kMaxEventIdLength;
        if (!named) {
            ++unnamed;
            continue;
        }
        // An invalid UTF-8 sequence is replaced, where the default would throw. The size limit
        // applies to this compact text, not to the bytes as sent.
        const std::string text = event.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        if (text.size() > m_options.maxEventBytes) {
            rejected.push_back(*id);
            continue;
        }
        switch (m_events.Add(kind, id->get<std::string>(), text)) {
        case EventStore::Added::Stored:
            ++accepted;
            break;
        case EventStore::Added::Duplicate:
            ++duplicates;
            break;
        case EventStore::Added::Failed:
            // Events stored before the failure stay. If the second of three new events fails,
            // sending all three again gives 2 accepted, 1 duplicate and 3 ids in received.
            Reply(response, 503, {{"error", "the event store failed; send again later"}});
            return;
        }
        received.push_back(*id);
    }
    Reply(response, 200,
          {{"accepted", accepted},
           {"duplicates", duplicates},
           {"received", received},
           {"rejected", rejected},
           {"unnamed", unnamed}});
}

} // namespace DevServer
