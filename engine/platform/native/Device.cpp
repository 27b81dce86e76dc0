/*
 * Describes the machine through uname, falling back to "Unknown" if it fails; on 64-bit Linux the
 * model reads "Linux x86_64".
 */
#include "engine/platform/Device.h"

#include <sys/utsname.h>

namespace Engine {

std::string Device::SystemName() {
    utsname name{};
    return uname(&name) == 0 ? std::string(name.sysname) : "Unknown";
}

std::string Device::Model() {
    utsname name{};
    if (uname(&name) != 0)
        return "Unknown";
    return std::string(name.sysname) + " " + name.machine;
}

} // namespace Engine
