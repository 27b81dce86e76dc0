#include "core/ApplicationManager.h"

#include "engine/core/World.h"

namespace Zibbet {

std::uint32_t ApplicationManager::utcTime() {
    const auto now = Engine::World::HasCurrent() ? Engine::WallClock::Utc() : std::chrono::system_clock::now();
    return static_cast<std::uint32_t>(std::chrono::duration_cast<std::chrono::seconds>(now.time_since_epoch()).count());
}

std::chrono::system_clock::time_point ApplicationManager::ConvertTimeStampToDateTime(std::uint32_t timeStamp) {
    return std::chrono::system_clock::time_point(std::chrono::seconds(timeStamp));
}

} // namespace Zibbet
