// Random player names and the banned-word filter.
#include <gtest/gtest.h>

#include <set>

#include "account_test_env.h"
#include "engine/core/assets.h"
#include "engine/core/log.h"
#include "engine/gfx/text_layout.h"
#include "framework/account/illegal_word_detection.h"
#include "framework/account/user_names.h"
#include "framework/core/runtime_utilities.h"

namespace {

using account_test::AccountTest;
using Found = std::map<int, int>;

// The word tables are static and loading adds to them, so they are emptied before and after each
// test. Detect returns start position to length, counted in UTF-16 units and not in bytes. The
// length covers the skip characters inside the match.
class BannedWords : public ::testing::Test {
 protected:
  void SetUp() override { IllegalWordDetection::ResetTables(); }
  void TearDown() override { IllegalWordDetection::ResetTables(); }
  static Found Detect(std::string_view text) { return IllegalWordDetection::DetectIllegalWords(text); }
};

TEST_F(BannedWords, NothingIsFoundBeforeAListIsLoaded) {
  EXPECT_TRUE(Detect("anything at all").empty());
  EXPECT_TRUE(Detect("").empty());
}

TEST_F(BannedWords, SkipCharactersInsideAWordAndCase) {
  IllegalWordDetection::Init(std::vector<std::string>{"ab"});
  struct Case {
    const char* text;
    Found found;
  };
  // In "a b" the space is passed over but counted, so the match is 3 long. The full stop is no
  // skip character and breaks the word. In "aab" the try at 0 fails and the scan goes on at the
  // next unit, which finds the word at 1.
  const Case cases[] = {
      {"xaby", {{1, 2}}},
      {"a b", {{0, 3}}},
      {"a·b", {{0, 3}}},
      {"a、b", {{0, 3}}},
      {"a\tb", {{0, 3}}},
      {"AB", {{0, 2}}},
      {"aB ab", {{0, 2}, {3, 2}}},
      {"a.b", {}},
      {"ba", {}},
      {"a", {}},
      {"aab", {{1, 2}}},
  };
  for (const Case& c : cases) EXPECT_EQ(Detect(c.text), c.found) << c.text;
}

TEST_F(BannedWords, ShortestMatchWinsAndMatchesDoNotOverlap) {
  // A one-unit entry gives way to a longer word from the same start and is used only when none
  // completes.
  IllegalWordDetection::Init(std::vector<std::string>{"a", "abc"});
  EXPECT_EQ(Detect("abc"), (Found{{0, 3}}));
  EXPECT_EQ(Detect("abd"), (Found{{0, 1}})) << "the single unit, then the scan goes on at 1";
  // At 0 the next unit is another "a", so only the single unit fits; the scan then finds the whole
  // "abc" at 1.
  EXPECT_EQ(Detect("aabc"), (Found{{0, 1}, {1, 3}}));
  // Without the reset the entry "a" would still be in the tables.
  IllegalWordDetection::ResetTables();
  IllegalWordDetection::Init(std::vector<std::string>{"ab", "abc"});
  // Among entries of two or more units the first one complete ends the match, so "ab" hides "abc".
  EXPECT_EQ(Detect("abc"), (Found{{0, 2}}));
  EXPECT_EQ(Detect("abcab"), (Found{{0, 2}, {3, 2}}));
}

TEST_F(BannedWords, EntriesAreUsedAsGiven) {
  // A skip character after the first unit never matches; one in front does not hinder.
  IllegalWordDetection::Init(std::vector<std::string>{"a b", " cd", "   ", "", "XY"});
  // The scan drops the space from the text and looks for "ab", which the entry with its space does
  // not equal.
  EXPECT_TRUE(Detect("a b").empty());
  EXPECT_EQ(Detect(" cd"), (Found{{0, 3}}));
  EXPECT_EQ(Detect("xy"), (Found{{0, 2}})) << "capitals in a list entry are lowered";
  // The three are "a b", " cd" and "XY"; the entry of spaces and the empty one are left out.
  EXPECT_EQ(IllegalWordDetection::wordCount(), 3u) << "blank entries are skipped";
}

TEST_F(BannedWords, LongWordsAndChineseText) {
  IllegalWordDetection::Init(std::vector<std::string>{"abcdefghij", "傻逼", "他妈的"});
  EXPECT_EQ(Detect("xxabcdefghijxx"), (Found{{2, 10}}));
  EXPECT_EQ(Detect("abcdefghi"), (Found{}));
  EXPECT_EQ(Detect("你是傻逼吗"), (Found{{2, 2}}));
  // Three characters and the two spaces between them make a length of 5.
  EXPECT_EQ(Detect("他 妈 的"), (Found{{0, 5}}));
  EXPECT_EQ(Detect("他妈"), (Found{}));
  // The longest entry, "abcdefghij", sets this value.
  EXPECT_EQ(IllegalWordDetection::maxWordLength(), 10u);
}

TEST_F(BannedWords, ReadTextSplitsAtTheThreeCommasAndListsAddUp) {
  engine::TextAsset asset{"k", "illegalWord", "foo,bar，baz、qux"};
  // The text uses the ASCII comma, the full-width comma and the enumeration comma once each, which
  // gives four words.
  IllegalWordDetection::Instance().ReadText(asset);
  EXPECT_EQ(IllegalWordDetection::Instance().badWords.size(), 4u);
  for (const char* w : {"foo", "bar", "baz", "qux"}) EXPECT_EQ(Detect(w), (Found{{0, 3}})) << w;
  IllegalWordDetection::Init(std::vector<std::string>{"zap", "foo"});
  EXPECT_EQ(Detect("zap"), (Found{{0, 3}}));
  // Init adds to the four words already loaded: "zap" is new and "foo" is not, so the count is 5.
  EXPECT_EQ(IllegalWordDetection::wordCount(), 5u) << "duplicates count once";
}

TEST_F(BannedWords, FilterMasksEveryUnitOfAFoundWord) {
  IllegalWordDetection::Init(std::vector<std::string>{"bad", "坏蛋"});
  // The mask is repeated for each unit of the match, skipped spaces included: "b a d" becomes five
  // stars, and the two Chinese characters become two, not one per byte.
  EXPECT_EQ(IllegalWordDetection::Filter("so b a d, 坏蛋!", "*"), "so *****, **!");
  EXPECT_EQ(IllegalWordDetection::Filter("fine", "*"), "fine");
  // An empty mask leaves the text as it is; it does not cut the word out.
  EXPECT_EQ(IllegalWordDetection::Filter("bad", ""), "bad");
}

TEST_F(BannedWords, TheSkipList) {
  const std::u16string& skip = IllegalWordDetection::SkipList();
  // The set drops repeats, so 339 is the number of different characters.
  EXPECT_EQ(std::set<char16_t>(skip.begin(), skip.end()).size(), 339u);
  for (char16_t c : {u' ', u'\n', u'·', u'、', u'！', u'α', u'Ω', u'①', u'→', u'─', u'\u3001'})
    EXPECT_TRUE(IllegalWordDetection::IsSkip(c)) << static_cast<int>(c);
  for (char16_t c : {u'a', u'Z', u'0', u'.', u',', u'傻', u'ς'}) EXPECT_FALSE(IllegalWordDetection::IsSkip(c)) << static_cast<int>(c);
}

TEST_F(BannedWords, TheAuthoredListLoads) {
  std::ifstream in(std::filesystem::path(QO_CONTENT_DIR) / "Assets/CorvaneFramework/Assets/Components/UserNames/illegalWord.txt");
  engine::TextAsset asset{"k", "illegalWord", std::string(std::istreambuf_iterator<char>(in), {})};
  IllegalWordDetection::Instance().ReadText(asset);
  // A file that could not be opened would read as empty text, and this check would then fail.
  EXPECT_GT(IllegalWordDetection::wordCount(), 10u);
  EXPECT_FALSE(Detect("我是 傻 逼").empty());
  EXPECT_FALSE(Detect("ADMIN").empty());
  // This is the form of a proposed player name. The spaces and the dot are skipped, so the filter
  // sees the two names run together and must still find nothing.
  EXPECT_TRUE(Detect("艾伦 · 沃克").empty());
}

class UserNamesTest : public AccountTest {
 protected:
  void SetUp() override {
    AccountTest::SetUp();
    // The names object is a singleton, so lists and a name left by an earlier test are cleared
    // here.
    names().m_FirstNames.reset();
    names().m_LastNames.reset();
    names().currentName.clear();
  }
  static UserNames& names() { return UserNames::Instance(); }
  // Counts characters, since a Chinese character takes three bytes in UTF-8.
  static size_t Chars(const std::string& s) { return engine::DecodeUtf8(s).size(); }
};

TEST_F(UserNamesTest, NoListsNoName) {
  names().GetName();
  EXPECT_EQ(names().GetCurrent(), "");
  names().m_FirstNames = UserNamesConfig{{"Ada"}};
  names().m_LastNames = UserNamesConfig{};
  EXPECT_EQ(names().GetCurrent(), "") << "an empty list proposes nothing";
}

TEST_F(UserNamesTest, AFourCharacterFirstNameNeverMeetsAFourCharacterLastName) {
  names().m_FirstNames = UserNamesConfig{{"莉莉安娜", "艾伦"}};
  names().m_LastNames = UserNamesConfig{{"布莱克伍", "沃克", "斯特林格"}};
  // The fixed seed makes the 200 draws the same on each run. Four pairs are allowed: the long
  // first name with the one short last name, and the short first name with all three.
  RuntimeUtilities::Random::SetSeed(99);
  std::set<std::string> seen;
  for (int i = 0; i < 200; ++i) {
    names().GetName();
    const std::string n = names().GetCurrent();
    const auto dot = n.find(" · ");
    ASSERT_NE(dot, std::string::npos) << n;
    // find and substr work in bytes, so the size of the separator is taken from the string; its
    // dot alone is two bytes.
    const std::string first = n.substr(0, dot), last = n.substr(dot + std::string(" · ").size());
    EXPECT_FALSE(Chars(first) == 4 && Chars(last) == 4) << n;
    seen.insert(n);
  }
  EXPECT_TRUE(seen.count("莉莉安娜 · 沃克"));
  EXPECT_TRUE(seen.count("艾伦 · 布莱克伍"));
}

TEST_F(UserNamesTest, OnlyFourCharacterLastNamesEndWithoutHanging) {
  names().m_FirstNames = UserNamesConfig{{"莉莉安娜", "艾伦"}};
  names().m_LastNames = UserNamesConfig{{"布莱克伍"}};
  engine::LogCapture log;
  for (int i = 0; i < 20; ++i) {
    names().GetName();
    // The long first name has no partner in this list, so drawing last names again for it would
    // never end. Each round has to come out with the short first name.
    EXPECT_EQ(names().GetCurrent(), "艾伦 · 布莱克伍");
  }
  names().m_FirstNames = UserNamesConfig{{"莉莉安娜"}};
  // Now no pair is allowed at all: the earlier name stays and an error is logged.
  names().currentName = "kept";
  names().GetName();
  EXPECT_EQ(names().GetCurrent(), "kept");
  EXPECT_TRUE(log.ContainsAt(engine::LogLevel::Error, "4 characters"));
}

TEST_F(UserNamesTest, TheListsOfTheLanguageLoad) {
  account_test::MakeContent(data_ / "content",
                            {"Assets/Resource/Localizations/ChineseSimplified/UserNames/FirstNames.asset",
                             "Assets/Resource/Localizations/ChineseSimplified/UserNames/LastNames.asset"});
  ASSERT_TRUE(engine::Assets::Get().UseContentRoot(data_ / "content"));
  names().LoadNames();
  // The two lists load separately over several frames, so both must be there before a name is
  // asked for.
  ASSERT_TRUE(StepUntil([&] { return names().m_FirstNames && names().m_LastNames; }));
  EXPECT_FALSE(names().m_FirstNames->names.empty());
  const std::string n = names().GetCurrent();
  EXPECT_NE(n.find(" · "), std::string::npos) << n;
}

TEST(UserNamesConfig, MalformedListsAreRefused) {
  EXPECT_TRUE(UserNamesConfig::Parse(R"({"$type": "UserNamesConfig", "names": ["a", "b"]})"));
  // The type field may be missing, and an empty list is still well formed. If the field is
  // present, it has to name this type, as the last bad case shows.
  EXPECT_TRUE(UserNamesConfig::Parse(R"({"names": []})"));
  for (const char* bad : {"", "[]", R"({"names": "a"})", R"({"names": [1]})", R"({"$type": "Other", "names": []})"})
    EXPECT_FALSE(UserNamesConfig::Parse(bad)) << bad;
}

}  // namespace
