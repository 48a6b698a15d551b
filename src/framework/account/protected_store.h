// Protected key-value storage for credentials: an AES-256-GCM encrypted file in the save
// folder, with a random per-install key in a file beside it that only the user may read
// (mode 0600). Values never reach the log.
//
// Files in `folder`: "credentials.bin" = "QOPS" magic, format version 1, 12-byte nonce,
// ciphertext of a JSON object of texts, 16-byte tag (the magic and version authenticated as
// additional data); "credentials.key" = 32 random bytes.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "framework/assets/engine_scope.h"

class ProtectedStore {
 public:
  static constexpr const char* kDataFile = "credentials.bin";
  static constexpr const char* kKeyFile = "credentials.key";

  explicit ProtectedStore(std::filesystem::path folder);

  // The store in the save folder ("<persistent data folder>/Save") of the current engine.
  static ProtectedStore& Current();

  std::optional<std::string> Get(std::string_view key);
  // Writes the whole store at once; true only when the file on disk holds the value. False
  // (logged) when it could not be written, the value then being kept only in memory (a later
  // call with the same value tries the write again).
  bool Set(std::string_view key, std::string_view value);
  bool Erase(std::string_view key);
  bool Has(std::string_view key) { return Get(key).has_value(); }

  const std::filesystem::path& folder() const { return folder_; }

 private:
  void EnsureLoaded();
  void Load();
  bool Write();
  // The install key, created when missing; false (logged) when it cannot be had.
  bool LoadOrCreateKey(bool create);

  std::filesystem::path folder_;
  bool loaded_ = false;
  bool haveKey_ = false;
  bool written_ = true;  // the file holds values_
  unsigned char key_[32] = {};
  std::map<std::string, std::string, std::less<>> values_;
};
