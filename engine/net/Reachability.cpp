#include "engine/net/Reachability.h"

#include "engine/net/NetworkLink.h"

#include <arpa/inet.h>

#include <cctype>

namespace Engine {

namespace {
std::optional<bool> g_override;
} // namespace

Reachability::Status Reachability::Current() {
    const bool reachable = g_override ? *g_override : NetworkLink::AnyUp();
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
    return ::inet_pton(AF_INET, host.c_str(), &address) == 1 && (ntohl(address.s_addr) >> 24) == 127;
}

bool Reachability::IsReachable(const std::string& url) {
    if (!g_override && IsLoopbackUrl(url))
        return true;
    return IsReachable();
}

void Reachability::SetOverride(std::optional<bool> reachable) { g_override = reachable; }

} // namespace Engine
