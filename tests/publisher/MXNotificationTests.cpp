/*
 * Follows local notifications from scheduling to display, and checks how analytics events raised
 * before start-up are kept. A NotificationMX hands its data to MXEngineNotifs, whose schedule
 * outlives the world, so each StartRun stands for a new launch of the application at a chosen
 * time. When a notification falls due it is logged and, if a desktop session is present, passed to
 * an external sender program. The desktop test replaces that program through PATH, so it works on
 * process-wide environment variables and on real time as well as the virtual clock.
 */
#include "engine/platform/AssetsFolder.h"
#include "ModuleHelpers.h"
#include "PublisherFixture.h"

#include "publisher/core/MXMain.h"
#include "publisher/notifications/MXEngineNotifs.h"
#include "publisher/notifications/MXNotificationManager.h"
#include "publisher/notifications/NotificationMX.h"
#include "publisher/remoteconfig/MXRemoteConfigManager.h"
#include "publisher/services/FacebookHelpers.h"

#include "engine/platform/DataFolder.h"
#include "engine/platform/DesktopNotifications.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

using namespace Moxitune;

class MXNotificationTest : public PublisherFixture {
protected:
    // The clock is set before the modules are created, so they start at the wanted instant. The
    // single frame lets them start up before the test uses them.
    void StartRun(const char* now) {
        NewWorld();
        world->wallClock().SetNow(*Engine::ParseIso8601(now), 0.0);
        CreateModules<MXMain, MXRemoteConfigManager, MXNotificationManager, MXEngineNotifs>();
        StepFrames(1);
    }
};

TEST_F(MXNotificationTest, AScheduledNotificationSurvivesARestartAndIsLoggedWhenDue) {
    StartRun("2026-12-01T10:00:00Z");
    NotificationMX notification;
    notification.title = "Daily reward";
    notification.body = "Your gift is waiting";
    notification.id = 7;
    // One hour from 10:00 makes it due at 11:00. The second run starts at 10:59 and lasts 61 s, so
    // it ends one second after that.
    notification.hours = 1;
    notification.sendNotification();
    notification.body = "Your gift is ready";
    notification.sendNotification(); // same id: replaces
    ASSERT_EQ(MXEngineNotifs::Instance()->scheduled().size(), 1u);
    // The test sets no channel, so this is the default one.
    EXPECT_EQ(MXEngineNotifs::Instance()->scheduled()[0].channel, "channel_id");

    StartRun("2026-12-01T10:59:00Z");
    EXPECT_EQ(MXEngineNotifs::Instance()->scheduled().size(), 1u);
    RunFor(61.0);
    EXPECT_TRUE(log.Contains("[Notification] Daily reward — Your gift is ready"));
    EXPECT_TRUE(MXEngineNotifs::Instance()->scheduled().empty());
    // A further launch shows that the removal was stored too: the shown notification does not come
    // back.
    StartRun("2026-12-01T12:00:00Z");
    EXPECT_TRUE(MXEngineNotifs::Instance()->scheduled().empty());
}

// Where the desktop has a notification service, a due notification is shown through it: the
// sender gets the texts as quoted strings in its argument vector, whatever they hold.
TEST_F(MXNotificationTest, ADueNotificationIsShownByTheDesktopServiceWhenThereIsOne) {
    const auto folder = Engine::DataFolder::Path() / "desktop";
    std::filesystem::create_directories(folder);
    const auto sent = folder / "sent.txt";
    {
        std::ofstream sender(folder / Engine::DesktopNotifications::SENDER);
        sender << "#!/bin/sh\nfor word in \"$@\"; do printf '%s\\n' \"$word\"; done > " << sent.string() << ".part\n"
               << "mv " << sent.string() << ".part " << sent.string() << "\n";
    }
    // Without the execute permission the script could not be started as a program.
    std::filesystem::permissions(folder / Engine::DesktopNotifications::SENDER, std::filesystem::perms::owner_all);
    // Copied into a string because setenv may invalidate the pointer from getenv; the copy
    // restores PATH later.
    const std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
    // Our folder goes first so that its sender is found before an installed one. The rest of PATH
    // stays, since the script needs mv.
    setenv("PATH", (folder.string() + ":" + path).c_str(), 1);
    const auto dueIn30Seconds = [this](const char* body) {
        StartRun("2026-12-01T10:00:00Z");
        NotificationMX notification;
        notification.title = "\U0001F381 Gift";
        notification.body = body;
        notification.id = 8;
        notification.seconds = 30;
        notification.sendNotification();
        RunFor(31.0);
    };

    unsetenv("DBUS_SESSION_BUS_ADDRESS");
    dueIn30Seconds("nobody to show it");
    EXPECT_TRUE(log.Contains("[Notification] \U0001F381 Gift — nobody to show it")) << "logged all the same";
    // A sender process would run in real time, outside the virtual clock, so the test really waits
    // before it concludes that none was started.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_FALSE(std::filesystem::exists(sent)) << "no session bus, no sender";

    setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/bus", 1);
    dueIn30Seconds("Bob's [gift] \\ waits");
    // Waits at most 200 times 50 ms, which is 10 s of real time.
    for (int wait = 0; wait < 200 && !std::filesystem::exists(sent); ++wait)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    unsetenv("DBUS_SESSION_BUS_ADDRESS");
    setenv("PATH", path.c_str(), 1);
    std::ifstream in(sent);
    std::vector<std::string> words;
    for (std::string word; std::getline(in, word);)
        words.push_back(word);
    // Must stop the test when words are missing, because fixed positions up to 14 are read below.
    ASSERT_GE(words.size(), 18u) << "the sender was started";
    EXPECT_EQ(words[0], "call");
    EXPECT_NE(std::find(words.begin(), words.end(), "org.freedesktop.Notifications.Notify"), words.end());
    EXPECT_EQ(words[13], "'\U0001F381 Gift'");
    // Texts are wrapped in single quotes, with a backslash put before each quote and each
    // backslash: Bob's becomes Bob\'s. Brackets and the emoji pass unchanged.
    EXPECT_EQ(words[14], "'Bob\\'s [gift] \\\\ waits'");
}

TEST(FacebookHelpersTest, EventsBeforeStartUpAreKeptAndSentOnce) {
    using Moxitune::Analytics::Helpers::FacebookHelpers;
    Engine::AssetsFolder::SetPath(CORNHOLE_ASSETS_DIR);
    // The helper keeps static state, so it is reset at both ends to keep this test apart from
    // others in the same process.
    FacebookHelpers::Reset();
    FacebookHelpers::LogAppEvent("fb_mobile_level_achieved");
    EXPECT_EQ(FacebookHelpers::storedEventCount(), 1u);
    FacebookHelpers::Initialize();
    FacebookHelpers::Initialize();
    // Both calls count as activations, but the stored event is sent by the first and gone by the
    // second.
    EXPECT_EQ(FacebookHelpers::activations(), 2);
    ASSERT_EQ(FacebookHelpers::sentEvents().size(), 1u);
    EXPECT_EQ(FacebookHelpers::sentEvents()[0].name, "fb_mobile_level_achieved");
    EXPECT_EQ(FacebookHelpers::storedEventCount(), 0u);
    FacebookHelpers::Reset();
}
