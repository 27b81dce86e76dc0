/*
 * Declares the parent module under which MXCustomPrePopup runs; it adds only its identity, with no
 * callbacks or state of its own.
 */
#pragma once

#include "publisher/core/MXModuleTemplate.h"

namespace Moxitune {

class MXATTPrePopupManager : public MXModuleParent<MXATTPrePopupManager, MXModuleCallbacks> {
public:
    std::string ModuleVersion() const override;
    std::string ModuleName() const override { return "ATTPrePopup"; }
    std::string RemoteConfigKey() const override { return "MXATTPrePopup"; }
    std::string LogColor() const override;
};

} // namespace Moxitune
