#pragma once

#include "publisher/core/MXModuleTemplate.h"
#include "publisher/notifications/MXEngineNotifsSettings.h"
#include "publisher/notifications/MXNotificationManager.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Moxitune {

// Local notifications on the desktop: scheduled ones are kept in the data folder (so they survive a
// restart) and written to the log when they fall due, and shown by the desktop's notification
// service when there is one.
class MXEngineNotifs
    : public MXModuleChild<MXEngineNotifs, MXModuleCallbacks, MXNotificationManager, MXEngineNotifsSettings> {
public:
    static constexpr const char* FILENAME = "notifications.json";
    static constexpr std::size_t MAX_FILE_BYTES = 64 * 1024; // a handful of reminders
    static constexpr std::size_t MAX_TEXT_BYTES = 512;       // a title or body, cut on load
    static constexpr const char* APP_NAME = "Cornhole";

    struct Scheduled {
        int id = 0;
        std::string title;
        std::string body;
        std::string channel;
        std::int64_t dueUtcSeconds = 0;
    };

    std::string ModuleName() const override { return "Engine Notification"; }
    std::string RemoteConfigKey() const override { return "MXEngineNotifications"; }
    std::string LogColor() const override;

    // A notification with this id replaces an earlier one of the same id.
    void CreateTimeIntervalNotifs(const std::string& title, const std::string& body, const std::string& channel,
                                  int id, std::int64_t delaySeconds);
    void RemoveNotification(int id);
    const std::vector<Scheduled>& scheduled() const { return m_scheduled; }

    void Update() override;

protected:
    void OnAwake() override;
    void InitializeModule() override { InitializationComplete(true); }

private:
    void Load();
    void Save() const;

    std::vector<Scheduled> m_scheduled;
    mutable bool m_saveFailing = false; // said once until a save works again
};

} // namespace Moxitune
