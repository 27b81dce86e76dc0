#pragma once

namespace Engine {

// SIGTERM, SIGINT and SIGHUP ask the program to quit, so it ends as a closed window does: saving
// first. A second signal of the same kind ends the process at once, for a program that hangs.
// SIGPIPE is ignored: a closed output shows as a failed write. Other signals keep their defaults.
class QuitSignals {
public:
    static void Install();
    static bool Requested();
    // The signal that asked, 0 when none did.
    static int Received();
    static const char* Name(int signal);
};

} // namespace Engine
