// The string dictionary of the current language: chosen once at creation, stored in the
// preference store, filled from the XML text assets labelled with the language's member name
// and "LocalizationXml", and read by code through GS and by localized widgets.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/assets.h"
#include "engine/core/routine.h"
#include "framework/core/mono_singleton.h"
#include "framework/core/runtime_utilities.h"
#include "framework/core/string_hash.h"
#include "framework/localization/language.h"

// Localized widgets (texts, images) that fill themselves from their dictionary key.
class ILocalizedCom {
 public:
  virtual ~ILocalizedCom() = default;
  virtual bool EnableLocalization() const = 0;
  virtual std::string GetLocalizationKey() const = 0;
  virtual std::string GetContent() const = 0;
  virtual void DoLocalize() = 0;
};

// A per-language value list offered to records.
template <typename T>
struct LocalizationSubData {
  ::Language Language = ::Language::Unspecified;
  T Value{};
};
template <typename T>
struct LocalizationData {
  std::vector<LocalizationSubData<T>> LocalizationSubDataList;
};

class LocalizationComponent : public MonoSingleton<LocalizationComponent> {
 public:
  static constexpr const char* kLanguagePrefKey = "Setting.Language";
  static constexpr const char* kLabel = "LocalizationXml";
  static constexpr const char* kSceneDictionary = "LocalizationSceneDictionary";
  static constexpr const char* kScriptDictionary = "LocalizationScriptDictionary";

  const char* typeName() const override { return "LocalizationComponent"; }

  // Scene settings, read when the component wakes. Set them on a component added to an
  // inactive object before activating it; the defaults are the game's.
  bool UseSystemLanguageForFirstLaunch = true;
  ::Language DefaultSupportLanguage = ::Language::ChineseSimplified;
  std::vector<::Language> SupportLanguages{::Language::ChineseSimplified, ::Language::English};
  bool Development = false;

  ::Language GetLanguage() const { return m_Language; }
  // Logs "Language is invalid." for Unspecified (and sets it all the same); stores the member
  // name under "Setting.Language" and saves the preference store.
  void SetLanguage(::Language language);

  // The value of `key`; for a missing key the warning text "<NoKey>" followed by the key.
  static std::string GS(std::string_view key);
  // The value of `formatKey` with {0}, {1} ... replaced; a missing key gives the same
  // "<NoKey>" text, unformatted.
  template <RuntimeUtilities::Formattable... Args>
    requires(sizeof...(Args) > 0)
  static std::string GS(std::string_view formatKey, const Args&... args) {
    const RuntimeUtilities::FormatArg list[] = {RuntimeUtilities::FormatArg(args)...};
    return GSList(formatKey, std::span<const RuntimeUtilities::FormatArg>(list, sizeof...(Args)));
  }
  static std::string GSList(std::string_view formatKey, std::span<const RuntimeUtilities::FormatArg> args);

  // Empties the dictionary and loads every text asset of the current language; `onDone` runs
  // once the dictionary is filled (or the load failed).
  void LoadLanguageDictionary(std::function<void()> onDone);
  // The same as a routine that ends when the dictionary is filled.
  engine::Routine LoadLanguageDictionary();

  // Merges one dictionary text. A duplicate or empty key, or a value with a malformed escape,
  // is reported and skipped and the rest of the text still loads; a text that cannot be read
  // is a logged error naming `key` (the dictionary file) and leaves the entries added before it.
  // False when anything was left out.
  bool ParseDictionary(std::string_view text, std::string_view key = "(dictionary text)");
  // False when HasRawString(key); otherwise resolves escapes (when `value` has a backslash)
  // and adds the entry. Raises UnescapeError for a malformed escape.
  bool AddRawString(std::string_view key, std::string_view value);
  // Logs "Key is invalid." and answers true for an empty key; otherwise whether it is present.
  bool HasRawString(std::string_view key) const;
  size_t dictionarySize() const { return m_Dictionary.size(); }

  // Test dictionary: while on, GS answers the key itself, followed by each argument after a
  // '|' ("key|a|b"), without looking anything up.
  void SetEchoKeys(bool on) { echoKeys_ = on; }

  void RegisterLocalizedCom(ILocalizedCom* com);
  void RemoveLocalizedCom(ILocalizedCom* com);

  // The run-time switch: stores the language, reloads the dictionary, localizes every live
  // widget again (newest first), awaits the registered flow tasks, notifies, then `onFinish`.
  void ChangeLanguage(::Language language, std::function<void()> onFinish);
  void RegisterOnLanguageChangedCallback(std::function<void(::Language)> callback);
  void RegisterChangeLanguageFlowTask(std::function<engine::Routine()> task);

  // "Unspecified", "简体中文", "繁體中文" or "English"; std::out_of_range naming "language" for
  // any other language.
  static std::string GetLanguageLabel(::Language language);
  // The device's language (Unspecified when the platform's code is not one of its 43).
  static ::Language SystemLanguage();
  // The platform's name of a language tag such as "zh-CN" ("ChineseSimplified"), "" when
  // the tag is none of the platform's codes.
  static std::string PlatformLanguageName(std::string_view tag);

 protected:
  void Awake() override;

 private:
  void ChooseLanguage();
  engine::Routine ChangeLanguageFlow(::Language language, std::function<void()> onFinish);
  std::string Lookup(std::string_view key, bool& found) const;

  std::unordered_map<std::string, std::string, StringHash, std::equal_to<>> m_Dictionary;
  ::Language m_Language = ::Language::Unspecified;
  std::vector<std::function<engine::Routine()>> m_ChangeLanguageTask;
  std::vector<std::function<void(::Language)>> OnLanguageChanged;
  std::vector<ILocalizedCom*> m_LocalizedComList;
  engine::AssetHandle dictionaryLoad_;
  int loadGeneration_ = 0;
  bool echoKeys_ = false;
};
