/*
 * Runs the development server on loopback and checks that it withstands slow, replayed and deeply
 * nested requests. Raw sockets play the clients that never finish a request, while httplib sends
 * the signed ones. Each test starts the server itself, after any change to its settings, and
 * judges it by status codes or closed connections.
 */
#include "DevServerFixture.h"

#include <poll.h>

#include <atomic>
#include <thread>

namespace {
// A client that opens a request and then sends one more header line every interval, never ending it.
class SlowClient {
public:
    explicit SlowClient(int port) {
        m_socket = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<std::uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        m_connected = ::connect(m_socket, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0;
        // Ends with a single line break, so the blank line that closes the headers never arrives
        // and the server keeps waiting for more.
        Send("POST /v1/events HTTP/1.1\r\nHost: 127.0.0.1\r\n");
    }
    ~SlowClient() { ::close(m_socket); }
    bool connected() const { return m_connected; }
    bool Send(const std::string& bytes) {
        // MSG_NOSIGNAL turns a write to a closed connection into a failed send; without it SIGPIPE
        // would end the whole test program.
        return ::send(m_socket, bytes.data(), bytes.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(bytes.size());
    }
    // True once the server has closed the connection (end of stream or reset).
    bool ClosedByServer() {
        pollfd wait{m_socket, POLLIN, 0};
        // The zero time-out makes this a check without waiting. Nothing to read counts as still
        // open.
        if (::poll(&wait, 1, 0) <= 0)
            return false;
        char byte;
        // Reads one byte per call, so if the server sends an answer before closing, the end shows
        // only once all of it has been read.
        return ::recv(m_socket, &byte, 1, MSG_DONTWAIT) <= 0;
    }

private:
    int m_socket = -1;
    bool m_connected = false;
};

// The same stamp goes into the signature and the header, so calling this twice with one target and
// stamp repeats the request.
httplib::Result SignedGet(int port, const std::string& target, const std::string& stamp) {
    httplib::Client client("127.0.0.1", port);
    client.set_read_timeout(10);
    const std::string signature =
        Engine::RequestSigner::Sign(Moxitune::MXMainSettings::settings().ApiKey, "GET", target, stamp, "");
    return client.Get(target.c_str(), {{"Authorization", "HMAC " + signature + " " + stamp}});
}
} // namespace

class PublisherDevServerTest : public DevServerFixture {};

TEST_F(PublisherDevServerTest, SlowClientsNeitherStarveOthersNorOutliveTheRequestDeadline) {
    requestDeadlineSeconds = 1.0;
    StartServer();
    std::vector<std::unique_ptr<SlowClient>> slow;
    for (int i = 0; i < 30; ++i) {
        slow.push_back(std::make_unique<SlowClient>(port));
        ASSERT_TRUE(slow.back()->connected());
    }
    // They keep trickling header lines, each well within the read time-out.
    std::atomic<bool> stop{false};
    // 40 rounds of 250 ms last about 10 seconds, well past the 1-second request deadline, so a
    // client isn't closed merely for falling silent.
    std::thread trickle([&] {
        for (int round = 0; round < 40 && !stop; ++round) {
            std::this_thread::sleep_for(std::chrono::milliseconds(250));
            for (auto& client : slow)
                client->Send("X-Slow-" + std::to_string(round) + ": 1\r\n");
        }
    });
    // Sent while the 30 slow connections are being fed: an answer shows they don't use up the
    // server's capacity.
    const auto answer = SignedGet(port, "/v1/debug/events?kind=events", Engine::RequestSigner::NewStamp());
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, 200);

    // Within a bounded wait (far beyond the deadline), the server has closed every slow one.
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(8);
    std::size_t closed = 0;
    // A closed connection reports closed on every pass, so each client is marked to be counted
    // once.
    std::vector<bool> seen(slow.size(), false);
    while (closed < slow.size() && std::chrono::steady_clock::now() < limit) {
        for (std::size_t i = 0; i < slow.size(); ++i)
            if (!seen[i] && slow[i]->ClosedByServer()) {
                seen[i] = true;
                ++closed;
            }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // Set before the join so that the thread leaves at its next check instead of finishing its
    // rounds.
    stop = true;
    trickle.join();
    EXPECT_EQ(closed, slow.size());
}

TEST_F(PublisherDevServerTest, StaleAndReplayedSignaturesAreRefused) {
    StartServer();
    const std::string target = "/v1/debug/events?kind=events";
    const std::string stamp = Engine::RequestSigner::NewStamp();
    ASSERT_EQ(SignedGet(port, target, stamp)->status, 200);
    EXPECT_EQ(SignedGet(port, target, stamp)->status, 401); // the very same request again
    const auto now = *Engine::RequestSigner::StampSeconds(stamp);
    // Each request from here on is signed over its own stamp, so the stamp alone decides. Being
    // 600 seconds off either way is refused, 30 seconds old is accepted, and a stamp that isn't a
    // number is refused.
    EXPECT_EQ(SignedGet(port, target, "1")->status, 401);
    EXPECT_EQ(SignedGet(port, target, std::to_string(now - 600) + ".ab")->status, 401);
    EXPECT_EQ(SignedGet(port, target, std::to_string(now + 600) + ".ab")->status, 401);
    EXPECT_EQ(SignedGet(port, target, std::to_string(now - 30) + ".ab")->status, 200);
    EXPECT_EQ(SignedGet(port, target, "soon")->status, 401);
}

TEST_F(PublisherDevServerTest, ADeepBodyIsRefusedWithoutHarm) {
    StartServer();
    httplib::Client client("127.0.0.1", port);
    // The brackets balance and the signature covers the body, so neither broken syntax nor a bad
    // signature explains the 400.
    const std::string body = R"({"events":)" + std::string(80000, '[') + std::string(80000, ']') + "}";
    const std::string stamp = Engine::RequestSigner::NewStamp();
    const std::string signature =
        Engine::RequestSigner::Sign(Moxitune::MXMainSettings::settings().ApiKey, "POST", "/v1/events", stamp, body);
    const auto answer =
        client.Post("/v1/events", {{"Authorization", "HMAC " + signature + " " + stamp}}, body, "application/json");
    // A server brought down by the nesting would give no answer at all.
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, 400);
}
