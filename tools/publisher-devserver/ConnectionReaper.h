#pragma once

#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>
#include <utility>

namespace DevServer {

// Gives every connection to the server's port a whole deadline: one still open past it is shut
// down, however slowly it keeps sending. The HTTP library's own read time-out only bounds the wait
// for the next bytes, so a client sending a header line now and then would hold a worker forever.
// The library hands out no accepted socket, so the reaper finds them among the process's open
// descriptors: sockets whose local port is the server's and that have a peer.
class ConnectionReaper {
public:
    ConnectionReaper(int port, std::chrono::milliseconds deadline);
    ~ConnectionReaper();
    ConnectionReaper(const ConnectionReaper&) = delete;
    ConnectionReaper& operator=(const ConnectionReaper&) = delete;

private:
    using Key = std::pair<int, std::string>; // descriptor and peer address: a reused descriptor is new
    void Run();
    void Sweep();

    int m_port;
    std::chrono::milliseconds m_deadline;
    std::map<Key, std::chrono::steady_clock::time_point> m_firstSeen;
    std::mutex m_lock;
    std::condition_variable m_wake;
    bool m_stop = false;
    std::thread m_thread;
};

} // namespace DevServer
