/*
 * Turns enum values and numbers into display text and asset paths. The static maps are filled
 * during program start, while the constructor fills the label tables and path formats once per
 * instance. Label text goes through Label, which asks the one lookup function shared by the
 * process or falls back to the key. The lookup has to be installed before the first Instance()
 * call, because the constructor stores finished strings. Tables whose keys follow the enumerator
 * names are filled by a loop over the enum, and the rest pair value and key by hand.
 */
#include "data/config/game_const_data.h"

namespace {

constexpr std::string_view kDevelopmentRoot = "Assets/Resource/Configs/LocalizationData/";
constexpr std::string_view kReleaseRoot = "Assets/Resource/Localizations/{0}/";

// A function-local static is constructed on the first call, so it is ready even when
// SetLabelLookup runs from another file's static initializer. It starts empty, and the returned
// reference lets SetLabelLookup replace it in place.
GameConstData::LabelLookup& Lookup() {
  static GameConstData::LabelLookup lookup;
  return lookup;
}

// The test comes first because calling an empty std::function throws. Without a lookup
// "[MoneyType.ExpBook]" comes back unchanged, brackets included; with one, the result for an
// unknown key is whatever the lookup returns.
std::string Label(const std::string& key) { return Lookup() ? Lookup()(key) : key; }

// The development and release forms of a path whose id is written {0}.
void SetPaths(std::string& development, std::string& release, std::string_view rest) {
  development = std::string(kDevelopmentRoot) + std::string(rest);
  std::string moved(rest);
  // The release root already uses {0} for the language, so the id has to move to {1}.
  // "Configs/BattleDB/Battle_{0}.asset" becomes
  // "Assets/Resource/Localizations/{0}/Configs/BattleDB/Battle_{1}.asset". Only the first {0} is
  // renumbered, and a path without one is appended as it is.
  if (auto pos = moved.find("{0}"); pos != std::string::npos) moved.replace(pos, 3, "{1}");
  release = std::string(kReleaseRoot) + moved;
}

// The prefix brings the opening bracket and the dot, and the loop adds the enumerator name and the
// closing bracket. Renaming an enumerator therefore changes the key that is looked up, and a new
// one needs a matching dictionary entry.
template <typename E>
void LabelAll(std::map<E, std::string>& table, const std::string& prefix) {
  for (const auto& m : EnumMembers<E>())
    table[m.value] = Label(prefix + std::string(m.name) + "]");
}

}  // namespace

// Replaces the function only. An instance that already exists keeps its text, and an empty
// function brings the key fallback back for the next instance built.
void GameConstData::SetLabelLookup(LabelLookup lookup) { Lookup() = std::move(lookup); }

