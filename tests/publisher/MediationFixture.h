/*
 * Sets up ad mediation for tests and records what it reports to analytics. SetUp fixes the random
 * seed and the simulated network's settings, and StartMediation then builds the modules and
 * attaches listeners that append to two vectors. Tests step the world through the base fixture and
 * read those vectors directly or through the counting and filtering helpers.
 */
#pragma once

#include "support/TestListeners.h"
#include "ModuleHelpers.h"
#include "PublisherFixture.h"

#include "engine/core/Random.h"
#include "publisher/analytics/MXAnalytics.h"
#include "publisher/core/MXMain.h"
#include "publisher/mediation/MXApplovinMaxSettings.h"
#include "publisher/mediation/MXMax.h"
#include "publisher/mediation/MXMediation.h"
#include "publisher/mediation/MXMediationManager.h"
#include "publisher/mediation/sdk/HeadlessAdPresenter.h"
#include "publisher/mediation/sdk/MXSimulatedMaxSdk.h"
#include "publisher/remoteconfig/MXRemoteConfigManager.h"

#include <string>
#include <vector>

// The mediation branch of the module tree on a simulated network that always fills and never
// fails unless a test says otherwise.
class MediationFixture : public PublisherFixture {
protected:
    struct AdEvent {
        Moxitune::Analytics::AdAction action;
        Moxitune::Analytics::AdType type;
        std::string network;
        std::string placement;
        // Compares all four fields, so a test can match whole events or whole lists of them.
        bool operator==(const AdEvent&) const = default;
    };
    // The time is the world's unscaled time on arrival, which lets a test measure the gap between
    // two events.
    struct DesignEvent {
        std::string id;
        nlohmann::json fields;
        double time;
    };

    void SetUp() override {
        PublisherFixture::SetUp();
        // A fixed seed makes the random draws repeat from run to run.
        Engine::Random::Seed(7);
        // These values are set after the base SetUp because that unloads all settings. A test that
        // wants failures or other delays changes them after this point.
        auto& settings = Moxitune::MXApplovinMaxSettings::settings();
        settings.fillRate = 1.0;
        settings.displayFailureRate = 0.0;
        settings.loadLatencySeconds = 1.0;
        settings.initLatencySeconds = 0.5;
        settings.adDurationSeconds = 5.0;
    }

    void StartMediation() {
        CreateModules<Moxitune::MXMain, Moxitune::MXRemoteConfigManager, Moxitune::MXMediationManager,
                      Moxitune::MXMax>();
        // The listeners are attached once the modules exist, so events sent while the modules are
        // being built are not recorded.
        auto& analytics = Moxitune::MXAnalytics::Callbacks();
        TestSupport::KeepForTest(analytics.OnSendAdEvent.Add([this](Moxitune::Analytics::AdAction action, Moxitune::Analytics::AdType type,
                                           std::string network, std::string placement) {
            adEvents.push_back({action, type, network, placement});
        }));
        // Both kinds of design event land in one vector in order of arrival. The simple kind has
        // no dictionary, so its fields stay null, and the float is dropped in both.
        TestSupport::KeepForTest(analytics.OnSendDesignEventSimple.Add(
            [this](std::string id, float) { designEvents.push_back({id, {}, world->time().unscaledTime}); }));
        TestSupport::KeepForTest(analytics.OnSendDesignEventDictio.Add([this](std::string id, nlohmann::json fields, float) {
            designEvents.push_back({id, fields, world->time().unscaledTime});
        }));
    }

    Moxitune::MXMax& Max() { return *Moxitune::MXMax::Instance(); }
    Moxitune::MXSimulatedMaxSdk& Sdk() { return Moxitune::MXSimulatedMaxSdk::Current(); }
    // The cast is unchecked, so it holds only while the simulated SDK runs with a
    // HeadlessAdPresenter.
    Moxitune::HeadlessAdPresenter& Presenter() { return static_cast<Moxitune::HeadlessAdPresenter&>(Sdk().presenter()); }
    const std::string& InterstitialUnit() { return Moxitune::MXApplovinMaxSettings::settings().androidInterstitialAdUnitId; }

    int CountAdEvents(Moxitune::Analytics::AdAction action, Moxitune::Analytics::AdType type) const {
        return static_cast<int>(std::count_if(adEvents.begin(), adEvents.end(), [&](const AdEvent& event) {
            return event.action == action && event.type == type;
        }));
    }
    // Returns copies in order of arrival, so events recorded later don't change a result already
    // taken.
    std::vector<DesignEvent> Design(const std::string& id) const {
        std::vector<DesignEvent> found;
        for (const auto& event : designEvents)
            if (event.id == id)
                found.push_back(event);
        return found;
    }

    std::vector<AdEvent> adEvents;
    std::vector<DesignEvent> designEvents;
};
