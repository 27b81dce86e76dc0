#pragma once

namespace Moxitune {

class MXModuleBase;

// A module that waits for the modules registered under it.
class IMXModuleParent {
public:
    virtual ~IMXModuleParent() = default;
    virtual void AddModule(MXModuleBase& child) = 0;
    virtual void RemoveModule(MXModuleBase& child) = 0;
    virtual void ChildModuleInitialized(MXModuleBase& child) = 0;
};

} // namespace Moxitune
