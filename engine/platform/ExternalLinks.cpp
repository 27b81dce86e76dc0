/*
 * Checks a link and starts the desktop's opener on it without waiting for it to finish. Open
 * refuses unacceptable links first, then tells listeners, and only then looks at the switch, so
 * listeners hear accepted links even with opening off. Started process ids stay in a shared list
 * until a later Open reaps them.
 */
#include "engine/platform/ExternalLinks.h"

#include "engine/core/Log.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <vector>

extern char** environ;

namespace Engine {

namespace {
bool s_openingEnabled = true;

std::vector<pid_t> s_openers;

// Reaps our openers that have finished so none lingers as a zombie; xdg-open returns quickly.
void ReapFinishedOpeners() {
    // A child still running gives 0 and stays listed; a finished one gives its pid and an error
    // gives -1, and both are dropped.
    std::erase_if(s_openers, [](pid_t pid) { return waitpid(pid, nullptr, WNOHANG) != 0; });
}
} // namespace

void ExternalLinks::SetOpeningEnabled(bool enabled) { s_openingEnabled = enabled; }

bool ExternalLinks::openingEnabled() { return s_openingEnabled; }

bool ExternalLinks::IsAcceptable(const std::string& url) {
    const auto colon = url.find(':');
    // A leading dash could make the opener read the link as an option.
    if (url.empty() || colon == std::string::npos || colon == 0 || url[0] == '-')
        return false;
    for (std::size_t i = 0; i < colon; ++i) {
        const unsigned char c = static_cast<unsigned char>(url[i]);
        if (!std::isalnum(c) && c != '+' && c != '.' && c != '-')
            return false;
    }
    for (const unsigned char c : url)
        if (c < 0x20 || c == 0x7f)
            return false;
    const std::string scheme = url.substr(0, colon);
    // Local files and scripts are not links a button opens.
    return scheme != "file" && scheme != "javascript" && scheme != "data";
}

bool ExternalLinks::Open(const std::string& url) {
    if (!IsAcceptable(url)) {
        Log::Warning("ExternalLinks - refused to open '" + url + "'");
        return false;
    }
    OnOpenRequested.Invoke(url);
    if (!s_openingEnabled) {
        Log::Info("ExternalLinks - would open " + url);
        return true;
    }
    ReapFinishedOpeners();
    std::vector<char*> arguments{const_cast<char*>(OPENER), const_cast<char*>(url.c_str()), nullptr};
    pid_t pid = 0;
    // posix_spawnp returns its error number, so strerror below takes that value and not errno.
    const int error = posix_spawnp(&pid, OPENER, nullptr, nullptr, arguments.data(), environ);
    if (error != 0) {
        Log::Error("ExternalLinks - cannot start " + std::string(OPENER) + " for " + url + ": " + std::strerror(error));
        return false;
    }
    s_openers.push_back(pid);
    Log::Info("ExternalLinks - opened " + url);
    return true;
}

} // namespace Engine
