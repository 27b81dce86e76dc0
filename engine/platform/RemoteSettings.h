#pragma once

#include "engine/core/Event.h"

namespace Engine {

// The platform's remote-settings service. This build has no such service, so nothing raises the
// notification by itself; it is the place a platform port (and a test) raises it.
class RemoteSettings {
public:
    static inline Event<> OnUpdated;
};

} // namespace Engine
