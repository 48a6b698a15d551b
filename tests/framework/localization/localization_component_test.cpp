/*
 * Tests how the component chooses and stores its language, looks up and merges texts, loads
 * dictionaries by label, and switches language at run time. The component chooses as it wakes, so
 * preferences and device language are set before Make. Entries come in by hand, through
 * ParseDictionary or by a load from the content root, and the tests read them back through the
 * static GS after making a component. Loads and switches end in later frames, so those tests step
 * the engine until a callback or routine has run.
 */
#include "loc_test_env.h"

namespace {

using namespace loc_test;

// ---- Choosing the language ------------------------------------------------------------------

struct ChoiceCase {
  // Also becomes part of the test's name, so it must be unique and made of letters, digits and
  // underscores.
  const char* name;
  const char* stored;  // null: nothing stored
  // Language tag that replaces the fixture's zh-CN before the component wakes.
  const char* device;
  bool useSystem;
  // May be Unspecified. The expected choice is then ChineseSimplified, which is also the first
  // supported language in these cases.
  Language defaultLanguage;
  bool development;
  Language expected;
};

// Test labels show the case, not its bytes.
[[maybe_unused]] void PrintTo(const ChoiceCase& c, std::ostream* os) { *os << c.name; }

// Adds the parameter through WithParamInterface, because TestWithParam would bring in a second
// ::testing::Test base beside the fixture's.
class LanguageChoice : public LocalizationTest, public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(LanguageChoice, PicksAndStores) {
  const ChoiceCase& c = GetParam();
  // The stored name and the device tag must be in place before Make, which wakes the component and
  // so triggers the choice.
  if (c.stored) engine::Prefs::SetString("Setting.Language", c.stored);
  engine::Application::SetSystemLanguageOverride(std::string(c.device));
  LocalizationComponent* loc = Make(c.useSystem, c.defaultLanguage, {Language::ChineseSimplified, Language::English},
                                    c.development);
  EXPECT_EQ(loc->GetLanguage(), c.expected);
  // Holds for each row, so the development case too replaces the stored "English" with its
  // default.
  EXPECT_EQ(engine::Prefs::GetString("Setting.Language"), ToString(c.expected));
  EXPECT_FALSE(engine::Prefs::Store().dirty()) << "the choice is saved";
}

// Development mode takes the default at once; otherwise a valid stored name wins. Without one, the
// device language is used if the flag is set and the language is supported, and else the default.
// A stored "Unspecified" counts as a first launch and asks the device. A name that does not parse
// goes straight to the default: "english" on an en-US device gives ChineseSimplified, not English.
INSTANTIATE_TEST_SUITE_P(
    Cases, LanguageChoice,
    ::testing::Values(
        ChoiceCase{"FirstLaunchSupportedDevice", nullptr, "en-US", true, Language::ChineseSimplified, false, Language::English},
        ChoiceCase{"FirstLaunchUnsupportedDevice", nullptr, "fr-FR", true, Language::English, false, Language::English},
        ChoiceCase{"FirstLaunchFlagClear", nullptr, "en-US", false, Language::ChineseSimplified, false,
                   Language::ChineseSimplified},
        ChoiceCase{"DefaultUnspecified", nullptr, "fr-FR", true, Language::Unspecified, false, Language::ChineseSimplified},
        ChoiceCase{"StoredWins", "English", "zh-CN", true, Language::ChineseSimplified, false, Language::English},
        ChoiceCase{"StoredUnspecifiedIsFirstLaunch", "Unspecified", "en", true, Language::ChineseSimplified, false,
                   Language::English},
        ChoiceCase{"StoredGarbage", "Klingon", "en-US", true, Language::English, false, Language::English},
        ChoiceCase{"StoredGarbageDefaultUnspecified", "english", "en-US", true, Language::Unspecified, false,
                   Language::ChineseSimplified},
        ChoiceCase{"DevelopmentUsesDefault", "English", "en-US", true, Language::ChineseSimplified, true,
                   Language::ChineseSimplified}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LocalizationTest, ChosenLanguageIsKeptOnTheNextLaunch) {
  engine::Application::SetSystemLanguageOverride(std::string("en-GB"));
  EXPECT_EQ(Make(true)->GetLanguage(), Language::English);
  // A new engine on the same data folder acts as the next launch. The device is now Chinese and so
  // is the default, so English can only come from the stored choice.
  eng_.reset();
  engine::Application::SetSystemLanguageOverride(std::string("zh-CN"));
  eng_.emplace();
  EXPECT_EQ(Make(true)->GetLanguage(), Language::English);
}

TEST_F(LocalizationTest, SettingUnspecifiedLogsAndSetsAllTheSame) {
  LocalizationComponent* loc = Make();
  engine::LogCapture log;
  // The error is only a report: the value is still set and stored. On the next launch the stored
  // "Unspecified" counts as no choice.
  loc->SetLanguage(Language::Unspecified);
  EXPECT_TRUE(log.ContainsAt(engine::LogLevel::Error, "Language is invalid."));
  EXPECT_EQ(loc->GetLanguage(), Language::Unspecified);
  EXPECT_EQ(engine::Prefs::GetString("Setting.Language"), "Unspecified");
}

TEST(LanguageNames, MemberNamesRoundTrip) {
  // The languages are numbered from 0 without a gap up to kLanguageCount. A new member needs a
  // name of its own, or the round trip fails.
  for (int i = 0; i < kLanguageCount; ++i) {
    const auto l = static_cast<Language>(i);
    ASSERT_FALSE(ToString(l).empty()) << i;
    EXPECT_EQ(ParseLanguage(ToString(l)), l);
  }
  EXPECT_EQ(ToString(Language::ChineseSimplified), "ChineseSimplified");
  EXPECT_EQ(ToString(Language::Vietnamese), "Vietnamese");
  EXPECT_EQ(ParseLanguage("english"), std::nullopt) << "names are case-sensitive";
  // A number is not taken for an enumeration value.
  EXPECT_EQ(ParseLanguage("8"), std::nullopt);
  // Lies past the last language, as each value below kLanguageCount has a name. The answer is an
  // empty text, not an exception.
  EXPECT_EQ(ToString(static_cast<Language>(53)), "");
}

TEST(LanguageLabels, FourLanguagesHaveLabels) {
  EXPECT_EQ(LocalizationComponent::GetLanguageLabel(Language::Unspecified), "Unspecified");
  EXPECT_EQ(LocalizationComponent::GetLanguageLabel(Language::ChineseSimplified), "简体中文");
  EXPECT_EQ(LocalizationComponent::GetLanguageLabel(Language::ChineseTraditional), "繁體中文");
  EXPECT_EQ(LocalizationComponent::GetLanguageLabel(Language::English), "English");
  for (Language other : {Language::French, Language::Japanese, Language::Afrikaans}) {
    // Written out with try instead of EXPECT_THROW, because the message is checked as well.
    // ADD_FAILURE is reached only if nothing was thrown.
    try {
      LocalizationComponent::GetLanguageLabel(other);
      ADD_FAILURE() << "no error for " << ToString(other);
    } catch (const std::out_of_range& e) {
      EXPECT_NE(std::string(e.what()).find("language"), std::string::npos);
    }
  }
}

TEST(PlatformLanguages, TagsMapToPlatformNames) {
  // "EN_gb" shows that neither case nor an underscore in place of the hyphen matters. Plain "zh"
  // is simplified Chinese, while "zh-TW" and "zh-Hant-HK" are traditional. Unknown and empty tags
  // give an empty name.
  const std::pair<const char*, const char*> cases[] = {
      {"zh-CN", "ChineseSimplified"}, {"zh", "ChineseSimplified"},   {"zh-TW", "ChineseTraditional"},
      {"zh-Hant-HK", "ChineseTraditional"}, {"en-US", "English"},    {"EN_gb", "English"},
      {"pt-BR", "Portuguese"},        {"nb-NO", "Norwegian"},         {"xx", ""},
      {"", ""},
  };
  for (const auto& [tag, name] : cases) EXPECT_EQ(LocalizationComponent::PlatformLanguageName(tag), name) << tag;
}

TEST_F(LocalizationTest, SystemLanguageFollowsTheDevice) {
  // The result here is a Language, so tags without a match become Unspecified instead of an empty
  // name.
  const std::pair<const char*, Language> cases[] = {
      {"en-US", Language::English}, {"zh-TW", Language::ChineseTraditional}, {"pt-PT", Language::PortuguesePortugal},
      {"xx-YY", Language::Unspecified}, {"", Language::Unspecified}};
  for (const auto& [tag, lang] : cases) {
    // The override is read anew on each call, and no component has to exist for it.
    engine::Application::SetSystemLanguageOverride(std::string(tag));
    EXPECT_EQ(LocalizationComponent::SystemLanguage(), lang) << tag;
  }
}

// ---- Lookups and merging --------------------------------------------------------------------

TEST_F(LocalizationTest, GsOfAMissingKeyIsTheNoKeyText) {
  LocalizationComponent* loc = Make();
  // This entry is the contrast to the missing key. With arguments its placeholders are filled by
  // position, giving "3 of ten"; without arguments the text comes back with its placeholders
  // untouched.
  ASSERT_TRUE(loc->AddRawString("[Fmt]", "{0} of {1}"));
  engine::LogCapture log;
  EXPECT_EQ(LocalizationComponent::GS("[Missing]"), "<NoKey>[Missing]");
  EXPECT_TRUE(log.ContainsAt(engine::LogLevel::Warning, "<NoKey>[Missing]"));
  EXPECT_EQ(LocalizationComponent::GS("[Missing]", 1, "two"), "<NoKey>[Missing]") << "arguments are ignored";
  EXPECT_EQ(LocalizationComponent::GS("[Fmt]", 3, "ten"), "3 of ten");
  EXPECT_EQ(LocalizationComponent::GS("[Fmt]"), "{0} of {1}");
}

TEST_F(LocalizationTest, TestDictionaryEchoesKeysAndArguments) {
  LocalizationComponent* loc = Make();
  ASSERT_TRUE(loc->AddRawString("[K]", "value {0}"));
  // While echoing, even a key that is present gives itself and not its value, and the arguments
  // follow, parted by '|'. The entries are kept, so switching it off brings "value {0}" back.
  loc->SetEchoKeys(true);
  EXPECT_EQ(LocalizationComponent::GS("[K]"), "[K]");
  EXPECT_EQ(LocalizationComponent::GS("[Missing]", 3, "b", 1.5f), "[Missing]|3|b|1.5");
  loc->SetEchoKeys(false);
  EXPECT_EQ(LocalizationComponent::GS("[K]", 7), "value 7");
}

TEST_F(LocalizationTest, AddRawStringUnescapesOnlyValuesWithBackslashes) {
  LocalizationComponent* loc = Make();
  // The literal leaves a backslash and an n in the value, and the component turns the two into one
  // line break. The next value has no backslash and must come back unchanged, with its percent
  // sign, braces and tags.
  EXPECT_TRUE(loc->AddRawString("a", "two\\nlines"));
  EXPECT_TRUE(loc->AddRawString("b", "100% {0} <color=#fff>x</color>"));
  // A second value for a key is refused, and the first one stays, as the lookup below shows.
  EXPECT_FALSE(loc->AddRawString("a", "again"));
  EXPECT_EQ(LocalizationComponent::GS("a"), "two\nlines");
  EXPECT_EQ(LocalizationComponent::GS("b"), "100% {0} <color=#fff>x</color>");

  engine::LogCapture log;
  // True here means a reported error, not an entry: AddRawString refuses the empty key below.
  EXPECT_TRUE(loc->HasRawString("")) << "an empty key counts as present";
  EXPECT_TRUE(log.ContainsAt(engine::LogLevel::Error, "Key is invalid."));
  EXPECT_FALSE(loc->AddRawString("", "x"));
}

TEST_F(LocalizationTest, DuplicateAndEmptyKeysAreSkippedAndTheRestLoads) {
  LocalizationComponent* loc = Make();
  ASSERT_TRUE(loc->ParseDictionary(Dict("ChineseSimplified", R"(<String Key="k1" Value="one"/><String Key="k2" Value="two"/>)")));
  engine::LogCapture log;
  // The result is false as soon as one entry is refused, although k3 and k4 go in. It does not
  // tell whether the text added anything.
  EXPECT_FALSE(loc->ParseDictionary(Dict("ChineseSimplified",
      R"(<String Key="k3" Value="three"/><String Key="k2" Value="dup"/><String Key="" Value="empty"/><String Key="k4" Value="four"/>)")));
  EXPECT_TRUE(log.ContainsAt(engine::LogLevel::Warning,
                             "Can not add raw string with key 'k2' which may be invalid or duplicate."));
  EXPECT_TRUE(log.ContainsAt(engine::LogLevel::Warning,
                             "Can not add raw string with key '' which may be invalid or duplicate."));
  EXPECT_EQ(LocalizationComponent::GS("k2"), "two") << "the first text's value stays";
  EXPECT_EQ(LocalizationComponent::GS("k3"), "three");
  EXPECT_EQ(LocalizationComponent::GS("k4"), "four") << "entries after the duplicate still load";
  // k1 and k2 come from the first text, k3 and k4 from the second.
  EXPECT_EQ(loc->dictionarySize(), 4u);
}

TEST_F(LocalizationTest, BadEntriesAreSkippedAndBrokenTextsKeepEarlierEntries) {
  LocalizationComponent* loc = Make();
  engine::LogCapture log;
  // In this raw string the value of "bad" ends in a lone backslash, which cannot be unescaped,
  // while "\t" in the last value becomes a tab. The entry "nokey" has a key but no value. Each
  // fault costs only its own entry, yet makes the result false.
  EXPECT_FALSE(loc->ParseDictionary(Dict("ChineseSimplified",
      R"(<String Key="ok" Value="fine"/><String Key="bad" Value="trailing\"/><String Key="nokey"/><String Key="after" Value="a\tb"/>)")));
  EXPECT_TRUE(log.Contains("Can not unescape the value of key 'bad'"));
  EXPECT_EQ(LocalizationComponent::GS("ok"), "fine");
  EXPECT_EQ(LocalizationComponent::GS("after"), "a\tb");
  EXPECT_EQ(LocalizationComponent::GS("nokey"), "<NoKey>nokey");

  // Clears the captured messages and the noted shortfall, so that the checks below see only what
  // the broken text causes.
  log.Clear();
  engine::Log::ResetShortfalls();
  // The text breaks off inside a tag, so the parser fails and "x" does not get in. "ok", from the
  // text before, stays.
  const std::string broken = "<Dictionaries><Dictionary Language=\"ChineseSimplified\"><String Key=\"x\"";
  EXPECT_FALSE(loc->ParseDictionary(broken, "Assets/Dict/LocalizationScriptDictionary.xml"));
  EXPECT_TRUE(log.ContainsAt(engine::LogLevel::Error,
                             "Can not parse dictionary 'Assets/Dict/LocalizationScriptDictionary.xml' with exception '"));
  // One line, kept as what the player does not see.
  for (const auto& r : log.records()) EXPECT_EQ(r.message.find('\n'), std::string::npos) << r.message;
  EXPECT_NE(engine::Log::FirstShortfall().find("Can not parse dictionary"), std::string::npos);
  // The shortfall is kept outside the component, so it is cleared again for the tests that follow.
  engine::Log::ResetShortfalls();
  EXPECT_EQ(LocalizationComponent::GS("ok"), "fine");
  EXPECT_EQ(LocalizationComponent::GS("x"), "<NoKey>x");
}

TEST_F(LocalizationTest, OtherLanguagesOfATextAreIgnored) {
  LocalizationComponent* loc = Make();
  // Both blocks use the same key. Were the English one read too, it would come first, "zh" would
  // be refused as a duplicate, and the call would return false.
  EXPECT_TRUE(loc->ParseDictionary(
      "<Dictionaries><Dictionary Language=\"English\"><String Key=\"k\" Value=\"en\"/></Dictionary>"
      "<Dictionary Language=\"ChineseSimplified\"><String Key=\"k\" Value=\"zh\"/></Dictionary></Dictionaries>"));
  EXPECT_EQ(LocalizationComponent::GS("k"), "zh");
}

// ---- Loading from the asset system ------------------------------------------------------------

TEST_F(LocalizationTest, LoadMergesTheTwoDictionariesOfTheLanguage) {
  // Only the first two texts qualify, since they have both labels and one of the two file names.
  // Other.xml has the labels but another name, the next has the name but lacks the label
  // LocalizationXml, and the last is labelled English.
  AddText("Loc/zh/LocalizationSceneDictionary.xml", Dict("ChineseSimplified", R"(<String Key="scene" Value="场景"/>)"),
          "ChineseSimplified\nLocalizationXml\n");
  AddText("Loc/zh/LocalizationScriptDictionary.xml", Dict("ChineseSimplified", R"(<String Key="script" Value="脚本"/>)"),
          "ChineseSimplified\nLocalizationXml\n");
  AddText("Loc/zh/Other.xml", Dict("ChineseSimplified", R"(<String Key="other" Value="x"/>)"),
          "ChineseSimplified\nLocalizationXml\n");
  AddText("Loc/zh/Unlabelled/LocalizationScriptDictionary.xml",
          Dict("ChineseSimplified", R"(<String Key="unlabelled" Value="x"/>)"), "ChineseSimplified\n");
  AddText("Loc/en/LocalizationSceneDictionary.xml", Dict("English", R"(<String Key="english" Value="x"/>)"),
          "English\nLocalizationXml\n");
  UseContent();
  LocalizationComponent* loc = Make();
  // The load starts from an empty dictionary, so an entry added by hand before it is lost. The
  // size of 2 at the end shows this, and that no other text came in.
  ASSERT_TRUE(loc->AddRawString("stale", "gone after the reload"));
  Load(loc);
  EXPECT_EQ(LocalizationComponent::GS("scene"), "场景");
  EXPECT_EQ(LocalizationComponent::GS("script"), "脚本");
  EXPECT_EQ(loc->dictionarySize(), 2u);
}

TEST_F(LocalizationTest, LoadWithoutTextsLogsAndLeavesTheDictionaryEmpty) {
  UseContent();
  LocalizationComponent* loc = Make();
  ASSERT_TRUE(loc->AddRawString("stale", "x"));
  engine::LogCapture log;
  // The load ends through its callback even when no text is found, so a caller is not left
  // waiting. The old entry is removed although nothing replaces it.
  Load(loc);
  EXPECT_TRUE(log.ContainsAt(engine::LogLevel::Error, "标记"));
  EXPECT_EQ(loc->dictionarySize(), 0u);
}

TEST_F(LocalizationTest, AwaitingRoutineFindsTheDictionaryFilled) {
  AddText("Loc/LocalizationSceneDictionary.xml", Dict("ChineseSimplified", R"(<String Key="k" Value="v"/>)"),
          "ChineseSimplified\nLocalizationXml");
  UseContent();
  LocalizationComponent* loc = Make();
  std::string seen;
  // Takes pointers as parameters instead of capturing. A coroutine copies its parameters into its
  // own frame, while captures stay in the lambda object, which would have to outlive the routine.
  auto flow = [](LocalizationComponent* l, std::string* out) -> engine::Routine {
    co_await l->LoadLanguageDictionary();
    *out = LocalizationComponent::GS("k");
  };
  loc->StartCoroutine(flow(loc, &seen));
  // The routine is still waiting when StartCoroutine returns; the dictionary fills in a later
  // frame.
  EXPECT_EQ(seen, "");
  eng_->StepFrames(5);
  EXPECT_EQ(seen, "v");
}

// ---- The run-time switch --------------------------------------------------------------------

class FakeWidget : public ILocalizedCom {
 public:
  // Several widgets share the order list and none owns it, so it must outlive them.
  FakeWidget(std::string key, std::vector<std::string>* order) : key_(std::move(key)), order_(order) {}
  bool EnableLocalization() const override { return true; }
  std::string GetLocalizationKey() const override { return key_; }
  std::string GetContent() const override { return text_; }
  // Fetches the text again by its key and notes the key, so a test can see both the new text and
  // the order in which widgets were called.
  void DoLocalize() override {
    text_ = LocalizationComponent::GS(key_);
    order_->push_back(key_);
  }

 private:
  std::string key_;
  std::string text_;
  std::vector<std::string>* order_;
};

TEST_F(LocalizationTest, ChangeLanguageReloadsRelocalizesAndNotifies) {
  AddText("Loc/zh/LocalizationSceneDictionary.xml", Dict("ChineseSimplified", R"(<String Key="hi" Value="你好"/>)"),
          "ChineseSimplified\nLocalizationXml");
  AddText("Loc/en/LocalizationSceneDictionary.xml", Dict("English", R"(<String Key="hi" Value="Hello"/>)"),
          "English\nLocalizationXml");
  UseContent();
  LocalizationComponent* loc = Make();
  Load(loc);

  std::vector<std::string> order;
  // The second key is in neither dictionary: a missing text must not stop the pass over the
  // widgets.
  FakeWidget first("hi", &order), second("missing", &order);
  loc->RegisterLocalizedCom(&first);
  loc->RegisterLocalizedCom(&second);
  std::vector<std::string> steps;
  // Waits a frame on purpose. "task2" after "task1 end" shows that the tasks run one after another
  // and not side by side. The routine reaches steps through its lambda object, so the registered
  // function must stay alive until the routine ends.
  loc->RegisterChangeLanguageFlowTask([&steps]() -> engine::Routine {
    steps.push_back("task1 start");
    co_await engine::Wait::NextFrame();
    steps.push_back("task1 end");
  });
  loc->RegisterChangeLanguageFlowTask([&steps]() -> engine::Routine {
    steps.push_back("task2");
    co_return;
  });
  loc->RegisterOnLanguageChangedCallback([&steps](Language l) { steps.push_back("changed " + std::string(ToString(l))); });

  bool finished = false;
  loc->ChangeLanguage(Language::English, [&] {
    steps.push_back("finish");
    finished = true;
  });
  // The language and the stored name change within the call, before a frame runs. Texts, tasks,
  // callbacks and the finish call are awaited over the next frames.
  EXPECT_EQ(loc->GetLanguage(), Language::English);
  EXPECT_EQ(engine::Prefs::GetString("Setting.Language"), "English");
  for (int i = 0; i < 10 && !finished; ++i) eng_->StepFrames(1);
  ASSERT_TRUE(finished);
  EXPECT_EQ(first.GetContent(), "Hello");
  EXPECT_EQ(second.GetContent(), "<NoKey>missing");
  // The widgets were registered as "hi" and then "missing", so the list shows them called in
  // reverse.
  EXPECT_EQ(order, (std::vector<std::string>{"missing", "hi"})) << "newest widget first";
  EXPECT_EQ(steps, (std::vector<std::string>{"task1 start", "task1 end", "task2", "changed English", "finish"}));
  // The component was given the addresses of two local objects, so they are taken out before they
  // go out of scope.
  loc->RemoveLocalizedCom(&first);
  loc->RemoveLocalizedCom(&second);
}

TEST_F(LocalizationTest, ChangeToTheSameOrAnUnsupportedLanguageOnlyFinishes) {
  UseContent();
  LocalizationComponent* loc = Make();
  int finished = 0, notified = 0;
  loc->RegisterOnLanguageChangedCallback([&](Language) { ++notified; });
  engine::LogCapture log;
  // Asking for the current language is only a warning, while an unsupported one is an error. Both
  // run the finish callback within the call, as no frame is stepped here, so a caller that waits
  // for it goes on in either case.
  loc->ChangeLanguage(Language::ChineseSimplified, [&] { ++finished; });
  EXPECT_TRUE(log.ContainsAt(engine::LogLevel::Warning, "当前已是该语言"));
  loc->ChangeLanguage(Language::French, [&] { ++finished; });
  EXPECT_TRUE(log.ContainsAt(engine::LogLevel::Error, "当前并不支持该语言，若要支持，将语言加入SupportLanguages List中"));
  EXPECT_EQ(finished, 2) << "both finish at once";
  // Listeners hear of real changes only; a refused switch leaves them and the current language
  // alone.
  EXPECT_EQ(notified, 0);
  EXPECT_EQ(loc->GetLanguage(), Language::ChineseSimplified);
}

}  // namespace
