// Config records of flights (player aircraft, enemies, bosses, body parts, supports), their
// paths, pilots and the flight index.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/config/bullet_config.h"
#include "data/config/config_enums.h"
#include "data/config/config_record.h"

// Declared ahead because FlightConfig, which comes first, holds a pointer to it.
struct DriverConfig;
// Only pointers to skills are kept here, so this header does not need the full type; code that
// reads or casts a skill does.
struct SkillStateBase;

// A weapon that a flight or a battle's weapon table can drop.
struct WeaponDrop {
  std::int32_t uniqueId = 0;
  float weight = 20;
  WeaponQuality quality = WeaponQuality::White;
};

// One segment of a flight path with its shots.
struct FlightFly {
  float noCheckTime = 0;
  float angle = 180;
  float rotTime = 0;
  float speedX = 0, speedY = 0;
  float accelerationX = 0, accelerationY = 0;
  float maxDistanceX = 0, maxDistanceY = 0;
  float beforeTime = 0;
  float beforePosDelta = 0;
  bool allStop = false;
  bool shotOnMove = false;
  std::int32_t shotCount = 0;
  float afterTime = 0;
  float afterOffset = 0;
  float afterTimeLimit = 0;
  // When the flight arrives, OnFlightLoaded registers the bullet of each of these shots that has
  // one.
  std::vector<FlightShot> shots;
  bool isAuto = false;
  float shotIdle = 0;
  bool shotIdleDelay = false;
  float autoMinY = 0.2f, autoMaxY = 0.6f;
  float rotCircle = 1;
};

// A loop over path segments.
struct FlightFlyLoop {
  std::vector<std::int32_t> loopList;
  std::int32_t loopTime = 0;
  float loopBlood = 0;
  bool isRe = false;
  engine::Vector3 rePos;
  float reTime = 0;
  std::int32_t loopEnd = 0;
};

// The follower that takes a dead flight's place.
struct FlightNext {
  // An id, not a pointer: OnFlightLoaded requests this flight as soon as the current one has
  // loaded, long before a takeover needs it.
  std::int32_t nextFlight = 0;
  bool isRe = false;
  engine::Vector3 rePos;
  float reTime = 0;
};

// One flight of any kind ("Flight_" + id).
struct FlightConfig : ConfigRecord {
  static constexpr std::string_view kTypeName = "FlightConfig";
  EnemyType et = EnemyType::Trash;
  // LoadFlight files the record under the id it was asked for and does not read this field, so the
  // two must agree for a lookup by this value to find the flight.
  std::int32_t uniqueId = 0;
  std::string realName;
  std::string eRealName;
  std::string realNamePath;
  float width = 0, height = 0;
  bool isMain = true;
  // Ids of flights that are loaded along with this one and share its `release` flag.
  std::vector<std::int32_t> others;
  std::vector<FlightFlyLoop> flightLoops;
  std::vector<FlightFly> flightFlies;
  std::int32_t health = 1;
  std::int32_t defense = 0;
  std::int32_t shield = 0;
  float resueShieldPerTime = 0;
  float damage = 100;
  std::int32_t scoreHit = 100;
  float shieldBreak = 0;
  float hitDamage = 50;
  float fireElement = 0, iceElement = 0, thunderElement = 0;
  float fireDefense = 20, iceDefense = 20, thunderDefense = 20;
  std::int32_t supportShow = 0;
  // Each entry's uniqueId is loaded as a flight of its own, in the same way as `others`.
  std::vector<FlightShow> support;
  std::vector<FlightNext> nexts;
  AssetRef sp;
  bool needRevert = false;
  AssetRef missionIcon;
  // The key that Manager_Config_Flight::Cache passes to the model releaser; when empty, nothing is
  // released for this flight.
  std::string objPath;
  AssetRef obj;
  std::string audioPath;
  float audioStart = 0, audioEnd = 0;
  std::int32_t jiesuanSp = 0;
  FlightBoom boom = FlightBoom::Burst_1;
  std::vector<std::int32_t> lights;
  float notGold = 1, notExp = 1;
  bool notWeapon = false;
  std::int32_t dropCount = 0;
  std::vector<WeaponDrop> weaponList, weaponListRandom;
  // Null for a flight without a pilot. The flight does not own the record; when it is set, loading
  // the flight also registers the pilot's skills.
  const DriverConfig* driver = nullptr;
  bool isIllustrated = false;
  AreaType areaType = AreaType::None;
  std::vector<std::string> desc;
};

