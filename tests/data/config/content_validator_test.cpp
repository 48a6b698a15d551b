// The demo content set: every record loads through the registries in every path form, and the
// validator itself catches broken content.
#include <algorithm>
#include <fstream>
#include <iterator>
#include <ostream>

#include <gtest/gtest.h>

#include "config_test_env.h"
#include "content_validator.h"

namespace {

std::string Join(const std::vector<std::string>& lines) {
  std::string text;
  for (const auto& line : lines) text += "  " + line + "\n";
  return text;
}

// Loaded on the first call and shared by the tests of the process. It is const because later tests
// rely on it unchanged; BrokenContentTest edits a copy instead.
const ContentSet& Content() {
  static const ContentSet set = LoadContentFolder(QO_CONTENT_DIR);
  return set;
}

struct FormCase {
  const char* name;
  ContentForm form;
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of FormCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const FormCase& c, std::ostream* os) { *os << c.name; }

class ContentSetTest : public ::testing::TestWithParam<FormCase> {
 protected:
  // ValidateContent leaves the config state loaded, so it is reset here. A destructor also runs
  // when an ASSERT ends the test early.
  ~ContentSetTest() override { ResetConfigState(); }
};

TEST_P(ContentSetTest, LoadsCompletelyAndSoundly) {
  // An empty set has to stop the test here: the record count comparison below would hold for zero
  // against zero.
  ASSERT_FALSE(Content().recordKeys.empty());
  auto problems = ValidateContent(Content(), GetParam().form);
  EXPECT_TRUE(problems.empty()) << problems.size() << " problems:\n" << Join(problems);
  // Every file of the config loader became one record, and the registries hold what the runs
  // need; the name lists of both languages are the account layer's.
  EXPECT_EQ(ConfigAssets::Instance().RecordCount(), Content().recordKeys.size());
  // These counts are exact, so adding or removing such content means changing them too. The
  // registries are read as ValidateContent left them, which is why the checks follow that call.
  EXPECT_EQ(Content().frameworkRecordKeys.size(), 4u);
  EXPECT_EQ(Manager_Config_Battle::Instance().Battles.size(), 5u);
  EXPECT_EQ(Manager_Config_Weapon::Instance().Weapons.size(), 25u);
  EXPECT_EQ(ManagerConfigs::Instance().Shakes.size(), 4u);
}

// The last argument turns the case name into the test's suffix, as in
// Forms/ContentSetTest.LoadsCompletelyAndSoundly/ReleaseEnglish. GoogleTest accepts only unique
// names of letters, digits and underscores there.
INSTANTIATE_TEST_SUITE_P(Forms, ContentSetTest,
                         ::testing::Values(FormCase{"Development", {true, "ChineseSimplified"}},
                                           FormCase{"ReleaseChinese", {false, "ChineseSimplified"}},
                                           FormCase{"ReleaseEnglish", {false, "English"}}),
                         [](const auto& info) { return std::string(info.param.name); });

// Copies of the content with one fault each.
class BrokenContentTest : public ::testing::Test {
 protected:
  // The copied set still points at the shared directory source until the last line replaces it.
  // All three key lists go into the memory copy, since a key left out would be listed but have no
  // text. Dictionaries need no copying, as the set carries their texts itself.
  BrokenContentTest() : set_(Content()) {
    std::vector<std::string> keys = set_.recordKeys;
    keys.insert(keys.end(), set_.frameworkRecordKeys.begin(), set_.frameworkRecordKeys.end());
    keys.insert(keys.end(), set_.templateKeys.begin(), set_.templateKeys.end());
    memory_ = CopyToMemory(QO_CONTENT_DIR, keys);
    set_.source = memory_;
  }
  ~BrokenContentTest() override { ResetConfigState(); }

  static std::string Dev(const std::string& rest) { return ConfigTest::Dev(rest); }
  // Drops the key from the source and from the record lists, as if the file had never existed.
  // With the key still listed, the problem could come from loading that record instead of from
  // whatever needs it. Template keys are not handled here.
  void Remove(const std::string& key) {
    memory_->Remove(key);
    for (auto* keys : {&set_.recordKeys, &set_.frameworkRecordKeys})
      keys->erase(std::remove(keys->begin(), keys->end(), key), keys->end());
  }
  // Runs a full validation in the default form, development with ChineseSimplified, so a test may
  // change the content and call this again. One problem containing the fragment is enough; further
  // problems caused by the same fault do not matter.
  void Expect(const std::string& fragment) {
    auto problems = ValidateContent(set_, {});
    bool found = std::any_of(problems.begin(), problems.end(), [&](const std::string& p) {
      return p.find(fragment) != std::string::npos;
    });
    EXPECT_TRUE(found) << "no problem mentions \"" << fragment << "\"; found:\n" << Join(problems);
  }

