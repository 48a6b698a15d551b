/*
 * Chooses the language, loads its dictionary texts and answers key lookups, and can switch
 * language at run time. Awake only picks and saves the language; the dictionary stays empty until
 * a load is started and finishes. A switch runs as a coroutine in a fixed order: save the
 * language, reload the dictionary, localize the registered widgets, await the registered tasks,
 * then call the change callbacks and the caller's `onFinish`. Static lookups go through the single
 * instance and return a marked key when nothing is found.
 */
#include "framework/localization/localization_component.h"

#include <algorithm>
#include <memory>
#include <stdexcept>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/prefs.h"
#include "framework/localization/localization_xml.h"
#include "framework/localization/regex_unescape.h"

namespace {

constexpr std::string_view kNoKey = "<NoKey>";

std::string NoKeyText(std::string_view key) {
  std::string s(kNoKey);
  s += key;
  return s;
}

}  // namespace

// ---- Language ------------------------------------------------------------------------------

void LocalizationComponent::Awake() { ChooseLanguage(); }

// A development setup takes the default language as it is. Otherwise a valid stored choice comes
// first, then the device language if that is allowed, then the default.
void LocalizationComponent::ChooseLanguage() {
  ::Language chosen = DefaultSupportLanguage;
  bool decided = Development;
  if (!decided) {
    // With nothing stored this yields "Unspecified", which parses and so lets the device language
    // be tried. Stored text that is no language name does not parse and goes straight to the
    // default.
    const std::string stored =
        engine::Prefs::GetString(kLanguagePrefKey, ToString(::Language::Unspecified));
    const auto parsed = ParseLanguage(stored);
    if (parsed && *parsed != ::Language::Unspecified) {
      chosen = *parsed;
      decided = true;
    } else if (parsed && UseSystemLanguageForFirstLaunch) {
      const auto device = ParseLanguage(PlatformLanguageName(engine::Application::systemLanguage()));
      // The device language counts only when it is one of the supported ones.
      if (device && std::find(SupportLanguages.begin(), SupportLanguages.end(), *device) != SupportLanguages.end()) {
        chosen = *device;
        decided = true;
      }
    }
  }
  if (!decided) {
    // The replacement is written back to the field, so later readers of the default see it too.
    if (DefaultSupportLanguage == ::Language::Unspecified) DefaultSupportLanguage = ::Language::ChineseSimplified;
    chosen = DefaultSupportLanguage;
  }
  SetLanguage(chosen);
}

// Records and saves the choice without loading any texts; the dictionary load is a separate step
// that reads `m_Language`.
void LocalizationComponent::SetLanguage(::Language language) {
  if (language == ::Language::Unspecified) engine::LogError("Language is invalid.");
  m_Language = language;
  engine::Prefs::SetString(kLanguagePrefKey, ToString(language));
  engine::Prefs::Save();
}

std::string LocalizationComponent::GetLanguageLabel(::Language language) {
  switch (language) {
    case ::Language::Unspecified: return "Unspecified";
    case ::Language::ChineseSimplified: return "简体中文";
    case ::Language::ChineseTraditional: return "繁體中文";
    case ::Language::English: return "English";
    default: break;
  }
  // Languages without a label above throw, so callers must keep to the four listed or catch this.
  throw std::out_of_range("Specified argument was out of the range of valid values. (Parameter 'language')");
}

// Maps a language tag to a name. "zh_Hant_TW" becomes "zh-hant-tw", splits into "zh" and
// "hant-tw", and gives "ChineseTraditional"; "en-US" gives "English". An unknown code gives an
// empty string.
std::string LocalizationComponent::PlatformLanguageName(std::string_view tag) {
  // The primary subtag, lower case; Chinese also looks at the script or region.
  std::string lower;
  for (char c : tag) lower += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : (c == '_' ? '-' : c));
  const std::string primary = lower.substr(0, lower.find('-'));
  // A tag with no separator has no rest; the size test keeps substr from starting past the end,
  // which would throw.
  const std::string rest = primary.size() < lower.size() ? lower.substr(primary.size() + 1) : std::string();
  if (primary == "zh") {
    // Compares prefixes because more subtags may follow the script or region.
    const bool traditional = rest.starts_with("hant") || rest.starts_with("tw") || rest.starts_with("hk") ||
                             rest.starts_with("mo");
    return traditional ? "ChineseTraditional" : "ChineseSimplified";
  }
  // Some languages appear under more than one code, such as the older "iw" and "in" beside "he"
  // and "id".
  static const std::pair<const char*, const char*> kCodes[] = {
      {"af", "Afrikaans"},  {"ar", "Arabic"},     {"eu", "Basque"},     {"be", "Belarusian"},
      {"bg", "Bulgarian"},  {"ca", "Catalan"},    {"cs", "Czech"},      {"da", "Danish"},
      {"nl", "Dutch"},      {"en", "English"},    {"et", "Estonian"},   {"fo", "Faroese"},
      {"fi", "Finnish"},    {"fr", "French"},     {"de", "German"},     {"el", "Greek"},
      {"he", "Hebrew"},     {"iw", "Hebrew"},     {"hu", "Hungarian"},  {"is", "Icelandic"},
      {"id", "Indonesian"}, {"in", "Indonesian"}, {"it", "Italian"},    {"ja", "Japanese"},
      {"ko", "Korean"},     {"lv", "Latvian"},    {"lt", "Lithuanian"}, {"nb", "Norwegian"},
      {"nn", "Norwegian"},  {"no", "Norwegian"},  {"pl", "Polish"},     {"pt", "Portuguese"},
      {"ro", "Romanian"},   {"ru", "Russian"},    {"sh", "SerboCroatian"}, {"sk", "Slovak"},
      {"sl", "Slovenian"},  {"es", "Spanish"},    {"sv", "Swedish"},    {"th", "Thai"},
      {"tr", "Turkish"},    {"uk", "Ukrainian"},  {"vi", "Vietnamese"},
  };
  for (const auto& [code, name] : kCodes)
    if (primary == code) return name;
  return {};
}