// One entry of a pilot's levelUpAwards.
struct DriverLevelAward {
  AwardType type = AwardType::Health;
  float baseCount = 0;
  float awardNum = 0;
  std::int32_t needLevel = 0;
  bool isPercent = false;
};

// One skin of a pilot, found by uniqueId through DriverConfig::GetSkin. Ids should be unique
// within a pilot, since a second skin with the same id is not reached that way.
struct SkinInfo {
  std::int32_t uniqueId = 0;
  AssetRef sp;
  AssetRef skin_Controller;
  AssetRef flightSp;
  AssetRef flightPrefeb;
  // Separate from FlightConfig::objPath, which is the only one Manager_Config_Flight::Cache passes
  // on for release.
  std::string objPath;
  std::string name;
  bool notSale = false;
  bool catFoodBuy = false;
  std::int32_t price = 0;
  AssetRef lihui;
  std::int32_t skinEffect = 50;
};

// A pilot's feat.
struct StandingsInfo {
  std::int32_t uniqueID = 0;
  StandingsType standingsType = StandingsType::MainWeaponKill;
  std::vector<std::int32_t> requireNum;
  std::string desc;
  std::string awardDesc;
  bool isPercent = false;
  StandingsAwardType standingsAwardType = StandingsAwardType::Health;
  std::int32_t awardNum = 0;
  bool awardSame = true;
  std::vector<std::int32_t> awards;
  AssetRef cantIcon, canIcon;
};

// The pilot of a player flight.
struct DriverConfig : ConfigRecord {
  static constexpr std::string_view kTypeName = "DriverConfig";
  std::string realName;
  std::string simpleName;
  bool sex = false;
  std::string country;
  std::int32_t age = 0;
  float height = 0;
  float weight = 0;
  std::string hobby;
  std::string trait;
  std::string stotyBG;
  std::int32_t power = 0, survive = 0, difficulty = 0;
  std::int32_t uniqueId = 0;
  DriverEffect effect = DriverEffect::MoreProbabilityProp;
  std::string skillDesc;
  std::int32_t maxLevel = 0;
  std::vector<DriverLevelAward> levelUpAwards;
  // This and the next two fields may hold null; OnFlightLoaded skips such skills when it registers
  // the rest.
  const SkillStateBase* unLockSkill = nullptr;
  const SkillStateBase* promoteSkill = nullptr;
  std::vector<const SkillStateBase*> passiveSkill;
  std::int32_t personalPassiveSkill = 0;
  bool catFoodUnLock = false;
  std::int32_t unLockTake = 0;
  std::vector<SkinInfo> skins;
  std::string flightName;
  // A plain id, while FlightConfig::driver is a pointer. OnFlightLoaded does not follow it, so it
  // starts no load.
  std::int32_t flight = 0;
  std::string desc;
  std::vector<StandingsInfo> standings;

  // The first skin with that id, or nothing.
  const SkinInfo* GetSkin(std::int32_t id) const;
};

// The flight index ("Flightillustrated").
struct Flightillustrated : ConfigRecord {
  static constexpr std::string_view kTypeName = "Flightillustrated";
  // These lists point to whole records, unlike allInIllFlights, which holds plain numbers. The
  // index does not own what they point to.
  std::vector<const FlightConfig*> allTrashes, allElites, allBoss;
  std::vector<const DriverConfig*> allDriver;
  std::vector<std::int32_t> twoDesc, threeDesc;
  std::int32_t area_1 = 0, area_2 = 0, area_3 = 0, area_4 = 0, area_5 = 0, area_6 = 0,
               area_7 = 0;
  std::vector<std::int32_t> allInIllFlights;
};
