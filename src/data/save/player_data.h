// The player's save record: everything kept from one start of the game to the next.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "data/config/config_enums.h"
#include "engine/core/application.h"
#include "engine/nrbf/format.h"
#include "engine/nrbf/ordered_map.h"

struct Flightillustrated;
struct AchievementIllustrated;
struct ActivitiesIllustrated;

// Maps of the record keep their insertion order (the order they are written and enumerated).
using IntIntMap = engine::nrbf::OrderedMap<std::int32_t, std::int32_t>;
using IntBoolMap = engine::nrbf::OrderedMap<std::int32_t, bool>;
using IntListMap = engine::nrbf::OrderedMap<std::int32_t, std::vector<std::int32_t>>;
using IntIntMapMap = engine::nrbf::OrderedMap<std::int32_t, IntIntMap>;
using CupMap = engine::nrbf::OrderedMap<AchievementLevel, std::int32_t>;
using SaveDate = engine::nrbf::DateTime;

// The serialized name of the cup enumeration (a key type of the record's maps).
inline std::string_view NrbfEnumName(AchievementLevel) { return "AchievementLevel"; }

// The index records a new player's record is seeded from and the upgrades fill in. Any of them
// may be missing (not loaded yet); the parts that need it are then left empty.
struct PlayerDataIndexes {
  const Flightillustrated* flights = nullptr;
  const AchievementIllustrated* achievements = nullptr;
  const ActivitiesIllustrated* activities = nullptr;
};

namespace save_date {
// The minimum date, 0001-01-01 00:00:00 (kind unspecified).
inline constexpr SaveDate kMin{};
inline bool IsMin(const SaveDate& d) { return d.ticks == 0; }
// A local clock value as a stored date (kind local).
SaveDate FromLocal(const engine::DateTime& t);
engine::DateTime ToLocal(const SaveDate& d);
// The date part (midnight) of a local time.
engine::DateTime DatePart(const engine::DateTime& t);
// "YYYY-MM-DDTHH:MM:SS".
std::string ToIso(const SaveDate& d);
}  // namespace save_date

class PlayerData {
 public:
  // Every field at the default of a new player, maps and lists empty (the state a file is read
  // into). Use PlayerData(indexes) for a new player's record.
  PlayerData();
  // A new player's record: the defaults, then the seeded tables.
  explicit PlayerData(const PlayerDataIndexes& indexes);

  std::string nickName;
  std::int32_t flightId = 1;
  std::int32_t level = 1;
  std::int32_t exp = 0;
  std::int32_t agesGold = 200;
  std::int32_t skillPoint = 1;
  std::int32_t gamePassed = 1;
  float minPassTime = 2147483648.0f;
  IntIntMap gatherWeapons;
  IntIntMap hasMeetEnemies;
  std::vector<std::int32_t> unLockPlaces;
  IntIntMap monsterIllAwardTimes;
  IntIntMap monsterIllAreaTimes;
  IntIntMap skillTrees;
  IntIntMap driver;
  IntIntMap driverExp;
  IntIntMap killRecord;
  IntIntMap beKilledRecord;
  std::int32_t playerStartGameTimes = 0;
  float inGameHours = 0;
  SaveDate lastInGameDate = save_date::kMin;
  IntIntMap mission;
  IntIntMap missionSupport;
  IntIntMap achievements;
  std::vector<std::int32_t> hasGetAwardAcms;
  std::vector<std::int32_t> notGetAwardAcms;
  IntIntMap weaponAwardLevel;
  std::int32_t catFood = 50;
  std::int32_t crystalSysLevel = 0;
  std::int32_t currSaveCrystal = 0;
  std::int32_t extraCrystal = 0;
  std::int32_t catInspire = 0;
  std::int32_t adInspire = 0;
  std::int32_t takeCrystal = 0;
  std::int32_t crystalCountDown = 1200;
  std::int32_t BeforeSuppyLevel = 0;
  IntBoolMap warSupplyWeapons;
  bool hasUnlockDayMission = false;
  bool hasUnLockCrystalSys = false;
  bool hasUnLockWarSupplySys = false;
  bool hasUnLockIllSys = false;
  bool hasUnLockDriverRoom = false;
  bool hasUnLockSkillTree = false;
  bool hasGetDayAward = false;
  bool hasUnlockNolimitMode = false;
  std::int32_t restReviveTimes = 3;
  std::vector<std::int32_t> outProps;
  std::vector<bool> propState;
  IntIntMap dayLockProps;
  std::int32_t outRefreshTimes = 3;
  std::int32_t refreshTime = 14400;
  std::int32_t expWaterNum = 0;
  std::int32_t overLoadPropNum = 0;
  std::int32_t watchADTimes = 0;
  std::int32_t adPropNum = 0;
  bool guideEnd = false;
  bool firstGuideEnd = false;
  bool secondGuideEnd = false;
  bool skillGuideEnd = false;
  IntListMap allSkins;
  IntIntMap currSkin;
  std::vector<std::int32_t> sevenDaysHasGet;
  std::int32_t highestScore = 0;
  std::int32_t noLimitHighestWave = 0;
  std::int32_t deadNum = 0;
  CupMap achiCup;
  std::int32_t dayNoLimitTimes = 0;
  bool dayNoLimitAward = false;
  std::int32_t noLimitModeKeys = 0;
  bool setCenterPoint = false;
  bool todaySignAward = false;
  bool hasGetBuChang = false;
  IntIntMapMap driverStandings;
  IntIntMapMap driverStandingsAwardTimes;
  SaveDate openInfinityTime = save_date::kMin;
  std::int64_t highestBigScore = 0;
  std::int32_t eggPoint = 0;
  std::int64_t ny_InfiniteScore = 0;
  std::vector<std::int32_t> ny_InfiniteFinishMission;
  IntIntMap ny_ShopProps;
  IntIntMap ny_Missions;
  std::vector<std::int32_t> ny_HasFinishMissions;
  IntIntMap skillFruits;

