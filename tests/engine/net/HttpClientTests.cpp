/*
 * Runs the engine's HTTP client against a real server on the loopback interface and checks the
 * request signer on fixed inputs. The tests that send make a World first, start a server thread
 * holding one canned answer, send through the current client, and step frames until one of two
 * callbacks fills an Outcome. What the server received is then read back to judge the headers.
 * Callbacks arrive inside World::Step, so a test that does not step frames sees no result.
 */
#include "engine/core/World.h"
#include "engine/net/HttpClient.h"
#include "engine/net/RequestSigner.h"

#include <gtest/gtest.h>

#include "support/LoopbackSocket.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

namespace {

// A loopback server that records the first request it gets and answers it with fixed bytes, or
// never answers at all (answer empty) until it is torn down.
class RecordingServer {
public:
    // The port is known once ListenOnLoopback has run, so url() works as soon as the constructor
    // returns. The thread starts last, when the members it uses are ready.
    explicit RecordingServer(std::string answer) : m_answer(std::move(answer)) {
        m_socket = ListenOnLoopback(4, m_port);
        m_thread = std::thread([this] { Serve(); });
    }
    ~RecordingServer() {
        // The flag goes up before the shutdowns, so that Serve finds it set once a blocking call
        // returns. The join comes last because the thread uses this object's members until it
        // ends.
        m_stop = true;
        ::shutdown(m_socket, SHUT_RDWR);
        ::close(m_socket);
        // Still -1 when nobody connected, and then there is no connection to wake.
        if (m_client >= 0)
            ::shutdown(m_client, SHUT_RDWR);
        m_thread.join();
    }
    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(m_port) + path; }
    std::string request() {
        // Copies the text under the lock because Serve stores it from its own thread. It is empty
        // until Serve has finished reading.
        std::lock_guard<std::mutex> guard(m_lock);
        return m_request;
    }

private:
    void Serve() {
        // There is one accept, so one server answers one connection; a test that needs two answers
        // makes two servers.
        m_client = ::accept(m_socket, nullptr, nullptr);
        if (m_client < 0)
            return;
        char buffer[4096];
        std::string received;
        // Reads up to the blank line that ends an HTTP head. The search covers all bytes so far,
        // so an end mark split over two reads is still found. Body bytes are kept only if they
        // came with the same reads.
        while (!m_stop && received.find("\r\n\r\n") == std::string::npos) {
            const auto got = ::recv(m_client, buffer, sizeof(buffer), 0);
            if (got <= 0)
                break;
            received.append(buffer, static_cast<std::size_t>(got));
        }
        {
            // Stored before the answer goes out, so a test that has the response can rely on
            // request() holding the text.
            std::lock_guard<std::mutex> guard(m_lock);
            m_request = received;
        }
        // MSG_NOSIGNAL makes a client that hung up an error return instead of a SIGPIPE, which
        // would end the test program.
        if (!m_answer.empty())
            ::send(m_client, m_answer.data(), m_answer.size(), MSG_NOSIGNAL);
        // With no answer the connection stays open, so the client meets its timeout and not a
        // closed connection.
        while (!m_stop && m_answer.empty())
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        ::close(m_client);
    }

    std::string m_answer;
    int m_socket = -1;
    std::atomic<int> m_client{-1};
    int m_port = 0;
    std::atomic<bool> m_stop{false};
    std::mutex m_lock;
    std::string m_request;
    std::thread m_thread;
};

struct Outcome {
    std::optional<Engine::HttpResponse> response;
    std::optional<Engine::HttpFailure> failure;
    bool done() const { return response || failure; }
};

// Steps frames until the request finished, within a few wall seconds.
void StepUntilDone(Engine::World& world, const Outcome& outcome) {
    // The limit is in wall time because the sockets do not follow simulated frames. When it
    // passes, the function returns quietly and the caller's ASSERT on the outcome reports it.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!outcome.done() && std::chrono::steady_clock::now() < deadline) {
        world.Step(1.0f / 60.0f);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

// Both callbacks hold outcome by reference, so it must live until one has run, the request is
// cancelled or no more frames are stepped.
Engine::HttpClient::RequestId Send(Engine::HttpRequest request, Outcome& outcome) {
    return Engine::HttpClient::Current().Send(
        std::move(request), [&](const Engine::HttpResponse& r) { outcome.response = r; },
        [&](const Engine::HttpFailure& f) { outcome.failure = f; });
}

const std::string kOk = "HTTP/1.1 200 OK\r\nContent-Length: 5\r\nConnection: close\r\n\r\nhello";

} // namespace

