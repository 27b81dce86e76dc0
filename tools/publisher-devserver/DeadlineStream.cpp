/*
 * Feeds one connection's bytes to the HTTP library under a limit that moves in two stages.
 * BeginRequest sets both deadlines, and a read that finds the buffer empty asks WaitMilliseconds
 * how long it may block. NoteHeadBytes watches the bytes handed out for the blank line ending the
 * head, which switches the limit to the whole request's. Until BeginRequest is called both
 * deadlines have passed already, so a read needing the socket fails. Writes wait by the I/O
 * time-out alone.
 */
#include "DeadlineStream.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>

#include <algorithm>
#include <cstring>

namespace DevServer {

namespace {
void AddressOf(const sockaddr_storage& address, std::string& ip, int& port) {
    char text[INET6_ADDRSTRLEN] = {};
    if (address.ss_family == AF_INET) {
        const auto* v4 = reinterpret_cast<const sockaddr_in*>(&address);
        ::inet_ntop(AF_INET, &v4->sin_addr, text, sizeof(text));
        port = ntohs(v4->sin_port);
    } else if (address.ss_family == AF_INET6) {
        const auto* v6 = reinterpret_cast<const sockaddr_in6*>(&address);
        ::inet_ntop(AF_INET6, &v6->sin6_addr, text, sizeof(text));
        port = ntohs(v6->sin6_port);
    }
    // For another address family the text is empty and the port keeps the caller's value.
    ip = text;
}

bool Poll(int socket, short events, int milliseconds) {
    pollfd wait{socket, events, 0};
    int ready;
    do
        ready = ::poll(&wait, 1, milliseconds);
    while (ready < 0 && errno == EINTR);
    // A hang-up or error counts as ready too, so the recv or send that follows reports it at once.
    return ready > 0 && (wait.revents & (events | POLLHUP | POLLERR)) != 0;
}
} // namespace

DeadlineStream::DeadlineStream(int socket, std::chrono::milliseconds ioTimeout)
    : m_socket(socket), m_ioTimeout(ioTimeout), m_headDue(Clock::now()), m_requestDue(Clock::now()) {}

void DeadlineStream::BeginRequest(Clock::duration headDeadline, Clock::duration requestDeadline) {
    const auto now = Clock::now();
    m_requestDue = now + requestDeadline;
    // The head never outlasts the request: with 3 s for the head and 2 s for the request, it is
    // due after 2 s.
    m_headDue = now + std::min(headDeadline, requestDeadline);
    m_headDone = false;
    m_headEndMatched = 0;
}

int DeadlineStream::WaitMilliseconds() const {
    const auto due = m_headDone ? m_requestDue : m_headDue;
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(due - Clock::now());
    if (left.count() <= 0)
        return 0;
    // With 7000 ms left and a time-out of 5000 the wait is 5000; with 1200 left it is 1200.
    return static_cast<int>(std::min(left, m_ioTimeout).count());
}

bool DeadlineStream::is_readable() const {
    if (HasBuffered())
        return true;
    const int wait = WaitMilliseconds();
    return wait > 0 && Poll(m_socket, POLLIN, wait);
}

bool DeadlineStream::is_writable() const {
    return Poll(m_socket, POLLOUT, static_cast<int>(m_ioTimeout.count()));
}

bool DeadlineStream::Fill() {
    const int wait = WaitMilliseconds();
    if (wait <= 0 || !Poll(m_socket, POLLIN, wait))
        return false;
    ssize_t n;
    do
        n = ::recv(m_socket, m_buffer, sizeof m_buffer, 0);
    while (n < 0 && errno == EINTR);
    if (n <= 0)
        return false;
    // read calls this only with the buffer used up, so overwriting it loses nothing.
    m_next = 0;
    m_end = static_cast<std::size_t>(n);
    return true;
}

void DeadlineStream::NoteHeadBytes(const char* bytes, std::size_t count) {
    static constexpr char END[] = "\r\n\r\n";
    for (std::size_t i = 0; i < count && !m_headDone; ++i) {
        // The count lasts between calls, so an end split over two reads is still found. A
        // mismatching '\r' may itself begin the end: in "\r\r\n\r\n" the second one sets the count
        // back to 1, and the match completes.
        if (bytes[i] == END[m_headEndMatched])
            ++m_headEndMatched;
        else
            m_headEndMatched = bytes[i] == '\r' ? 1 : 0;
        m_headDone = m_headEndMatched == 4;
    }
}

ssize_t DeadlineStream::read(char* ptr, size_t size) {
    if (!HasBuffered() && !Fill())
        return -1;
    const std::size_t count = std::min(size, m_end - m_next);
    std::memcpy(ptr, m_buffer + m_next, count);
    m_next += count;
    // Only bytes handed out are looked at, not those still buffered for later.
    if (!m_headDone)
        NoteHeadBytes(ptr, count);
    return static_cast<ssize_t>(count);
}

ssize_t DeadlineStream::write(const char* ptr, size_t size) {
    if (!is_writable())
        return -1;
    ssize_t n;
    do
        n = ::send(m_socket, ptr, size, MSG_NOSIGNAL);
    while (n < 0 && errno == EINTR);
    return n;
}

void DeadlineStream::get_remote_ip_and_port(std::string& ip, int& port) const {
    sockaddr_storage address{};
    socklen_t length = sizeof(address);
    if (::getpeername(m_socket, reinterpret_cast<sockaddr*>(&address), &length) == 0)
        AddressOf(address, ip, port);
}

void DeadlineStream::get_local_ip_and_port(std::string& ip, int& port) const {
    sockaddr_storage address{};
    socklen_t length = sizeof(address);
    if (::getsockname(m_socket, reinterpret_cast<sockaddr*>(&address), &length) == 0)
        AddressOf(address, ip, port);
}

} // namespace DevServer
