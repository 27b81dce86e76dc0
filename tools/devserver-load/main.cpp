// Load on the publisher development backend, for its throughput and slow-client figures:
//   devserver-load --port P --key-file K --clients 3 --batch 50 --seconds 60
//       posts signed events as fast as the server answers and prints the events per second of
//       every 5 s window, then the first window's rate against the last one's;
//   devserver-load --port P --key-file K --slow 300 --seconds 20
//       measures one normal client (a new connection per request) alone, then while slow clients
//       from other loopback addresses each send a byte every 3 s and reconnect when dropped.
#include "engine/net/RequestSigner.h"

#include <CLI/CLI.hpp>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

struct Target {
    std::string host = "127.0.0.1";
    int port = 8787;
    std::string key;
};

std::string NewId() {
    static std::atomic<unsigned long long> next{0};
    return "load-" + std::to_string(::getpid()) + "-" + std::to_string(next++);
}

// One signed post of `batch` events; true when the server took them.
bool PostBatch(httplib::Client& client, const Target& target, int batch) {
    nlohmann::json events = nlohmann::json::array();
    for (int i = 0; i < batch; ++i)
        events.push_back({{"event_id", NewId()}, {"name", "load"}, {"value", i}});
    const std::string body = nlohmann::json{{"events", events}}.dump();
    const std::string stamp = Engine::RequestSigner::NewStamp();
    const std::string signature = Engine::RequestSigner::Sign(target.key, "POST", "/v1/events", stamp, body);
    const auto answer =
        client.Post("/v1/events", {{"Authorization", "HMAC " + signature + " " + stamp}}, body, "application/json");
    return answer && answer->status == 200;
}

int Throughput(const Target& target, int clients, int batch, int seconds) {
    constexpr int WINDOW = 5;
    const int windows = (seconds + WINDOW - 1) / WINDOW;
    std::vector<std::atomic<long long>> perWindow(static_cast<std::size_t>(windows));
    std::atomic<long long> failures{0};
    const auto start = Clock::now();
    std::vector<std::thread> threads;
    for (int c = 0; c < clients; ++c)
        threads.emplace_back([&] {
            httplib::Client client(target.host, target.port);
            client.set_keep_alive(true);
            client.set_tcp_nodelay(true); // the body goes out at once, as the game's client sends it
            client.set_read_timeout(10);
            while (true) {
                const auto at = Clock::now() - start;
                const auto window = std::chrono::duration_cast<std::chrono::seconds>(at).count() / WINDOW;
                if (window >= windows)
                    return;
                if (PostBatch(client, target, batch))
                    perWindow[static_cast<std::size_t>(window)] += batch;
                else
                    ++failures;
            }
        });
    for (auto& thread : threads)
        thread.join();
    std::printf("clients %d, batch %d, %d s\n", clients, batch, seconds);
    for (int w = 0; w < windows; ++w)
        std::printf("  %3d-%3d s: %8.0f events/s\n", w * WINDOW, (w + 1) * WINDOW,
                    static_cast<double>(perWindow[static_cast<std::size_t>(w)]) / WINDOW);
    const double first = static_cast<double>(perWindow.front()) / WINDOW;
    const double last = static_cast<double>(perWindow.back()) / WINDOW;
    std::printf("first window %.0f events/s, last window %.0f events/s (%.0f %%), %lld failed posts\n", first, last,
                first > 0 ? 100.0 * last / first : 0.0, failures.load());
    return 0;
}