GameConstData::GameConstData() {
  using A = AttributeType;
  // The main, second and wingman variants of an element share one key, so they show the same text.
  // An attribute left out of this list gets no entry in the table.
  const std::pair<A, const char*> attributes[] = {
      {A::CriticalHit, "[Attribute.Critical]"},
      {A::Violence, "[Attribute.Violence]"},
      {A::Health, "[Attribute.Health]"},
      {A::Defense, "[Attribute.Defense]"},
      {A::Shield, "[Attribute.Shield]"},
      {A::Physical, "[Attribute.Physical]"},
      {A::ShieldResume, "[Attribute.ShieldResume]"},
      {A::ScoreHit, "[Attribute.ScoreHit]"},
      {A::Dodage, "[Attribute.Dodage]"},
      {A::InjureFree, "[Attribute.InjureFree]"},
      {A::InjureAdd, "[Attribute.InjureAdd]"},
      {A::AttackMain, "[Attribute.AttackMain]"},
      {A::AttackSecond, "[Attribute.AttackSecond]"},
      {A::AttackWingman, "[Attribute.AttackWingman]"},
      {A::SpeedUpMain, "[Attribute.SpeedUpMain]"},
      {A::SpeedUpSecond, "[Attribute.SpeedUpSecond]"},
      {A::SpeedUpWingman, "[Attribute.SpeedUpWingman]"},
      {A::FireElementMain, "[Attribute.FireEle]"},
      {A::FireElementSecond, "[Attribute.FireEle]"},
      {A::FireElementWingman, "[Attribute.FireEle]"},
      {A::IceElementMain, "[Attribute.IceEle]"},
      {A::IceElementSecond, "[Attribute.IceEle]"},
      {A::IceElementWingman, "[Attribute.IceEle]"},
      {A::ThunderElementMain, "[Attribute.ThunderEle]"},
      {A::ThunderElementSecond, "[Attribute.ThunderEle]"},
      {A::ThunderElementWingman, "[Attribute.ThunderEle]"},
      {A::FireAdd, "[Attribute.FireAdd]"},
      {A::IceAdd, "[Attribute.IceAdd]"},
      {A::ThunderAdd, "[Attribute.ThunderAdd]"},
      {A::FireFree, "[Attribute.FireFree]"},
      {A::IceFree, "[Attribute.IceFree]"},
      {A::ThunderFree, "[Attribute.ThunderFree]"},
      {A::AllElementFree, "[Attribute.AllEleFree]"},
      {A::AllElementAdd, "[Attribute.AllEleAdd]"},
  };
  for (const auto& [type, key] : attributes) AttributeTypeString[type] = Label(key);

  using W = AwardType;
  // Many awards reuse attribute keys, so Critical here and CriticalHit above read the same, and a
  // change to that dictionary entry alters both.
  const std::pair<W, const char*> awards[] = {
      {W::Health, "[Attribute.Health]"},
      {W::Shield, "[Attribute.Shield]"},
      {W::LockSkill, "[AwardType.LockSkill]"},
      {W::PromoteSkill, "[AwardType.PromoteSkill]"},
      {W::WeaponDamage, "[AwardType.WeaponDamage]"},
      {W::MainWeaponDamage, "[Attribute.AttackMain]"},
      {W::SecondWeaponDamage, "[Attribute.AttackSecond]"},
      {W::WingmanDamage, "[Attribute.AttackWingman]"},
      {W::Critical, "[Attribute.Critical]"},
      {W::CriticalDamage, "[Attribute.Violence]"},
      {W::Dodge, "[Attribute.Dodage]"},
      {W::FireUp, "[Attribute.FireAdd]"},
      {W::IceUp, "[Attribute.IceAdd]"},
      {W::ThunderUp, "[Attribute.ThunderAdd]"},
      {W::PercentHealth, "[Attribute.PercentHealth]"},
  };
  for (const auto& [type, key] : awards) DriverAwardString[type] = Label(key);

  LabelAll(BulletKindString, "[BulletKind.");

  // These keys differ from the enumerator names in places, such as Mao with CatCoin, so LabelAll
  // could not derive them.
  const std::pair<MoneyType, const char*> money[] = {
      {MoneyType::Ages, "[MoneyType.AgesCoin]"},
      {MoneyType::Mao, "[MoneyType.CatCoin]"},
      {MoneyType::GuangGao, "[MoneyType.ADFreeTicket]"},
      {MoneyType::ExpBook, "[MoneyType.ExpBook]"},
      {MoneyType::Gold, "[MoneyType.MusicCoin]"},
      {MoneyType::InfiniteKey, "[MoneyType.InfiniteKey]"},
      {MoneyType::EggPoint, "[MoneyType.EggPoint]"},
  };
  for (const auto& [type, key] : money) MoneyString[type] = Label(key);

  // These three calls walk the same enum and differ only in the prefix, so the three tables hold
  // the same set of systems.
  LabelAll(SystemOpenWay, "[SystemOpenWay.");
  LabelAll(SystemOpenTip, "[SystemOpenTip.");
  LabelAll(SystemString, "[SystemString.");
  LabelAll(WeaponTypeString, "[Weapontype.");

  const std::pair<FruitEffectType, const char*> fruits[] = {
      {FruitEffectType::MainDamage, "[SkillFruit.MainDamage]"},
      {FruitEffectType::SecondDamage, "[SkillFruitSecondDamage]"},
      {FruitEffectType::WingmanDamage, "[SkillFruitWingmanDamage]"},
      {FruitEffectType::PhysicTol, "[SkillFruitPhysicTol]"},
      {FruitEffectType::ElementTol, "[SkillFruitElementTol]"},
      {FruitEffectType::ExpImprove, "[SkillFruitExpImprove]"},
      {FruitEffectType::AgesImprove, "[SkillFruitAgesImprove]"},
  };
  for (const auto& [type, key] : fruits) FruitTypeString[type] = Label(key);

  // SetPaths takes the development string first and the release string second. Both are plain
  // string references, so swapped arguments would compile and exchange the two forms unnoticed.
  SetPaths(FLIGHT_ILLUSTRATED_, FLIGHT_ILLUSTRATED, "Configs/FlightDB/Flightillustrated.asset");
  SetPaths(WEAPON_ILLUSTRATED_, WEAPON_ILLUSTRATED, "Configs/WeaponDB/Weaponillustrated.asset");
  SetPaths(ACHIEVEMENT_ILLUSTRATED_, ACHIEVEMENT_ILLUSTRATED,
           "Configs/AchievementDB/AchievementIllustrated.asset");
  SetPaths(OUTPROP_ILL_, OUTPROP_ILL, "Configs/OutPropDB/OutPropillustrated.asset");
  SetPaths(MISSION_ILL_, MISSION_ILL, "Configs/MissionDB/Missionillustrated.asset");
  SetPaths(ASSET_PROP_DROP_, ASSET_PROP_DROP, "Configs/PropDB/PropDropConfig.asset");
  SetPaths(SKILL_STATE_FILES_, SKILL_STATE_FILES, "SkillStates/SkillStateFiles.asset");
  SetPaths(NEWYEAR_ACTIVITYILL_, NEWYEAR_ACTIVITYILL, "Configs/NewYearActDB/ActivitiesIll.asset");
  SetPaths(ACHIEVEMENT_ASSET_PATH_, ACHIEVEMENT_ASSET_PATH,
           "Configs/AchievementDB/Achievement_{0}.asset");
  SetPaths(MISSION_ASSET_PATH_, MISSION_ASSET_PATH, "Configs/MissionDB/Mission_{0}.asset");
  SetPaths(BATTLE_ASSET_PATH_, BATTLE_ASSET_PATH, "Configs/BattleDB/Battle_{0}.asset");
  SetPaths(WEAPON_ASSET_PATH_, WEAPON_ASSET_PATH, "Configs/WeaponDB/Weapon_{0}.asset");
  SetPaths(FLIGHT_ASSET_PATH_, FLIGHT_ASSET_PATH, "Configs/FlightDB/Flight_{0}.asset");
  SetPaths(SKILL_ASSET_PATH_, SKILL_ASSET_PATH, "SkillStates/OutTrees/SkillState_{0}.asset");
  SetPaths(NEWYEAR_INFINITEACT_, NEWYEAR_INFINITEACT,
           "Configs/NewYearActDB/InfiniteMissionDB/InfiniteM_{0}.asset");
  SetPaths(NEWYEAR_SHOPPROP_, NEWYEAR_SHOPPROP, "Configs/NewYearActDB/ShopPropDB/NYProp_{0}.asset");
  SetPaths(NEWYEAR_ACTIVITYMISSION_, NEWYEAR_ACTIVITYMISSION,
           "Configs/NewYearActDB/ActivityMissionDB/NYMission_{0}.asset");

  // The list counts from 0 but the keys from 1: names[0] comes from "[rankNames1]" and names[13]
  // from "[rankNames14]".
  for (int i = 1; i <= 14; ++i) names.push_back(Label("[rankNames" + std::to_string(i) + "]"));
  // The order is part of the contract, since readers of descs have only the position to tell the
  // entries apart.
  for (const char* key : {"[FireAddDesc]", "[FireFreeDesc]", "[IceAddDesc]", "[IceFreeDesc]",
                          "[ThunderAddDesc]", "[ThunderFreeDesc]"})
    descs.push_back(Label(key));
  // The bound has to match the size of the array, as operator[] does no range check.
  for (int i = 0; i < 9; ++i) which[i] = Label("[DriverRoom" + std::to_string(i + 1) + "]");
  // The key number is one less than the number of maps cleared: 2 reads "[WinDesc1_1]" and 5 reads
  // "[WinDesc1_4]".
  for (int cleared = 2; cleared <= 5; ++cleared) {
    std::string n = std::to_string(cleared - 1);
    desc1[cleared] = Label("[WinDesc1_" + n + "]");
    desc2[cleared] = Label("[WinDesc2_" + n + "]");
    desc3[cleared] = Label("[WinDesc3_" + n + "]");
  }
}

