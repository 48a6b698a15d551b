/*
 * Supplies readable type names from the engine's demangler, and a short form without the enclosing
 * scopes.
 */
#include "framework/core/type_name.h"

#include "engine/core/type_name.h"

namespace qo_detail {

std::string DemangledName(const std::type_info& type) { return engine::DemangledName(type); }

std::string ShortName(const std::type_info& type) {
  const std::string full = DemangledName(type);
  // The last "::" outside template arguments.
  int depth = 0;
  std::size_t start = 0;
  for (std::size_t i = 0; i < full.size(); ++i) {
    const char c = full[i];
    // Scopes inside brackets do not count, so `a::Box<b::Item>` becomes `Box<b::Item>`.
    if (c == '<' || c == '(') ++depth;
    else if ((c == '>' || c == ')') && depth > 0) --depth;
    else if (depth == 0 && c == ':' && i + 1 < full.size() && full[i + 1] == ':') {
      start = i + 2;
      ++i;
    }
  }
  return full.substr(start);
}

}  // namespace qo_detail