::Language LocalizationComponent::SystemLanguage() {
  const std::string name = PlatformLanguageName(engine::Application::systemLanguage());
  // The code table gives plain "Portuguese", which is not a member name, so it is settled before
  // parsing. Any other name that does not parse becomes Unspecified.
  if (name == "Portuguese") return ::Language::PortuguesePortugal;
  return ParseLanguage(name).value_or(::Language::Unspecified);
}

// ---- Lookups -------------------------------------------------------------------------------

std::string LocalizationComponent::Lookup(std::string_view key, bool& found) const {
  auto it = m_Dictionary.find(key);
  // `found` tells a missing key from one whose text is empty.
  found = it != m_Dictionary.end();
  return found ? it->second : std::string();
}

// With no instance, every key counts as missing. A missing key such as "title" comes back as
// "<NoKey>title" and is logged as a warning, so the gap shows on screen.
std::string LocalizationComponent::GS(std::string_view key) {
  LocalizationComponent* self = Instance();
  if (self && self->echoKeys_) return std::string(key);
  bool found = false;
  std::string value = self ? self->Lookup(key, found) : std::string();
  if (found) return value;
  std::string warning = NoKeyText(key);
  engine::LogWarning(warning);
  return warning;
}

std::string LocalizationComponent::GSList(std::string_view formatKey,
                                          std::span<const RuntimeUtilities::FormatArg> args) {
  LocalizationComponent* self = Instance();
  // In echo mode the format is not looked up; the key is followed by each argument behind a '|',
  // which keeps the arguments visible.
  if (self && self->echoKeys_) {
    std::string out(formatKey), error;
    for (const auto& arg : args) {
      out += '|';
      RuntimeUtilities::detail::FormatValue(out, arg, {}, error);
    }
    return out;
  }
  bool found = false;
  std::string format = self ? self->Lookup(formatKey, found) : std::string();
  if (!found) {
    std::string warning = NoKeyText(formatKey);
    engine::LogWarning(warning);
    return warning;
  }
  return RuntimeUtilities::Text::Format(std::string_view(format), args);
}

// An empty key is logged and reported as present, which makes AddRawString refuse it through the
// same test as a duplicate.
bool LocalizationComponent::HasRawString(std::string_view key) const {
  if (key.empty()) {
    engine::LogError("Key is invalid.");
    return true;
  }
  return m_Dictionary.find(key) != m_Dictionary.end();
}

bool LocalizationComponent::AddRawString(std::string_view key, std::string_view value) {
  if (HasRawString(key)) return false;
  // Only values with a backslash are unescaped. This may throw UnescapeError, and it comes before
  // the insertion, so a bad value leaves the dictionary unchanged.
  std::string content = value.find('\\') != std::string_view::npos ? RegexUnescape(value) : std::string(value);
  m_Dictionary.emplace(std::string(key), std::move(content));
  return true;
}

// ---- Dictionary texts ----------------------------------------------------------------------

bool LocalizationComponent::ParseDictionary(std::string_view text, std::string_view key) {
  // Entries that fail are logged and skipped while the rest are still added; the result is true
  // only when every entry went in. Text that cannot be parsed at all adds nothing.
  LocalizationXml xml(m_Language);
  std::vector<std::string> skipped;
  try {
    xml.ParseLocalizationXml(text, &skipped);
  } catch (const LocalizationXmlError& e) {
    engine::LogShortfall("Can not parse dictionary '", key, "' with exception '", e.what(), "' ", e.where(), ".");
    return false;
  }
  bool complete = skipped.empty();
  for (const std::string& why : skipped) engine::LogWarning("Can not add a dictionary entry: ", why, ".");
  // Inside this loop `key` is the entry's key and hides the parameter that names the dictionary.
  for (const auto& [key, value] : xml.KeyValue()) {
    bool added = false;
    try {
      added = AddRawString(key, value.Content);
    } catch (const UnescapeError& e) {
      engine::LogWarning("Can not unescape the value of key '", key, "': ", e.what());
      complete = false;
      continue;
    }
    // The first value stored for a key stays; a later duplicate is refused.
    if (!added) {
      engine::LogWarning("Can not add raw string with key '", key, "' which may be invalid or duplicate.");
      complete = false;
    }
  }
  return complete;
}

