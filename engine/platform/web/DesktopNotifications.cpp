#include "engine/platform/DesktopNotifications.h"

#include <emscripten.h>

namespace Engine {

// A page may show notifications only once the player has allowed them for the site; without that
// reminders stay off (the game never nags for the permission).
EM_JS(int, web_notifications_allowed, (), {
    return typeof Notification !== "undefined" && Notification.permission === "granted" ? 1 : 0;
});

EM_JS(int, web_notify, (const char* app, const char* title, const char* body), {
    try {
        new Notification(UTF8ToString(title), {body: UTF8ToString(body), tag: UTF8ToString(app)});
        return 1;
    } catch (error) {
        return 0;
    }
});

bool DesktopNotifications::available() { return web_notifications_allowed() != 0; }

std::string DesktopNotifications::Quoted(const std::string& text) { return text; }

bool DesktopNotifications::Show(const std::string& appName, const std::string& title, const std::string& body) {
    return available() && web_notify(appName.c_str(), title.c_str(), body.c_str()) != 0;
}

} // namespace Engine
