// Path formats, key formatting, label tables and the fixed tables of GameConstData.
#include <gtest/gtest.h>

#include <ostream>

#include "config_test_env.h"
#include "data/config/config_paths.h"
#include "engine/core/application.h"
#include "engine/core/engine.h"
#include "framework/localization/localization_component.h"
#include "support/temp_folder.h"

namespace {

// Checks how asset keys are formed from path patterns, how enumeration names are written and
// parsed, and what the label and fixed tables hold. A path test first sets the development switch
// and the language on the ConfigAssets singleton, then compares what ConfigPath answers, or what a
// registry requested from source(), with the full key. Labels behave differently from paths: they
// are looked up at the first access and then stay, while a path is formed anew at each call. A
// label lookup therefore has to be set before GameConstData::Instance() is first used.
class GameConstDataTest : public ConfigTest {};

TEST(FormatKey, ReplacesNumberedPlaceholders) {
  EXPECT_EQ(FormatKey("Box_{0}.prefab", 3), "Box_3.prefab");
  // Placeholders may repeat and come in any order: argument 0 is "a" and argument 1 is "b", so
  // {1}-{0}-{1} gives b-a-b.
  EXPECT_EQ(FormatKey("{1}-{0}-{1}", "a", "b"), "b-a-b");
  // An enumeration argument is written as its member name, not as its number; prefab keys such as
  // Burst_3.prefab depend on that.
  EXPECT_EQ(FormatKey("{0}", WeaponQuality::Purple), "Purple");
  EXPECT_EQ(FormatKey("{0}", FlightBoom::Burst_5), "Burst_5");
  EXPECT_EQ(FormatKey("{0}", std::int64_t{-12}), "-12");
  // Only {0} has an argument here. {2} points past the arguments and {x} is no number, so both
  // stay in the text as they are.
  EXPECT_EQ(FormatKey("{0}{2}{x}", 1), "1{2}{x}");
}

// The formats are pointers to members, so the case table can be built without a GameConstData
// instance; the test body applies them to Instance().
struct PathCase {
  const char* name;
  bool development;
  const char* language;
  std::int64_t id;
  std::string GameConstData::*development_format;
  std::string GameConstData::*release_format;
  const char* expected;
};

// GoogleTest finds this by argument-dependent lookup and shows the case name; otherwise a failure
// would print the bytes of the struct.
void PrintTo(const PathCase& c, std::ostream* os) { *os << c.name; }

// GameConstDataTest already is a test fixture, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class ConfigPathTest : public GameConstDataTest, public ::testing::WithParamInterface<PathCase> {};

TEST_P(ConfigPathTest, FormsTheKeyOfTheSwitchedForm) {
  const auto& c = GetParam();
  ConfigAssets::Instance().SetDevelopment(c.development);
  ConfigAssets::Instance().SetLanguage(c.language);
  const auto& paths = GameConstData::Instance();
  // ConfigPath gets both forms and picks one by the development switch. Id 1203 in English gives
  // .../Localizations/English/... in release form, while the development form has the fixed
  // LocalizationData folder and shows no language.
  EXPECT_EQ(ConfigPath(paths.*c.development_format, paths.*c.release_format, c.id), c.expected);
}

using G = GameConstData;
// The index case passes id 0, yet its key holds no number, so a format without a placeholder
// ignores the id.
INSTANTIATE_TEST_SUITE_P(
    Paths, ConfigPathTest,
    ::testing::Values(
        PathCase{"WeaponReleaseEnglish", false, "English", 1203, &G::WEAPON_ASSET_PATH_,
                 &G::WEAPON_ASSET_PATH,
                 "Assets/Resource/Localizations/English/Configs/WeaponDB/Weapon_1203.asset"},
        PathCase{"WeaponDevelopment", true, "English", 1203, &G::WEAPON_ASSET_PATH_,
                 &G::WEAPON_ASSET_PATH,
                 "Assets/Resource/Configs/LocalizationData/Configs/WeaponDB/Weapon_1203.asset"},
        PathCase{"FlightRelease", false, "ChineseSimplified", 1, &G::FLIGHT_ASSET_PATH_,
                 &G::FLIGHT_ASSET_PATH,
                 "Assets/Resource/Localizations/ChineseSimplified/Configs/FlightDB/Flight_1.asset"},
        PathCase{"SkillDevelopment", true, "English", 42, &G::SKILL_ASSET_PATH_,
                 &G::SKILL_ASSET_PATH,
                 "Assets/Resource/Configs/LocalizationData/SkillStates/OutTrees/SkillState_42.asset"},
        PathCase{"IndexRelease", false, "English", 0, &G::SKILL_STATE_FILES_,
                 &G::SKILL_STATE_FILES,
                 "Assets/Resource/Localizations/English/SkillStates/SkillStateFiles.asset"},
        PathCase{"NewYearMissionRelease", false, "English", 7, &G::NEWYEAR_ACTIVITYMISSION_,
                 &G::NEWYEAR_ACTIVITYMISSION,
                 "Assets/Resource/Localizations/English/Configs/NewYearActDB/ActivityMissionDB/"
                 "NYMission_7.asset"},
        PathCase{"MissionDevelopment", true, "English", 1001, &G::MISSION_ASSET_PATH_,
                 &G::MISSION_ASSET_PATH,
                 "Assets/Resource/Configs/LocalizationData/Configs/MissionDB/Mission_1001.asset"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameConstDataTest, TheRegistryRequestsTheSwitchedForm) {
  const std::string release =
      "Assets/Resource/Localizations/English/Configs/WeaponDB/Weapon_1203.asset";
  const std::string development = Dev("Configs/WeaponDB/Weapon_1204.asset");
  // Two different ids are used because a weapon that is already loaded is not requested again, and
  // the second load would then leave no request to compare.
  source().Set(release, R"({"$type": "WeaponConfig", "uniqueId": 1203})");
  source().Set(development, R"({"$type": "WeaponConfig", "uniqueId": 1204})");
  ConfigAssets::Instance().SetDevelopment(false);
  ConfigAssets::Instance().SetLanguage("English");
  Manager_Config_Weapon::Instance().LoadWeapon(1203, {});
  ConfigAssets::Instance().SetDevelopment(true);
  Manager_Config_Weapon::Instance().LoadWeapon(1204, {});
  // Requests are compared in order, so this also proves that neither load tried the other form of
  // its key.
  EXPECT_EQ(source().requests(), (std::vector<std::string>{release, development}));
  EXPECT_NE(Manager_Config_Weapon::Instance().GetWeapon(1203), nullptr);
  EXPECT_NE(Manager_Config_Weapon::Instance().GetWeapon(1204), nullptr);
}

TEST_F(GameConstDataTest, LabelsAreLookedUpOnceInTheLanguageOfTheFirstAccess) {
  // The lookup captures this variable by reference, so a second lookup after the change to "en"
  // would show up as a label that starts with "en".
  std::string language = "zh";
  GameConstData::SetLabelLookup([&](const std::string& key) { return language + key; });
  ConfigAssets::Instance().SetDevelopment(false);
  ConfigAssets::Instance().SetLanguage("ChineseSimplified");
  const auto& data = GameConstData::Instance();
  EXPECT_EQ(data.AttributeTypeString.at(AttributeType::CriticalHit), "zh[Attribute.Critical]");
  language = "en";
  ConfigAssets::Instance().SetLanguage("English");
  EXPECT_EQ(GameConstData::Instance().AttributeTypeString.at(AttributeType::CriticalHit),
            "zh[Attribute.Critical]");
  // Unlike the labels, the path follows the new language, even through the reference taken before
  // the change.
  EXPECT_EQ(ConfigPath(data.FLIGHT_ASSET_PATH_, data.FLIGHT_ASSET_PATH, 2),
            "Assets/Resource/Localizations/English/Configs/FlightDB/Flight_2.asset");
}

// With the localization component up, release keys follow its current language, also after
// the language changes (the loader's own setting is only the fallback).
TEST_F(GameConstDataTest, ReleaseKeysFollowTheLanguageOfTheLocalizationComponent) {
  qo_test::TempFolder data;
  engine::Application::SetPersistentDataPath(data.path().string());
  {
    // The engine lives in an inner block so that it is gone, with its objects, before the
    // persistent data path is set back.
    engine::Engine eng;
    auto* loc = engine::GameObject::Create("Localization")->AddComponent<LocalizationComponent>();
    ConfigAssets::Instance().SetDevelopment(false);
    // The loader's own language is one that no expected key contains, so a key formed from it
    // instead of the component's language would fail.
    ConfigAssets::Instance().SetLanguage("ChineseSimplified");
    const auto& paths = GameConstData::Instance();
    loc->SetLanguage(Language::English);
    EXPECT_EQ(ConfigPath(paths.FLIGHT_ASSET_PATH_, paths.FLIGHT_ASSET_PATH, 2),
              "Assets/Resource/Localizations/English/Configs/FlightDB/Flight_2.asset");
    loc->SetLanguage(Language::ChineseTraditional);
    const std::string traditional =
        "Assets/Resource/Localizations/ChineseTraditional/Configs/WeaponDB/Weapon_1203.asset";
    // Only the key of the current language holds a record, so the load below succeeds only if the
    // registry follows the component too.
    source().Set(traditional, R"({"$type": "WeaponConfig", "uniqueId": 1203})");
    Manager_Config_Weapon::Instance().LoadWeapon(1203, {});
    EXPECT_EQ(source().requests(), std::vector<std::string>{traditional});
    EXPECT_NE(Manager_Config_Weapon::Instance().GetWeapon(1203), nullptr);
  }
  // Restores the empty path so that no later test inherits this test's folder.
  engine::Application::SetPersistentDataPath("");
}

TEST_F(GameConstDataTest, LabelTables) {
  const auto& data = GameConstData::Instance();
  EXPECT_EQ(data.AttributeTypeString.size(), 34u);
  // AttributeType has 36 members and this table 34 entries, so code that looks up a label must
  // expect members without one, InvalidType among them.
  EXPECT_EQ(data.AttributeTypeString.count(AttributeType::InvalidType), 0u);
  EXPECT_EQ(data.AttributeTypeString.at(AttributeType::ThunderElementWingman),
            "[Attribute.ThunderEle]");
  EXPECT_EQ(data.DriverAwardString.size(), 15u);
  // Label keys don't always repeat the member's name: CriticalDamage uses Violence here, and Gold
  // uses MusicCoin below.
  EXPECT_EQ(data.DriverAwardString.at(AwardType::CriticalDamage), "[Attribute.Violence]");
  EXPECT_EQ(data.BulletKindString.at(BulletKind::Knife), "[BulletKind.Knife]");
  EXPECT_EQ(data.MoneyString.size(), 7u);
  EXPECT_EQ(data.MoneyString.at(MoneyType::EggPoint), "[MoneyType.EggPoint]");
  EXPECT_EQ(data.MoneyString.at(MoneyType::Gold), "[MoneyType.MusicCoin]");
  EXPECT_EQ(data.SystemOpenWay.at(SystemKind::NoLimitMode), "[SystemOpenWay.NoLimitMode]");
  EXPECT_EQ(data.SystemString.size(), 7u);
  EXPECT_EQ(data.WeaponTypeString.at(WeaponType::Engine), "[Weapontype.Engine]");
  EXPECT_EQ(data.FruitTypeString.at(FruitEffectType::ElementTol), "[SkillFruitElementTol]");
  ASSERT_EQ(data.names.size(), 14u);
  EXPECT_EQ(data.names.back(), "[rankNames14]");
  EXPECT_EQ(data.descs, (std::vector<std::string>{"[FireAddDesc]", "[FireFreeDesc]",
                                                  "[IceAddDesc]", "[IceFreeDesc]",
                                                  "[ThunderAddDesc]", "[ThunderFreeDesc]"}));
  // The list counts from 0 and its label keys from 1, so index 8 holds DriverRoom9.
  EXPECT_EQ(data.which[8], "[DriverRoom9]");
  // In the entries checked here the label's number is one less than the map key: 2 gives _1 and 5
  // gives _4.
  EXPECT_EQ(data.desc1.at(2), "[WinDesc1_1]");
  EXPECT_EQ(data.desc3.at(5), "[WinDesc3_4]");
  EXPECT_EQ(data.desc2.count(1), 0u);
}

TEST(GameConstDataStatics, FixedTables) {
  EXPECT_EQ(GameConstData::EnemyNeedKill.size(), 3u);
  EXPECT_EQ(GameConstData::EnemyNeedKill.at(EnemyType::Elite), 20);
  // Not every enemy type has a kill count, so a reader must check for the entry before using at().
  EXPECT_EQ(GameConstData::EnemyNeedKill.count(EnemyType::Support), 0u);
  EXPECT_EQ(GameConstData::PlayPrefsSaveInfo.at(SystemKind::StartCrystal), "CrystalSys");
  EXPECT_EQ(GameConstData::SystemSpritePath.at(SystemKind::SkillTree),
            "Assets/Resource/Textures/pics/MainHallSystem/SkillTree.png");
  // Orange differs between the two tables, and both are kept as they are.
  EXPECT_EQ(GameConstData::WeaponQualityColor.at(WeaponQuality::Orange),
            engine::Color(1, 0.5f, 0, 1));
  EXPECT_EQ(GameConstData::WeaponQualityCharacter.at(WeaponQuality::Orange), "#FC7F01");
  EXPECT_EQ(FormatKey(GameConstData::ASSET_BURST, FlightBoom::Burst_3),
            "Assets/Resource/Resource/Effects/Models/Burst_3.prefab");
  EXPECT_EQ(FormatKey(GameConstData::CAMERA_SHAKE_PATH, 4),
            "Assets/Resource/Configs/CameraShakes/Shake_4.asset");
}

TEST(ConfigEnums, NamesRoundTrip) {
  EXPECT_EQ(EnumName(OG_Prop_Effect::None), "None");
  // None is not the zero value of this enumeration, so a zeroed field does not mean None.
  EXPECT_EQ(static_cast<int>(*ParseEnum<OG_Prop_Effect>("None")), 19);
  // A value without a member is written as its number instead of failing.
  EXPECT_EQ(EnumName(static_cast<MoneyType>(5)), "5");
  EXPECT_EQ(ParseEnum<AttributeType>("Dodage"), AttributeType::Dodage);
  // Member names are matched with their case; a name that doesn't match gives nullopt, not a
  // default member.
  EXPECT_EQ(ParseEnum<AttributeType>("dodage"), std::nullopt);
  EXPECT_EQ(EnumMembers<AttributeType>().size(), 36u);
  EXPECT_EQ(EnumMembers<SkillEffectType>().size(), 39u);
}

}  // namespace
