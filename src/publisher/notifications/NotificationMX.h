#pragma once

#include <string>

// A local notification the game describes and sends in one go (the daily reward uses it).
class NotificationMX {
public:
    std::string title;
    std::string body;
    int id = 0;
    int hours = 0;
    int minutes = 0;
    int seconds = 0;

    void sendNotification() const;
};
