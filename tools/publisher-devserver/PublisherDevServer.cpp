/*
 * Serves A/B test settings from a file, takes in events for the store and lists them for
 * debugging, all over signed HTTP requests. Screen sees each request first and turns down unknown
 * routes, stale stamps and bodies declared too large before a body is read. The route's handler
 * then reads the body, if it takes one, and Authorized checks the signature over it before
 * anything is served or stored. Start binds the port and runs the accept loop on its own thread;
 * Stop, also called by the destructor, ends that loop and joins it.
 */
#include "PublisherDevServer.h"

#include "engine/core/JsonText.h"
#include "engine/net/RequestSigner.h"
#include "engine/platform/FileIO.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <iterator>
#include <regex>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace DevServer {

namespace {
// Counted in bytes, not characters, since it is compared with the size of the UTF-8 string.
constexpr std::size_t kMaxEventIdLength = 128;

void Reply(httplib::Response& response, int status, const nlohmann::json& body) {
    response.status = status;
    response.set_content(body.dump(), "application/json");
}

// "HMAC <signature> <timestamp>" (either case of the scheme) → signature and timestamp.
bool ParseAuthorization(const std::string& header, std::string& signature, std::string& timestamp) {
    std::istringstream words(header);
    std::string scheme, extra;
    // Callers pass empty strings, so a missing word stays empty and fails the last test. "HMAC abc
    // 1700" passes, while "HMAC abc" and "HMAC abc 1700 x" do not.
    words >> scheme >> signature >> timestamp;
    if (words >> extra)
        return false;
    // tolower is undefined for negative values, hence the cast of a char that may be signed.
    for (char& c : scheme)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return scheme == "hmac" && !signature.empty() && !timestamp.empty();
}
} // namespace

namespace {
// Seconds become whole milliseconds, the rest cut off: 0.25 gives 250. The I/O time-out,
// keep-alive and refusal linger are not set here and keep the defaults of Limits.
GuardedServer::Limits LimitsOf(const DevServerOptions& options) {
    const auto milliseconds = [](double seconds) {
        return std::chrono::milliseconds(static_cast<long long>(seconds * 1000.0));
    };
    GuardedServer::Limits limits;
    limits.workers = options.workers;
    limits.connectionsPerPeer = options.connectionsPerPeer;
    limits.reservedForNewPeers = options.reservedForNewPeers;
    limits.headDeadline = milliseconds(options.headDeadlineSeconds);
    limits.requestDeadline = milliseconds(options.requestDeadlineSeconds);
    return limits;
}

// Path and the kind its events are stored under. Both Screen and Routes go through this table, so
// a new row is let in and served alike.
const std::pair<const char*, const char*> kCollectors[] = {
    {"/v1/events", "events"}, {"/v1/analytics/events", "analytics"}, {"/v1/attribution/events", "attribution"}};
// Has to agree with the pattern given to Get in Routes: a path matched only there would be
// answered 404 by Screen before routing.
const std::regex kAbTests(R"(/v1/abtests/([A-Za-z0-9._-]{1,64}))");
} // namespace

// The later initialisers read m_options, not the moved-from parameter, so m_options must be
// declared before the members they build.
PublisherDevServer::PublisherDevServer(DevServerOptions options)
    : m_options(std::move(options)), m_events(m_options.eventStore),
      m_signatures(std::chrono::seconds(m_options.signatureWindowSeconds)),
      m_server(std::make_unique<GuardedServer>(LimitsOf(m_options))) {
    Routes();
}

PublisherDevServer::~PublisherDevServer() { Stop(); }

std::string PublisherDevServer::url() const {
    return "http://" + m_options.bindAddress + ":" + std::to_string(m_port);
}

// Takes the first line only and cuts spaces and carriage returns off its end, so a file with
// Windows line ends gives the same key. A file that cannot be opened gives an empty key, and Start
// refuses to run with one.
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
    // Port 0 lets the system choose a free one; m_port keeps the real number, which url() needs.
    // Either way of binding leaves -1 on failure.
    if (m_options.port == 0)
        m_port = m_server->bind_to_any_port(m_options.bindAddress);
    else
        m_port = m_server->bind_to_port(m_options.bindAddress, m_options.port) ? m_options.port : -1;
    if (m_port <= 0) {
        std::fprintf(stderr, "devserver: cannot listen on %s:%d\n", m_options.bindAddress.c_str(), m_options.port);
        return false;
    }
    // Comes after binding, as it needs the socket, and before the accept loop starts. Clients may
    // connect as soon as Start returns: they wait in the system's queue until the thread accepts
    // them.
    m_server->WidenBacklog();
    m_thread = std::thread([this] { m_server->listen_after_bind(); });
    return true;
}

