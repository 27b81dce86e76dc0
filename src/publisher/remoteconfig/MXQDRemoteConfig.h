#pragma once

#include "engine/net/HttpRequest.h"
#include "publisher/core/MXModuleTemplate.h"
#include "publisher/remoteconfig/Cache.h"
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

    static constexpr int DEFAULT_MATURATION_TIME = 7;
    static constexpr const char* KEY_ID = "id";
    static constexpr const char* KEY_NAME = "name";
    static constexpr const char* KEY_START_TS = "startTs";
    static constexpr const char* KEY_END_TS = "endTs";
    static constexpr const char* KEY_MATURATION_TIME = "maturationTime";
    static constexpr const char* KEY_COHORT = "cohort";
    static constexpr const char* KEY_APP_ID = "app_id";
    static constexpr const char* KEY_TYPE = "type";
    static constexpr const char* KEY_OS = "os";
    static constexpr const char* KEY_BUILD = "build";
    static constexpr const char* KEY_STATUS = "status";
    static constexpr const char* KEY_QUALITY = "quality";
    static constexpr const char* KEY_LAST_UPDATE_USERID = "lastUpdateUserId";
    static constexpr const char* KEY_UPDATE_TIME = "updateTime";
    static constexpr const char* KEY_PARAMS = "params";
    static constexpr const char* KEY_PARAM_NAME = "param_name";
    static constexpr const char* KEY_PARAM_VALUE = "param_value";
    static constexpr const char* VALUE_CONFIG = "CONFIG";
    static constexpr const char* VALUE_ABTEST = "ABTEST";
    static constexpr const char* VALUE_CANCELED = "CANCELED";

    std::string ModuleName() const override { return "QD RemoteConfig"; }
    std::string RemoteConfigKey() const override { return "MXQuenderlyRemoteConfig"; }
    std::string LogColor() const override;

    // Merges the cache file's entries over the registered defaults (what a run without an answer uses).
    static void ApplyCachedValues();

    bool isNewUser = true;
    const std::string& RequestInfo() const { return m_requestInfo; }
    const std::string& ResponseInfo() const { return m_responseInfo; }

protected:
    void InitializeModule() override;
    void OnInitializationTimedOut() override;

private:
    struct Entry {
        std::string key;
        Json node;
    };

    void Fetch();
    void SetRequestHeaders(const std::string& authorization, const std::string& deviceId);
    std::string ChooseDeviceId();
    void ResponseReceived(const std::string& text);
    void RequestFailed(const std::string& reason);
    // A usable answer is a collection of entries; entries are judged one by one.
    static std::optional<std::string> Rejection(const Json& response);
    static std::optional<std::string> EntryProblem(const Json& entry);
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
    Engine::Routine FailNextFrame(std::string reason);

    std::string m_remoteConfigApi;
    Json m_cache = Json::object();
    std::optional<Entry> m_cacheAbtest;
    std::optional<Entry> m_responseAbtest;
    std::vector<Entry> m_cacheConfigs;
    std::vector<Entry> m_responseConfigs;
    std::string m_requestInfo;
    std::string m_responseInfo;
    bool m_isInit = false; // the fetch of this run has started
};

} // namespace Moxitune
