#pragma once

#include <optional>

namespace Engine {

// Whether the device can reach a network: an interface other than loopback is up with an address.
// Tests and tools can force the answer.
class Reachability {
public:
    enum class Status { NotReachable, ReachableViaLocalAreaNetwork };

    static Status Current();
    static bool IsReachable() { return Current() != Status::NotReachable; }
    static void SetOverride(std::optional<bool> reachable);
};

} // namespace Engine
