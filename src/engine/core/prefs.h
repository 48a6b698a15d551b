// The key-value preference store: typed int, float and string values kept in a JSON file under
// the persistent data folder.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "engine/core/files.h"

namespace engine {

// One store over one file. The file is read on first use; Save writes it atomically (a
// temporary file beside it, flushed, then renamed over it). A malformed entry (a value of the
// wrong type, an int beyond 32 bits, a float outside float range) is logged and dropped alone.
// A file that cannot be read at all (not JSON, not a regular file, too large) is logged, moved
// aside as "<file>.damaged-N" and the store starts empty. Unsaved changes are written when the
// store is destroyed. Main thread only.
class PreferenceStore {
 public:
  // A store over "prefs.json" in Application::persistentDataPath(), taken at first use.
  PreferenceStore();
  explicit PreferenceStore(std::filesystem::path file);
  ~PreferenceStore();
  PreferenceStore(const PreferenceStore&) = delete;
  PreferenceStore& operator=(const PreferenceStore&) = delete;

  static constexpr const char* kFileName = "prefs.json";
  using Value = std::variant<int, float, std::string>;

  // A key holding a value of another type reads as the default.
  int GetInt(std::string_view key, int defaultValue = 0);
  float GetFloat(std::string_view key, float defaultValue = 0.0f);
  std::string GetString(std::string_view key, std::string_view defaultValue = {});
  void SetInt(std::string_view key, int value);
  // NaN and infinities are refused (logged): JSON cannot hold them.
  void SetFloat(std::string_view key, float value);
  void SetString(std::string_view key, std::string_view value);
  bool HasKey(std::string_view key);
  void DeleteKey(std::string_view key);
  void DeleteAll();
  // Writes the file when anything changed since the last write; false (logged) on failure.
  bool Save();

  const std::filesystem::path& path();
  bool dirty() const { return dirty_; }

 private:
  void EnsureLoaded();
  void Load();
  // The value of a key when it is held as a T, else null.
  template <typename T>
  const T* Find(std::string_view key);
  template <typename T>
  void Set(std::string_view key, T value);

  std::filesystem::path file_;
  bool loaded_ = false;
  bool dirty_ = false;
  std::map<std::string, Value, std::less<>> values_;
};

// The preference store of the current engine (one per engine; the game has one engine).
struct Prefs {
  static PreferenceStore& Store();
  static int GetInt(std::string_view key, int defaultValue = 0) { return Store().GetInt(key, defaultValue); }
  static float GetFloat(std::string_view key, float defaultValue = 0.0f) { return Store().GetFloat(key, defaultValue); }
  static std::string GetString(std::string_view key, std::string_view defaultValue = {}) {
    return Store().GetString(key, defaultValue);
  }
  static void SetInt(std::string_view key, int value) { Store().SetInt(key, value); }
  static void SetFloat(std::string_view key, float value) { Store().SetFloat(key, value); }
  static void SetString(std::string_view key, std::string_view value) { Store().SetString(key, value); }
  static bool HasKey(std::string_view key) { return Store().HasKey(key); }
  static void DeleteKey(std::string_view key) { Store().DeleteKey(key); }
  static void DeleteAll() { Store().DeleteAll(); }
  static bool Save() { return Store().Save(); }
};

}  // namespace engine