  ContentSet set_;
  // The same object as set_.source, kept under its concrete type so that tests can call Set and
  // Remove on it.
  std::shared_ptr<MemoryConfigSource> memory_;
};

TEST_F(BrokenContentTest, ADanglingReferenceFails) {
  Remove(Dev("Configs/BulletDB/Bullet_2007.asset"));
  Expect("stateCfgs[0].stateConfig: reference to missing record");
}

TEST_F(BrokenContentTest, AMissingRequiredRecordFails) {
  Remove("Assets/Resource/Configs/CameraShakes/Shake_3.asset");
  Expect("missing required record Assets/Resource/Configs/CameraShakes/Shake_3.asset");
}

TEST_F(BrokenContentTest, AMissingBattleFails) {
  Remove(Dev("Configs/BattleDB/Battle_999.asset"));
  Expect("missing required record: battle 999");
}

TEST_F(BrokenContentTest, AMissingLocalizationKeyFails) {
  // Matched character for character, so a change of spacing or value in the English dictionary
  // makes the search fail. The assertion on removed then reports that, before a misleading result
  // from Expect.
  const std::string entry = R"(<String Key="[Weapon.3.nickName]" Value="Fan Cannon" />)";
  bool removed = false;
  for (auto& [key, text] : set_.dictionaries["English"]) {
    auto at = text.find(entry);
    if (at == std::string::npos) continue;
    text.erase(at, entry.size());
    removed = true;
  }
  ASSERT_TRUE(removed);
  Expect("English dictionary lacks [Weapon.3.nickName]");
}

TEST_F(BrokenContentTest, AKeyInTwoDictionaryTextsFails) {
  // Well formed by itself, so the fault lies only in repeating a key that another text of the
  // language already holds.
  set_.dictionaries["ChineseSimplified"].push_back(
      {"Extra.xml", R"(<Dictionaries><Dictionary Language="ChineseSimplified">)"
                    R"(<String Key="[Flight.101.realName]" Value="侦察机" /></Dictionary></Dictionaries>)"});
  Expect("ChineseSimplified dictionaries hold [Flight.101.realName] twice");
}

TEST_F(BrokenContentTest, AFlightIdNamedByAWaveMustExist) {
  Remove(Dev("Configs/FlightDB/Flight_103.asset"));
  Expect("Flight_103.asset: record not found");
}

TEST_F(BrokenContentTest, AMalformedRecordFails) {
  // Set keeps the key listed, so the loader still meets the record and finds its text ending
  // before a value.
  memory_->Set(Dev("Configs/WeaponDB/Weapon_12.asset"), R"({"$type": "WeaponConfig", "uniqueId": )");
  Expect("Weapon_12.asset: not a JSON object");
}

TEST_F(BrokenContentTest, ANumberTooLargeForJsonIsNamedSo) {
  // The syntax is valid JSON, but 1e999 exceeds the range of a double, about 1.8e308. It therefore
  // gets a message of its own, not the one for malformed text.
  memory_->Set(Dev("Configs/WeaponDB/Weapon_12.asset"), R"({"$type": "WeaponConfig", "uniqueId": 12, "x": 1e999})");
  Expect("Weapon_12.asset: a number too large for JSON");
}

// Every template is read and instantiated as the game shows it.
TEST_F(BrokenContentTest, ATemplateThatCannotBeShownFails) {
  const std::string login = "Assets/Resource/UIForm/Login.prefab";
  ASSERT_TRUE(std::count(set_.templateKeys.begin(), set_.templateKeys.end(), login)) << "the login form is checked";
  std::ifstream in(std::string(QO_CONTENT_DIR) + "/" + login, std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), {});
  // A file that did not open would give an empty text, and half of that would no longer be a
  // truncated template.
  ASSERT_GT(text.size(), 100u);
  struct Case {
    const char* name;
    std::string text;
    const char* problem;
  };
  const std::string unknown = R"({"name": "Login", "components": [{"$type": "NoSuchWidget"}]})";
  const std::string outside =
      R"({"name": "Login", "components": [{"$type": "Image", "sprite": {"$ref": "../../etc/passwd"}}]})";
  // Half a template already fails at reading. The other two are valid JSON, so they pass that step
  // and fail only when the component or the sprite key is resolved.
  const Case cases[] = {
      {"truncated", text.substr(0, text.size() / 2), "template does not read: "},
      {"unknown component", unknown, "template does not instantiate: "},
      {"key outside the content root", outside, "template does not instantiate: "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    memory_->Set(login, c.text);
    Expect(c.problem + login);
  }
}

// A dictionary the game's reader rejects is named by its file.
TEST_F(BrokenContentTest, ARejectedDictionaryIsNamed) {
  // A reference, so that the texts assigned in the loop reach the set that Expect validates.
  auto& texts = set_.dictionaries["English"];
  ASSERT_FALSE(texts.empty());
  const std::string key = texts.front().key;
  struct Case {
    const char* text;
    const char* problem;
  };
  // The first text breaks off inside a tag, so the file as a whole is rejected. The second is
  // well-formed XML whose entry has no Key, so just that entry is reported.
  const Case cases[] = {
      {R"(<Dictionaries><Dictionary Language="English"><String Key="k")", " is rejected"},
      {R"(<Dictionaries><Dictionary Language="English"><String Value="v"/></Dictionary></Dictionaries>)",
       " skips an entry"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    texts.front().text = c.text;
    Expect("dictionary " + key + c.problem);
  }
}

TEST_F(BrokenContentTest, AnUnknownClassFails) {
  memory_->Set(Dev("Configs/WeaponDB/Weapon_12.asset"), R"({"$type": "Spaceship", "uniqueId": 12})");
  Expect("Weapon_12.asset: unknown class \"Spaceship\"");
}

// The name lists are read with the account layer's own parser.
TEST_F(BrokenContentTest, NameListsAreCheckedByTheirOwnersParser) {
  const std::string first = "Assets/Resource/Localizations/ChineseSimplified/UserNames/FirstNames.asset";
  const std::string last = "Assets/Resource/Localizations/ChineseSimplified/UserNames/LastNames.asset";
  ASSERT_TRUE(std::count(set_.frameworkRecordKeys.begin(), set_.frameworkRecordKeys.end(), first));
  memory_->Set(first, R"({"$type": "UserNamesConfig", "names": "Ada"})");
  Expect(first + ": names is not a list");
  memory_->Set(first, R"({"$type": "UserNamesConfig", "names": []})");
  Expect(first + " lists no name");
  // The first-name list is still empty at this point, so its problem is reported again beside the
  // missing record; Expect looks only for its own fragment.
  Remove(last);
  Expect("missing required record " + last);
}

TEST_F(BrokenContentTest, ARecordMustCarryTheIdOfItsFile) {
  // The file name says 3002 while the record says 3003, and the message names both.
  memory_->Set(Dev("Configs/MissionDB/Mission_3002.asset"),
               R"({"$type": "MissionConfig", "uniqueID": 3003, "type": "PlayGame", "needNum": 5,
                   "awardType": "Mao", "awardNum": 5})");
  Expect("Mission_3002.asset holds the record of id 3003");
}

}  // namespace

