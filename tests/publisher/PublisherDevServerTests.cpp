#include "DevServerFixture.h"

#include <poll.h>

#include <arpa/inet.h>

#include <atomic>
#include <thread>

namespace {
// A client that opens a request and then sends one more header line every interval, never ending it.
class SlowClient {
public:
    // From a loopback address of its own (127.0.0.2 and up), as a host apart from the test's client.
    explicit SlowClient(int port, const char* from = "127.0.0.2", const std::string& head = "POST /v1/events HTTP/1.1\r\nHost: 127.0.0.1\r\n") {
        m_socket = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in local{};
        local.sin_family = AF_INET;
        ::inet_pton(AF_INET, from, &local.sin_addr);
        ::bind(m_socket, reinterpret_cast<sockaddr*>(&local), sizeof(local));
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<std::uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        m_connected = ::connect(m_socket, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0;
        Send(head);
    }
    ~SlowClient() { ::close(m_socket); }
    bool connected() const { return m_connected; }
    bool Send(const std::string& bytes) {
        return ::send(m_socket, bytes.data(), bytes.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(bytes.size());
    }
    // What the server answered within a few seconds (empty when nothing came).
    std::string Answer() {
        std::string answer;
        pollfd wait{m_socket, POLLIN, 0};
        char buffer[512];
        while (::poll(&wait, 1, 5000) > 0) {
            const ssize_t n = ::recv(m_socket, buffer, sizeof buffer, 0);
            if (n <= 0)
                break;
            answer.append(buffer, static_cast<std::size_t>(n));
        }
        return answer;
    }
    // What the server has sent so far, without waiting.
    std::string Received() {
        std::string received;
        char buffer[512];
        ssize_t n;
        while ((n = ::recv(m_socket, buffer, sizeof buffer, MSG_DONTWAIT)) > 0)
            received.append(buffer, static_cast<std::size_t>(n));
        return received;
    }
    // True once the server has closed the connection (end of stream or reset), whatever it said before.
    bool ClosedByServer() {
        char buffer[512];
        while (true) {
            pollfd wait{m_socket, POLLIN, 0};
            if (::poll(&wait, 1, 0) <= 0)
                return false;
            if (::recv(m_socket, buffer, sizeof buffer, MSG_DONTWAIT) <= 0)
                return true;
        }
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

// An unsigned request is turned away before its body is read, however the body is sent; a signed
// one never gets a body past the bound in, chunked or not.
TEST_F(PublisherDevServerTest, BodiesAreBoundedAsTheyArriveAndUnsignedOnesAreNeverRead) {
    StartServer();
    for (const char* framing : {"Transfer-Encoding: chunked\r\n", "Content-Length: 200000000\r\n"}) {
        SCOPED_TRACE(framing);
        SlowClient unsigned_(port, "127.0.0.1", std::string("POST /v1/events HTTP/1.1\r\nHost: x\r\n") + framing + "\r\n");
        EXPECT_TRUE(unsigned_.Answer().starts_with("HTTP/1.1 401")) << "answered without waiting for the body";
    }
    {
        const std::string stamp = Engine::RequestSigner::NewStamp();
        SlowClient announced(port, "127.0.0.1",
                             "POST /v1/events HTTP/1.1\r\nHost: x\r\nAuthorization: HMAC 00 " + stamp +
                                 "\r\nContent-Length: 2900000\r\n\r\n");
        EXPECT_TRUE(announced.Answer().starts_with("HTTP/1.1 413"));
    }

    // Signed, 2.9 MB in chunks: refused, and none of its events stored.
    nlohmann::json events = nlohmann::json::array();
    for (int i = 0; i < 2900; ++i)
        events.push_back({{"event_id", "big-" + std::to_string(i)}, {"pad", std::string(1000, 'p')}});
    const std::string body = nlohmann::json{{"events", events}}.dump();
    const std::string stamp = Engine::RequestSigner::NewStamp();
    const std::string signature =
        Engine::RequestSigner::Sign(Moxitune::MXMainSettings::settings().ApiKey, "POST", "/v1/events", stamp, body);
    httplib::Client client("127.0.0.1", port);
    client.set_read_timeout(10);
    const auto answer = client.Post(
        "/v1/events", {{"Authorization", "HMAC " + signature + " " + stamp}},
        [&](std::size_t offset, httplib::DataSink& sink) {
            const std::size_t piece = std::min<std::size_t>(64 * 1024, body.size() - offset);
            sink.write(body.data() + offset, piece);
            if (offset + piece == body.size())
                sink.done();
            return true;
        },
        "application/json");
    if (answer)
        EXPECT_EQ(answer->status, 413);
    EXPECT_TRUE(StoredEvents("events").empty()) << "a body past the bound was taken in";
}

// One address holds a bounded number of connections, and the last workers are kept for addresses
// holding none: a newcomer is served whatever a few hosts keep open.
TEST_F(PublisherDevServerTest, OneAddressHoldsFewConnectionsAndANewcomerIsStillServed) {
    headDeadlineSeconds = 60.0; // the slow ones stay for the length of the test
    requestDeadlineSeconds = 60.0;
    StartServer();
    std::vector<std::unique_ptr<SlowClient>> slow;
    const auto refusalsReach = [&](std::size_t count) {
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (server->refusedConnections() < count && std::chrono::steady_clock::now() < limit)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return server->refusedConnections();
    };
    // Two hosts get 16 connections each and a third 8: the 40 workers outside the reserve.
    for (const char* host : {"127.0.0.3", "127.0.0.4", "127.0.0.5"})
        for (int i = 0; i < 20; ++i)
            slow.push_back(std::make_unique<SlowClient>(port, host));
    EXPECT_EQ(refusalsReach(4 + 4 + 12), 20u);
    // A fourth host holding none gets two from the reserve; the rest are refused at once.
    for (int i = 0; i < 20; ++i)
        slow.push_back(std::make_unique<SlowClient>(port, "127.0.0.6"));
    const std::size_t expectedRefusals = 20 + 18;
    EXPECT_EQ(refusalsReach(expectedRefusals), expectedRefusals);
    // Each refused one is told so at once (its connection closes a second later).
    std::vector<std::string> said(slow.size());
    std::size_t busy = 0;
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (busy < expectedRefusals && std::chrono::steady_clock::now() < limit) {
        busy = 0;
        for (std::size_t i = 0; i < slow.size(); ++i) {
            said[i] += slow[i]->Received();
            busy += said[i].starts_with("HTTP/1.1 503 Service Unavailable") ? 1 : 0;
        }
    }
    EXPECT_EQ(busy, expectedRefusals);

    const auto answer = SignedGet(port, "/v1/debug/events?kind=events", Engine::RequestSigner::NewStamp());
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, 200);
}

TEST(SignatureLedgerTest, EverySignatureOfTheWindowIsRefusedTheSecondTime) {
    DevServer::SignatureLedger ledger(std::chrono::seconds(300));
    const long long now =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    for (int i = 0; i < 20000; ++i)
        ASSERT_TRUE(ledger.Admit("s" + std::to_string(i), now - 290 + i % 580));
    for (int i = 0; i < 20000; i += 997)
        EXPECT_FALSE(ledger.Admit("s" + std::to_string(i), now)) << i;
    EXPECT_EQ(ledger.size(), 20000u);
    EXPECT_FALSE(ledger.Admit("old", now - 301));
    EXPECT_FALSE(ledger.Admit("ahead", now + 301));
}
