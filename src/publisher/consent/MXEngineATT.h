#pragma once

#include "publisher/consent/MXATTManager.h"
#include "publisher/consent/MXEngineATTSettings.h"

namespace Moxitune {

// The tracking-authorization request. This platform needs none, so it answers yes at once.
class MXEngineATT : public MXModuleChild<MXEngineATT, MXATTCallbacks, MXATTManager, MXEngineATTSettings> {
public:
    std::string ModuleName() const override { return "Engine ATT"; }
    std::string RemoteConfigKey() const override { return "MXEngineATT"; }
    std::string LogColor() const override;

    void Request();
    void ATTAnswered(bool result);
    void Show();

protected:
    void InitializeCallbacks() override;
    void InitializeModule() override { Request(); }
    void ClearInitialization() override;
    virtual void ShowATT() {} // the platform prompt, where one exists
};

} // namespace Moxitune