// Stopping the server makes listen_after_bind return, which lets the join finish. A second call
// finds no thread to join, so the destructor can follow an explicit Stop.
void PublisherDevServer::Stop() {
    if (m_server)
        m_server->stop();
    if (m_thread.joinable())
        m_thread.join();
}

void PublisherDevServer::Routes() {
    // Runs before the library matches a route or reads a body, which is what lets Screen refuse
    // early.
    m_server->set_pre_routing_handler(
        [this](const httplib::Request& request, httplib::Response& response) { return Screen(request, response); });
    m_server->Get(R"(/v1/abtests/([A-Za-z0-9._-]{1,64}))",
                  [this](const httplib::Request& request, httplib::Response& response) {
                      // A GET is signed over an empty body.
                      if (Authorized(request, "", response))
                          ServeAbTests(request, response);
                  });
    for (const auto& [path, kind] : kCollectors) {
        // The handler keeps its own copy of the kind, as it runs long after this loop has ended.
        const std::string name = kind;
        // With a content reader the library leaves the body on the connection until the handler
        // asks for it, so ReadBody sets the bound. The body has to be read before Authorized can
        // run, because the signature covers it.
        m_server->Post(path, [this, name](const httplib::Request& request, httplib::Response& response,
                                          const httplib::ContentReader& reader) {
            std::string body;
            if (ReadBody(reader, body, response) && Authorized(request, body, response))
                CollectEvents(name, body, response);
        });
    }
    m_server->Get("/v1/debug/events", [this](const httplib::Request& request, httplib::Response& response) {
        if (Authorized(request, "", response))
            Reply(response, 200, m_events.List(request.get_param_value("kind")));
    });
}

httplib::Server::HandlerResponse PublisherDevServer::Screen(const httplib::Request& request,
                                                            httplib::Response& response) const {
    using Handled = httplib::Server::HandlerResponse;
    bool known = false;
    if (request.method == "GET")
        known = request.path == "/v1/debug/events" || std::regex_match(request.path, kAbTests);
    else if (request.method == "POST")
        known = std::any_of(std::begin(kCollectors), std::end(kCollectors),
                            [&](const auto& collector) { return request.path == collector.first; });
    // What is refused here is answered before its body is read; the connection then closes, so
    // a body left unread is never taken for the next request.
    auto refuse = [&](int status, const char* error) {
        Reply(response, status, {{"error", error}});
        response.set_header("Connection", "close");
        GuardedServer::CloseAfterResponse();
        return Handled::Handled;
    };
    if (!known)
        return refuse(404, "no such route");
    std::string signature, timestamp;
    // Only the form of the header and the age of the stamp are tested here. Whether the signature
    // is right depends on the body, which has not been read yet, and is left to Authorized.
    const auto seconds = ParseAuthorization(request.get_header_value("Authorization"), signature, timestamp)
                             ? Engine::RequestSigner::StampSeconds(timestamp)
                             : std::nullopt;
    if (!seconds || !m_signatures.InWindow(*seconds))
        return refuse(401, "the request is not signed, or its stamp is stale");
    // A request without this header, such as a chunked one, goes on; ReadBody counts its bytes as
    // they come.
    if (request.has_header("Content-Length")) {
        const std::string length = request.get_header_value("Content-Length");
        std::uint64_t bytes = 0;
        const auto parsed = std::from_chars(length.data(), length.data() + length.size(), bytes);
        // The number must fill the whole value: "12a" stops before its end, while an empty value,
        // "-5" or one too big for 64 bits gives an error code.
        if (parsed.ec != std::errc() || parsed.ptr != length.data() + length.size())
            return refuse(400, "the Content-Length is not a number");
        if (bytes > m_options.maxBodyBytes)
            return refuse(413, "the body is larger than the server takes");
    }
    // Hands the request on to the routes.
    return Handled::Unhandled;
}

bool PublisherDevServer::ReadBody(const httplib::ContentReader& reader, std::string& body,
                                  httplib::Response& response) const {
    bool tooLarge = false;
    const bool whole = reader([&](const char* data, std::size_t length) {
        // Tested before the piece is added, so the body never grows past the limit. With a limit
        // of 1000 and 900 bytes held, 100 more still fit, and 101 stop the reading.
        if (body.size() + length > m_options.maxBodyBytes) {
            tooLarge = true;
            return false; // stop reading: the rest is never taken in
        }
        body.append(data, length);
        return true;
    });
    // Stopping the reader makes it report failure too, so this case must be told apart before the
    // general one below.
    if (tooLarge) {
        Reply(response, 413, {{"error", "the body is larger than the server takes"}});
        response.set_header("Connection", "close");
        GuardedServer::CloseAfterResponse();
        return false;
    }
    if (!whole) {
        Reply(response, 400, {{"error", "the body could not be read"}});
        response.set_header("Connection", "close");
        GuardedServer::CloseAfterResponse();
        return false;
    }
    return true;
}

