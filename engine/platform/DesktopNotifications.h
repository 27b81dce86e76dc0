#pragma once

#include <string>

namespace Engine {

// Shows a notification through the desktop's notification service (the freedesktop one, on the
// session bus) with gdbus, started directly with an argument vector: the texts never pass through
// a shell. Without a session bus nothing is shown and Show says so. In a page it is the browser's
// notifications, once the player has allowed them for the game's site; otherwise reminders are off.
class DesktopNotifications {
public:
    static constexpr const char* SENDER = "gdbus";

    // A session bus is there to carry the notification.
    static bool available();
    // False when there is no session bus or the sender could not be started.
    static bool Show(const std::string& appName, const std::string& title, const std::string& body);
    // A text as the sender reads it: a quoted string, whatever it holds.
    static std::string Quoted(const std::string& text);
};

} // namespace Engine
