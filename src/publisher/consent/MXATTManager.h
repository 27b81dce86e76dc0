/*
 * Separates asking for the tracking prompt from showing it: ShowATT only raises an event, and
 * MXEngineATT listens to it and later writes the answer back into isATTCompliant.
 */
#pragma once

#include "publisher/core/MXModuleTemplate.h"

namespace Moxitune {

class MXATTCallbacks : public MXModuleCallbacks {
public:
    Engine::Event<> Show;
    // Show is declared here, so it has to be emptied here as well as the base class's events.
    void Clear() override {
        MXModuleCallbacks::Clear();
        Show.RemoveAll();
    }
};

// The tracking-authorization manager: holds the player's answer.
class MXATTManager : public MXModuleParent<MXATTManager, MXATTCallbacks> {
public:
    std::string ModuleVersion() const override;
    std::string ModuleName() const override { return "ATT"; }
    std::string RemoteConfigKey() const override { return "MXATT"; }
    std::string LogColor() const override;

    void ShowATT() { Callbacks().Show.Invoke(); }
    // Stays false until an answer has been recorded.
    bool isATTCompliant = false;
};

} // namespace Moxitune
