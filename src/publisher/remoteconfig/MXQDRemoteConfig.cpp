/*
 * Asks the server for the player's configurations and A/B test and turns the answer, or failing
 * that the cache file, into the values the manager serves. InitializeModule leads to Fetch, which
 * ends in ResponseReceived or RequestFailed. Both paths load the file into m_cache and run
 * ClassifyCache before anything that uses m_cacheConfigs or m_cacheAbtest. Only an accepted answer
 * is written back to the file. MergeValues and PublishCurrentAbTest hand the result to
 * MXRemoteConfigManager.
 */
#include "publisher/remoteconfig/MXQDRemoteConfig.h"

#include "engine/core/WallClock.h"
#include "engine/net/HttpClient.h"
#include "engine/net/RequestSigner.h"
#include "publisher/analytics/MXAnalytics.h"
#include "publisher/core/MXBuildInfoSettings.h"
#include "publisher/core/MXDebugSettings.h"
#include "publisher/core/MXDevice.h"
#include "publisher/core/MXInvariantDate.h"
#include "publisher/core/MXMainSettings.h"
#include "publisher/core/MXPublisherApi.h"

namespace Moxitune {

namespace {
std::string Text(const Cache::Json& node, const char* key) { return MXRemoteConfigAnswer::Text(node, key); }
std::string TypeOf(const Cache::Json& entry) { return MXRemoteConfigAnswer::TypeOf(entry); }
} // namespace

std::string MXQDRemoteConfig::LogColor() const { return MXDebugSettings::settings().remoteConfigColor; }

void MXQDRemoteConfig::InitializeModule() {
    if (m_isInit)
        return;
    m_remoteConfigApi = MXPublisherApi::Url(Settings().abTestsPath);
    // An empty address stands for no backend. Appending the app id to it would make it non-empty,
    // and Fetch would try to send.
    if (!m_remoteConfigApi.empty())
        m_remoteConfigApi += MXMainSettings::settings().AppId;
    // Has to be asked before Cache::Initialize, which creates the file: afterwards a first run
    // would look like a returning player's and could not join an A/B test.
    if (Cache::Exists())
        isNewUser = false;
    Cache::Initialize();
    m_isInit = true;
    Fetch();
}

void MXQDRemoteConfig::Fetch() {
    const std::string model = MXDevice::Model();
    const std::string version = MXBuildInfoSettings::settings().appVersion;
    const std::string deviceId = ChooseDeviceId();
    const std::string authorization = m_remoteConfigApi.empty()
                                          ? std::string()
                                          : MXPublisherApi::Authorization("HMAC", "GET", m_remoteConfigApi, "");
    // Set before Send, because the request built below carries no headers of its own.
    SetRequestHeaders(authorization, deviceId);

    // The signature is a credential: the log shows that one was sent, never its value.
    m_requestInfo = "_remoteConfigApi : " + m_remoteConfigApi + " User-Agent : " + model +
                    " Authorization : HMAC " + Engine::RequestSigner::Masked(authorization) + " x-device-id : " +
                    deviceId + " x-app-build : " + version;
    Log(m_requestInfo);

    if (m_remoteConfigApi.empty()) {
        // Failing a frame later lets InitializeModule return before RequestFailed reports
        // completion.
        StartRoutine(FailNextFrame("no publisher backend is configured (offline)"));
        return;
    }
    Engine::HttpRequest request;
    request.url = m_remoteConfigApi;
    request.timeoutSeconds = MXMainSettings::settings().RequestTimeoutSeconds;
    request.maxResponseBytes = Settings().maxResponseBytes;
    // The callbacks run after this method may have returned, so they hold a Ref and test it
    // instead of using a bare this.
    Engine::Ref<MXQDRemoteConfig> self(this);
    Engine::HttpClient::Current().Send(
        std::move(request),
        [self](const Engine::HttpResponse& response) {
            if (self)
                self->ResponseReceived(response.body);
        },
        [self](const Engine::HttpFailure& failure) {
            if (self)
                self->RequestFailed(failure.message);
        });
}

// The signature and the device id are for the configuration's own host: they go with the requests
// to it, never with those to the analytics collector or any other service.
void MXQDRemoteConfig::SetRequestHeaders(const std::string& authorization, const std::string& deviceId) {
    if (m_remoteConfigApi.empty())
        return;
    auto& http = Engine::HttpClient::Current();
    const std::string& host = m_remoteConfigApi;
    http.SetDefaultHeader(host, "Content-Type", "application/json");
    http.SetDefaultHeader(host, "User-Agent", MXDevice::Model());
    if (!authorization.empty())
        http.SetDefaultHeader(host, "Authorization", authorization);
    http.SetDefaultHeader(host, "x-device-id", deviceId);
    http.SetDefaultHeader(host, "x-app-build", MXBuildInfoSettings::settings().appVersion);
}

// Also sends the runtime environment as an analytics event, once for each Fetch. A test
// environment gets the constant TEST_DEVICE_ID in place of the device's own id.
std::string MXQDRemoteConfig::ChooseDeviceId() {
    const auto& build = MXBuildInfoSettings::settings();
    MXAnalytics::NewDesignEvent("RuntimeEnvironment",
                                {{"InstallMode", build.installMode},
                                 {"DebugBuild", build.debugBuild},
                                 {"InstallerName", build.installerName},
                                 {"BuildInfo_TestEnvironment", build.testEnvironment}},
                                0.0f);
    return build.testEnvironment ? MXDevice::TEST_DEVICE_ID : MXDevice::UniqueIdentifier();
}

// The reason is taken by value because the coroutine outlives the caller's temporary string; a
// reference would dangle after the co_await.
Engine::Routine MXQDRemoteConfig::FailNextFrame(std::string reason) {
    co_await Engine::NextFrame();
    RequestFailed(reason);
}

void MXQDRemoteConfig::ResponseReceived(const std::string& text) {
    MXAnalytics::NewDesignEvent("RemoteConfigResponseRecived", 0.0f);
    m_responseInfo = text;
    const Json response = MXRemoteConfigAnswer::Parse(text);
    if (auto reason = MXRemoteConfigAnswer::Rejection(response)) {
        // A broken answer changes nothing: the run goes on with the cached values, as offline.
        RequestFailed("the answer was rejected: " + *reason);
        return;
    }
    // Read afresh from the file, since a time-out may already have filled m_cache through
    // ApplyCache in this run. The refresh steps need both classifications, and merging and
    // publishing need the refreshed entries, so the order of these calls matters.
    m_cache = Cache::GetRoot();
    ClassifyCache();
    ClassifyResponse(response);
    RefreshCachedConfigs();
    RefreshCachedAbTest();
    MergeValues();
    PublishCurrentAbTest();
    Cache::SaveCache(m_cache);
    Log("[Remote Config] Fetch OK");
    if (MXMainSettings::settings().ApiKey.empty())
        LogError("Quenderly's API Key is missing in MXMainSettings.");
    InitializationComplete(true);
}

void MXQDRemoteConfig::RequestFailed(const std::string& reason) {
    Log("[Remote Config] Fetch KO");
    LogWarning(reason);
    // Applied before completion is reported, so that the cached values are in place when
    // InitializationComplete is called. The file is not changed.
    ApplyCache();
    InitializationComplete(false);
}

void MXQDRemoteConfig::ApplyCache() {
    m_cache = Cache::GetRoot();
    ClassifyCache();
    MergeValues();
    PublishCurrentAbTest();
}

// Sorts the cached entries by type and drops from m_cache those that are neither a configuration
// nor an A/B test. The survivors are copied into a new object, as erasing during the loop would
// invalidate its iterator. Of several tests, the last becomes m_cacheAbtest.
void MXQDRemoteConfig::ClassifyCache() {
    m_cacheAbtest.reset();
    m_cacheConfigs.clear();
    Json kept = Json::object();
    for (auto it = m_cache.begin(); it != m_cache.end(); ++it) {
        const std::string type = it->is_object() ? TypeOf(*it) : std::string();
        if (type == VALUE_ABTEST)
            m_cacheAbtest = Entry{it.key(), *it};
        else if (type == VALUE_CONFIG)
            m_cacheConfigs.push_back({it.key(), *it});
        else
            continue;
        kept[it.key()] = *it;
    }
    m_cache = std::move(kept);
}

// A faulty entry is skipped with a warning and the rest still count. If the answer holds several
// A/B tests, the last one is kept.
void MXQDRemoteConfig::ClassifyResponse(const Json& response) {
    m_responseAbtest.reset();
    m_responseConfigs.clear();
    for (const auto& entry : response) {
        Log(entry.dump());
        if (auto problem = MXRemoteConfigAnswer::EntryProblem(entry)) {
            LogWarning("An entry of the answer is left out: " + *problem);
            continue;
        }
        const std::string type = TypeOf(entry);
        const std::string name = Text(entry, KEY_NAME);
        if (type == VALUE_CONFIG)
            m_responseConfigs.push_back({name, entry});
        else if (type == VALUE_ABTEST)
            m_responseAbtest = Entry{name, entry};
    }
}

void MXQDRemoteConfig::RefreshCachedConfigs() {
    // The answer replaces the whole set of configurations: with A and B cached and B and C
    // received, A disappears and B and C remain.
    for (const Entry& config : m_cacheConfigs)
        m_cache.erase(config.key);
    for (const Entry& config : m_responseConfigs)
        m_cache[config.key] = config.node;
}

void MXQDRemoteConfig::RefreshCachedAbTest() {
    if (isNewUser) {
        AdoptResponseAbTest();
        return;
    }
    // A returning player keeps a running test as it was cached, even if the answer omits it or
    // offers another. Only a cancelled entry under the same name ends it early.
    if (IsValid(m_cacheAbtest)) {
        const bool cancelled = m_responseAbtest && m_responseAbtest->key == m_cacheAbtest->key &&
                               Text(m_responseAbtest->node, KEY_STATUS) == VALUE_CANCELED;
        if (cancelled)
            RemoveCachedAbTest();
        return;
    }
    // No test, or it matured or was cancelled: an existing player never joins a new one.
    RemoveCachedAbTest();
}

void MXQDRemoteConfig::AdoptResponseAbTest() {
    if (!m_responseAbtest) {
        Log("Response doesn't contain any A/B Test");
        return;
    }
    Log("Attribution changed with new A/B Test : " + m_responseAbtest->key);
    m_cacheAbtest = m_responseAbtest;
    // The player's joining time replaces the server's start, so IsValid counts the maturation from
    // that moment. It must be set before the node is copied into m_cache, or the file would keep
    // the server's date.
    m_cacheAbtest->node[KEY_START_TS] = MXInvariantDate::Format(Engine::WallClock::Local());
    m_cache[m_cacheAbtest->key] = m_cacheAbtest->node;
    MXAnalytics::NewDesignEvent(
        "RemoteConfigCohort:" + Text(m_cacheAbtest->node, KEY_ID) + ":" + Text(m_cacheAbtest->node, KEY_NAME), 0.0f);
}

void MXQDRemoteConfig::RemoveCachedAbTest() {
    if (!m_cacheAbtest)
        return;
    // The key is needed here, so the entry is reset only afterwards.
    m_cache.erase(m_cacheAbtest->key);
    m_cacheAbtest.reset();
}

void MXQDRemoteConfig::MergeValues() { MergeRoot(m_cache); }

// Merges straight from the file, leaving m_cache and the published A/B test as they are.
void MXQDRemoteConfig::ApplyCachedValues() { MergeRoot(Cache::GetRoot()); }

void MXQDRemoteConfig::MergeRoot(const Json& root) {
    MXRemoteConfigManager* manager = MXRemoteConfigManager::Instance();
    if (!manager)
        return;
    // Each merge starts over from the defaults, so a value of an entry that left the cache (a
    // matured test) does not outlive it when the cache was applied earlier in the run.
    for (auto& [key, value] : manager->ValuesDictionary)
        if (auto registered = manager->RegisteredDefaults.find(key); registered != manager->RegisteredDefaults.end())
            value = registered->second;
    // Configurations in the reverse of their cache order, the A/B test last so that it wins.
    std::vector<const Json*> ordered;
    // Later entries of the list overwrite earlier ones. Cached as A, test, B, the list grows from
    // [A] to [A, test] to [B, A, test]: A wins over B, and the test over both. The pointers refer
    // into root, which lives until the merge is done.
    for (const auto& entry : root) {
        const std::string type = entry.is_object() ? TypeOf(entry) : std::string();
        if (type == VALUE_CONFIG)
            ordered.insert(ordered.begin(), &entry);
        else if (type == VALUE_ABTEST)
            ordered.push_back(&entry);
    }
    for (const Json* entry : ordered) {
        // An entry carries either an object of many parameters or a single name with its value;
        // the object takes precedence if both are there. A single name without a value is merged
        // as JSON null.
        if (const auto params = entry->find(KEY_PARAMS); params != entry->end() && params->is_object()) {
            for (auto it = params->begin(); it != params->end(); ++it)
                MergePair(*manager, it.key(), *it);
        } else if (const auto name = entry->find(KEY_PARAM_NAME); name != entry->end() && name->is_string()) {
            MergePair(*manager, name->get<std::string>(), entry->value(KEY_PARAM_VALUE, Json()));
        }
    }
}

void MXQDRemoteConfig::MergePair(MXRemoteConfigManager& manager, const std::string& name, const Json& value) {
    auto it = manager.ValuesDictionary.find(name);
    if (it == manager.ValuesDictionary.end())
        return; // the game never registered it
    it->second = MXRemoteConfigAnswer::ParameterValue(value);
}

void MXQDRemoteConfig::OnInitializationTimedOut() {
    // No answer in time: the run goes on with the cached values and cohort, as when offline. A
    // late answer still merges and is cached for the next run.
    Log("[Remote Config] Fetch KO");
    LogWarning("no answer within the time-out; the cached values apply");
    ApplyCache();
}

void MXQDRemoteConfig::PublishCurrentAbTest() {
    MXRemoteConfigManager* manager = MXRemoteConfigManager::Instance();
    if (!manager)
        return;
    if (!m_cacheAbtest) {
        Log("No current A/B Test running.");
        // Clears a test published earlier in the run, for instance after a time-out, that the
        // answer has since ended.
        manager->CurrentABTest.reset();
        return;
    }
    const Json& node = m_cacheAbtest->node;
    MXABTest test;
    test.Id = Text(node, KEY_ID);
    test.Name = Text(node, KEY_NAME);
    test.StartTs = Text(node, KEY_START_TS);
    test.EndTs = Text(node, KEY_END_TS);
    test.MaturationTime = Text(node, KEY_MATURATION_TIME);
    test.Cohort = Text(node, KEY_COHORT);
    test.AppId = Text(node, KEY_APP_ID);
    test.Type = Text(node, KEY_TYPE);
    test.Platform = Text(node, KEY_OS);
    test.Build = Text(node, KEY_BUILD);
    test.Status = Text(node, KEY_STATUS);
    test.Quality = Text(node, KEY_QUALITY);
    test.LastUpdateUserId = Text(node, KEY_LAST_UPDATE_USERID);
    test.UpdateTime = Text(node, KEY_UPDATE_TIME);
    manager->CurrentABTest = test;
}

// A test is valid while it is not cancelled, has a readable start and has not matured.
// RefreshCachedAbTest removes one that fails this.
bool MXQDRemoteConfig::IsValid(const std::optional<Entry>& test) const {
    if (!test || Text(test->node, KEY_STATUS) == VALUE_CANCELED)
        return false;
    const auto start = MXInvariantDate::Parse(Text(test->node, KEY_START_TS));
    if (!start)
        return false;
    double days = DEFAULT_MATURATION_TIME;
    // A missing maturation time takes the default silently; an unreadable one takes it with a
    // warning.
    if (test->node.contains(KEY_MATURATION_TIME)) {
        const auto maturation = MXRemoteValue(Text(test->node, KEY_MATURATION_TIME)).ToDouble();
        if (maturation)
            days = *maturation;
        else
            LogWarning("The maturation time of '" + test->key + "' is unreadable; counting 7 days");
    }
    // In seconds of double precision: any maturation (1e300 days, a negative one) stays in range.
    const auto seconds = [](Engine::WallClock::TimePoint instant) {
        return std::chrono::duration<double>(instant.time_since_epoch()).count();
    };
    // With a maturation of 2 days the test runs for 2 * 86400 = 172800 seconds after its start; at
    // exactly that second it is over. The start was stamped from the same local clock.
    return seconds(Engine::WallClock::Local()) < seconds(*start) + days * 86400.0;
}

} // namespace Moxitune
