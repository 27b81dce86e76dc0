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
    if (::getpeername(sock, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        return {};
    char text[INET6_ADDRSTRLEN] = {};
    if (address.ss_family == AF_INET)
        ::inet_ntop(AF_INET, &reinterpret_cast<sockaddr_in*>(&address)->sin_addr, text, sizeof(text));
    else if (address.ss_family == AF_INET6)
        ::inet_ntop(AF_INET6, &reinterpret_cast<sockaddr_in6*>(&address)->sin6_addr, text, sizeof(text));
    return text;
}

thread_local bool t_closeAfterResponse = false; // handlers run on the worker serving the connection

void CloseSocket(int sock) {
    ::shutdown(sock, SHUT_RDWR);
    ::close(sock);
}
} // namespace

GuardedServer::GuardedServer(Limits limits) : m_limits(limits) {
    m_limits.workers = std::max<std::size_t>(m_limits.workers, 2);
    m_limits.reservedForNewPeers = std::min(m_limits.reservedForNewPeers, m_limits.workers - 1);
    const std::size_t workers = m_limits.workers;
    new_task_queue = [workers] { return new httplib::ThreadPool(workers); };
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
    const bool reserveOnly = m_serving >= m_limits.workers - m_limits.reservedForNewPeers;
    if (held >= m_limits.connectionsPerPeer || (reserveOnly && held > 0) || m_serving + 1 >= m_limits.workers) {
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
    const std::string peer = PeerAddress(sock);
    if (!Admit(peer)) {
        static constexpr char BUSY[] =
            "HTTP/1.1 503 Service Unavailable\r\nConnection: close\r\nRetry-After: 1\r\nContent-Length: 0\r\n\r\n";
        [[maybe_unused]] const auto sent = ::send(sock, BUSY, sizeof BUSY - 1, MSG_NOSIGNAL | MSG_DONTWAIT);
        CloseSocket(sock);
        return true;
    }
    Serve(sock);
    Release(peer);
    CloseSocket(sock);
    return true;
}

void GuardedServer::Serve(int sock) {
    DeadlineStream stream(sock, m_limits.ioTimeout);
    for (std::size_t count = keep_alive_max_count_; count > 0 && svr_sock_ != INVALID_SOCKET; --count) {
        if (!stream.HasBuffered()) {
            pollfd wait{sock, POLLIN, 0};
            if (::poll(&wait, 1, static_cast<int>(m_limits.keepAlive.count())) <= 0)
                return; // idle: the connection ends
        }
        stream.BeginRequest(m_limits.headDeadline, m_limits.requestDeadline);
        bool connectionClosed = false;
        t_closeAfterResponse = false;
        if (!process_request(stream, count == 1, connectionClosed, nullptr) || connectionClosed ||
            t_closeAfterResponse)
            return;
    }
}

} // namespace DevServer
