/*
 * Converts between language values and their names through one table, where a value is the index
 * of its name.
 */
#include "framework/localization/language.h"

#include <array>

namespace {

// The order must match the enumeration exactly. A name left out would shift those after it and
// leave an empty last entry without a compile error.
constexpr std::array<std::string_view, kLanguageCount> kNames = {
    "Unspecified",       "Afrikaans",       "Albanian",      "Arabic",         "Basque",
    "Belarusian",        "Bulgarian",       "Catalan",       "ChineseSimplified",
    "ChineseTraditional", "ClassicalChinese", "Cantonese",    "Croatian",       "Czech",
    "Danish",            "Dutch",           "English",       "Estonian",       "Faroese",
    "Finnish",           "French",          "Georgian",      "German",         "Greek",
    "Hebrew",            "Hungarian",       "Icelandic",     "Indonesian",     "Italian",
    "Japanese",          "Korean",          "Latvian",       "Lithuanian",     "Macedonian",
    "Malayalam",         "Norwegian",       "Persian",       "Polish",         "PortugueseBrazil",
    "PortuguesePortugal", "Romanian",       "Russian",       "SerboCroatian",  "SerbianCyrillic",
    "SerbianLatin",      "Slovak",          "Slovenian",     "Spanish",        "Swedish",
    "Thai",              "Turkish",         "Ukrainian",     "Vietnamese",
};

}  // namespace

std::string_view ToString(Language language) {
  const auto i = static_cast<std::int32_t>(language);
  // Guards the table against values cast from arbitrary integers.
  if (i < 0 || i >= kLanguageCount) return {};
  return kNames[static_cast<size_t>(i)];
}

// Returns the index of the match: "English" gives 16, while "english" gives nothing.
std::optional<Language> ParseLanguage(std::string_view name) {
  for (size_t i = 0; i < kNames.size(); ++i)
    if (kNames[i] == name) return static_cast<Language>(i);
  return std::nullopt;
}
