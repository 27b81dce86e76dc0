#pragma once

#include "support/LoopbackSocket.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>

// A loopback server that answers every connection with the same raw bytes and hangs up: for
// answers no well-behaved server sends (truncated bodies, broken framing).
class RawHttpServer {
public:
    // The answer goes out `delay` after the request was read (a slow backend).
    explicit RawHttpServer(std::string answer, std::chrono::milliseconds delay = {})
        : m_answer(std::move(answer)), m_delay(delay) {
        m_socket = ListenOnLoopback(8, m_port);
        m_thread = std::thread([this] { Serve(); });
    }
    ~RawHttpServer() {
        m_stop = true;
        ::shutdown(m_socket, SHUT_RDWR);
        ::close(m_socket);
        m_thread.join();
    }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(m_port); }
    // The head of the last request it read.
    std::string lastRequest() {
        std::lock_guard<std::mutex> guard(m_lock);
        return m_lastRequest;
    }

private:
    void Serve() {
        while (!m_stop) {
            const int client = ::accept(m_socket, nullptr, nullptr);
            if (client < 0)
                return;
            std::string request;
            char buffer[4096];
            while (request.find("\r\n\r\n") == std::string::npos) {
                const auto got = ::recv(client, buffer, sizeof(buffer), 0);
                if (got <= 0)
                    break;
                request.append(buffer, static_cast<std::size_t>(got));
            }
            {
                std::lock_guard<std::mutex> guard(m_lock);
                m_lastRequest = request;
            }
            const auto due = std::chrono::steady_clock::now() + m_delay;
            while (!m_stop && std::chrono::steady_clock::now() < due)
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            ::send(client, m_answer.data(), m_answer.size(), MSG_NOSIGNAL);
            ::shutdown(client, SHUT_RDWR);
            ::close(client);
        }
    }

    std::string m_answer;
    std::chrono::milliseconds m_delay;
    int m_socket = -1;
    int m_port = 0;
    std::atomic<bool> m_stop{false};
    std::mutex m_lock;
    std::string m_lastRequest;
    std::thread m_thread;
};
