#include "engine/platform/AssetsFolder.h"
#include "ModuleHelpers.h"
#include "PublisherFixture.h"

#include "publisher/core/MXMain.h"
#include "publisher/notifications/MXEngineNotifs.h"
#include "publisher/notifications/MXNotificationManager.h"
#include "publisher/notifications/NotificationMX.h"
#include "publisher/remoteconfig/MXRemoteConfigManager.h"
#include "publisher/services/FacebookHelpers.h"

using namespace Moxitune;

class MXNotificationTest : public PublisherFixture {
protected:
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
    notification.hours = 1;
    notification.sendNotification();
    notification.body = "Your gift is ready";
    notification.sendNotification(); // same id: replaces
    ASSERT_EQ(MXEngineNotifs::Instance()->scheduled().size(), 1u);
    EXPECT_EQ(MXEngineNotifs::Instance()->scheduled()[0].channel, "channel_id");

    StartRun("2026-12-01T10:59:00Z");
    EXPECT_EQ(MXEngineNotifs::Instance()->scheduled().size(), 1u);
    RunFor(61.0);
    EXPECT_TRUE(log.Contains("[Notification] Daily reward — Your gift is ready"));
    EXPECT_TRUE(MXEngineNotifs::Instance()->scheduled().empty());
    StartRun("2026-12-01T12:00:00Z");
    EXPECT_TRUE(MXEngineNotifs::Instance()->scheduled().empty());
}

TEST(FacebookHelpersTest, EventsBeforeStartUpAreKeptAndSentOnce) {
    using Moxitune::Analytics::Helpers::FacebookHelpers;
    Engine::AssetsFolder::SetPath(CORNHOLE_ASSETS_DIR);
    FacebookHelpers::Reset();
    FacebookHelpers::LogAppEvent("fb_mobile_level_achieved");
    EXPECT_EQ(FacebookHelpers::storedEventCount(), 1u);
    FacebookHelpers::Initialize();
    FacebookHelpers::Initialize();
    EXPECT_EQ(FacebookHelpers::activations(), 2);
    ASSERT_EQ(FacebookHelpers::sentEvents().size(), 1u);
    EXPECT_EQ(FacebookHelpers::sentEvents()[0].name, "fb_mobile_level_achieved");
    EXPECT_EQ(FacebookHelpers::storedEventCount(), 0u);
    FacebookHelpers::Reset();
}
