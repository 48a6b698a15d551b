// The banned-word filter: finds banned words in a text (case-insensitive for ASCII letters,
// ignoring skip characters such as blanks and punctuation inside a word) with per-code-unit
// tables that reject most positions without a set look-up.
//
// Texts are handled as UTF-16 code units and positions count those units; the UTF-8 overloads
// convert on the way in and out.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/assets.h"
#include "framework/core/singleton.h"

class IllegalWordDetection : public Singleton<IllegalWordDetection> {
 public:
  // The pieces of the last list read.
  std::vector<std::u16string> badWords;

  // Splits the asset's text at ',', U+FF0C and U+3001 and adds the pieces to the tables.
  void ReadText(const engine::TextAsset& asset);

  // Adds words to the tables. Entries that are empty or blank after trimming are skipped; the
  // others are used untrimmed, with ASCII capitals lowered. Calls add up.
  static void Init(const std::vector<std::u16string>& badwords);
  static void Init(const std::vector<std::string>& badwords);

  // Lowers the ASCII capitals A-Z in place and returns the text.
  static std::u16string& OriginalToLower(std::u16string& text);
  // Whether the text holds an ASCII capital A-Z.
  static bool EnsuranceLower(std::u16string_view text);

  // Start position -> length of each banned word found (shortest match of two or more units
  // at a start, else the single unit when it is itself banned; matches do not overlap).
  static std::map<int, int> DetectIllegalWords(std::u16string_view text);
  static std::map<int, int> DetectIllegalWords(std::string_view utf8);
  // Overwrites every unit of every found word with the first unit of `mask` (nothing without
  // a mask) and returns the text.
  static std::u16string& Filter(std::u16string& text, std::u16string_view mask);
  static std::string Filter(std::string_view utf8, std::string_view mask);

  // The skip characters ignored inside a candidate word.
  static const std::u16string& SkipList();
  static bool IsSkip(char16_t c);
  // Number of distinct banned words and the longest word's length.
  static size_t wordCount();
  static size_t maxWordLength();

  // Empties the tables (tests).
  static void ResetTables();

  static std::u16string ToUtf16(std::string_view utf8);
  static std::string ToUtf8(std::u16string_view utf16);

 private:
  friend class Singleton<IllegalWordDetection>;
  IllegalWordDetection() = default;
};
