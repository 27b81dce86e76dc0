#pragma once

#include <string>

namespace Moxitune {

// What a parent knows of each module of the tree.
class IMXModule {
public:
    virtual ~IMXModule() = default;
    virtual std::string ModuleVersion() const = 0;
    virtual std::string ModuleName() const = 0;
    virtual float TimeForInitialization() const = 0;
    virtual bool IsInitialized() const = 0;
    virtual bool MustBeInitialized() const = 0;
};

} // namespace Moxitune
