/*
 * Closes connections that stay open too long by looking through the process's own descriptors from
 * a background thread. The thread sleeps between sweeps; each sweep compares the sockets it finds
 * with the map of first sightings and shuts down the ones past the deadline. The destructor sets
 * the stop flag under the lock, then wakes the thread and joins it.
 */
#include "ConnectionReaper.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace DevServer {

namespace {
constexpr auto kSweepInterval = std::chrono::milliseconds(100);

int LocalPort(int fd) {
    sockaddr_storage address{};
    socklen_t length = sizeof(address);
    if (::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        return -1;
    if (address.ss_family == AF_INET)
        return ntohs(reinterpret_cast<sockaddr_in*>(&address)->sin_port);
    if (address.ss_family == AF_INET6)
        return ntohs(reinterpret_cast<sockaddr_in6*>(&address)->sin6_port);
    return -1;
}

// "address:port" of the peer; empty for a socket without one (the listening socket).
std::string Peer(int fd) {
    sockaddr_storage address{};
    socklen_t length = sizeof(address);
    if (::getpeername(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        return {};
    char text[INET6_ADDRSTRLEN] = {};
    int port = 0;
    if (address.ss_family == AF_INET) {
        const auto* v4 = reinterpret_cast<sockaddr_in*>(&address);
        ::inet_ntop(AF_INET, &v4->sin_addr, text, sizeof(text));
        port = ntohs(v4->sin_port);
    } else if (address.ss_family == AF_INET6) {
        const auto* v6 = reinterpret_cast<sockaddr_in6*>(&address);
        ::inet_ntop(AF_INET6, &v6->sin6_addr, text, sizeof(text));
        port = ntohs(v6->sin6_port);
    } else {
        return {};
    }
    return std::string(text) + ":" + std::to_string(port);
}
} // namespace

// The thread starts in the initialiser list, which works because m_thread is the last member
// declared: the lock, the flag and the map exist before Run uses them.
ConnectionReaper::ConnectionReaper(int port, std::chrono::milliseconds deadline)
    : m_port(port), m_deadline(deadline), m_thread([this] { Run(); }) {}

ConnectionReaper::~ConnectionReaper() {
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_stop = true;
    }
    m_wake.notify_all();
    m_thread.join();
}

void ConnectionReaper::Run() {
    std::unique_lock<std::mutex> guard(m_lock);
    // The wait gives up the lock while it sleeps and returns true as soon as m_stop is set, so
    // destruction need not sit out the 100 ms.
    while (!m_wake.wait_for(guard, kSweepInterval, [this] { return m_stop; }))
        Sweep();
}

void ConnectionReaper::Sweep() {
    const auto now = std::chrono::steady_clock::now();
    std::map<Key, std::chrono::steady_clock::time_point> open;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd", error)) {
        const int fd = std::atoi(entry.path().filename().c_str());
        struct stat info {};
        if (::fstat(fd, &info) != 0 || !S_ISSOCK(info.st_mode) || LocalPort(fd) != m_port)
            continue;
        Key key{fd, Peer(fd)};
        if (key.second.empty())
            continue;
        const auto seen = m_firstSeen.find(key);
        // A connection's age counts from the sweep that first saw it. With a 10 s deadline, the
        // first sweep more than 10 s later shuts it down.
        const auto since = seen == m_firstSeen.end() ? now : seen->second;
        if (now - since > m_deadline)
            ::shutdown(fd, SHUT_RDWR); // the worker's read fails and it closes the connection
        open.emplace(std::move(key), since);
    }
    // Replacing the whole map drops the connections that are no longer open.
    m_firstSeen = std::move(open);
}

} // namespace DevServer
