/*
 * Reads and writes the dictionary text through pugixml and holds its entries in memory. The
 * entries sit in a vector in insertion order, and a hash map gives each key's position in it, so
 * lookups are fast while the generated text keeps the order. Parsing feeds the matching elements
 * through the same Add that editing code calls, so read entries also start with status NewAdd.
 * Values are kept as written: backslash escapes are neither resolved nor produced here.
 */
#include "framework/localization/localization_xml.h"

#include <sstream>

#include <pugixml.hpp>

// Nothing is rolled back on a throw: entries added from an earlier Dictionary element stay.
// Calling it again on the same object merges, because keys already present keep their first value.
void LocalizationXml::ParseLocalizationXml(std::string_view xml, std::vector<std::string>* skipped) {
  pugi::xml_document doc;
  const pugi::xml_parse_result parsed = doc.load_buffer(xml.data(), xml.size(), pugi::parse_default, pugi::encoding_utf8);
  if (!parsed) {
    throw LocalizationXmlError(parsed.description(), "at offset " + std::to_string(parsed.offset));
  }
  const pugi::xml_node root = doc.child("Dictionaries");
  // The second test rejects a text where another element precedes Dictionaries, since child()
  // finds the name at any position among the top-level nodes.
  if (!root || root != doc.document_element()) {
    throw LocalizationXmlError("The root element is not 'Dictionaries'.", "at the root");
  }
  const std::string_view wanted = ToString(DictionaryLanguage);
  int dictionaryIndex = 0;
  for (pugi::xml_node dict = root.first_child(); dict; dict = dict.next_sibling()) {
    if (dict.type() != pugi::node_element || std::string_view(dict.name()) != "Dictionary") continue;
    // Counts Dictionary elements of every language from 1, so the number in the error matches
    // their position in the text. The Language check below comes before the language filter, so a
    // missing attribute stops the read even in a dictionary of another language.
    ++dictionaryIndex;
    const pugi::xml_attribute lang = dict.attribute("Language");
    if (!lang) {
      throw LocalizationXmlError("A 'Dictionary' has no 'Language' attribute.",
                                 "at Dictionary #" + std::to_string(dictionaryIndex));
    }
    if (std::string_view(lang.value()) != wanted) continue;
    int stringIndex = 0;
    for (pugi::xml_node s = dict.first_child(); s; s = s.next_sibling()) {
      if (s.type() != pugi::node_element || std::string_view(s.name()) != "String") continue;
      ++stringIndex;
      const pugi::xml_attribute key = s.attribute("Key");
      const pugi::xml_attribute value = s.attribute("Value");
      if (!key || !value) {
        if (skipped) {
          skipped->push_back("String #" + std::to_string(stringIndex) + " of Dictionary '" +
                             std::string(wanted) + "' has no '" + (key ? "Value" : "Key") +
                             "' attribute");
        }
        continue;
      }
      Add(key.value(), value.value());
    }
  }
}

bool LocalizationXml::ContainsKey(std::string_view key) const { return index_.count(std::string(key)) != 0; }

// The pointer leads into entries_, so a later Add may invalidate it when the vector grows.
const LocalizationXml::Value* LocalizationXml::TryGetValue(std::string_view key) const {
  auto it = index_.find(std::string(key));
  return it == index_.end() ? nullptr : &entries_[it->second].second;
}

bool LocalizationXml::TryGetString(std::string_view key, std::string& out) const {
  const Value* v = TryGetValue(key);
  out = v ? v->Content : std::string();
  return v != nullptr;
}

LocalizationXml::Value* LocalizationXml::Add(std::string_view key, std::string_view value) {
  std::string k(key);
  if (index_.count(k)) return nullptr;
  // The position is taken before the push: with two entries stored, the new key maps to 2, where
  // push_back then places it. The key is copied here because the next line moves k away.
  index_.emplace(k, entries_.size());
  entries_.push_back({std::move(k), Value{std::string(value), ValueStatus::NewAdd}});
  return &entries_.back().second;
}

bool LocalizationXml::Replace(std::string_view key, std::string_view value) {
  auto it = index_.find(std::string(key));
  if (it == index_.end()) return false;
  Value& v = entries_[it->second].second;
  // Compared before the content is overwritten; storing an equal value leaves the status as it
  // was.
  if (v.Content != value) v.Status = ValueStatus::Modify;
  v.Content = std::string(value);
  return true;
}

void LocalizationXml::Append(std::string_view key, std::string_view value) {
  if (!Replace(key, value)) Add(key, value);
}

// Unlike the single-key Append, a present key keeps its old content here.
void LocalizationXml::Append(const std::map<std::string, std::string>& table) {
  for (const auto& [k, v] : table) Add(k, v);
}

std::string LocalizationXml::GenerateLocalizationXml() const {
  pugi::xml_document doc;
  pugi::xml_node decl = doc.append_child(pugi::node_declaration);
  decl.append_attribute("version") = "1.0";
  decl.append_attribute("encoding") = "UTF-8";
  pugi::xml_node dict = doc.append_child("Dictionaries").append_child("Dictionary");
  // The temporary string supplies the terminating zero that pugixml needs; it lives until the end
  // of the statement, and pugixml copies the text.
  dict.append_attribute("Language") = std::string(ToString(DictionaryLanguage)).c_str();
  for (const auto& [key, value] : entries_) {
    pugi::xml_node s = dict.append_child("String");
    s.append_attribute("Key") = key.c_str();
    s.append_attribute("Value") = value.Content.c_str();
  }
  std::ostringstream out;
  doc.save(out, "  ", pugi::format_default, pugi::encoding_utf8);
  return out.str();
}
