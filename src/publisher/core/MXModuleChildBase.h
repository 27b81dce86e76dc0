#pragma once

#include "publisher/core/MXModuleParentBase.h"

namespace Moxitune {

// An implementation module: it starts with its manager and reports to it, within 3 s.
class MXModuleChildBase : public MXModuleBase {
public:
    static constexpr float CHILD_MAX_INIT_TIME = 3.0f;

    virtual MXModuleParentBase* Parent() const = 0;
    void Clear() override;

protected:
    void InitializeCallbacks() override;
    void OnAwake() override;
    void OnStart() override {}
    void ClearInitialization() override {}

private:
    void ReportToParent(bool success);
};

} // namespace Moxitune
