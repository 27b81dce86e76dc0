#pragma once

#include <string>
#include <typeindex>
#include <typeinfo>

namespace Engine {

// The readable, namespace-qualified name of a type ("Engine::Camera"); the compiler's own name
// where it cannot be read. For log lines and the names of objects made for a type.
std::string TypeName(std::type_index type);
template <class T> std::string TypeName() { return TypeName(std::type_index(typeid(T))); }

// The same without the namespaces before the class ("Camera"); template arguments keep theirs.
std::string ClassName(std::type_index type);

} // namespace Engine
