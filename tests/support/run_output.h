// Reading the lines the game binary prints: the first line that starts with a prefix, and the
// {"screen": ...} lines of a script.
#pragma once

#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace qo_test {

// The first line of `out` that starts with `prefix`, or "".
inline std::string LineStarting(const std::string& out, const std::string& prefix) {
  std::istringstream in(out);
  for (std::string line; std::getline(in, line);)
    if (line.rfind(prefix, 0) == 0) return line;
  return "";
}

// The objects of the {"screen": ...} lines, in order.
inline std::vector<nlohmann::json> ScreenLines(const std::string& out) {
  std::vector<nlohmann::json> lines;
  std::istringstream in(out);
  for (std::string line; std::getline(in, line);)
    if (line.rfind("{\"screen\"", 0) == 0) lines.push_back(nlohmann::json::parse(line, nullptr, false)["screen"]);
  return lines;
}

}  // namespace qo_test
