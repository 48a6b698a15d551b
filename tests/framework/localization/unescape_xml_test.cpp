/*
 * Checks how regex-style escapes become UTF-8 text, and how dictionary XML is read, edited and
 * written. The escape cases form a table run by one parameterized test, with errors and the NUL
 * byte tested apart. A LocalizationXml object works for one language and keeps its entries in
 * insertion order, each with content and a status. It stores escapes raw, so the two halves are
 * tested independently.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "framework/localization/localization_xml.h"
#include "framework/localization/regex_unescape.h"

namespace {

// `name` becomes part of the test's name, so it must be unique and made of letters, digits or
// underscores. `out` is a C string and cannot hold a NUL result.
struct UnescapeCase {
  const char* name;
  const char* in;
  const char* out;
};

// Test labels show the case, not its bytes.
[[maybe_unused]] void PrintTo(const UnescapeCase& c, std::ostream* os) { *os << c.name; }

class Unescape : public ::testing::TestWithParam<UnescapeCase> {};

TEST_P(Unescape, ResolvesEscapes) {
  EXPECT_EQ(RegexUnescape(GetParam().in), GetParam().out);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Unescape,
    ::testing::Values(UnescapeCase{"Plain", "no escapes here", "no escapes here"},
                      UnescapeCase{"LineFeed", "first\\nsecond", "first\nsecond"},
                      UnescapeCase{"TabReturn", "a\\tb\\rc", "a\tb\rc"},
                      UnescapeCase{"Backslash", "C:\\\\dir", "C:\\dir"},
                      UnescapeCase{"Hex", "\\x41\\x7a", "Az"},
                      UnescapeCase{"HexHigh", "\\xe9", "\xC3\xA9"},
                      UnescapeCase{"Unicode", "\\u4e2d\\u6587", "中文"},
                      UnescapeCase{"SurrogatePair", "\\uD83D\\uDE00", "\xF0\x9F\x98\x80"},
                      UnescapeCase{"LoneSurrogate", "\\uD83Dx", "\xEF\xBF\xBDx"},
                      UnescapeCase{"Octal", "\\101\\60\\1011", "A0A1"},
                      UnescapeCase{"Control", "\\cA\\cz", "\x01\x1A"},
                      UnescapeCase{"OtherCharacter", "\\q\\[\\\"", "q[\""},
                      UnescapeCase{"OtherMultiByte", "\\中", "中"},
                      UnescapeCase{"Bell", "\\a\\f\\v\\e", "\a\f\v\x1B"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(UnescapeErrors, MalformedEscapesRaise) {
  for (const char* bad : {"ends with \\", "\\x4", "\\x", "\\u12", "\\u12g4", "\\c", "\\c1"}) {
    EXPECT_THROW(RegexUnescape(bad), UnescapeError) << bad;
  }
}

TEST(UnescapeOctal, NulByteIsKept) {
  const std::string out = RegexUnescape("A\\0B");
  // The size is checked because a comparison with a C string would end at the NUL. The B also
  // shows that the octal run stops at the first non-octal character.
  ASSERT_EQ(out.size(), 3u);
  EXPECT_EQ(out[1], '\0');
}

constexpr const char* kTwoLanguages = R"(<?xml version="1.0" encoding="UTF-8"?>
<Dictionaries>
  <Comment>not a dictionary</Comment>
  <Dictionary Language="English">
    <String Key="[Start]" Value="Start"/>
    <Note Key="[Skip]" Value="ignored"/>
    <String Key="[Quit]" Value="Quit\nnow"/>
    <String Key="[Start]" Value="Second start"/>
  </Dictionary>
  <Dictionary Language="ChineseSimplified">
    <String Key="[Start]" Value="开始"/>
  </Dictionary>
  <Dictionary Language="English">
    <String Key="[Later]" Value="Later block"/>
  </Dictionary>
</Dictionaries>
)";

TEST(LocalizationXmlParse, ReadsOnlyItsLanguageAndFirstOfAKey) {
  LocalizationXml xml(Language::English);
  xml.ParseLocalizationXml(kTwoLanguages);
  // The two English blocks are merged. Of their four String elements the second "[Start]" is
  // dropped, and the Note element is ignored, which leaves three.
  ASSERT_EQ(xml.KeyValue().size(), 3u);
  EXPECT_EQ(xml.KeyValue()[0].first, "[Start]");
  EXPECT_EQ(xml.KeyValue()[0].second.Content, "Start");
  EXPECT_EQ(xml.KeyValue()[0].second.Status, LocalizationXml::ValueStatus::NewAdd);
  EXPECT_EQ(xml.KeyValue()[1].first, "[Quit]");
  EXPECT_EQ(xml.KeyValue()[1].second.Content, "Quit\\nnow") << "escapes stay raw in the text form";
  EXPECT_EQ(xml.KeyValue()[2].first, "[Later]");

  LocalizationXml zh(Language::ChineseSimplified);
  zh.ParseLocalizationXml(kTwoLanguages);
  std::string s;
  ASSERT_TRUE(zh.TryGetString("[Start]", s));
  EXPECT_EQ(s, "开始");
  EXPECT_FALSE(zh.TryGetString("[Quit]", s));
  // `s` held "开始" from the lookup above, so a failed lookup clears the output.
  EXPECT_EQ(s, "");
}

TEST(LocalizationXmlParse, StringWithoutKeyOrValueIsSkippedAndReported) {
  LocalizationXml xml(Language::English);
  std::vector<std::string> skipped;
  xml.ParseLocalizationXml(R"(<Dictionaries><Dictionary Language="English">
      <String Value="no key"/><String Key="a"/><String Key="b" Value="B"/>
    </Dictionary></Dictionaries>)",
                           &skipped);
  // One element lacks a key and one lacks a value. Neither stops the parse, and "b" after them is
  // still read.
  EXPECT_EQ(skipped.size(), 2u);
  ASSERT_EQ(xml.KeyValue().size(), 1u);
  EXPECT_EQ(xml.KeyValue()[0].first, "b");
}

// A dictionary without a Language is an error, whereas one for another language is merely passed
// over.
TEST(LocalizationXmlParse, BrokenDocumentsRaise) {
  const char* broken[] = {
      "<Dictionaries><Dictionary Language=\"English\">",                // not closed
      "<Other><Dictionary Language=\"English\"/></Other>",              // wrong root
      "<Dictionaries><Dictionary><String Key=\"a\" Value=\"b\"/></Dictionary></Dictionaries>",  // no Language
      "",
  };
  for (const char* text : broken) {
    LocalizationXml xml(Language::English);
    EXPECT_THROW(xml.ParseLocalizationXml(text), LocalizationXmlError) << text;
  }
}

TEST(LocalizationXmlEdit, AddReplaceAppendKeepOrderAndStatus) {
  LocalizationXml xml(Language::English);
  ASSERT_NE(xml.Add("a", "1"), nullptr);
  EXPECT_EQ(xml.Add("a", "other"), nullptr);
  EXPECT_FALSE(xml.Replace("missing", "x"));
  EXPECT_FALSE(xml.ContainsKey("missing"));

  // Replace returns whether the key exists, not whether anything changed; the status moves to
  // Modify only when the content differs.
  EXPECT_TRUE(xml.Replace("a", "1"));
  EXPECT_EQ(xml.TryGetValue("a")->Status, LocalizationXml::ValueStatus::NewAdd) << "same content: no change";
  EXPECT_TRUE(xml.Replace("a", "2"));
  EXPECT_EQ(xml.TryGetValue("a")->Status, LocalizationXml::ValueStatus::Modify);
  EXPECT_EQ(xml.TryGetValue("a")->Content, "2");

  xml.Append("b", "B");
  xml.Append("a", "3");
  // The map form of Append only adds missing keys, so "a" stays "3", while the single-key form
  // above overwrites. Overwriting keeps an entry's place, hence the order a, b, c.
  xml.Append(std::map<std::string, std::string>{{"a", "ignored"}, {"c", "C"}});
  ASSERT_EQ(xml.KeyValue().size(), 3u);
  EXPECT_EQ(xml.KeyValue()[0].second.Content, "3");
  EXPECT_EQ(xml.KeyValue()[1].first, "b");
  EXPECT_EQ(xml.KeyValue()[2].first, "c");
}

TEST(LocalizationXmlGenerate, WritesDeclarationAndRoundTrips) {
  LocalizationXml xml(Language::ChineseSimplified);
  xml.Add("[A]", "甲 & <乙> \"丙\"");
  xml.Add("[B]", "line\\nbreak");
  const std::string text = xml.GenerateLocalizationXml();
  // rfind from position 0 can match only at the start, so the declaration must come first.
  EXPECT_EQ(text.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>", 0), 0u) << text;
  EXPECT_NE(text.find("<Dictionary Language=\"ChineseSimplified\">"), std::string::npos);

  LocalizationXml back(Language::ChineseSimplified);
  back.ParseLocalizationXml(text);
  ASSERT_EQ(back.KeyValue().size(), 2u);
  EXPECT_EQ(back.KeyValue()[0].first, "[A]");
  EXPECT_EQ(back.KeyValue()[0].second.Content, "甲 & <乙> \"丙\"");
  EXPECT_EQ(back.KeyValue()[1].second.Content, "line\\nbreak");
}

}  // namespace
