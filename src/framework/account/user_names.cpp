/*
 * Turns two name-list assets into random "first · last" player names. LoadNames starts both loads,
 * and each completion parses its text into its own optional, so the lists may arrive in either
 * order. GetName draws only when both are present and not empty; until then GetCurrent can return
 * an empty string.
 */
#include "framework/account/user_names.h"

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/gfx/text_layout.h"
#include "framework/assets/assets_manager.h"
#include "framework/core/runtime_utilities.h"
#include "framework/localization/localization_component.h"

std::optional<UserNamesConfig> UserNamesConfig::Parse(std::string_view text, std::string* error) {
  auto fail = [error](std::string why) -> std::optional<UserNamesConfig> {
    if (error) *error = std::move(why);
    return std::nullopt;
  };
  // The last argument turns exceptions off: malformed text gives a discarded value, which the next
  // line tests.
  nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) return fail("not a JSON object");
  auto type = doc.find("$type");
  if (type != doc.end() && (!type->is_string() || type->get<std::string>() != UserNamesConfig::kTypeName))
    return fail("not a UserNamesConfig");
  UserNamesConfig cfg;
  auto names = doc.find("names");
  // A missing or null list counts as an empty one, which loads without an error but makes GetName
  // draw nothing.
  if (names == doc.end() || names->is_null()) return cfg;
  if (!names->is_array()) return fail("names is not a list");
  for (const auto& n : *names) {
    if (!n.is_string()) return fail("names holds an entry that is not a text");
    cfg.names.push_back(n.get<std::string>());
  }
  return cfg;
}

void UserNames::LoadNames() {
  Language language = Language::ChineseSimplified;
  if (LocalizationComponent::HasInstance() && LocalizationComponent::Instance()->GetLanguage() != Language::Unspecified)
    language = LocalizationComponent::Instance()->GetLanguage();
  const std::string lang(ToString(language));
  auto load = [](const std::string& key, std::optional<UserNamesConfig>& slot) {
    // The completion may run after this function has returned, so it copies the key and refers to
    // the slot, which is a member of the singleton. A failed load or parse leaves the slot as it
    // was.
    AssetsManager::Instance().LoadAsset<engine::TextAsset>(key).Completed(
        [&slot, key](const engine::AssetHandle& h) {
          const engine::TextAsset* a = h.asset();
          if (!a) return;
          std::string why;
          if (auto cfg = UserNamesConfig::Parse(a->text, &why)) slot = std::move(*cfg);
          else engine::LogError(key, ": ", why);
        });
  };
  load(RuntimeUtilities::Text::Format(kFirstNamesPath, lang), m_FirstNames);
  load(RuntimeUtilities::Text::Format(kLastNamesPath, lang), m_LastNames);
}

std::string UserNames::GetCurrent() {
  if (currentName.empty()) GetName();
  return currentName;
}

void UserNames::GetName() {
  if (!m_FirstNames || !m_LastNames) return;
  const auto& first = m_FirstNames->names;
  const auto& last = m_LastNames->names;
  if (first.empty() || last.empty()) return;
  // Counts decoded characters, not bytes: a Chinese name of 4 characters usually takes 12 bytes in
  // UTF-8.
  auto chars = [](const std::string& s) { return engine::DecodeUtf8(s).size(); };
  const int a = RuntimeUtilities::Random::GetRandom(static_cast<int>(first.size()));
  int b = RuntimeUtilities::Random::GetRandom(static_cast<int>(last.size()));
  if (chars(first[a]) == 4) {
    // The cap ends the loop even when no last name fits. With even draws and 9 in 10 last names
    // too long, all 65 draws miss about once in a thousand, and only then is the whole list
    // scanned.
    constexpr int kRedraws = 64;
    for (int k = 0; k < kRedraws && chars(last[b]) == 4; ++k)
      b = RuntimeUtilities::Random::GetRandom(static_cast<int>(last.size()));
    if (chars(last[b]) == 4) {
      // Few or no fitting last names: pick among those that fit.
      std::vector<int> fitting;
      for (int i = 0; i < static_cast<int>(last.size()); ++i)
        if (chars(last[i]) != 4) fitting.push_back(i);
      if (fitting.empty()) {
        engine::LogError("UserNames: every last name has 4 characters; the first name is drawn again");
        // No last name can fit, so the first name gives way and the last name already drawn stays.
        std::vector<int> shortFirst;
        for (int i = 0; i < static_cast<int>(first.size()); ++i)
          if (chars(first[i]) != 4) shortFirst.push_back(i);
        // With 4 characters in all names of both lists no pair is allowed, and the current name
        // stays unchanged.
        if (shortFirst.empty()) return;
        currentName = RuntimeUtilities::Text::Format(
            "{0} · {1}", first[shortFirst[RuntimeUtilities::Random::GetRandom(static_cast<int>(shortFirst.size()))]],
            last[b]);
        return;
      }
      b = fitting[RuntimeUtilities::Random::GetRandom(static_cast<int>(fitting.size()))];
    }
  }
  currentName = RuntimeUtilities::Text::Format("{0} · {1}", first[a], last[b]);
}
