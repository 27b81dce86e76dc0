/*
 * Keeps timed reminders in m_scheduled and mirrors the list to a JSON file. OnAwake loads it;
 * creating, removing and firing a reminder each change the list in memory first and then have Save
 * rewrite the whole file. Due times are absolute UTC seconds, so a reminder that fell due while
 * the program was closed fires at an Update after loading.
 */
#include "publisher/notifications/MXEngineNotifs.h"

#include "engine/core/JsonText.h"
#include "engine/core/Log.h"
#include "engine/core/WallClock.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/DesktopNotifications.h"
#include "engine/platform/FileIO.h"
#include "publisher/core/MXDebugSettings.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <utility>

namespace Moxitune {

namespace {
// A reminder's texts are a line or two; a longer stored one is cut.
std::string Bounded(std::string text) {
    if (text.size() <= MXEngineNotifs::MAX_TEXT_BYTES)
        return text;
    // text[cut] is the first byte to drop. While it is a UTF-8 continuation byte (10xxxxxx), its
    // character began earlier, so the cut moves back to the lead byte. With a three-byte character
    // at bytes 510 to 512, cut goes 512, 511, 510 and bytes 0 to 509 remain.
    std::size_t cut = MXEngineNotifs::MAX_TEXT_BYTES;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
        --cut; // never inside a character
    text.resize(cut);
    return text;
}
} // namespace

std::string MXEngineNotifs::LogColor() const { return MXDebugSettings::settings().notificationColor; }

void MXEngineNotifs::OnAwake() {
    MXModuleChildBase::OnAwake();
    Load();
}

void MXEngineNotifs::Load() {
    const auto path = Engine::DataFolder::Path() / FILENAME;
    Engine::FileIO::ReadFailure failure;
    const auto text = Engine::FileIO::ReadBounded(path, MAX_FILE_BYTES, &failure);
    if (!text && failure.tooLarge()) {
        const auto aside = Engine::FileIO::SetAside(path);
        // A data file the game cannot use is said whatever the module's own log setting.
        Engine::Log::Warning("[MX EngineNotifs] The scheduled notifications are unusable (" + failure.reason +
                             "); none are kept" + (aside ? ", the file is kept as " + aside->string() : ""));
    }
    // An oversized file was reported above; any other failed read ends here without a message.
    if (!text)
        return;
    const auto stored = Engine::JsonText::Parse(*text);
    if (!stored.is_array()) {
        LogError("The scheduled notifications are unreadable; none are kept");
        return;
    }
    for (const auto& entry : stored) {
        if (!entry.is_object())
            continue;
        Scheduled notification;
        notification.id = entry.value("id", 0);
        notification.title = Bounded(entry.value("title", ""));
        notification.body = Bounded(entry.value("body", ""));
        notification.channel = Bounded(entry.value("channel", ""));
        notification.dueUtcSeconds = entry.value("due", std::int64_t{0});
        m_scheduled.push_back(notification);
    }
}

void MXEngineNotifs::Save() const {
    nlohmann::json all = nlohmann::json::array();
    for (const auto& n : m_scheduled)
        all.push_back({{"id", n.id}, {"title", n.title}, {"body", n.body}, {"channel", n.channel}, {"due", n.dueUtcSeconds}});
    // Reminders can wait in memory: the last space of a nearly full disk is the save's.
    const auto path = Engine::DataFolder::Path() / FILENAME;
    const std::string text = all.dump();
    // This preset reason is logged when the space test fails, because && then skips WriteAtomic.
    std::string error = "the disk is nearly full; its last space is kept for the save";
    if (Engine::FileIO::LeavesRoomForEssentials(path, text.size()) && Engine::FileIO::WriteAtomic(path, text, &error)) {
        m_saveFailing = false;
        return;
    }
    if (!std::exchange(m_saveFailing, true))
        LogError("The scheduled notifications could not be saved (" + error + "); they are kept for this run");
}

void MXEngineNotifs::CreateTimeIntervalNotifs(const std::string& title, const std::string& body,
                                              const std::string& channel, int id, std::int64_t delaySeconds) {
    // Erasing first and appending afterwards leaves exactly one entry with this id.
    std::erase_if(m_scheduled, [&](const Scheduled& n) { return n.id == id; });
    const std::int64_t now = Engine::World::Current().wallClock().UtcNowSeconds();
    // A negative delay counts as zero: -30 gives a due time of now, which Update already treats as
    // due.
    m_scheduled.push_back({id, title, body, channel, now + std::max<std::int64_t>(delaySeconds, 0)});
    Save();
    Log("Notification " + std::to_string(id) + " scheduled in " + std::to_string(delaySeconds) + " s");
}

void MXEngineNotifs::RemoveNotification(int id) {
    if (std::erase_if(m_scheduled, [&](const Scheduled& n) { return n.id == id; }) > 0)
        Save();
}

void MXEngineNotifs::Update() {
    const std::int64_t now = Engine::World::Current().wallClock().UtcNowSeconds();
    // Waiting reminders move to the front and due ones to the back; a due time equal to now is
    // due. The partition keeps no order, so reminders falling due together may be shown in any
    // order.
    const auto due = std::partition(m_scheduled.begin(), m_scheduled.end(),
                                    [&](const Scheduled& n) { return n.dueUtcSeconds > now; });
    if (due == m_scheduled.end())
        return;
    for (auto it = due; it != m_scheduled.end(); ++it) {
        Engine::Log::Info("[Notification] " + it->title + " — " + it->body);
        Engine::DesktopNotifications::Show(APP_NAME, it->title, it->body);
    }
    // Erased only after the loop, whose iterators point into this list, and then saved so that a
    // restart does not show them again.
    m_scheduled.erase(due, m_scheduled.end());
    Save();
}

} // namespace Moxitune
