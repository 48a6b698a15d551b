/*
 * Serves typed preferences from an in-memory map that mirrors one JSON file. Lookups, changes and
 * Save go through EnsureLoaded first, so the file is read at the first of them and not at
 * construction. Changes touch only the map and set dirty_; Save turns the map back into JSON and
 * clears the flag once the write succeeds. On disk a value is wrapped in a one-member object
 * naming its type, such as {"int": 5}, which ReadEntry checks on the way in.
 */
#include "engine/core/prefs.h"

#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/core/application.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace engine {
namespace fs = std::filesystem;
using nlohmann::json;

// ---- PreferenceStore ------------------------------------------------------------------------

PreferenceStore::PreferenceStore() = default;

PreferenceStore::PreferenceStore(fs::path file) : file_(std::move(file)) {}

// dirty_ is set only after a load, and loading fixes file_, so this late Save neither reads the
// file nor asks Application for a folder. Its result is dropped; a failure shows only in the log.
PreferenceStore::~PreferenceStore() {
  if (dirty_) Save();
}

// An empty file_ means the default location, so a store constructed with an empty path uses it
// too. Once resolved, the path stays the same for the store's life.
const fs::path& PreferenceStore::path() {
  if (file_.empty()) file_ = fs::path(Application::persistentDataPath()) / kFileName;
  return file_;
}

void PreferenceStore::EnsureLoaded() {
  if (loaded_) return;
  // Set before the attempt, so a missing or damaged file is tried once and not again on each
  // access.
  loaded_ = true;
  Load();
}

namespace {

// The value of one entry {"int"|"float"|"string": value}, or why it is malformed.
std::variant<PreferenceStore::Value, std::string> ReadEntry(const json& entry) {
  if (!entry.is_object() || entry.size() != 1) return std::string("is not one typed value");
  auto it = entry.begin();
  const json& v = it.value();
  if (it.key() == "int") {
    // Unsigned comes first because is_number_integer is also true for unsigned numbers, and one
    // above the int64 range would not survive the conversion below. 2147483647 passes here,
    // 2147483648 is refused, and 3.0 reaches the last return since it parses as floating point.
    if (v.is_number_unsigned()) {
      if (v.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<int>::max()))
        return PreferenceStore::Value(static_cast<int>(v.get<std::uint64_t>()));
      return std::string("holds an int beyond 32 bits");
    }
    if (v.is_number_integer()) {
      const std::int64_t n = v.get<std::int64_t>();
      if (n >= std::numeric_limits<int>::min() && n <= std::numeric_limits<int>::max())
        return PreferenceStore::Value(static_cast<int>(n));
      return std::string("holds an int beyond 32 bits");
    }
    return std::string("holds an int that is not a whole number");
  }
  if (it.key() == "float") {
    if (!v.is_number()) return std::string("holds a float that is not a number");
    const double d = v.get<double>();
    // The range SetFloat accepts: finite floats.
    if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(std::numeric_limits<float>::max()))
      return std::string("holds a float out of range");
    // Wrapped in Value explicitly, as in the other branches: for the string type a bare
    // std::string would select the outer variant's error alternative.
    return PreferenceStore::Value(static_cast<float>(d));
  }
  if (it.key() == "string") {
    if (!v.is_string()) return std::string("holds a string that is not a text");
    return PreferenceStore::Value(v.get<std::string>());
  }
  return "has the unknown type \"" + it.key() + "\"";
}

}  // namespace

void PreferenceStore::Load() {
  const fs::path& file = path();
  FileRead read = ReadRegularFile(file);
  // No file is the normal first run: nothing is logged and the map stays empty.
  if (read.status == ReadStatus::Missing) return;

  std::string problem;
  json doc;
  if (!read.ok()) {
    problem = "cannot be read (" + read.error + ")";
  } else {
    // With exceptions turned off, a syntax error gives a discarded value, which must be tested
    // before the document is used.
    doc = json::parse(read.bytes, nullptr, false);
    if (doc.is_discarded()) {
      problem = "is not valid JSON";
    } else if (!doc.is_object() || !doc.contains("values") || !doc["values"].is_object()) {
      problem = "has no \"values\" object";
    }
  }
  if (problem.empty()) {
    values_.clear();
    for (auto& [key, entry] : doc["values"].items()) {
      auto value = ReadEntry(entry);
      if (auto* why = std::get_if<std::string>(&value)) {
        // Dropping an entry does not set dirty_, so it stays in the file until some later change
        // is saved.
        LogError("Preferences file ", file.string(), ": the entry \"", key, "\" ", *why, "; it is dropped");
        continue;
      }
      values_[key] = std::move(std::get<Value>(value));
    }
    return;
  }
  auto moved = MoveAside(file);
  if (moved) {
    LogError("Preferences file ", file.string(), " ", problem, "; kept as ", moved->string(),
             ", starting with empty preferences");
  } else {
    LogError("Preferences file ", file.string(), " ", problem,
             "; it could not be moved aside, starting with empty preferences");
  }
  values_.clear();
}

