/*
 * Brings asset keys to one spelling and refuses rooted keys and ".." segments. NormalizeAssetKey
 * rebuilds a key segment by segment, while IsNormalAssetKey only inspects it, which lets
 * NormalAssetKeyView skip the copy for canonical keys.
 */
#include "engine/core/asset_key.h"

namespace engine {

std::optional<std::string> NormalizeAssetKey(std::string_view key) {
  if (key.empty() || key.find('\0') != std::string_view::npos || key.find(':') != std::string_view::npos)
    return std::nullopt;
  if (key.front() == '/' || key.front() == '\\') return std::nullopt;
  std::string out;
  out.reserve(key.size());  // the canonical form is never longer
  std::size_t start = 0;
  while (start <= key.size()) {
    std::size_t end = key.find_first_of("/\\", start);
    if (end == std::string_view::npos) end = key.size();
    const std::string_view part = key.substr(start, end - start);
    if (part == "..") return std::nullopt;
    // Separators are added only between kept segments, so "a\.//b/" becomes "a/b".
    if (!part.empty() && part != ".") {
      if (!out.empty()) out += '/';
      out += part;
    }
    start = end + 1;
  }
  if (out.empty()) return std::nullopt;
  return out;
}

bool IsNormalAssetKey(std::string_view key) {
  if (key.empty() || key.front() == '/' || key.back() == '/') return false;
  std::size_t start = 0;
  while (start <= key.size()) {
    std::size_t end = key.find('/', start);
    if (end == std::string_view::npos) end = key.size();
    const std::string_view part = key.substr(start, end - start);
    if (part.empty() || part == "." || part == "..") return false;
    start = end + 1;
  }
  // The explicit length 3 keeps the NUL in the searched set; built from the bare literal, the view
  // would end before it.
  return key.find_first_of(std::string_view("\\:\0", 3)) == std::string_view::npos;
}

std::optional<std::string_view> NormalAssetKeyView(std::string_view key, std::string& scratch) {
  if (IsNormalAssetKey(key)) return key;
  std::optional<std::string> normal = NormalizeAssetKey(key);
  if (!normal) return std::nullopt;
  scratch = std::move(*normal);
  // The result points into either the caller's key or scratch, so both must outlive it unchanged.
  return std::string_view(scratch);
}

}  // namespace engine
