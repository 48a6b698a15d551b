/*
 * Looks fields up by name in one JSON object, remembers which were found and reports the rest.
 * Named reads go through Take; a value found goes on to ReadValue, and Fail counts what is refused
 * in a counter shared with child readers. Finish must follow the last field, since it treats a
 * field not yet taken as unknown. The JSON object must outlive the reader and stay unchanged,
 * because the reader refers to it and recognises taken values by address.
 */
#include "data/config/record_reader.h"

#include <algorithm>

const nlohmann::json* RecordReader::Take(std::string_view name) {
  auto it = object_.find(name);
  if (it == object_.end()) return nullptr;
  if (taken_.empty()) taken_.reserve(object_.size());
  taken_.push_back(&*it);
  return &*it;
}

std::string RecordReader::Path(std::string_view name) const {
  std::string path;
  path.reserve(where_.size() + 2 + name.size());
  path += where_;
  // A top-level field gives "file: name", a field further in "file: list[1].name".
  path += nested_ ? "." : ": ";
  path += name;
  return path;
}

bool RecordReader::Fail(const std::string& where, std::string_view what) {
  ++*errors_;
  if (!sink_ || !sink_->Quiet()) engine::LogShortfall("config ", where, ": ", what);
  return false;
}

bool RecordReader::ReadRef(const nlohmann::json& j, const std::string& where, std::string& key) {
  // Exactly one member is allowed, so a "$ref" beside a second key is refused rather than half
  // read.
  if (!j.is_object() || j.size() != 1 || !j.contains("$ref") || !j["$ref"].is_string())
    return Fail(where, "expected {\"$ref\": \"<asset key>\"}");
  auto normalized = NormalizeAssetKey(j["$ref"].get_ref<const std::string&>());
  if (!normalized)
    return Fail(where, "invalid asset key \"" + j["$ref"].get<std::string>() + "\"");
  key = std::move(*normalized);
  return true;
}

void RecordReader::Text(std::string_view name, std::string& field) {
  const nlohmann::json* value = Take(name);
  if (!value) return;
  std::string where = Path(name);
  if (ReadValue(*value, field, where) && sink_ && !field.empty()) sink_->OnText(field, where);
}

void RecordReader::Text(std::string_view name, std::vector<std::string>& field) {
  const nlohmann::json* value = Take(name);
  if (!value) return;
  std::string where = Path(name);
  if (!ReadValue(*value, field, where) || !sink_) return;
  for (std::size_t i = 0; i < field.size(); ++i)
    if (!field[i].empty()) sink_->OnText(field[i], where + "[" + std::to_string(i) + "]");
}

void RecordReader::Finish() {
  for (auto it = object_.begin(); it != object_.end(); ++it) {
    if (it.key() == "$type" || std::find(taken_.begin(), taken_.end(), &it.value()) != taken_.end()) continue;
    if (sink_ && sink_->Quiet()) {
      ++*errors_;
      continue;
    }
    engine::LogWarning("config ", Path(it.key()), ": unknown field");
  }
}
