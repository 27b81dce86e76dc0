#pragma once

#include "engine/core/System.h"

namespace Engine {

// Writes changed device preferences at the end of every frame and when the application quits. A
// world gets it the first time a preference changes in it.
class PreferencesSystem : public System {
public:
    void OnFrameEnd() override;
    void OnQuit() override;
};

} // namespace Engine
