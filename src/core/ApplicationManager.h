#pragma once

#include <chrono>
#include <cstdint>

namespace Zibbet {

class ApplicationManager {
public:
    // The current UTC timestamp: whole seconds since 1970-01-01T00:00:00 UTC.
    static std::uint32_t utcTime();
    static std::chrono::system_clock::time_point ConvertTimeStampToDateTime(std::uint32_t timeStamp);
};

} // namespace Zibbet
