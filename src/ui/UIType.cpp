#include "ui/UIType.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace Zibbet::UI {

std::string UITypeName(UIType type) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                     std::free);
    std::string name = status == 0 && demangled ? demangled.get() : type.name();
    // Template arguments may hold "::" too; only the namespaces before the class name go.
    const auto templateStart = name.find('<');
    const auto lastScope = name.rfind("::", templateStart);
    return lastScope == std::string::npos ? name : name.substr(lastScope + 2);
}

} // namespace Zibbet::UI
