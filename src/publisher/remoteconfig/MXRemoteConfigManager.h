#pragma once

#include "publisher/core/MXModuleTemplate.h"
#include "publisher/remoteconfig/MXABTest.h"
#include "publisher/remoteconfig/MXRemoteValue.h"

#include <map>
#include <optional>

namespace Moxitune {

// The remote configuration's manager: the dictionary of named values every reader goes through.
class MXRemoteConfigManager : public MXModuleParent<MXRemoteConfigManager, MXModuleCallbacks> {
public:
    std::string ModuleVersion() const override;
    std::string ModuleName() const override { return "Remote Config"; }
    std::string RemoteConfigKey() const override { return "MXRemoteConfig"; }
    std::string LogColor() const override;

    std::map<std::string, MXRemoteValue> ValuesDictionary;
    // What each key was registered with: a server value that does not read as the asked type
    // falls back to it, and each merge of server values starts from it.
    std::map<std::string, MXRemoteValue> RegisteredDefaults;
    std::optional<MXABTest> CurrentABTest;
};

} // namespace Moxitune