bool PublisherDevServer::Authorized(const httplib::Request& request, const std::string& body,
                                    httplib::Response& response) {
    std::string signature, timestamp;
    // The signature is computed anew from the method, the target with its query, the stamp and the
    // body, so a change to one of them no longer matches.
    if (!ParseAuthorization(request.get_header_value("Authorization"), signature, timestamp) ||
        !Engine::RequestSigner::Matches(
            Engine::RequestSigner::Sign(m_options.apiKey, request.method, request.target, timestamp, body),
            signature)) {
        Reply(response, 401, {{"error", "bad signature"}});
        return false;
    }
    const auto seconds = Engine::RequestSigner::StampSeconds(timestamp);
    // Reached only with a matching signature, so requests signed with a wrong key never get as far
    // as Admit.
    if (!seconds || !m_signatures.Admit(signature, *seconds)) {
        Reply(response, 401, {{"error", "stale or replayed signature"}});
        return false;
    }
    return true;
}

void PublisherDevServer::ServeAbTests(const httplib::Request& request, httplib::Response& response) const {
    const std::string appId = request.matches[1];
    // Read again for each request, so an edited file takes effect without a restart. A missing
    // file leaves a null value, which the object test below turns into a 500.
    const auto text = Engine::FileIO::ReadAll(m_options.configurationsFile);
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
void PublisherDevServer::CollectEvents(const std::string& kind, const std::string& text,
                                       httplib::Response& response) {
    const auto body = Engine::JsonText::Parse(text);
    if (!body.is_object()) {
        Reply(response, 400, {{"error", "the body is not a JSON object"}});
        return;
    }
    // Decided by the key alone: a single event that has a field named "events" is taken for a
    // batch. The test also guards the lookup below, as a const object must not be indexed with an
    // absent key.
    const bool batch = body.contains("events");
    // A single event becomes an array of one, so the loop below serves both forms.
    const nlohmann::json events = batch ? body["events"] : nlohmann::json::array({body});
    if (!events.is_array()) {
        Reply(response, 400, {{"error", "events is not an array"}});
        return;
    }
    auto received = nlohmann::json::array();
    auto rejected = nlohmann::json::array();
    int accepted = 0, duplicates = 0, unnamed = 0;
    std::vector<EventStore::Entry> entries;
    for (const auto& event : events) {
        const auto id = event.is_object() ? event.find("event_id") : event.end();
        // The order of the tests matters: the iterator is looked at only for an object that has
        // the key, and the string only once its type is known.
        const bool named = event.is_object() && id != event.end() && id->is_string() &&
                           !id->get_ref<const std::string&>().empty() &&
                           id->get_ref<const std::string&>().size() <= kMaxEventIdLength;
        if (!named) {
            ++unnamed;
            continue;
        }
        // Written out compactly, so the size limit applies to this text and not to the spacing the
        // sender used. Invalid UTF-8 is replaced, where the default handler would throw.
        std::string text = event.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        if (text.size() > m_options.maxEventBytes) {
            rejected.push_back(*id);
            continue;
        }
        entries.push_back({id->get<std::string>(), std::move(text)});
    }
    // The whole batch is kept or, when the store fails, none of it: the sender sends it again.
    const auto added = m_events.AddAll(kind, entries);
    // With no usable events the transaction is empty but still succeeds, and the answer is 200
    // with nothing received.
    if (!added) {
        Reply(response, 503, {{"error", "the event store failed; send again later"}});
        return;
    }
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // Results match entries by index. AddAll returns nothing if an entry failed, so what is
        // not Stored here is a Duplicate. One new event, one known and one without an id give
        // accepted 1, duplicates 1, unnamed 1 and two received ids.
        ++((*added)[i] == EventStore::Added::Stored ? accepted : duplicates);
        received.push_back(entries[i].eventId);
    }
    Reply(response, 200,
          {{"accepted", accepted},
           {"duplicates", duplicates},
           {"received", received},
           {"rejected", rejected},
           {"unnamed", unnamed}});
}

} // namespace DevServer
