#include "publisher/core/MXDevice.h"

#include "engine/core/Log.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/FileIO.h"

#include <fmt/format.h>
#include <sys/utsname.h>

#include <random>
#include <regex>

namespace Moxitune {

namespace {
constexpr const char* kDeviceIdFile = "device_id";
} // namespace

std::string MXDevice::NewIdentifier() {
    std::random_device entropy;
    std::uniform_int_distribution<unsigned> byte(0, 255);
    unsigned char b[16];
    for (auto& value : b)
        value = static_cast<unsigned char>(byte(entropy));
    b[6] = static_cast<unsigned char>((b[6] & 0x0f) | 0x40); // version 4
    b[8] = static_cast<unsigned char>((b[8] & 0x3f) | 0x80);
    return fmt::format("{:02x}{:02x}{:02x}{:02x}-{:02x}{:02x}-{:02x}{:02x}-{:02x}{:02x}-{:02x}{:02x}{:02x}{:02x}{:02x}{:02x}",
                       b[0], b[1], b[2], b[3], b[4], b[5], b[6], b[7], b[8], b[9], b[10], b[11], b[12], b[13],
                       b[14], b[15]);
}

std::string MXDevice::Model() {
    utsname name{};
    if (uname(&name) != 0)
        return "Unknown";
    return std::string(name.sysname) + " " + name.machine;
}

std::string MXDevice::UniqueIdentifier() {
    static const std::regex shape("[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}");
    const auto path = Engine::DataFolder::Path() / kDeviceIdFile;
    if (auto stored = Engine::FileIO::ReadAll(path); stored && std::regex_match(*stored, shape))
        return *stored;
    const std::string created = NewIdentifier();
    if (!Engine::FileIO::WriteAtomic(path, created))
        Engine::Log::Warning("The device identifier could not be stored; it will change on the next run");
    return created;
}

} // namespace Moxitune
