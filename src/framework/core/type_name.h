// Readable names of C++ types, for error texts and for scene objects named after a type.
#pragma once

#include <string>
#include <typeinfo>

namespace qo_detail {

// The demangled, namespace-qualified name ("RuntimeUtilities::Coroutine").
std::string DemangledName(const std::type_info& type);
// The name without its namespaces and enclosing classes ("Coroutine").
std::string ShortName(const std::type_info& type);

}  // namespace qo_detail

template <typename T>
std::string TypeFullName() {
  return qo_detail::DemangledName(typeid(T));
}

template <typename T>
std::string TypeShortName() {
  return qo_detail::ShortName(typeid(T));
}
