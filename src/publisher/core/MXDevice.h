#pragma once

#include "publisher/core/MXPlatform.h"

#include "engine/platform/Device.h"

#include <string>

namespace Moxitune {

// What the publisher backend is told about the device.
class MXDevice {
public:
    static std::string Model() { return Engine::Device::Model(); } // e.g. "Linux x86_64"
    // A random identifier made on first use and kept in the data folder, so it is stable per install;
    // the same for the whole process even when the folder cannot keep it.
    static std::string UniqueIdentifier();
    // A fresh random identifier (for events, sessions).
    static std::string NewIdentifier();
    static std::string OperatingSystem() { return MXPlatform::VALUES_OS; }
    static constexpr const char* TEST_DEVICE_ID = "1111-1111-1111-1111";
};

} // namespace Moxitune
