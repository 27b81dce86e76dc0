#pragma once

#include "EventStore.h"
#include "GuardedServer.h"
#include "SignatureLedger.h"

#include <filesystem>
#include <memory>
#include <string>
#include <thread>


namespace DevServer {

struct DevServerOptions {
    std::string bindAddress = "127.0.0.1";
    int port = 0;                               // 0: any free port
    std::filesystem::path configurationsFile;  // { "<appId>": [ entries ] }, read on every request
    std::string apiKey;                         // the key requests are signed with
    std::filesystem::path eventStore = ":memory:";
    std::size_t maxBodyBytes = 1024 * 1024;
    std::size_t maxEventBytes = 16 * 1024;
    double requestDeadlineSeconds = 10.0; // a request not in whole by then loses its connection
    double headDeadlineSeconds = 3.0;     // the same for its request line and headers
    std::size_t workers = 64;             // so a few slow clients cannot take every worker
    std::size_t connectionsPerPeer = 16;  // open connections one address may hold
    std::size_t reservedForNewPeers = 24; // workers only an address holding at most one may take
    int signatureWindowSeconds = 300;     // stamps further from the server's clock are refused
};

// The publisher backend for development and tests: A/B tests and configurations per application,
// and the three event collectors. Every request must carry a valid HMAC signature, stamped within
// a few minutes of the server's clock and never seen before.
class PublisherDevServer {
public:
    explicit PublisherDevServer(DevServerOptions options);
    ~PublisherDevServer();

    bool Start(); // binds and serves on a thread of its own; false (printed) when it cannot bind
    void Stop();
    int port() const { return m_port; }
    std::string url() const;
    EventStore& events() { return m_events; }
    std::size_t refusedConnections() const { return m_server->refused(); }

    // The key file holds the key alone on its first line.
    static std::string ReadKeyFile(const std::filesystem::path& file);

private:
    void Routes();
    // Refuses, before a body is read, what could never be served: an unknown route, a request not
    // signed or stamped outside the window, a body announced larger than the bound.
    httplib::Server::HandlerResponse Screen(const httplib::Request& request, httplib::Response& response) const;
    // The body as it arrives, never more than the bound, however it is sent (chunked included);
    // false with the answer set when it is larger or cut short.
    bool ReadBody(const httplib::ContentReader& reader, std::string& body, httplib::Response& response) const;
    bool Authorized(const httplib::Request& request, const std::string& body, httplib::Response& response);
    void ServeAbTests(const httplib::Request& request, httplib::Response& response) const;
    void CollectEvents(const std::string& kind, const std::string& body, httplib::Response& response);

    DevServerOptions m_options;
    EventStore m_events;
    SignatureLedger m_signatures;
    std::unique_ptr<GuardedServer> m_server;
    std::thread m_thread;
    int m_port = 0;
};

} // namespace DevServer
