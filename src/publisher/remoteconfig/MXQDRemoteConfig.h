/*
 * Declares the module that carries remote values from the backend, through the cache file, to the
 * manager. One run works on two sets of entries, those from the cache and those from the answer,
 * each split into configurations and at most one A/B test. The refresh methods bring the cached
 * set up to date from the answer, and the merge methods hand the result to the manager. The merge
 * is static so that ApplyCachedValues can use it without an instance.
 */
#pragma once

#include "engine/net/HttpRequest.h"
#include "publisher/core/MXModuleTemplate.h"
#include "publisher/remoteconfig/Cache.h"
#include "publisher/remoteconfig/MXRemoteConfigAnswer.h"
#include "publisher/remoteconfig/MXRemoteConfigManager.h"
#include "publisher/remoteconfig/MXRemoteConfigSettings.h"

#include <optional>
#include <vector>

namespace Moxitune {

// The remote configuration's implementation: fetches configurations and A/B tests from the
// publisher backend, keeps them in the cache file and merges them into the manager's values.
class MXQDRemoteConfig
    : public MXModuleChild<MXQDRemoteConfig, MXModuleCallbacks, MXRemoteConfigManager, MXRemoteConfigSettings> {
public:
    using Json = Cache::Json;

    // In days; used when the test gives no maturation time or an unreadable one.
    static constexpr int DEFAULT_MATURATION_TIME = 7;
    // These names are aliases of the constants in MXRemoteConfigAnswer, so parsing and caching use
    // the same keys; change them there.
    static constexpr const char* KEY_ID = MXRemoteConfigAnswer::KEY_ID;
    static constexpr const char* KEY_NAME = MXRemoteConfigAnswer::KEY_NAME;
    static constexpr const char* KEY_START_TS = MXRemoteConfigAnswer::KEY_START_TS;
    static constexpr const char* KEY_END_TS = MXRemoteConfigAnswer::KEY_END_TS;
    static constexpr const char* KEY_MATURATION_TIME = MXRemoteConfigAnswer::KEY_MATURATION_TIME;
    static constexpr const char* KEY_COHORT = MXRemoteConfigAnswer::KEY_COHORT;
    static constexpr const char* KEY_APP_ID = MXRemoteConfigAnswer::KEY_APP_ID;
    static constexpr const char* KEY_TYPE = MXRemoteConfigAnswer::KEY_TYPE;
    static constexpr const char* KEY_OS = MXRemoteConfigAnswer::KEY_OS;
    static constexpr const char* KEY_BUILD = MXRemoteConfigAnswer::KEY_BUILD;
    static constexpr const char* KEY_STATUS = MXRemoteConfigAnswer::KEY_STATUS;
    static constexpr const char* KEY_QUALITY = MXRemoteConfigAnswer::KEY_QUALITY;
    static constexpr const char* KEY_LAST_UPDATE_USERID = MXRemoteConfigAnswer::KEY_LAST_UPDATE_USERID;
    static constexpr const char* KEY_UPDATE_TIME = MXRemoteConfigAnswer::KEY_UPDATE_TIME;
    static constexpr const char* KEY_PARAMS = MXRemoteConfigAnswer::KEY_PARAMS;
    static constexpr const char* KEY_PARAM_NAME = MXRemoteConfigAnswer::KEY_PARAM_NAME;
    static constexpr const char* KEY_PARAM_VALUE = MXRemoteConfigAnswer::KEY_PARAM_VALUE;
    static constexpr const char* VALUE_CONFIG = MXRemoteConfigAnswer::VALUE_CONFIG;
    static constexpr const char* VALUE_ABTEST = MXRemoteConfigAnswer::VALUE_ABTEST;
    static constexpr const char* VALUE_CANCELED = MXRemoteConfigAnswer::VALUE_CANCELED;

    std::string ModuleName() const override { return "QD RemoteConfig"; }
    std::string RemoteConfigKey() const override { return "MXQuenderlyRemoteConfig"; }
    std::string LogColor() const override;

    // Merges the cache file's entries over the registered defaults (what a run without an answer uses).
    static void ApplyCachedValues();

    // Stays true if no cache file existed when the module was initialized. It alone lets a player
    // join an A/B test.
    bool isNewUser = true;
    // The request summary holds the signature in masked form, so it can be shown on screen or
    // logged.
    const std::string& RequestInfo() const { return m_requestInfo; }
    // The last answer's raw text, kept even when it was rejected; empty until one arrives.
    const std::string& ResponseInfo() const { return m_responseInfo; }

protected:
    void InitializeModule() override;
    void OnInitializationTimedOut() override;

private:
    // A cache member with its key: the member's name for cached entries, the entry's name field
    // for those of an answer.
    struct Entry {
        std::string key;
        Json node;
    };

    void Fetch();
    void SetRequestHeaders(const std::string& authorization, const std::string& deviceId);
    std::string ChooseDeviceId();
    void ResponseReceived(const std::string& text);
    void RequestFailed(const std::string& reason);
    void ApplyCache();
    void ClassifyCache();
    void ClassifyResponse(const Json& response);
    void RefreshCachedConfigs();
    void RefreshCachedAbTest();
    void AdoptResponseAbTest();
    void RemoveCachedAbTest();
    void MergeValues();
    static void MergeRoot(const Json& root);
    static void MergePair(MXRemoteConfigManager& manager, const std::string& name, const Json& value);
    void PublishCurrentAbTest();
    bool IsValid(const std::optional<Entry>& test) const;
    // Takes the reason by value, because the coroutine resumes after the caller's string is gone.
    Engine::Routine FailNextFrame(std::string reason);

    std::string m_remoteConfigApi;
    // The working copy of the cache file, changed in memory and written back after an accepted
    // answer.
    Json m_cache = Json::object();
    // Mirrors the test held in m_cache; code that adds or removes one must update both.
    std::optional<Entry> m_cacheAbtest;
    // Filled by ClassifyResponse and empty while no answer has been accepted.
    std::optional<Entry> m_responseAbtest;
    std::vector<Entry> m_cacheConfigs;
    std::vector<Entry> m_responseConfigs;
    std::string m_requestInfo;
    std::string m_responseInfo;
    bool m_isInit = false; // the fetch of this run has started
};

} // namespace Moxitune
