#include "engine/platform/QuitSignals.h"

#include <csignal>
#include <initializer_list>

namespace Engine {

namespace {

volatile std::sig_atomic_t g_received = 0;

// Only this signal's handler is reset: SIGTERM after SIGINT still lands here and replaces the
// stored number.
extern "C" void OnQuitSignal(int signal) {
    g_received = signal;
    std::signal(signal, SIG_DFL); // the next one of its kind is not asked politely
}

} // namespace

void QuitSignals::Install() {
    g_received = 0;
    for (int signal : {SIGTERM, SIGINT, SIGHUP})
        std::signal(signal, OnQuitSignal);
    // A reader that went away (`| head`) is a failed write to be handled, not the end of the game.
    std::signal(SIGPIPE, SIG_IGN);
}

bool QuitSignals::Requested() { return g_received != 0; }

int QuitSignals::Received() { return g_received; }

const char* QuitSignals::Name(int signal) {
    switch (signal) {
    case SIGTERM: return "SIGTERM";
    case SIGINT: return "SIGINT";
    case SIGHUP: return "SIGHUP";
    default: return "a signal";
    }
}

} // namespace Engine
