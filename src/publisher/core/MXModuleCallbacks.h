#pragma once

#include "engine/core/Event.h"

namespace Moxitune {

// The notifications every module raises; service modules derive their own sets from it.
class MXModuleCallbacks {
public:
    virtual ~MXModuleCallbacks() = default;

    Engine::Event<> Initialization;      // the module starts initialising; its children start with it
    Engine::Event<bool> OnInitialized;   // the module finished, with success or failure

    virtual void Clear() {
        Initialization.RemoveAll();
        OnInitialized.RemoveAll();
    }
};

} // namespace Moxitune
