#pragma once

#include <httplib.h>

#include <chrono>

namespace DevServer {

// One accepted connection as the HTTP library reads and writes it, with two clocks per request:
// its head (request line and headers) must be in within a short deadline, the whole request
// within a longer one. A client trickling a byte now and then loses the connection at the
// deadline, however often it sends; the library's own time-out only bounds the wait for the next
// bytes. Reads are buffered, since the library reads a head byte by byte.
class DeadlineStream : public httplib::Stream {
public:
    using Clock = std::chrono::steady_clock;

    DeadlineStream(int socket, std::chrono::milliseconds ioTimeout);

    // Starts the clocks of the next request on this connection.
    void BeginRequest(Clock::duration headDeadline, Clock::duration requestDeadline);
    // Bytes of a next request already received with the last one.
    bool HasBuffered() const { return m_next < m_end; }

    bool is_readable() const override;
    bool is_writable() const override;
    ssize_t read(char* ptr, size_t size) override;
    ssize_t write(const char* ptr, size_t size) override;
    void get_remote_ip_and_port(std::string& ip, int& port) const override;
    void get_local_ip_and_port(std::string& ip, int& port) const override;
    socket_t socket() const override { return m_socket; }

private:
    // The wait allowed now, in milliseconds; 0 once the deadline in force has passed.
    int WaitMilliseconds() const;
    bool Fill();
    void NoteHeadBytes(const char* bytes, std::size_t count);

    int m_socket;
    std::chrono::milliseconds m_ioTimeout;
    Clock::time_point m_headDue, m_requestDue;
    bool m_headDone = false;
    int m_headEndMatched = 0; // how much of "\r\n\r\n" the last head bytes matched
    char m_buffer[4096];
    std::size_t m_next = 0, m_end = 0;
};

} // namespace DevServer
