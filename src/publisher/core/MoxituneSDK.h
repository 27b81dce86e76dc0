#pragma once

#include "publisher/core/MXModuleCallbacks.h"

namespace Moxitune {

// The static face of the root module.
class MoxituneSDK {
public:
    static MXModuleCallbacks* Callbacks(); // absent only without a running world
    static bool IsInitialized();
    static bool IsFirstConnection();
    static int DaysSinceFirstCo();
    static int DaysSinceLastCo();
};

} // namespace Moxitune
