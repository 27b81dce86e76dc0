// The cross-promotion stand-in: shown and dismissed on request once its module has completed,
// with its log lines, its ad events and an impression for attribution; nothing otherwise.
#include "support/TestListeners.h"
#include "ModuleHelpers.h"
#include "PublisherFixture.h"

#include "publisher/analytics/MXAnalytics.h"
#include "publisher/core/MXMain.h"
#include "publisher/mediation/MXMediation.h"
#include "publisher/mediation/MXMediationManager.h"
#include "publisher/remoteconfig/MXRemoteConfig.h"
#include "publisher/remoteconfig/MXRemoteConfigManager.h"
#include "publisher/services/MXCrosspromo.h"
#include "publisher/services/MXCrosspromoManager.h"

#include <tuple>

using namespace Moxitune;
using Analytics::AdAction;
using Analytics::AdType;

namespace {

using AdEvent = std::tuple<AdAction, AdType, std::string, std::string>;

class MXCrosspromoTest : public PublisherFixture {
protected:
    // Kept out of SetUp so that a test can call the static interface before any module exists.
    void BuildTree() {
        CreateModules<MXMain, MXRemoteConfigManager, MXMediationManager, MXCrosspromoManager>();
        TestSupport::KeepForTest(MXAnalytics::Callbacks().OnSendAdEvent.Add(
            [this](AdAction action, AdType type, std::string sdk, std::string placement) {
                adEvents.emplace_back(action, type, sdk, placement);
            }));
        // Each impression is flattened to format and unit, so format "XPROMO" with unit
        // "crosspromo" is compared as "XPROMO/crosspromo".
        TestSupport::KeepForTest(MXMediation::Callbacks().OnCrosspromoAdImpression.Add(
            [this](std::string unit, MXAdInfo info) { impressions.push_back(info.AdFormat + "/" + unit); }));
    }
    // The fields follow the order of AdEvent, so a whole recorded list can be compared with the
    // expected one.
    static AdEvent Event(AdAction action) {
        return {action, AdType::Undefined, MXCrosspromoManager::SDK_NAME, MXCrosspromoManager::PLACEMENT};
    }

    std::vector<AdEvent> adEvents;
    std::vector<std::string> impressions;
};

TEST_F(MXCrosspromoTest, PlayShowsItOnceAndStopDismissesItOnce) {
    BuildTree();
    // Play is refused until the module has completed, so the test has to run frames first.
    ASSERT_TRUE(RunUntil([] { return MXCrosspromoManager::Instance()->IsInitialized(); }, 2.0));
    // The second call finds it already playing and must add nothing: one log line, one Show event
    // and one impression for two calls.
    MXCrosspromo::Play();
    MXCrosspromo::Play();
    EXPECT_TRUE(MXCrosspromo::IsPlaying());
    EXPECT_EQ(log.Count("[MX Crosspromo] Cross-promotion shown"), 1u);
    EXPECT_EQ(adEvents, std::vector<AdEvent>{Event(AdAction::Show)});
    EXPECT_EQ(impressions, std::vector<std::string>{"XPROMO/crosspromo"}) << "attribution counts the impression";

    MXCrosspromo::Stop();
    MXCrosspromo::Stop();
    EXPECT_FALSE(MXCrosspromo::IsPlaying());
    EXPECT_EQ(log.Count("[MX Crosspromo] Cross-promotion hidden"), 1u);
    EXPECT_EQ(adEvents, (std::vector<AdEvent>{Event(AdAction::Show), Event(AdAction::Dismissed)}));

    // Stop ended the first showing, so this call counts as a new one and the impressions go from 1
    // to 2.
    MXCrosspromo::Play(); // a screen shown again plays it again
    EXPECT_EQ(impressions.size(), 2u);
}

TEST_F(MXCrosspromoTest, NothingPlaysBeforeTheModuleCompletesWhenSwitchedOffOrWithoutModules) {
    // BuildTree has not run yet, so the call must cope with there being no module at all.
    MXCrosspromo::Play();
    EXPECT_FALSE(MXCrosspromo::IsPlaying());
    EXPECT_TRUE(world->FindObjectsOfType<MXCrosspromoManager>().empty()) << "asking makes no module";

    // The modules now exist but no frame has run since, so this one has not completed and Play
    // only logs a warning.
    BuildTree();
    MXCrosspromo::Play();
    EXPECT_FALSE(MXCrosspromo::IsPlaying());
    EXPECT_TRUE(log.Contains(Engine::Log::Level::Warning,
                             "[MX Crosspromo] Cross-promotion asked before the module is ready: not shown"));

    // The switch has to be set before RunFor, because the module reads it while it starts up in
    // those frames.
    MXRemoteConfig::OverrideDefaultValue("MXCrosspromo", 0);
    RunFor(1.0);
    EXPECT_TRUE(log.Contains(Engine::Log::Level::Warning, "[MX Crosspromo] Module disabled by Config !"));
    MXCrosspromo::Play();
    EXPECT_FALSE(MXCrosspromo::IsPlaying());
    // The lists cover the attempts made since BuildTree connected the listeners: before completion
    // and after the module was switched off.
    EXPECT_TRUE(adEvents.empty());
    EXPECT_TRUE(impressions.empty());
}

} // namespace
