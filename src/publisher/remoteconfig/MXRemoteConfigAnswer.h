#pragma once

#include "publisher/remoteconfig/MXRemoteValue.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace Moxitune {

// Reading the publisher's A/B-test answer (and the cache entries made of it): what makes the whole
// answer unusable, what makes one entry unusable (it is left out, the others apply), the members as
// text and a parameter as the value it is merged as.
class MXRemoteConfigAnswer {
public:
    using Json = nlohmann::ordered_json;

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

    // Malformed or too deeply nested text gives a discarded value.
    static Json Parse(std::string_view text);
    static std::optional<std::string> Rejection(const Json& response);
    static std::optional<std::string> EntryProblem(const Json& entry);
    // The text of a member: texts as they are, numbers and booleans written out, nothing when absent.
    static std::string Text(const Json& node, const char* key);
    static std::string TypeOf(const Json& entry);
    // A number becomes a floating-point number, any other value its text.
    static MXRemoteValue ParameterValue(const Json& value);
};

} // namespace Moxitune