  bool operator==(const PlayerData&) const = default;

  static constexpr int kFieldCount = 83;
  // The class name of the serialized form; its members are the fields in record order.
  static constexpr std::string_view kNrbfName = "PlayerData";

  // Calls visit(name, field) for every field in record order.
  template <typename Self, typename Visit>
  static void ForEachField(Self& r, Visit&& visit);
  template <typename V>
  void NrbfMembers(V& v) {
    ForEachField(*this, v);
  }

  // Seeding helpers shared with the upgrade steps.
  // Every pilot -> a map of each of its standing ids -> 0.
  static IntIntMapMap NewStandings(const Flightillustrated& flights);
  // Seven fruit kinds 0 to 6 -> 0.
  static IntIntMap NewSkillFruits();
};

template <typename Self, typename Visit>
void PlayerData::ForEachField(Self& r, Visit&& v) {
  v("nickName", r.nickName);
  v("flightId", r.flightId);
  v("level", r.level);
  v("exp", r.exp);
  v("agesGold", r.agesGold);
  v("skillPoint", r.skillPoint);
  v("gamePassed", r.gamePassed);
  v("minPassTime", r.minPassTime);
  v("gatherWeapons", r.gatherWeapons);
  v("hasMeetEnemies", r.hasMeetEnemies);
  v("unLockPlaces", r.unLockPlaces);
  v("monsterIllAwardTimes", r.monsterIllAwardTimes);
  v("monsterIllAreaTimes", r.monsterIllAreaTimes);
  v("skillTrees", r.skillTrees);
  v("driver", r.driver);
  v("driverExp", r.driverExp);
  v("killRecord", r.killRecord);
  v("beKilledRecord", r.beKilledRecord);
  v("playerStartGameTimes", r.playerStartGameTimes);
  v("inGameHours", r.inGameHours);
  v("lastInGameDate", r.lastInGameDate);
  v("mission", r.mission);
  v("missionSupport", r.missionSupport);
  v("achievements", r.achievements);
  v("hasGetAwardAcms", r.hasGetAwardAcms);
  v("notGetAwardAcms", r.notGetAwardAcms);
  v("weaponAwardLevel", r.weaponAwardLevel);
  v("catFood", r.catFood);
  v("crystalSysLevel", r.crystalSysLevel);
  v("currSaveCrystal", r.currSaveCrystal);
  v("extraCrystal", r.extraCrystal);
  v("catInspire", r.catInspire);
  v("adInspire", r.adInspire);
  v("takeCrystal", r.takeCrystal);
  v("crystalCountDown", r.crystalCountDown);
  v("BeforeSuppyLevel", r.BeforeSuppyLevel);
  v("warSupplyWeapons", r.warSupplyWeapons);
  v("hasUnlockDayMission", r.hasUnlockDayMission);
  v("hasUnLockCrystalSys", r.hasUnLockCrystalSys);
  v("hasUnLockWarSupplySys", r.hasUnLockWarSupplySys);
  v("hasUnLockIllSys", r.hasUnLockIllSys);
  v("hasUnLockDriverRoom", r.hasUnLockDriverRoom);
  v("hasUnLockSkillTree", r.hasUnLockSkillTree);
  v("hasGetDayAward", r.hasGetDayAward);
  v("hasUnlockNolimitMode", r.hasUnlockNolimitMode);
  v("restReviveTimes", r.restReviveTimes);
  v("outProps", r.outProps);
  v("propState", r.propState);
  v("dayLockProps", r.dayLockProps);
  v("outRefreshTimes", r.outRefreshTimes);
  v("refreshTime", r.refreshTime);
  v("expWaterNum", r.expWaterNum);
  v("overLoadPropNum", r.overLoadPropNum);
  v("watchADTimes", r.watchADTimes);
  v("adPropNum", r.adPropNum);
  v("guideEnd", r.guideEnd);
  v("firstGuideEnd", r.firstGuideEnd);
  v("secondGuideEnd", r.secondGuideEnd);
  v("skillGuideEnd", r.skillGuideEnd);
  v("allSkins", r.allSkins);
  v("currSkin", r.currSkin);
  v("sevenDaysHasGet", r.sevenDaysHasGet);
  v("highestScore", r.highestScore);
  v("noLimitHighestWave", r.noLimitHighestWave);
  v("deadNum", r.deadNum);
  v("achiCup", r.achiCup);
  v("dayNoLimitTimes", r.dayNoLimitTimes);
  v("dayNoLimitAward", r.dayNoLimitAward);
  v("noLimitModeKeys", r.noLimitModeKeys);
  v("setCenterPoint", r.setCenterPoint);
  v("todaySignAward", r.todaySignAward);
  v("hasGetBuChang", r.hasGetBuChang);
  v("driverStandings", r.driverStandings);
  v("driverStandingsAwardTimes", r.driverStandingsAwardTimes);
  v("openInfinityTime", r.openInfinityTime);
  v("highestBigScore", r.highestBigScore);
  v("eggPoint", r.eggPoint);
  v("ny_InfiniteScore", r.ny_InfiniteScore);
  v("ny_InfiniteFinishMission", r.ny_InfiniteFinishMission);
  v("ny_ShopProps", r.ny_ShopProps);
  v("ny_Missions", r.ny_Missions);
  v("ny_HasFinishMissions", r.ny_HasFinishMissions);
  v("skillFruits", r.skillFruits);
}
