/*
 * Gives the desktop notification module a settings object loaded from PATH, with a reader that
 * takes no fields.
 */
#pragma once

#include "publisher/core/MXModuleSettingsAbstract.h"

namespace Moxitune {

class MXEngineNotifsSettings : public MXModuleSettingsAbstract<MXEngineNotifsSettings> {
public:
    static constexpr const char* PATH = "Moxitune/MXEngineNotifsSettings";

protected:
    void LoadResources() override { LoadFrom(PATH, [](const nlohmann::json&) {}); }
};

} // namespace Moxitune
