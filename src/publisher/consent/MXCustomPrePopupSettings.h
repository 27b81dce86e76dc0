#pragma once

#include "publisher/core/MXModuleSettingsAbstract.h"

#include <vector>

namespace Moxitune {

// The pre-prompt windows are templates registered by name with the world.
class MXCustomPrePopupSettings : public MXModuleSettingsAbstract<MXCustomPrePopupSettings> {
public:
    static constexpr const char* PATH = "Moxitune/MXCustomPrePopupSettings";
    std::vector<std::string> prePopupWindows;

protected:
    void LoadResources() override {
        LoadFrom(PATH, [this](const nlohmann::json& json) { MXReadSetting(json, "prePopupWindows", prePopupWindows); });
    }
};

} // namespace Moxitune
