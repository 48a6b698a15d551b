// Config records of weapons, their attribute sets, the weapon index, weapon sets and special
// syntheses.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/config/bullet_config.h"
#include "data/config/config_enums.h"
#include "data/config/config_record.h"

struct SingleAttributeBase {
  AttributeType attributeType = AttributeType::InvalidType;
  float growthRate = 0.2f;
  float minValue = 1, maxValue = 1;
};

struct SingleAttributeBaseRange : SingleAttributeBase {
  std::int32_t weight = 100;
};

// An attribute set that rolled weapons draw from.
struct EquipConfig : ConfigRecord {
  static constexpr std::string_view kTypeName = "EquipConfig";
  std::int32_t uniqueId = 0;
  EquipType et = EquipType::Main;
  std::vector<SingleAttributeBase> fixedAttributes;
  std::vector<SingleAttributeBaseRange> rangeAttributes;
};

struct EquipData {
  const EquipConfig* equipDB = nullptr;
  float growth = 1;
  std::int32_t minCount = 0;
};

struct BattleDrop {
  std::int32_t minId = 0, maxId = 0;
  float weight = 0;
};

// One weapon ("Weapon_" + id).
struct WeaponConfig : ConfigRecord {
  static constexpr std::string_view kTypeName = "WeaponConfig";
  std::int32_t uniqueId = 0;
  std::string nickName;
  WeaponType weaponType = WeaponType::MainWeapon;
  WeaponQuality weaponQuality = WeaponQuality::White;
  std::int32_t gradeAdditions = 0;
  std::int32_t mainCount = 0, secondCount = 0;
  std::vector<EquipData> equipDB;
  std::vector<FlightShot> shots;
  std::vector<std::int32_t> skillIds;
  AssetRef obj;
  std::string modelPath;
  AssetRef model;
  std::string audioPath;
  float audioStart = 0, audioEnd = 0;
  std::vector<BattleDrop> drops;
  bool synthesisCantGet = false, notSale = false;
  std::string detail;
  std::string miracle;
};

struct illustratedInfo {
  std::int32_t id = 0;
  WeaponQuality quality = WeaponQuality::White;
};

// The weapon index ("Weaponillustrated").
struct Weaponillustrated : ConfigRecord {
  static constexpr std::string_view kTypeName = "Weaponillustrated";
  std::vector<illustratedInfo> allMains, allSeconds, allWingmans, allFlanks, allEngines;
  std::vector<std::int32_t> allCantSynGet, allNotSale, allSaleOrange;
  std::vector<std::int32_t> allRed, allOrange, allPurple, allBlue, allWhite;

  // Whether the list of that weapon type holds the weapon; false for a type outside 0 to 4.
  bool GetWeaponInIll(std::int32_t weaponId, WeaponType type) const;
  // The list of a weapon type; nothing for a type outside 0 to 4.
  const std::vector<illustratedInfo>* ListOf(WeaponType type) const;
};

struct SuitEffect {
  std::int32_t count = 0;
  std::int32_t attri = 0;
  std::vector<std::int32_t> skills;
};

struct OneSuit {
  std::vector<std::int32_t> suits;
  std::vector<SuitEffect> effects;
};

// The weapon sets ("SuitWeapon"); a set is known by its index in `allSuits`.
struct SuitWeaponConfig : ConfigRecord {
  static constexpr std::string_view kTypeName = "SuitWeaponConfig";
  std::vector<OneSuit> allSuits;
};

struct SpecialSynInfo {
  std::int32_t id = 0, id_ = 0;
  std::vector<std::int32_t> canGetWeapons;
  std::vector<std::int32_t> successProbilities;
};

// The special syntheses ("SpecialSynill").
struct SpecialSynthesisConfig : ConfigRecord {
  static constexpr std::string_view kTypeName = "SpecialSynthesisConfig";
  std::vector<SpecialSynInfo> allSpecials;
};
