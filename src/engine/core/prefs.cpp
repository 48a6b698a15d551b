#include "engine/core/prefs.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <fstream>
#include <limits>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/application.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace engine {
namespace fs = std::filesystem;
using nlohmann::json;

// ---- Files ----------------------------------------------------------------------------------

bool WriteFileAtomically(const fs::path& file, std::string_view bytes, std::string* error) {
  auto fail = [&](std::string what) {
    if (error) *error = std::move(what);
    return false;
  };
  std::error_code ec;
  if (file.has_parent_path()) {
    fs::create_directories(file.parent_path(), ec);
    if (ec) return fail("cannot create folder " + file.parent_path().string() + ": " + ec.message());
  }
  fs::path tmp = file;
  tmp += ".tmp-" + std::to_string(::getpid());
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) return fail("cannot create " + tmp.string() + ": " + std::strerror(errno));
  const char* p = bytes.data();
  size_t left = bytes.size();
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      std::string what = "cannot write " + tmp.string() + ": " + std::strerror(errno);
      ::close(fd);
      ::unlink(tmp.c_str());
      return fail(std::move(what));
    }
    p += n;
    left -= static_cast<size_t>(n);
  }
  if (::fsync(fd) != 0) {
    std::string what = "cannot flush " + tmp.string() + ": " + std::strerror(errno);
    ::close(fd);
    ::unlink(tmp.c_str());
    return fail(std::move(what));
  }
  if (::close(fd) != 0) {
    std::string what = "cannot close " + tmp.string() + ": " + std::strerror(errno);
    ::unlink(tmp.c_str());
    return fail(std::move(what));
  }
  if (::rename(tmp.c_str(), file.c_str()) != 0) {
    std::string what = "cannot rename " + tmp.string() + " to " + file.string() + ": " + std::strerror(errno);
    ::unlink(tmp.c_str());
    return fail(std::move(what));
  }
  return true;
}

std::optional<fs::path> MoveAside(const fs::path& file) {
  constexpr int kMaxCopies = 1000;
  for (int n = 1; n <= kMaxCopies; ++n) {
    fs::path target = file;
    target += ".damaged-" + std::to_string(n);
    std::error_code ec;
    if (fs::exists(target, ec) || ec) continue;
    fs::rename(file, target, ec);
    if (!ec) return target;
    return std::nullopt;
  }
  return std::nullopt;
}

// ---- PreferenceStore ------------------------------------------------------------------------

PreferenceStore::PreferenceStore() = default;

PreferenceStore::PreferenceStore(fs::path file) : file_(std::move(file)) {}

PreferenceStore::~PreferenceStore() {
  if (dirty_) Save();
}

const fs::path& PreferenceStore::path() {
  if (file_.empty()) file_ = fs::path(Application::persistentDataPath()) / kFileName;
  return file_;
}

void PreferenceStore::EnsureLoaded() {
  if (loaded_) return;
  loaded_ = true;
  Load();
}

void PreferenceStore::Load() {
  const fs::path& file = path();
  std::error_code ec;
  if (!fs::exists(file, ec)) return;

  std::string problem;
  std::map<std::string, Value, std::less<>> values;
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  if (in) text << in.rdbuf();
  if (!in || in.bad()) {
    problem = "cannot be read";
  } else {
    json doc = json::parse(text.str(), nullptr, false);
    if (doc.is_discarded()) {
      problem = "is not valid JSON";
    } else if (!doc.is_object() || !doc.contains("values") || !doc["values"].is_object()) {
      problem = "has no \"values\" object";
    } else {
      for (auto& [key, entry] : doc["values"].items()) {
        if (!entry.is_object() || entry.size() != 1) {
          problem = "holds a malformed entry \"" + key + "\"";
          break;
        }
        auto it = entry.begin();
        const json& v = it.value();
        if (it.key() == "int" && v.is_number_integer() && v.get<std::int64_t>() >= std::numeric_limits<int>::min() &&
            v.get<std::int64_t>() <= std::numeric_limits<int>::max()) {
          values[key] = static_cast<int>(v.get<std::int64_t>());
        } else if (it.key() == "float" && v.is_number()) {
          values[key] = static_cast<float>(v.get<double>());
        } else if (it.key() == "string" && v.is_string()) {
          values[key] = v.get<std::string>();
        } else {
          problem = "holds a malformed entry \"" + key + "\"";
          break;
        }
      }
    }
  }
  if (problem.empty()) {
    values_ = std::move(values);
    return;
  }
  in.close();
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
    return false;
  }
  dirty_ = false;
  return true;
}

PreferenceStore& Prefs::Store() { return Engine::Current().Service<PreferenceStore>(); }

}  // namespace engine
