/*
 * Has no fields of its own: the load callback ignores the JSON, and MXATTManager uses the class
 * for its version.
 */
#pragma once

#include "publisher/core/MXModuleSettingsAbstract.h"

namespace Moxitune {

class MXEngineATTSettings : public MXModuleSettingsAbstract<MXEngineATTSettings> {
public:
    static constexpr const char* PATH = "Moxitune/MXEngineATTSettings";

protected:
    void LoadResources() override { LoadFrom(PATH, [](const nlohmann::json&) {}); }
};

} // namespace Moxitune
