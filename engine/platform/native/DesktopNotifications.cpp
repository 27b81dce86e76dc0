#include "engine/platform/DesktopNotifications.h"

#include "engine/core/Log.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

extern char** environ;

namespace Engine {

namespace {
std::vector<pid_t> s_senders;

// Reaps the senders that have finished so none lingers as a zombie; gdbus returns quickly.
void ReapFinishedSenders() {
    std::erase_if(s_senders, [](pid_t pid) { return waitpid(pid, nullptr, WNOHANG) != 0; });
}
} // namespace

bool DesktopNotifications::available() {
    const char* bus = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    return bus && *bus;
}

std::string DesktopNotifications::Quoted(const std::string& text) {
    // gdbus reads each argument as a typed value; a quoted string with its quotes and backslashes
    // escaped stays a string, so a text that looks like a list or a number is shown as written.
    std::string quoted = "'";
    for (const char c : text) {
        if (c == '\'' || c == '\\')
            quoted += '\\';
        quoted += c;
    }
    return quoted + "'";
}

bool DesktopNotifications::Show(const std::string& appName, const std::string& title, const std::string& body) {
    if (!available())
        return false;
    ReapFinishedSenders();
    const std::vector<std::string> words{SENDER, "call", "--session", "--timeout", "5",
                                         "--dest", "org.freedesktop.Notifications",
                                         "--object-path", "/org/freedesktop/Notifications",
                                         "--method", "org.freedesktop.Notifications.Notify",
                                         Quoted(appName), "uint32 0", "''", Quoted(title), Quoted(body),
                                         "@as []", "@a{sv} {}", "int32 -1"};
    std::vector<char*> arguments;
    for (const std::string& word : words)
        arguments.push_back(const_cast<char*>(word.c_str()));
    arguments.push_back(nullptr);
    pid_t pid = 0;
    const int error = posix_spawnp(&pid, SENDER, nullptr, nullptr, arguments.data(), environ);
    if (error != 0) {
        Log::Warning("DesktopNotifications - cannot start " + std::string(SENDER) + ": " + std::strerror(error));
        return false;
    }
    s_senders.push_back(pid);
    return true;
}

} // namespace Engine
