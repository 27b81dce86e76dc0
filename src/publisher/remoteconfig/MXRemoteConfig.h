#pragma once

#include "publisher/core/MXModuleCallbacks.h"
#include "publisher/remoteconfig/MXABTest.h"
#include "publisher/remoteconfig/MXRemoteValue.h"

#include <map>
#include <optional>
#include <string>

namespace Moxitune {

// The static face of the remote configuration: defaults, server values and the current A/B test.
class MXRemoteConfig {
public:
    // The manager's callback set; OnInitialized(bool) tells when the server values (or the cache) apply.
    static MXModuleCallbacks& Callbacks();

    static void AddDefaultValue(const std::string& key, const MXRemoteValue& value);
    static void AddDefaultValues(const std::map<std::string, MXRemoteValue>& values);
    static void OverrideDefaultValue(const std::string& key, const MXRemoteValue& value);

    // The values cached by the last run, over the registered defaults: they apply from the start
    // of a run (the modules' switches among them), before this run's answer arrives.
    static void ApplyCachedValues();

    // −1, −1.0 or false (with an error line) when the key is unknown; a value that does not
    // convert gives the key's registered default (with a warning).
    static int GetIntValue(const std::string& key);
    static double GetDoubleValue(const std::string& key);
    static bool GetBooleanValue(const std::string& key);
    static std::string GetStringValue(const std::string& key);
    static std::optional<MXRemoteValue> GetValueByKey(const std::string& key);
    static bool HasKey(const std::string& key);

    static std::optional<MXABTest> CurrentABTest();
};

} // namespace Moxitune