namespace {
// Derives the file name from the enumerator name, so renaming a SystemKind member requires
// renaming its picture too. The existence of the file is not checked here.
std::map<SystemKind, std::string> SystemSprites() {
  std::map<SystemKind, std::string> table;
  for (const auto& m : EnumMembers<SystemKind>())
    table[m.value] =
        "Assets/Resource/Textures/pics/MainHallSystem/" + std::string(m.name) + ".png";
  return table;
}
}  // namespace

const std::map<EnemyType, int> GameConstData::EnemyNeedKill = {
    {EnemyType::Trash, 1}, {EnemyType::Elite, 20}, {EnemyType::Boss, 30}};

// Filled by a function call during static initialization, so static initializers in other source
// files must not rely on it being ready.
const std::map<SystemKind, std::string> GameConstData::SystemSpritePath = SystemSprites();

const std::map<SystemKind, std::string> GameConstData::PlayPrefsSaveInfo = {
    {SystemKind::StartCrystal, "CrystalSys"}, {SystemKind::DayMission, "DayMissionSys"},
    {SystemKind::WarSupply, "WarSupplySys"},   {SystemKind::Illustrated, "IllustratedSys"},
    {SystemKind::DriverRoom, "DriverRoomSys"}, {SystemKind::SkillTree, "SkillTreeSys"},
    {SystemKind::NoLimitMode, "NoLimitModeSys"}};

const std::map<WeaponQuality, engine::Color> GameConstData::WeaponQualityColor = {
    {WeaponQuality::White, engine::Color(1, 1, 1, 1)},
    {WeaponQuality::Blue, engine::Color(0, 1, 1, 1)},
    {WeaponQuality::Purple, engine::Color(1, 0, 1, 1)},
    {WeaponQuality::Orange, engine::Color(1, 0.5f, 0, 1)},
    {WeaponQuality::Red, engine::Color(1, 0, 0, 1)}};

const std::map<WeaponQuality, std::string> GameConstData::WeaponQualityCharacter = {
    {WeaponQuality::White, "#FFFFFF"}, {WeaponQuality::Blue, "#00FFFF"},
    {WeaponQuality::Purple, "#FF00FF"}, {WeaponQuality::Orange, "#FC7F01"},
    {WeaponQuality::Red, "#FF0000"}};
