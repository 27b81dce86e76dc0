/*
 * Decides for each accepted connection whether a worker serves it, and within which limits.
 * process_and_close_socket asks Admit, which counts the connection against its peer and the whole
 * server; Serve then answers its requests through a DeadlineStream, and Release gives the counts
 * back. A connection turned away goes to Refuse, which sends a 503 and queues the socket for the
 * closer thread. One lock guards the counts, the queue and the stopping flag.
 */
#include "GuardedServer.h"

#include "DeadlineStream.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>

namespace DevServer {

namespace {
// The address alone: every connection of one host counts against the same bound.
std::string PeerAddress(int sock) {
    sockaddr_storage address{};
    socklen_t length = sizeof(address);
    // Connections whose peer cannot be read share the empty address, and so one count.
    if (::getpeername(sock, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        return {};
    char text[INET6_ADDRSTRLEN] = {};
    if (address.ss_family == AF_INET)
        ::inet_ntop(AF_INET, &reinterpret_cast<sockaddr_in*>(&address)->sin_addr, text, sizeof(text));
    else if (address.ss_family == AF_INET6)
        ::inet_ntop(AF_INET6, &reinterpret_cast<sockaddr_in6*>(&address)->sin6_addr, text, sizeof(text));
    return text;
}

constexpr std::size_t kMostLingering = 512;
constexpr std::size_t kNewPeerConnections = 2;
thread_local bool t_closeAfterResponse = false; // handlers run on the worker serving the connection

void CloseSocket(int sock) {
    ::shutdown(sock, SHUT_RDWR);
    ::close(sock);
}
} // namespace

GuardedServer::GuardedServer(Limits limits) : m_limits(limits), m_closer([this] { CloseRefused(); }) {
    m_limits.workers = std::max<std::size_t>(m_limits.workers, 2);
    // The reserve stays below the worker count, so the subtraction in Admit gives at least 1: two
    // workers with a reserve of 24 end up with a reserve of 1.
    m_limits.reservedForNewPeers = std::min(m_limits.reservedForNewPeers, m_limits.workers - 1);
    const std::size_t workers = m_limits.workers;
    new_task_queue = [workers] { return new httplib::ThreadPool(workers); };
}

GuardedServer::~GuardedServer() {
    {
        std::lock_guard<std::mutex> guard(m_lock);
        // Set under the lock, or the closer could miss it between its test and its wait. It then
        // closes what is queued without waiting for the due times.
        m_stopping = true;
    }
    m_wake.notify_all();
    m_closer.join();
}

void GuardedServer::Refuse(int sock) {
    static constexpr char BUSY[] =
        "HTTP/1.1 503 Service Unavailable\r\nConnection: close\r\nRetry-After: 1\r\nContent-Length: 0\r\n\r\n";
    // MSG_DONTWAIT keeps a slow peer from holding the worker; the size less one leaves out the
    // closing zero byte.
    [[maybe_unused]] const auto sent = ::send(sock, BUSY, sizeof BUSY - 1, MSG_NOSIGNAL | MSG_DONTWAIT);
    ::shutdown(sock, SHUT_RD);
    std::lock_guard<std::mutex> guard(m_lock);
    // Past a bound (descriptors are finite), refusals close at once.
    if (m_stopping || m_lingering.size() >= kMostLingering) {
        CloseSocket(sock);
        return;
    }
    // The time is taken under the lock and the linger is the same for each, so the front of the
    // queue is the next one due.
    m_lingering.emplace_back(std::chrono::steady_clock::now() + m_limits.refusalLinger, sock);
    m_wake.notify_one();
}

void GuardedServer::CloseRefused() {
    std::unique_lock<std::mutex> guard(m_lock);
    while (true) {
        if (m_lingering.empty()) {
            if (m_stopping)
                return;
            m_wake.wait(guard);
            continue;
        }
        // A copy, since the queue may change while the wait below releases the lock.
        const auto [due, sock] = m_lingering.front();
        if (!m_stopping && std::chrono::steady_clock::now() < due) {
            m_wake.wait_until(guard, due);
            continue;
        }
        m_lingering.pop_front();
        CloseSocket(sock);
    }
}

void GuardedServer::CloseAfterResponse() { t_closeAfterResponse = true; }

void GuardedServer::WidenBacklog() {
    if (svr_sock_ != INVALID_SOCKET)
        ::listen(svr_sock_, SOMAXCONN);
}

std::size_t GuardedServer::refused() const {
    std::lock_guard<std::mutex> guard(m_lock);
    return m_refused;
}

// One worker always stays free of serving, to turn away what comes while the others are busy.
bool GuardedServer::Admit(const std::string& peer) {
    std::lock_guard<std::mutex> guard(m_lock);
    std::size_t& held = m_perPeer[peer];
    // A client of ours holds one connection, two while the last one closes: it is still new here.
    const bool reserveOnly = m_serving >= m_limits.workers - m_limits.reservedForNewPeers;
    // With 64 workers and 24 reserved, a peer may hold 16 connections while fewer than 40 are
    // served. From 40 on, only a peer holding none or one gets another, and at 63 nobody does.
    if (held >= m_limits.connectionsPerPeer || (reserveOnly && held >= kNewPeerConnections) ||
        m_serving + 1 >= m_limits.workers) {
        // The lookup above made an entry for an unknown peer; it goes again, so the map holds only
        // peers being served.
        if (held == 0)
            m_perPeer.erase(peer);
        ++m_refused;
        return false;
    }
    ++held;
    ++m_serving;
    return true;
}

void GuardedServer::Release(const std::string& peer) {
    std::lock_guard<std::mutex> guard(m_lock);
    if (auto it = m_perPeer.find(peer); it != m_perPeer.end() && --it->second == 0)
        m_perPeer.erase(it);
    --m_serving;
}

bool GuardedServer::process_and_close_socket(socket_t sock) {
    // Read once and kept: after a disconnect the address may no longer be had, and Release must
    // find the same entry.
    const std::string peer = PeerAddress(sock);
    if (!Admit(peer)) {
        Refuse(sock);
        return true;
    }
    Serve(sock);
    // Released before the close, so a client that reconnects on seeing it finds its place free.
    Release(peer);
    CloseSocket(sock);
    return true;
}

void GuardedServer::Serve(int sock) {
    DeadlineStream stream(sock, m_limits.ioTimeout);
    for (std::size_t count = keep_alive_max_count_; count > 0 && svr_sock_ != INVALID_SOCKET; --count) {
        // Bytes already in the stream's buffer do not show in poll, so waiting here would stall a
        // request that has arrived.
        if (!stream.HasBuffered()) {
            pollfd wait{sock, POLLIN, 0};
            if (::poll(&wait, 1, static_cast<int>(m_limits.keepAlive.count())) <= 0)
                return; // idle: the connection ends
        }
        // Started once bytes are there, so idle time between requests does not count against the
        // deadlines.
        stream.BeginRequest(m_limits.headDeadline, m_limits.requestDeadline);
        bool connectionClosed = false;
        // The worker thread is reused, so a flag left by an earlier connection must be cleared.
        t_closeAfterResponse = false;
        if (!process_request(stream, count == 1, connectionClosed, nullptr) || connectionClosed ||
            t_closeAfterResponse)
            return;
    }
}

} // namespace DevServer
