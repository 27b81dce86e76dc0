#include "engine/net/Reachability.h"

#include "engine/net/NetworkLink.h"

#include <arpa/inet.h>

#include <cctype>
#include <chrono>
#include <mutex>

namespace Engine {

namespace {
std::optional<bool> g_override;
// Asking the system for its network links costs a system call with allocations; screens ask every
// frame (whether an advertisement may play), and a network that changes is noticed within this much
// real time. Asked from the game thread and from requests' threads alike.
constexpr std::chrono::milliseconds kAnswerKeptFor{500};

bool AnyLinkUpLately() {
    using Clock = std::chrono::steady_clock;
    static std::mutex guard;
    static std::optional<Clock::time_point> askedAt;
    static bool up = false;
    const std::lock_guard lock(guard);
    const Clock::time_point now = Clock::now();
    if (!askedAt || now - *askedAt >= kAnswerKeptFor) {
        up = NetworkLink::AnyUp();
        askedAt = now;
    }
    return up;
}
} // namespace

Reachability::Status Reachability::Current() {
    const bool reachable = g_override ? *g_override : AnyLinkUpLately();
    return reachable ? Status::ReachableViaLocalAreaNetwork : Status::NotReachable;
}

bool Reachability::IsLoopbackUrl(const std::string& url) {
    const auto scheme = url.find("://");
    std::string host = url.substr(scheme == std::string::npos ? 0 : scheme + 3);
    host = host.substr(0, host.find_first_of("/?#"));
    if (const auto at = host.rfind('@'); at != std::string::npos)
        host = host.substr(at + 1);
    if (host.starts_with("[")) {
        host = host.substr(1, host.find(']') - 1);
    } else {
        host = host.substr(0, host.find(':'));
    }
    for (char& c : host)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (host == "localhost" || host == "::1")
        return true;
    in_addr address{};
    // Accepts the whole 127.x.x.x block, but only as four dotted numbers.
    return ::inet_pton(AF_INET, host.c_str(), &address) == 1 && (ntohl(address.s_addr) >> 24) == 127;
}

bool Reachability::IsReachable(const std::string& url) {
    if (!g_override && IsLoopbackUrl(url))
        return true;
    return IsReachable();
}

void Reachability::SetOverride(std::optional<bool> reachable) { g_override = reachable; }

} // namespace Engine
