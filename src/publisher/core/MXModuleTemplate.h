#pragma once

#include "engine/core/World.h"
#include "publisher/core/MXManagerBase.h"
#include "publisher/core/MXModuleBase.h"
#include "publisher/core/MXModuleChildBase.h"
#include "publisher/core/MXSingleton.h"

namespace Moxitune {

// A module of type TModule with its callback set TCallbacks, on one of the module machineries.
template <class TModule, class TCallbacks, class TCore = MXModuleBase>
class MXModuleTemplate : public MXSingleton<TModule, TCore> {
public:
    TCallbacks& Callbacks() { return m_callbacks; }
    MXModuleCallbacks& BaseCallbacks() override { return m_callbacks; }

protected:
    bool HasDuplicate() const override { return Engine::FindObjectsOfType<TModule>(true).size() > 1; }

    TCallbacks m_callbacks;
};

// A service manager.
template <class TModule, class TCallbacks>
using MXModuleParent = MXModuleTemplate<TModule, TCallbacks, MXManagerBase>;

// An implementation module under TManager, versioned by its settings TSettings.
template <class TModule, class TCallbacks, class TManager, class TSettings>
class MXModuleChild : public MXModuleTemplate<TModule, TCallbacks, MXModuleChildBase> {
public:
    MXModuleParentBase* Parent() const override { return TManager::Instance(); }
    TSettings& Settings() const { return TSettings::settings(); }
    std::string ModuleVersion() const override { return Settings().Version(); }
};

} // namespace Moxitune