void LocalizationComponent::LoadLanguageDictionary(std::function<void()> onDone) {
  // Cleared at once, so lookups made before the load finishes find nothing.
  m_Dictionary.clear();
  // Numbers each load so that a late result can be told apart: if a second load starts before the
  // first ends, the first carries 1 against a current 2 and its texts are ignored.
  const int generation = ++loadGeneration_;
  engine::Ref<LocalizationComponent> self(this);
  dictionaryLoad_ = engine::Assets::Get().LoadTextsWithLabels(
      {std::string(ToString(m_Language)), kLabel},
      [self, generation, onDone = std::move(onDone)](const engine::AssetHandle& h) {
        LocalizationComponent* me = self.get();
        if (me && generation == me->loadGeneration_) {
          if (!h.succeeded()) {
            engine::LogError("标记");
          } else {
            // Other texts that carry the same labels are passed over.
            for (const engine::TextAsset* t : h.assets())
              if (t && (t->name == kSceneDictionary || t->name == kScriptDictionary)) me->ParseDictionary(t->text, t->key);
          }
        }
        // Called for failed and outdated loads too, since a waiting coroutine would otherwise
        // never resume.
        if (onDone) onDone();
      });
}

engine::Routine LocalizationComponent::LoadLanguageDictionary() {
  // The flag is shared because the callback may run before the wait begins or after this coroutine
  // is gone.
  auto done = std::make_shared<bool>(false);
  LoadLanguageDictionary([done] { *done = true; });
  co_await engine::Wait::Until([done] { return *done; });
}

// ---- Localized widgets and the run-time switch ---------------------------------------------

void LocalizationComponent::RegisterLocalizedCom(ILocalizedCom* com) {
  // The list holds plain pointers and owns nothing, so a widget has to be removed before it is
  // destroyed.
  if (com) m_LocalizedComList.push_back(com);
}

void LocalizationComponent::RemoveLocalizedCom(ILocalizedCom* com) {
  // Removes one entry per call; a widget registered twice must be removed twice.
  auto it = std::find(m_LocalizedComList.begin(), m_LocalizedComList.end(), com);
  if (it != m_LocalizedComList.end()) m_LocalizedComList.erase(it);
}

void LocalizationComponent::RegisterOnLanguageChangedCallback(std::function<void(::Language)> callback) {
  if (callback) OnLanguageChanged.push_back(std::move(callback));
}

void LocalizationComponent::RegisterChangeLanguageFlowTask(std::function<engine::Routine()> task) {
  if (task) m_ChangeLanguageTask.push_back(std::move(task));
}

void LocalizationComponent::ChangeLanguage(::Language language, std::function<void()> onFinish) {
  StartCoroutine(ChangeLanguageFlow(language, std::move(onFinish)));
}

engine::Routine LocalizationComponent::ChangeLanguageFlow(::Language language, std::function<void()> onFinish) {
  // Both refusals below still call `onFinish`, so the caller can rely on it to end a waiting
  // state.
  if (language == m_Language) {
    engine::LogWarning("当前已是该语言");
    if (onFinish) onFinish();
    co_return;
  }
  if (std::find(SupportLanguages.begin(), SupportLanguages.end(), language) == SupportLanguages.end()) {
    engine::LogError("当前并不支持该语言，若要支持，将语言加入SupportLanguages List中");
    if (onFinish) onFinish();
    co_return;
  }
  // Must come before the load, which picks its texts by `m_Language`.
  m_Language = language;
  engine::Prefs::SetString(kLanguagePrefKey, ToString(language));
  engine::Prefs::Save();
  co_await LoadLanguageDictionary();
  // Runs backwards so that a widget removing itself while localizing does not shift those still to
  // be visited.
  for (size_t i = m_LocalizedComList.size(); i-- > 0;) {
    if (i >= m_LocalizedComList.size()) continue;  // a widget removed others while localizing
    if (ILocalizedCom* com = m_LocalizedComList[i]) {
      com->DoLocalize();
    } else {
      m_LocalizedComList.erase(m_LocalizedComList.begin() + static_cast<std::ptrdiff_t>(i));
    }
  }
  // Indexed, with the size read again each round, because a task may register another while it is
  // awaited; the tasks run one after another.
  for (size_t i = 0; i < m_ChangeLanguageTask.size(); ++i) co_await m_ChangeLanguageTask[i]();
  // Works on a copy, so a callback can register further ones without disturbing the loop.
  for (auto& cb : std::vector<std::function<void(::Language)>>(OnLanguageChanged)) cb(language);
  if (onFinish) onFinish();
}
