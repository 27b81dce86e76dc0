#include "engine/platform/LinkOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cstring>
#include <vector>

extern char** environ;

namespace Engine {

namespace {
constexpr const char* OPENER = "xdg-open";

std::vector<pid_t> s_openers;

// Reaps our openers that have finished so none lingers as a zombie; xdg-open returns quickly.
void ReapFinishedOpeners() {
    std::erase_if(s_openers, [](pid_t pid) { return waitpid(pid, nullptr, WNOHANG) != 0; });
}
} // namespace

bool LinkOpener::Launch(const std::string& url, std::string& error) {
    ReapFinishedOpeners();
    std::vector<char*> arguments{const_cast<char*>(OPENER), const_cast<char*>(url.c_str()), nullptr};
    pid_t pid = 0;
    if (const int code = posix_spawnp(&pid, OPENER, nullptr, nullptr, arguments.data(), environ); code != 0) {
        error = std::string("cannot start ") + OPENER + ": " + std::strerror(code);
        return false;
    }
    s_openers.push_back(pid);
    return true;
}

} // namespace Engine
