/*
 * Creates the publisher modules, each as a component on a new named object without a parent. A
 * manager is created ahead of the modules that work with it, so a new module should go in after
 * its manager and inside this function, where the scope still covers it. Nothing checks for
 * existing modules, so a second call would create a second set.
 */
#include "publisher/MXPublisherModules.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "publisher/analytics/MXAPIManager.h"
#include "publisher/analytics/MXAnalyticsManager.h"
#include "publisher/analytics/MXGameAnalytics.h"
#include "publisher/attribution/MXAdjust.h"
#include "publisher/attribution/MXMMPManager.h"
#include "publisher/consent/MXATTManager.h"
#include "publisher/consent/MXATTPrePopupManager.h"
#include "publisher/consent/MXCustomGDPR.h"
#include "publisher/consent/MXCustomPrePopup.h"
#include "publisher/consent/MXEngineATT.h"
#include "publisher/consent/MXGDPRManager.h"
#include "publisher/core/MXMain.h"
#include "publisher/mediation/MXMax.h"
#include "publisher/mediation/MXMediationManager.h"
#include "publisher/notifications/MXEngineNotifs.h"
#include "publisher/notifications/MXNotificationManager.h"
#include "publisher/remoteconfig/MXQDRemoteConfig.h"
#include "publisher/remoteconfig/MXRemoteConfigManager.h"
#include "publisher/services/MXAudioAdsManager.h"
#include "publisher/services/MXCrosspromoManager.h"
#include "publisher/services/MXIGAdsManager.h"

namespace Moxitune {

void MXPublisherModules::CreateAll() {
    // One construction scope: every module exists before any of them wakes and looks for the others.
    Engine::ConstructionScope scope;
    // Naming the return type keeps the result a reference; a plain auto return would try to copy
    // the object.
    auto object = [](const char* name) -> Engine::GameObject& { return Engine::GameObject::Create(name); };
    object("MXMain").AddComponent<MXMain>();
    object("MXRemoteConfigManager").AddComponent<MXRemoteConfigManager>();
    object("MXQDRemoteConfig").AddComponent<MXQDRemoteConfig>();
    // MXAPIManager, created below, finds this manager through Instance() when it sets up its
    // callbacks and subscribes to its events.
    object("MXAnalyticsManager").AddComponent<MXAnalyticsManager>();
    object("MXGameAnalytics").AddComponent<MXGameAnalytics>();
    object("MXAPIManager").AddComponent<MXAPIManager>();
    object("MXMMPManager").AddComponent<MXMMPManager>();
    object("MXAdjust").AddComponent<MXAdjust>();
    object("MXMediationManager").AddComponent<MXMediationManager>();
    object("MXMax").AddComponent<MXMax>();
    // Consent can come after analytics in this list because MXAPIManager asks for it in
    // InitializeModule and not on creation.
    object("MXGDPRManager").AddComponent<MXGDPRManager>();
    object("MXCustomGDPR").AddComponent<MXCustomGDPR>();
    object("MXATTPrePopupManager").AddComponent<MXATTPrePopupManager>();
    object("MXCustomPrePopup").AddComponent<MXCustomPrePopup>();
    object("MXATTManager").AddComponent<MXATTManager>();
    object("MXEngineATT").AddComponent<MXEngineATT>();
    object("MXNotificationManager").AddComponent<MXNotificationManager>();
    object("MXEngineNotifs").AddComponent<MXEngineNotifs>();
    object("MXIGAdsManager").AddComponent<MXIGAdsManager>();
    object("MXAudioAdsManager").AddComponent<MXAudioAdsManager>();
    // The scope closes after this line, so a module added below the function's end would miss the
    // shared wake-up.
    object("MXCrosspromoManager").AddComponent<MXCrosspromoManager>();
}

} // namespace Moxitune
