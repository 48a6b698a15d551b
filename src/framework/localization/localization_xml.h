// One dictionary text in memory: the entries of one language in document order, with the
// editing operations of the authoring tools and the XML reader and writer.
//
//   <?xml version="1.0" encoding="UTF-8"?>
//   <Dictionaries>
//     <Dictionary Language="English">
//       <String Key="[Start]" Value="Start\nnow"/>
//     </Dictionary>
//   </Dictionaries>
#pragma once

#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "framework/localization/language.h"

class LocalizationXmlError : public std::runtime_error {
 public:
  LocalizationXmlError(std::string message, std::string where)
      : std::runtime_error(std::move(message)), where_(std::move(where)) {}
  // Where in the text the reader stopped.
  const std::string& where() const { return where_; }

 private:
  std::string where_;
};

class LocalizationXml {
 public:
  enum class ValueStatus : std::int32_t { None = 0, NewAdd = 1, Modify = 2 };
  struct Value {
    std::string Content;
    ValueStatus Status = ValueStatus::None;
  };
  using Entry = std::pair<std::string, Value>;

  LocalizationXml() = default;
  explicit LocalizationXml(Language language) : DictionaryLanguage(language) {}

  Language DictionaryLanguage = Language::Unspecified;

  // Reads the `Dictionary` elements of DictionaryLanguage and adds their `String` entries
  // (the first of a key counts). Raises LocalizationXmlError for text that is not XML, a root
  // other than `Dictionaries` or a `Dictionary` without `Language`. A `String` without `Key`
  // or `Value` is skipped and described in `skipped` when given.
  void ParseLocalizationXml(std::string_view xml, std::vector<std::string>* skipped = nullptr);

  bool ContainsKey(std::string_view key) const;
  const Value* TryGetValue(std::string_view key) const;
  // The content, or "" and false.
  bool TryGetString(std::string_view key, std::string& out) const;
  // Adds with status NewAdd unless the key is present; the new entry, or null.
  Value* Add(std::string_view key, std::string_view value);
  // Only for a present key: marks Modify when the content differs, then stores it.
  bool Replace(std::string_view key, std::string_view value);
  // Add, or Replace for a present key.
  void Append(std::string_view key, std::string_view value);
  // Add for every key not yet present.
  void Append(const std::map<std::string, std::string>& table);

  // The text format: declaration, one `Dictionary` of DictionaryLanguage, entries in order.
  std::string GenerateLocalizationXml() const;

  // The entries in insertion order.
  const std::vector<Entry>& KeyValue() const { return entries_; }

 private:
  std::vector<Entry> entries_;
  std::unordered_map<std::string, size_t> index_;
};
