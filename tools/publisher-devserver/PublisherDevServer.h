#pragma once

#include "ConnectionReaper.h"
#include "EventStore.h"
#include "SignatureLedger.h"

#include <filesystem>
#include <memory>
#include <string>
#include <thread>

namespace httplib {
class Server;
struct Request;
struct Response;
}

namespace DevServer {

struct DevServerOptions {
    std::string bindAddress = "127.0.0.1";
    int port = 0;                               // 0: any free port
    std::filesystem::path configurationsFile;  // { "<appId>": [ entries ] }, read on every request
    std::string apiKey;                         // the key requests are signed with
    std::filesystem::path eventStore = ":memory:";
    std::size_t maxBodyBytes = 1024 * 1024;
    std::size_t maxEventBytes = 16 * 1024;
    double requestDeadlineSeconds = 10.0; // a connection still open past it is closed
    std::size_t workers = 64;             // so a few slow clients cannot take every worker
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

    // The key file holds the key alone on its first line.
    static std::string ReadKeyFile(const std::filesystem::path& file);

private:
    void Routes();
    bool Authorized(const httplib::Request& request, httplib::Response& response);
    void ServeAbTests(const httplib::Request& request, httplib::Response& response) const;
    void CollectEvents(const std::string& kind, const httplib::Request& request, httplib::Response& response);

    DevServerOptions m_options;
    EventStore m_events;
    SignatureLedger m_signatures;
    std::unique_ptr<httplib::Server> m_server;
    std::unique_ptr<ConnectionReaper> m_reaper;
    std::thread m_thread;
    int m_port = 0;
};

} // namespace DevServer
