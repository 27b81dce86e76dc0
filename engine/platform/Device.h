#pragma once

#include <string>

namespace Engine {

// What the running device is, for the services that describe it to a backend. Both answers are
// "Unknown" when the system does not tell.
class Device {
public:
    // The running system by its name: "Linux", "Windows", "Android".
    static std::string SystemName();
    // The device as far as the system tells: the system and its machine, like "Linux x86_64".
    static std::string Model();
};

} // namespace Engine
