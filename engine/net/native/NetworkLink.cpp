/*
 * Reports whether some interface other than loopback is up, running and has an address.
 */
#include "engine/net/NetworkLink.h"

#include <ifaddrs.h>
#include <net/if.h>

namespace Engine {

bool NetworkLink::AnyUp() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0)
        return false;
    bool up = false;
    // ifa_addr may be null, so it is tested too; the first match ends the walk.
    for (ifaddrs* entry = list; entry && !up; entry = entry->ifa_next)
        up = entry->ifa_addr && (entry->ifa_flags & IFF_UP) && (entry->ifa_flags & IFF_RUNNING) &&
             !(entry->ifa_flags & IFF_LOOPBACK);
    freeifaddrs(list);
    return up;
}

} // namespace Engine