TEST_F(BrokenContentTest, ATrashFlightThatStopsOffScreenFails) {
  // The distance is the sum of speed times time over the flight's steps: 3 * 2 + 3 * 8 = 30, the
  // number in the expected message.
  memory_->Set(Dev("Configs/FlightDB/Flight_103.asset"), R"({"$type": "FlightConfig", "uniqueId": 103, "et": "Trash",
    "health": 10, "flightFlies": [{"speedY": -3, "beforeTime": 2}, {"speedY": -3, "beforeTime": 8}]})");
  Expect("flight 103 flies only 30");
}

// The codex's levels follow the description lines: two or three lines, listed in the matching
// list, and each area's total is the sum of its monsters' lines plus one.
TEST_F(BrokenContentTest, CodexLevelsMustMatchTheDescriptionLines) {
  const std::string index = Dev("Configs/FlightDB/Flightillustrated.asset");
  std::ifstream in(std::string(QO_CONTENT_DIR) + "/" + index);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  struct Case {
    const char* from;
    const char* to;
    const char* problem;
  };
  // Each case breaks one rule. Area 3 offers 8 levels, that is 7 description lines plus one, so 9
  // is wrong. Flight 302 has three lines and disappears from threeDesc, which leaves it in neither
  // list. Flight 201 stays in threeDesc but is also added to twoDesc, where a flight with three
  // lines may not be.
  for (const Case& c : {Case{"\"area_3\": 8", "\"area_3\": 9", "area_3 is 9, its monsters offer 8 levels"},
                        Case{"\"threeDesc\": [201, 202, 301, 302]", "\"threeDesc\": [201, 202, 301]",
                             "codex flight 302 has 3 description lines and is listed with neither"},
                        Case{"\"twoDesc\": [101, 102, 103]", "\"twoDesc\": [101, 102, 103, 201]",
                             "codex flight 201 has 3 description lines and is listed with two"}}) {
    SCOPED_TRACE(c.problem);
    // Starts from the unchanged text each time, so the faults do not add up. The search must
    // succeed first: replacing nothing would test sound content.
    std::string broken = text;
    const auto at = broken.find(c.from);
    ASSERT_NE(at, std::string::npos);
    broken.replace(at, std::string(c.from).size(), c.to);
    memory_->Set(index, broken);
    Expect(c.problem);
  }
}
