// Config records of achievements, daily missions and the New Year event.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/config/config_enums.h"
#include "data/config/config_record.h"

// One achievement ("Achievement_" + id).
struct AchievementConfig : ConfigRecord {
  // The name by which the record's class is found. Entry<AchievementConfig>() puts it in the type
  // table, where FindRecordType compares whole names and returns the first match, so no other
  // record type may share it.
  static constexpr std::string_view kTypeName = "AchievementConfig";
  std::int32_t uniqueId = 0;
  std::string realName;
  std::string desc;
  bool isHide = false;
  AchievementType actype = AchievementType::Login;
  std::int32_t quality = 0;
  std::int32_t needNum = 0;
  std::int32_t targetID = 0;
  EnemyType targetType = EnemyType::Boss;
  AchievementLevel level = AchievementLevel::CopperCup;
  AchievementAward awardType = AchievementAward::CatFood;
  // Applies when the file has no awardNum: an absent field gives 5, an explicit 0 is stored as 0.
  std::int32_t awardNum = 5;

  // Authoring hook; does nothing.
  void SetAwardNum() {}
};

// The achievement index ("AchievementIllustrated"): ids by kind.
struct AchievementIllustrated : ConfigRecord {
  static constexpr std::string_view kTypeName = "AchievementIllustrated";
  // Each list is read from the JSON field of its own name, so an id that belongs in
  // allAchievements and in a kind list must be written in both.
  std::vector<std::int32_t> allAchievements, allLoginAcms, allKillAcms, allEliteKillAcms,
      allSpecialKillAcms, allDiesAcms, allPassGameAcms, allPassWithSpecialWeaponsAcms,
      allTreeSkillAcms, allWathchADAcms, allSynRedAcms, allSynWhiteAcms, allPurpleToRedAcms,
      allPlayNoLimitModeAcms, allPlayNoLimitModePointsAcms;
};

// One daily mission ("Mission_" + id).
struct MissionConfig : ConfigRecord {
  static constexpr std::string_view kTypeName = "MissionConfig";
  // Spelled with a capital D, unlike AchievementConfig::uniqueId. Field lookup is case-sensitive,
  // so "uniqueId" in a mission file counts as an unknown field and the id stays 0.
  std::int32_t uniqueID = 0;
  std::string realName;
  MissionType type = MissionType::Kill;
  std::string desc;
  std::int32_t needNum = 0;
  MoneyType awardType = MoneyType::Mao;
  std::int32_t awardNum = 0;
  EnemyType targetType = EnemyType::Trash;
  // Written as a member name in the file; a number such as 0 is refused and White stays.
  WeaponQuality targetQuality = WeaponQuality::White;
  AssetRef missionIcon, mDetailIcon;
  std::string detailPath;
};

// The mission index ("Missionillustrated"): ids by kind.
struct Missionillustrated : ConfigRecord {
  static constexpr std::string_view kTypeName = "Missionillustrated";
  std::vector<std::int32_t> allMissions, allKills, allPoints, allPlays, allGainWP, allSpecialWP;
};

// Not a ConfigRecord, so it cannot be the target of a reference; it is read in place as an element
// of ActivitiesIllustrated.
struct EggPointImprove {
  std::int32_t uniqueid = 0;
  float improve = 0;
};

// The New Year event index ("ActivitiesIll").
struct ActivitiesIllustrated : ConfigRecord {
  static constexpr std::string_view kTypeName = "ActivitiesIllustrated";
  std::vector<std::int32_t> allInfiniteMission, allShopProps;
  std::vector<EggPointImprove> allEggPointImproves;
  std::vector<std::int32_t> allNYWeaponsID, allActivityMissions, allDayActivity,
      allGetEggMission, allPlayMission, allPlayNomalMission, allPlayInfiniteMission,
      allFinishMMission;
};

// An event mission ("NYMission_" + id).
struct ActivitiyMissionConfig : ConfigRecord {
  static constexpr std::string_view kTypeName = "ActivitiyMissionConfig";
  std::int32_t uniqueID = 0;
  std::string nickName;
  NYMissionType missionType = NYMissionType::LoginGame;
  std::int32_t require = 0;
  bool everyDay = false;
  std::int32_t awardNum = 0;
  NewYearAwardType nyAward = NewYearAwardType::EggPoint;
};

// An event no-limit score milestone ("InfiniteM_" + id).
struct InfiniteMissionConfig : ConfigRecord {
  static constexpr std::string_view kTypeName = "InfiniteMissionConfig";
  std::int32_t uniqueID = 0;
  // A file without requireNum gets 400000; a value that is no integer, such as 5.5, is refused and
  // leaves 400000 too.
  std::int32_t requireNum = 400000;
  NewYearAwardType awardType = NewYearAwardType::AgesGold;
  AssetRef awardIcon;
  std::int32_t awardNum = 0;
};

// An event shop item ("NYProp_" + id).
struct NYShopPropsConfig : ConfigRecord {
  static constexpr std::string_view kTypeName = "NYShopPropsConfig";
  std::int32_t uniqueID = 0;
  std::string nickName;
  bool isLimit = false;
  std::int32_t limitNum = 0;
  std::int32_t price = 0;
  std::string desc;
  // A plain number, not a reference: reading it does not look up the skill, and an omitted field
  // gives 0.
  std::int32_t skillId = 0;
  AssetRef sp;
  std::int32_t gather = 1;
  NYPropType propType = NYPropType::DoubleEgg;
  std::int32_t weaponID = 0;
  std::int32_t discountPirce = 0;
  MoneyType mt = MoneyType::EggPoint;
  // Start at -1 rather than 0, so an omitted id can be told from one written as 0.
  std::int32_t lastPropID = -1, nextPropID = -1;
};
