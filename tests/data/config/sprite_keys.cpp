/*
 * Reads the .asset and .prefab files under a root as JSON, gathers the image keys among their
 * strings and builds a map from each key to the files naming it. The report function walks that
 * map, asks the engine's resolver about each key with a file check bound to the same root, and
 * writes a line for each key left unresolved. Nothing is kept between calls, so both functions
 * read the folder tree anew.
 */
#include "sprite_keys.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <nlohmann/json.hpp>

#include "engine/gfx/sprite.h"

namespace fs = std::filesystem;

namespace {

bool IsImageKey(const std::string& s) {
  if (s.size() < 4) return false;
  std::string ext = s.substr(s.size() - 4);
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return ext == ".png" || ext == ".svg";
}

void Collect(const nlohmann::json& j, std::vector<std::string>& out) {
  if (j.is_string()) {
    if (IsImageKey(j.get<std::string>())) out.push_back(j.get<std::string>());
  } else if (j.is_array() || j.is_object()) {
    // Iterating an object yields its values only, so a member name ending in ".png" is not
    // collected.
    for (const auto& v : j) Collect(v, out);
  }
}

bool FileUnder(const std::string& root, const std::string& key) {
  // A leading slash would make the path join below drop `root`, and ".." could climb out of it.
  if (key.empty() || key.front() == '/' || key.find("..") != std::string::npos) return false;
  std::error_code ec;
  return fs::is_regular_file(fs::path(root) / key, ec);
}

}  // namespace

std::map<std::string, std::vector<std::string>> SpriteKeysNamed(const std::string& root,
                                                                const std::vector<std::string>& languages) {
  std::map<std::string, std::vector<std::string>> keys;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    if (!entry.is_regular_file()) continue;
    const std::string ext = entry.path().extension().string();
    if (ext != ".asset" && ext != ".prefab") continue;
    std::ifstream in(entry.path(), std::ios::binary);
    const nlohmann::json j = nlohmann::json::parse(std::istreambuf_iterator<char>(in), {}, nullptr, false);
    if (j.is_discarded()) continue;  // malformed records are the record check's to report
    std::vector<std::string> named;
    Collect(j, named);
    const std::string file = fs::relative(entry.path(), root).generic_string();
    for (const std::string& key : named) {
      const size_t slot = key.find("{0}");
      if (slot == std::string::npos) {
        // A file naming a key twice is listed twice here; UnservedSpriteKeys removes the repeats.
        keys[key].push_back(file);
        continue;
      }
      for (const std::string& lang : languages) keys[std::string(key).replace(slot, 3, lang)].push_back(file);
    }
  }
  return keys;
}

std::vector<std::string> UnservedSpriteKeys(const std::string& root, const std::vector<std::string>& languages) {
  std::vector<std::string> problems;
  for (auto& [key, files] : SpriteKeysNamed(root, languages)) {
    if (!engine::ResolveSpriteKey(key, [&root](std::string_view k) { return FileUnder(root, std::string(k)); }).empty()) continue;
    // std::unique drops only neighbouring repeats, so the sort must come first.
    std::sort(files.begin(), files.end());
    files.erase(std::unique(files.begin(), files.end()), files.end());
    std::string line = "sprite " + key + " has no file (named by";
    for (const auto& f : files) line += " " + f;
    problems.push_back(line + ")");
  }
  return problems;
}