// The pointer refers into values_, so it holds only until that entry is changed or erased.
template <typename T>
const T* PreferenceStore::Find(std::string_view key) {
  EnsureLoaded();
  auto it = values_.find(key);
  return it == values_.end() ? nullptr : std::get_if<T>(&it->second);
}

int PreferenceStore::GetInt(std::string_view key, int defaultValue) {
  const int* v = Find<int>(key);
  return v ? *v : defaultValue;
}

float PreferenceStore::GetFloat(std::string_view key, float defaultValue) {
  const float* v = Find<float>(key);
  return v ? *v : defaultValue;
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) {
  const std::string* v = Find<std::string>(key);
  return v ? *v : std::string(defaultValue);
}

template <typename T>
void PreferenceStore::Set(std::string_view key, T value) {
  EnsureLoaded();
  auto it = values_.find(key);
  if (it == values_.end()) {
    values_.emplace(std::string(key), Value(std::move(value)));
  } else {
    // Replaces the type along with the value: after SetInt then SetString on one key, GetInt
    // returns its default.
    it->second = Value(std::move(value));
  }
  dirty_ = true;
}

void PreferenceStore::SetInt(std::string_view key, int value) { Set(key, value); }

void PreferenceStore::SetFloat(std::string_view key, float value) {
  if (!std::isfinite(value)) {
    LogError("Preference \"", key, "\": the float value ", value, " cannot be stored");
    return;
  }
  Set(key, value);
}

void PreferenceStore::SetString(std::string_view key, std::string_view value) { Set(key, std::string(value)); }

bool PreferenceStore::HasKey(std::string_view key) {
  EnsureLoaded();
  return values_.find(key) != values_.end();
}

void PreferenceStore::DeleteKey(std::string_view key) {
  EnsureLoaded();
  auto it = values_.find(key);
  // Removing an absent key leaves dirty_ alone, so it causes no write.
  if (it == values_.end()) return;
  values_.erase(it);
  dirty_ = true;
}

void PreferenceStore::DeleteAll() {
  EnsureLoaded();
  if (values_.empty()) return;
  values_.clear();
  dirty_ = true;
}

bool PreferenceStore::Save() {
  EnsureLoaded();
  if (!dirty_) return true;
  json values = json::object();
  for (auto& [key, value] : values_) {
    if (auto* i = std::get_if<int>(&value)) {
      values[key] = {{"int", *i}};
    } else if (auto* f = std::get_if<float>(&value)) {
      // JSON has no NaN or infinity (they would be written as null): such a value is not kept.
      if (!std::isfinite(*f)) {
        LogError("Preference \"", key, "\": the float value ", *f, " cannot be stored; it is dropped");
        continue;
      }
      // Widening to double is exact, so the float read back equals the one stored.
      values[key] = {{"float", static_cast<double>(*f)}};
    } else {
      values[key] = {{"string", std::get<std::string>(value)}};
    }
  }
  json doc = {{"version", 1}, {"values", std::move(values)}};
  std::string error;
  // Invalid UTF-8 in a string value is replaced rather than failing the whole write.
  if (!WriteFileAtomically(path(), doc.dump(1, '\t', false, json::error_handler_t::replace) + "\n", &error)) {
    LogError("Preferences could not be saved: ", error);
    // dirty_ stays set here, so the next Save or the destructor tries again.
    return false;
  }
  dirty_ = false;
  return true;
}

PreferenceStore& Prefs::Store() { return Engine::Current().Service<PreferenceStore>(); }

}  // namespace engine
