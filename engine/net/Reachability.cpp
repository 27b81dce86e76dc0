#include "engine/net/Reachability.h"

#include <ifaddrs.h>
#include <net/if.h>

namespace Engine {

namespace {
std::optional<bool> g_override;

bool AnyInterfaceUp() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0)
        return false;
    bool up = false;
    for (ifaddrs* entry = list; entry && !up; entry = entry->ifa_next)
        up = entry->ifa_addr && (entry->ifa_flags & IFF_UP) && (entry->ifa_flags & IFF_RUNNING) &&
             !(entry->ifa_flags & IFF_LOOPBACK);
    freeifaddrs(list);
    return up;
}
} // namespace

Reachability::Status Reachability::Current() {
    const bool reachable = g_override ? *g_override : AnyInterfaceUp();
    return reachable ? Status::ReachableViaLocalAreaNetwork : Status::NotReachable;
}

void Reachability::SetOverride(std::optional<bool> reachable) { g_override = reachable; }

} // namespace Engine
