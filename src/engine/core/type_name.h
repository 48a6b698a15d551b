// Readable names of C++ types.
#pragma once

#include <string>
#include <typeinfo>

namespace engine {

// The demangled, namespace-qualified name of a type ("engine::Transform"); the compiler's own
// name when it cannot be demangled.
std::string DemangledName(const std::type_info& type);

}  // namespace engine
