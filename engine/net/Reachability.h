#pragma once

#include <optional>
#include <string>

namespace Engine {

// Whether the device can reach a network: an interface other than loopback is up with an address.
// Tests and tools can force the answer.
class Reachability {
public:
    enum class Status { NotReachable, ReachableViaLocalAreaNetwork };

    static Status Current();
    static bool IsReachable() { return Current() != Status::NotReachable; }
    // Whether the server of this URL can be reached: one on a loopback address (a development
    // backend on this machine) always can, whatever the other interfaces.
    static bool IsReachable(const std::string& url);
    static bool IsLoopbackUrl(const std::string& url);
    static void SetOverride(std::optional<bool> reachable);
};

} // namespace Engine
