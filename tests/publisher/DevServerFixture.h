/*
 * Runs publisher tests against a real PublisherDevServer on a loopback port. StartServer copies
 * the fixture's fields into the server's options and then aims the game's PublisherUrl at it, so a
 * test must change eventStore, the deadlines or the API key the server shall know before that
 * call. The port outlives the server object, which lets a test stop the backend, or start from a
 * dead address, and bring it up again at the same URL. StoredEvents closes the loop by asking the
 * backend, not the game, what arrived.
 */
#pragma once

#include "PublisherDevServer.h"
#include "PublisherFixture.h"

#include "engine/net/Reachability.h"
#include "engine/net/RequestSigner.h"
#include "engine/platform/FileIO.h"

#include <httplib.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <optional>

// Publisher tests against the development backend on 127.0.0.1, over real HTTP.
class DevServerFixture : public PublisherFixture {
protected:
    void SetUp() override {
        PublisherFixture::SetUp();
        Engine::Reachability::SetOverride(true);
        // The file lies beside the data folder, not in it: a folder "/tmp/x" gives
        // "/tmp/x-configurations.json". TearDown therefore has to remove it by name.
        configurationsFile = Engine::DataFolder::Path().parent_path() /
                             (Engine::DataFolder::Path().filename().string() + "-configurations.json");
        WriteConfigurations(nlohmann::json::object());
    }
    void TearDown() override {
        PublisherFixture::TearDown(); // the game's connections close before the server stops
        server.reset();
        Engine::Reachability::SetOverride(std::nullopt);
        std::error_code ignored;
        std::filesystem::remove(configurationsFile, ignored);
    }

    void WriteConfigurations(const nlohmann::json& perApp) {
        ASSERT_TRUE(Engine::FileIO::WriteAtomic(configurationsFile, perApp.dump(2)));
    }

    // Starts the backend (again on the same port when it ran before) and points the game at it.
    void StartServer() {
        DevServer::DevServerOptions options;
        options.port = port;
        options.configurationsFile = configurationsFile;
        options.apiKey = Moxitune::MXMainSettings::settings().ApiKey;
        options.eventStore = eventStore;
        options.requestDeadlineSeconds = requestDeadlineSeconds;
        options.headDeadlineSeconds = headDeadlineSeconds;
        server = std::make_unique<DevServer::PublisherDevServer>(options);
        ASSERT_TRUE(server->Start());
        // Read back after Start, because a first start asks for port 0 and the real number is
        // known only then.
        port = server->port();
        PointGameAt(server->url());
    }
    void StopServer() {
        // The old world goes first, for the same reason as in TearDown. The port is kept for the
        // next StartServer.
        NewWorld();
        server.reset();
    }

    // A port that nothing listens on: requests are refused at once.
    void PointGameAtDeadServer() {
        // The chosen number stays in port, so a later StartServer comes up at the very address
        // that was dead before.
        if (port == 0)
            port = FreePort();
        PointGameAt("http://127.0.0.1:" + std::to_string(port));
    }
    void PointGameAt(const std::string& url) { Moxitune::MXMainSettings::settings().PublisherUrl = url; }

    // The events the backend stored, read through its debug listing over HTTP.
    nlohmann::json StoredEvents(const std::string& kind) {
        httplib::Client client("127.0.0.1", port);
        const std::string target = "/v1/debug/events?kind=" + kind;
        const std::string timestamp = Engine::RequestSigner::NewStamp();
        // The signature covers the method, the target with its query, the time stamp and an empty
        // body, so the signed target must be the string passed to Get.
        const std::string signature = Engine::RequestSigner::Sign(Moxitune::MXMainSettings::settings().ApiKey, "GET",
                                                                  target, timestamp, "");
        auto answer = client.Get(target.c_str(), {{"Authorization", "HMAC " + signature + " " + timestamp}});
        if (!answer || answer->status != 200)
            return nlohmann::json::array();
        return nlohmann::json::parse(answer->body);
    }

    static int FreePort() {
        const int probe = ::socket(AF_INET, SOCK_STREAM, 0);
        // Port 0 in the zeroed address makes the system pick a free one, which getsockname then
        // reads back.
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof(address);
        ::bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof(address));
        ::getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length);
        ::close(probe);
        return ntohs(address.sin_port);
    }

    std::filesystem::path configurationsFile;
    std::filesystem::path eventStore = ":memory:";
    double requestDeadlineSeconds = 10.0;
    double headDeadlineSeconds = 3.0;
    std::unique_ptr<DevServer::PublisherDevServer> server;
    int port = 0;
};
