// Random player names built from the first-name and last-name lists of the current language.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/core/singleton.h"

// A name list config asset: {"$type": "UserNamesConfig", "names": ["...", ...]}.
// The class is the account layer's own: the config loader of the data layer does not build it.
struct UserNamesConfig {
  static constexpr std::string_view kTypeName = "UserNamesConfig";
  std::vector<std::string> names;
  // Nullopt (with the reason) for a text that is not such a record.
  static std::optional<UserNamesConfig> Parse(std::string_view text, std::string* error = nullptr);
};

class UserNames : public Singleton<UserNames> {
 public:
  static constexpr const char* kFirstNamesPath = "Assets/Resource/Localizations/{0}/UserNames/FirstNames.asset";
  static constexpr const char* kLastNamesPath = "Assets/Resource/Localizations/{0}/UserNames/LastNames.asset";

  // Loads both lists of the current language; each completion stores its list.
  void LoadNames();
  // The last proposed name; a first one is drawn when there is none yet.
  std::string GetCurrent();
  // Draws a new name "<first> · <last>" (nothing while a list is not loaded or is empty). A
  // first name of 4 characters is never paired with a last name of 4 characters.
  void GetName();

  std::optional<UserNamesConfig> m_FirstNames;
  std::optional<UserNamesConfig> m_LastNames;
  std::string currentName;

 private:
  friend class Singleton<UserNames>;
  UserNames() = default;
};
