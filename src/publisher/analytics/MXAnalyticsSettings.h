/*
 * Loads the analytics settings from PATH with an empty reader, since this class adds no fields of
 * its own.
 */
#pragma once

#include "publisher/core/MXModuleSettingsAbstract.h"

namespace Moxitune {

class MXAnalyticsSettings : public MXModuleSettingsAbstract<MXAnalyticsSettings> {
public:
    static constexpr const char* PATH = "Moxitune/MXAnalyticsSettings";

protected:
    void LoadResources() override { LoadFrom(PATH, [](const nlohmann::json&) {}); }
};

} // namespace Moxitune
