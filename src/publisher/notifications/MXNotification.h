#pragma once

#include <cstdint>
#include <string>

namespace Moxitune {

// The static face of local notifications.
class MXNotification {
public:
    static void CreateTimeIntervalNotifs(const std::string& title, const std::string& body,
                                         const std::string& channel, int id, std::int64_t delaySeconds);
    static void RemoveNotification(int id);
};

} // namespace Moxitune
