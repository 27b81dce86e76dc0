#pragma once

#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <utility>

namespace DevServer {

// The HTTP server with its connections kept in check, so that slow or many clients of one address
// cannot starve the others: a request's head must arrive within a short deadline and the whole
// request within a longer one (DeadlineStream); one peer address holds at most a few connections;
// and the last workers are kept for peers that hold at most one, so a newcomer is served at once.
// A connection refused by these rules gets a 503 at once and is closed a second later, by a
// thread of its own and holding no worker, so a client that reconnects the moment it is dropped
// cannot turn the refusals into a flood that crowds out everyone else's connections.
class GuardedServer : public httplib::Server {
public:
    struct Limits {
        std::size_t workers = 64;
        std::size_t connectionsPerPeer = 16;
        std::size_t reservedForNewPeers = 24;
        std::chrono::milliseconds headDeadline{3000};
        std::chrono::milliseconds requestDeadline{10000};
        std::chrono::milliseconds ioTimeout{5000};
        std::chrono::milliseconds keepAlive{2000};
        std::chrono::milliseconds refusalLinger{1000};
    };

    explicit GuardedServer(Limits limits);
    ~GuardedServer() override;

    // After binding: lets the system queue many connections for accepting, not the library's
    // five, so a burst of clients (or of slow ones reconnecting) is not held in the handshake.
    void WidenBacklog();
    // From a handler: the connection ends once this answer is written. For a request refused
    // before its body was read, whose unread body must never be taken for the next request.
    static void CloseAfterResponse();
    // Connections refused so far (over a peer's bound or past the reserve).
    std::size_t refused() const;

private:
    bool process_and_close_socket(socket_t sock) override;
    bool Admit(const std::string& peer);
    void Release(const std::string& peer);
    void Serve(int sock);
    void Refuse(int sock);
    void CloseRefused();

    Limits m_limits;
    mutable std::mutex m_lock;
    std::map<std::string, std::size_t> m_perPeer;
    std::size_t m_serving = 0;
    std::size_t m_refused = 0;
    std::deque<std::pair<std::chrono::steady_clock::time_point, int>> m_lingering; // refused, closing soon
    std::condition_variable m_wake;
    bool m_stopping = false;
    std::thread m_closer;
};

} // namespace DevServer
