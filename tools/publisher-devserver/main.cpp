// The publisher backend on loopback, for development:
//   publisher-devserver --port 8787 --configurations assets/publisher/devserver/configurations.json
//       --key-file assets/publisher/devserver/api.key --store build/devserver-events.sqlite
#include "PublisherDevServer.h"

#include <CLI/CLI.hpp>

#include <csignal>
#include <cstdio>

int main(int argc, char** argv) {
    DevServer::DevServerOptions options;
    options.port = 8787;
    options.configurationsFile = std::filesystem::path(CORNHOLE_ASSETS_DIR) / "publisher/devserver/configurations.json";
    std::filesystem::path keyFile = std::filesystem::path(CORNHOLE_ASSETS_DIR) / "publisher/devserver/api.key";
    options.eventStore = "publisher-events.sqlite";

    CLI::App app{"Publisher backend for development: A/B tests, configurations and event collectors"};
    app.option_defaults()->always_capture_default(); // --help shows every default
    app.add_option("--port", options.port, "port to listen on (0: any free port)")->check(CLI::Range(0, 65535));
    app.add_option("--bind", options.bindAddress, "address to listen on");
    app.add_option("--configurations", options.configurationsFile, "JSON file: { appId: [entries] }")
        ->check(CLI::ExistingFile);
    app.add_option("--key-file", keyFile, "file holding the request-signing key")->check(CLI::ExistingFile);
    app.add_option("--store", options.eventStore, "SQLite file of received events");
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        const int code = app.exit(error);
        // A call for --help ends with 0, while a mistake in the options ends with 2.
        return code == 0 ? 0 : 2;
    }
    // Read after parsing, so that --key-file has taken effect.
    options.apiKey = DevServer::PublisherDevServer::ReadKeyFile(keyFile);

    // Wait for Ctrl-C or a termination request on the main thread while the server runs.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    // Blocked before the server starts its threads, which inherit the mask. Otherwise a signal
    // could be delivered to one of them and end the process before sigwait returns and Stop runs.
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    DevServer::PublisherDevServer server(options);
    // Start prints its own reason when it fails.
    if (!server.Start())
        return 1;
    // The address names the port really bound, which matters with --port 0.
    std::printf("publisher-devserver listening on %s\n", server.url().c_str());
    // Into a pipe or a file stdout is buffered, and without the flush the line would sit there
    // while sigwait blocks, hiding the address from a script that waits for it.
    std::fflush(stdout);
    int received = 0;
    sigwait(&stopSignals, &received);
    server.Stop();
    return 0;
}