TEST(HttpClientTest, SendsDefaultHeadersThatRequestHeadersReplaceAndAnswersInAFrame) {
    Engine::World world;
    RecordingServer server(kOk);
    auto& http = world.GetSystem<Engine::HttpClient>();
    http.SetDefaultHeader(server.url("/"), "User-Agent", "Cornhole");
    http.SetDefaultHeader(server.url("/"), "x-app-build", "0.1.0");
    Engine::HttpRequest request;
    request.method = "POST";
    request.url = server.url("/v1/events?x=1");
    request.body = R"({"a":1})";
    // The first entry has the name of a default and must win over it. The second has a line break
    // in its value, which would begin a header line of its own if sent as it stands.
    request.headers = {{"x-app-build", "9.9.9"}, {"Bad", "line\r\nInjected: yes"}};
    Outcome outcome;
    Send(request, outcome);
    EXPECT_FALSE(outcome.done()); // continuations only run inside a frame
    StepUntilDone(world, outcome);
    ASSERT_TRUE(outcome.response.has_value());
    EXPECT_EQ(outcome.response->status, 200);
    EXPECT_EQ(outcome.response->body, "hello");
    const std::string seen = server.request();
    EXPECT_NE(seen.find("POST /v1/events?x=1 HTTP/1.1"), std::string::npos);
    EXPECT_NE(seen.find("User-Agent: Cornhole"), std::string::npos);
    EXPECT_NE(seen.find("x-app-build: 9.9.9"), std::string::npos);
    EXPECT_EQ(seen.find("0.1.0"), std::string::npos);
    EXPECT_EQ(seen.find("Injected"), std::string::npos);
}

TEST(HttpClientTest, DefaultHeadersGoOnlyToTheirOrigin) {
    Engine::World world;
    RecordingServer signedHost(kOk);
    RecordingServer otherHost(kOk);
    auto& http = world.GetSystem<Engine::HttpClient>();
    // Set with one path, yet expected on /v1/anything and found again under "/": the path plays no
    // part in where a default header belongs.
    http.SetDefaultHeader(signedHost.url("/v1/config/app"), "Authorization", "HMAC secret");
    http.SetDefaultHeader(signedHost.url("/"), "x-device-id", "device-7");
    // The two servers differ in port alone, and that is enough to make them separate origins.
    for (RecordingServer* server : {&signedHost, &otherHost}) {
        Engine::HttpRequest request;
        request.url = server->url("/v1/anything");
        Outcome outcome;
        Send(request, outcome);
        StepUntilDone(world, outcome);
        ASSERT_TRUE(outcome.response.has_value());
    }
    EXPECT_NE(signedHost.request().find("Authorization: HMAC secret"), std::string::npos);
    EXPECT_NE(signedHost.request().find("x-device-id: device-7"), std::string::npos);
    EXPECT_EQ(otherHost.request().find("secret"), std::string::npos) << otherHost.request();
    EXPECT_EQ(otherHost.request().find("device-7"), std::string::npos) << otherHost.request();

    http.RemoveDefaultHeader(signedHost.url("/"), "x-device-id");
    EXPECT_EQ(http.defaultHeaders(signedHost.url("/")).count("x-device-id"), 0u);
    EXPECT_EQ(http.defaultHeaders(signedHost.url("/")).at("Authorization"), "HMAC secret");
    EXPECT_TRUE(http.defaultHeaders(otherHost.url("/")).empty());
}

TEST(HttpClientTest, AnOriginIsSchemeHostAndPort) {
    // Scheme and host come out in lower case and the port is written out even when the URL omits
    // it, 443 for https and 80 for http. Text that is no URL gives an empty origin.
    const struct {
        const char* url;
        const char* origin;
    } cases[] = {
        {"http://127.0.0.1:8080/v1/config/app?x=1", "http://127.0.0.1:8080"},
        {"HTTP://Example.Test:8080", "http://example.test:8080"},
        {"https://example.test/path", "https://example.test:443"},
        {"http://example.test/path", "http://example.test:80"},
        {"not an address", ""},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Engine::HttpClient::Origin(c.url), c.origin) << c.url;
    EXPECT_NE(Engine::HttpClient::Origin("http://127.0.0.1:8080"), Engine::HttpClient::Origin("http://127.0.0.1:8081"));
}

