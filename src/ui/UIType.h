#pragma once

#include "engine/core/TypeName.h"

#include <string>
#include <typeindex>

namespace Zibbet::UI {

// Screens are addressed by their class: this is the run-time class used as a registry key.
using UIType = std::type_index;

// The class name without its namespaces ("MainSceneUIManager"), as log lines show it.
inline std::string UITypeName(UIType type) { return Engine::ClassName(type); }

} // namespace Zibbet::UI
