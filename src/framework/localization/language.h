// The languages of the game's dictionaries. Member names are used verbatim as preference
// values, asset labels, the dictionary format's `Language` attribute and in asset paths.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

enum class Language : std::int32_t {
  Unspecified = 0,
  Afrikaans = 1,
  Albanian = 2,
  Arabic = 3,
  Basque = 4,
  Belarusian = 5,
  Bulgarian = 6,
  Catalan = 7,
  ChineseSimplified = 8,
  ChineseTraditional = 9,
  ClassicalChinese = 10,
  Cantonese = 11,
  Croatian = 12,
  Czech = 13,
  Danish = 14,
  Dutch = 15,
  English = 16,
  Estonian = 17,
  Faroese = 18,
  Finnish = 19,
  French = 20,
  Georgian = 21,
  German = 22,
  Greek = 23,
  Hebrew = 24,
  Hungarian = 25,
  Icelandic = 26,
  Indonesian = 27,
  Italian = 28,
  Japanese = 29,
  Korean = 30,
  Latvian = 31,
  Lithuanian = 32,
  Macedonian = 33,
  Malayalam = 34,
  Norwegian = 35,
  Persian = 36,
  Polish = 37,
  PortugueseBrazil = 38,
  PortuguesePortugal = 39,
  Romanian = 40,
  Russian = 41,
  SerboCroatian = 42,
  SerbianCyrillic = 43,
  SerbianLatin = 44,
  Slovak = 45,
  Slovenian = 46,
  Spanish = 47,
  Swedish = 48,
  Thai = 49,
  Turkish = 50,
  Ukrainian = 51,
  Vietnamese = 52,
};

inline constexpr int kLanguageCount = 53;

// The member name; "" for a value outside the enumeration.
std::string_view ToString(Language language);
// The member of that exact (case-sensitive) name.
std::optional<Language> ParseLanguage(std::string_view name);