TEST(HttpClientTest, FailuresCarryTheirReason) {
    struct Case {
        const char* name;
        std::string answer;
        std::size_t maxBytes;
        // A status of 0 is expected whenever the failure is not the status itself, even where the
        // server's first line said 200.
        long status;
    };
    // "Too large" sets a 5-byte body against a limit of 3; "cut short" announces 50 bytes and
    // sends 4 before closing.
    const Case cases[] = {
        {"error status", "HTTP/1.1 503 Unavailable\r\nContent-Length: 4\r\nConnection: close\r\n\r\nbusy", 1024, 503},
        {"too large", kOk, 3, 0},
        {"cut short", "HTTP/1.1 200 OK\r\nContent-Length: 50\r\nConnection: close\r\n\r\nhalf", 1024, 0},
        {"no answer in time", "", 1024, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::World world;
        RecordingServer server(c.answer);
        Engine::HttpRequest request;
        request.url = server.url("/");
        // Far below the 5 seconds StepUntilDone waits, so the silent server ends in a reported
        // timeout before the helper gives up.
        request.timeoutSeconds = 0.3;
        request.maxResponseBytes = c.maxBytes;
        Outcome outcome;
        Send(request, outcome);
        StepUntilDone(world, outcome);
        ASSERT_TRUE(outcome.failure.has_value());
        EXPECT_EQ(outcome.failure->status, c.status);
        EXPECT_FALSE(outcome.failure->message.empty());
    }
}

TEST(HttpClientTest, ACancelledRequestNeverCallsBack) {
    Engine::World world;
    RecordingServer server(kOk);
    Engine::HttpRequest request;
    request.url = server.url("/");
    Outcome outcome;
    const auto id = Send(request, outcome);
    // No frame has run since Send, so neither callback can have fired before the cancel.
    Engine::HttpClient::Current().Cancel(id);
    for (int i = 0; i < 30; ++i)
        world.Step(1.0f / 60.0f);
    EXPECT_FALSE(outcome.done());
    EXPECT_EQ(Engine::HttpClient::Current().pendingCount(), 0u);
}

TEST(RequestSignerTest, SignaturesBindEveryPartOfTheRequest) {
    // The signature is 64 characters: 32 bytes of SHA-256 output at two hex digits a byte. Each
    // variant below changes a single argument.
    const std::string base = Engine::RequestSigner::Sign("key", "POST", "/v1/events", "100", "{}");
    EXPECT_EQ(base.size(), 64u);
    EXPECT_EQ(base, Engine::RequestSigner::Sign("key", "POST", "/v1/events", "100", "{}"));
    for (const std::string& other : {Engine::RequestSigner::Sign("other", "POST", "/v1/events", "100", "{}"),
                                     Engine::RequestSigner::Sign("key", "GET", "/v1/events", "100", "{}"),
                                     Engine::RequestSigner::Sign("key", "POST", "/v1/event", "100", "{}"),
                                     Engine::RequestSigner::Sign("key", "POST", "/v1/events", "101", "{}"),
                                     Engine::RequestSigner::Sign("key", "POST", "/v1/events", "100", "{ }")})
        EXPECT_NE(base, other);
    // RFC 4231, test case 2
    EXPECT_EQ(Engine::RequestSigner::HmacSha256Hex("Jefe", "what do ya want for nothing?"),
              "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843");
    // The query stays part of the path and the fragment is dropped; a URL without a path counts as
    // "/".
    EXPECT_EQ(Engine::RequestSigner::PathOf("http://127.0.0.1:8/v1/abtests/app?x=1#f"), "/v1/abtests/app?x=1");
    EXPECT_EQ(Engine::RequestSigner::PathOf("http://host"), "/");
    EXPECT_TRUE(Engine::RequestSigner::Matches(base, base));
    EXPECT_FALSE(Engine::RequestSigner::Matches(base, base.substr(1)));
}
