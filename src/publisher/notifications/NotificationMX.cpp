/*
 * Turns hours, minutes and seconds into one delay and schedules the notification through
 * MXNotification.
 */
#include "publisher/notifications/NotificationMX.h"

#include "publisher/notifications/MXNotification.h"

void NotificationMX::sendNotification() const {
    // The sum is made in 64 bits so large hour counts do not overflow; 1 h 30 min 5 s gives 3600 +
    // 1800 + 5 = 5405.
    const std::int64_t delay = std::int64_t{hours} * 3600 + std::int64_t{minutes} * 60 + seconds;
    Moxitune::MXNotification::CreateTimeIntervalNotifs(title, body, "channel_id", id, delay);
}