// A connection from a loopback address of its own that sends one header byte every interval.
void SlowPeer(const Target& target, const std::string& from, std::chrono::milliseconds interval,
              const std::atomic<bool>& stop, std::atomic<long long>& drops) {
    while (!stop) {
        const int sock = ::socket(AF_INET, SOCK_STREAM, 0);
        const timeval patience{2, 0}; // a connect the server's queue holds up gives up and retries
        ::setsockopt(sock, SOL_SOCKET, SO_SNDTIMEO, &patience, sizeof patience);
        sockaddr_in local{};
        local.sin_family = AF_INET;
        ::inet_pton(AF_INET, from.c_str(), &local.sin_addr);
        ::bind(sock, reinterpret_cast<sockaddr*>(&local), sizeof(local));
        sockaddr_in server{};
        server.sin_family = AF_INET;
        server.sin_port = htons(static_cast<std::uint16_t>(target.port));
        ::inet_pton(AF_INET, target.host.c_str(), &server.sin_addr);
        if (::connect(sock, reinterpret_cast<sockaddr*>(&server), sizeof(server)) != 0) {
            ::close(sock);
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            continue;
        }
        const std::string head = "POST /v1/events HTTP/1.1\r\nHost: x\r\nX-Slow: ";
        std::size_t sent = 0;
        bool alive = true;
        while (alive && !stop) {
            const char byte = sent < head.size() ? head[sent] : 'a';
            alive = ::send(sock, &byte, 1, MSG_NOSIGNAL) == 1;
            ++sent;
            // Wait the interval, or less when the server closes the connection.
            pollfd wait{sock, POLLIN, 0};
            const auto until = Clock::now() + interval;
            while (alive && !stop && Clock::now() < until) {
                const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now());
                if (::poll(&wait, 1, static_cast<int>(std::min<long long>(left.count(), 500)) + 1) > 0) {
                    char sink[512];
                    alive = ::recv(sock, sink, sizeof sink, MSG_DONTWAIT) > 0;
                }
            }
        }
        ::close(sock);
        ++drops;
    }
}

double NormalRate(const Target& target, int seconds) {
    httplib::Client client(target.host, target.port);
    client.set_tcp_nodelay(true);
    client.set_read_timeout(10);
    long long served = 0, failed = 0;
    double longest = 0.0;
    const auto end = Clock::now() + std::chrono::seconds(seconds);
    while (Clock::now() < end) {
        const auto start = Clock::now();
        if (PostBatch(client, target, 1))
            ++served;
        else
            ++failed;
        longest = std::max(longest, std::chrono::duration<double>(Clock::now() - start).count());
    }
    std::printf("  %lld served, %lld failed, longest request %.3f s\n", served, failed, longest);
    return static_cast<double>(served) / seconds;
}

int SlowClients(const Target& target, int slow, int seconds, int addresses) {
    const double alone = NormalRate(target, seconds);
    std::printf("normal client alone: %.1f requests/s\n", alone);
    std::fflush(stdout);
    std::atomic<bool> stop{false};
    std::atomic<long long> drops{0};
    std::vector<std::thread> threads;
    for (int i = 0; i < slow; ++i)
        threads.emplace_back(SlowPeer, std::cref(target), "127.0.0." + std::to_string(2 + i % addresses),
                             std::chrono::milliseconds(3000), std::cref(stop), std::ref(drops));
    std::this_thread::sleep_for(std::chrono::seconds(5)); // every slow client is connected
    const double loaded = NormalRate(target, seconds);
    stop = true;
    for (auto& thread : threads)
        thread.join();
    std::printf("normal client alone: %.1f requests/s; with %d slow clients from %d addresses: %.1f requests/s "
                "(%.0f %%); slow connections dropped or refused: %lld\n",
                alone, slow, addresses, loaded, alone > 0 ? 100.0 * loaded / alone : 0.0, drops.load());
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    Target target;
    std::string keyFile = std::string(CORNHOLE_ASSETS_DIR) + "/publisher/devserver/api.key";
    int clients = 3, batch = 1, seconds = 60, slow = 0, addresses = 10;
    CLI::App app{"Load on the publisher development backend"};
    app.add_option("--port", target.port, "the server's port on 127.0.0.1")->required();
    app.add_option("--key-file", keyFile, "file holding the request-signing key")->check(CLI::ExistingFile);
    app.add_option("--clients", clients, "posting clients")->check(CLI::Range(1, 256));
    app.add_option("--batch", batch, "events per post")->check(CLI::Range(1, 1000));
    app.add_option("--seconds", seconds, "length of a measurement")->check(CLI::Range(1, 3600));
    app.add_option("--slow", slow, "slow clients (0: measure throughput instead)")->check(CLI::Range(0, 5000));
    app.add_option("--slow-addresses", addresses, "loopback addresses the slow clients come from")
        ->check(CLI::Range(1, 250));
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        const int code = app.exit(error);
        return code == 0 ? 0 : 2;
    }
    std::signal(SIGPIPE, SIG_IGN); // a connection the server closed is a failed request, not the end
    std::ifstream in(keyFile);
    std::getline(in, target.key);
    while (!target.key.empty() && (target.key.back() == '\r' || target.key.back() == ' '))
        target.key.pop_back();
    return slow > 0 ? SlowClients(target, slow, seconds, addresses) : Throughput(target, clients, batch, seconds);
}
