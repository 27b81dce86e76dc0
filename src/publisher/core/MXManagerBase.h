#pragma once

#include "publisher/core/MXModuleParentBase.h"

namespace Moxitune {

// A service's manager: a child of the root and the parent of the service's implementations.
class MXManagerBase : public MXModuleParentBase {
public:
    void Clear() override;

protected:
    void InitializeCallbacks() override;
    void OnAwake() override;
    void OnStart() override;

private:
    void ReportToRoot(bool success);
};

} // namespace Moxitune
