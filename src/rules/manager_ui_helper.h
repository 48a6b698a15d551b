// The shared meta-game rules and figures that screens and battle systems read: run prices,
// the weapon attack figure and rating, the endless investments, the screen figures, pilot
// standings and skill fruits. Main thread only.
//
// The weapon rules are templates over the run weapon record: any W with `weaponId`, `quality`
// and the lists `mainAttributes` / `secondAttributes` of attribute records (or pointers to
// them) with `attributeType` and `attributeNum`.
#pragma once

#include <cstdint>
#include <map>
#include <type_traits>
#include <vector>

#include "data/config/config_enums.h"
#include "data/config/weapon_config.h"
#include "framework/core/singleton.h"
#include "rules/battle_queries.h"

class GameData;
class GameEntity;
class PlayerDataHelper;
struct DriverConfig;
struct StandingsInfo;

class Manager_UIHelper : public Singleton<Manager_UIHelper> {
 public:
  // Seconds before a default investment is taken on its own.
  static constexpr float AutoChooseDelay = 5.0f;
  static constexpr std::int32_t Billion = 100000000;
  static constexpr std::int32_t TenBillion = 1000000000;
  static constexpr std::int32_t Million = 1000000;

  BattleQueries queries;

  // ---- run prices ----
  // Gold price of a weapon rolled in a run on map `local` (1-based): a draw in [0.9, 1.1] times
  // the quality's base, grown by the player's top level. An unknown quality is 0 and draws
  // nothing.
  std::int32_t GetWeaponPrice(WeaponQuality quality, std::int32_t local);
  // Gold price of one synthesis input; cheaper before the first boss and wave 5; never below 0.
  std::int32_t GetWeaponSynthesicPrice(WeaponQuality quality, std::int32_t local);

  // ---- weapon attack figure and rating ----
  // The attack figure of a rolled weapon: hit damage times volley rate, doubled for wingmen.
  template <class W>
  std::int32_t GetAttack(const W* weapon);
  // The weapon's attack in its slot with the three element attacks; 0 for flanks and engines.
  template <class W>
  float GetAttack(const W* weapon, WeaponType type);
  template <class W>
  float GetFlightAttack(AttributeType attributeType, const W* weapon, WeaponType type);
  template <class W>
  float GetWeaponElement(const W* weapon, AttributeType type);
  // Sum of the weapon's main (true) or secondary (false) attributes of that type.
  template <class W>
  static float GetWeaponAttributeNum(const W* currentWeapon, AttributeType attributeType, bool mainOrSecond);
  // Rating weights of one attribute type.
  static void GetAttackAttrAdd(AttributeType type, std::int32_t& percent, std::int32_t& num);
  // The rating of a rolled weapon.
  template <class W>
  std::int32_t GetPingfen(const W* weapon);

  // ---- endless investments ----
  void ResetNoLimitBuff();
  void AutoStableInvest();
  void AutoChooseInvest(bool autoChoose);
  void InvestFuction(GameData* gameData);
  // Adds to the player's current and total HP and shield, never leaving any below 1.
  void ReplaceMyInfo(std::int32_t health, std::int32_t shield);

  // ---- screen figures ----
  // Attack figure of weapon config `weaponID` fired from slot `from` (1 main, 2 second,
  // 3 wingman, 4 second wingman) by the player as now equipped.
  std::int32_t GetAttack(std::int32_t weaponID, std::int32_t from);
  float GetAttack2(std::int32_t from, std::int32_t weaponId);
  void SetWeaponGrade(WeaponType type, std::int32_t point, bool sec);
  void ResetMyWeaponsGrade();
  std::int32_t AllGrades() const { return allGrades; }
  static float GetFloatOfBillion(std::int64_t value);
  static float GetFloatOfMillion(std::int32_t value);
  static float GetFloatOfMillion(std::int64_t value);
  // Hours, minutes and seconds of a duration; 0, 0, 0 for a negative or non-finite one.
  static void GetTime(float time, std::int32_t& hour, std::int32_t& minute, std::int32_t& second);

  // ---- pilot standings and skill fruits ----
  static const StandingsInfo* GetStandingsInfo(const DriverConfig* driver, std::int32_t id);
  static const StandingsInfo* GetStandingsInfo(const DriverConfig* driver, StandingsType standngs);
  // Every standing of that award type in config order, in one list refilled by each call.
  const std::vector<const StandingsInfo*>& GetStandingsInfo(const DriverConfig* driver,
                                                            StandingsAwardType awardType);
  // Adds progress to the pilot's first standing of that type (bigNum when not 0, else num),
  // capped at the largest 32-bit value. The caller saves.
  void CheckOneStandings(const DriverConfig* driver, StandingsType type, std::int32_t num, std::int64_t bigNum);
  // The same for the pilot of the record's flight (FlightID) in `save`.
  void CheckOneStandingsOfSave(PlayerDataHelper& save, StandingsType type, std::int32_t num, std::int64_t bigNum);
  // Claimed bonus of one award type: `award` as a ratio, `award2` as a flat amount.
  void GetDriverStandingsAward(const DriverConfig* driver, StandingsAwardType awardType, float& award,
                               float& award2);
  // Fruit bonus figure of a level, in percent with one decimal.
  static void GetFruitEffect(FruitEffectType type, std::int32_t level, float& improve);
  // Fruit bonus of the owned level of the type; divided by 100 (a ratio) when isPercent.
  static void GetFruitEffect(FruitEffectType type, float& improve, bool isPercent);

  // ---- pieces of the weapon rules ----
  // floor(D x (doubling x S)) of a config: hit damage D from base attack `baseAttack` and the
  // first shot's bullet, volley rate S over the shots. 0 without shots.
  static std::int32_t AttackFigure(const WeaponConfig& cfg, float baseAttack, float doubling);
  // The weapon config of an id; null (logged) when it is not loaded.
  static const WeaponConfig* WeaponConfigOf(std::int32_t weaponId);
  // fW + fAll + sF + a x (1 + rAll + rW + L1 + L2 + sR) for the player's flight.
  float FlightAttackOf(AttributeType attributeType, float attributeSum, std::int32_t weaponId, WeaponType type);
  // fAll + a x (1 + rAll) for the player's flight.
  float WeaponElementOf(AttributeType type, float attributeSum);
  // The rating from the attribute points `points`, the attack figure and the config.
  static std::int32_t RatingOf(const WeaponConfig& cfg, WeaponQuality quality, std::int64_t points,
                               std::int32_t attack);
  static std::int64_t RatingPoints(AttributeType type, float attributeNum);

  // The player's flight entity, or null.
  static GameEntity* Player();
  // The pilot of the player's flight config, or null.
  static const DriverConfig* PlayerPilot();

 private:
  friend class Singleton<Manager_UIHelper>;
  Manager_UIHelper();

  template <class E>
  static const auto* AttributeOf(const E& entry) {
    if constexpr (std::is_pointer_v<E>) return entry;
    else return &entry;
  }
  template <class W>
  static float AttributeSum(const W* weapon, AttributeType type) {
    return GetWeaponAttributeNum(weapon, type, true) + GetWeaponAttributeNum(weapon, type, false);
  }

  std::pair<float, float> SkillData(SkillEffectType kind, GameEntity* target, AttributeType attribute, ObjType role,
                                    int slot, int weaponId);

  std::map<std::int32_t, std::int32_t> myWeaponsGrade;
  std::int32_t allGrades = 0;
  std::vector<const StandingsInfo*> standingsList;
};

template <class W>
float Manager_UIHelper::GetWeaponAttributeNum(const W* currentWeapon, AttributeType attributeType, bool mainOrSecond) {
  if (!currentWeapon) return 0;
  float sum = 0;
  for (const auto& entry : mainOrSecond ? currentWeapon->mainAttributes : currentWeapon->secondAttributes) {
    const auto* detail = AttributeOf(entry);
    if (detail && detail->attributeType == attributeType) sum += detail->attributeNum;
  }
  return sum;
}

template <class W>
float Manager_UIHelper::GetFlightAttack(AttributeType attributeType, const W* weapon, WeaponType type) {
  if (!weapon) return 0;
  return FlightAttackOf(attributeType, AttributeSum(weapon, attributeType), weapon->weaponId, type);
}

template <class W>
float Manager_UIHelper::GetWeaponElement(const W* weapon, AttributeType type) {
  if (!weapon) return 0;
  return WeaponElementOf(type, AttributeSum(weapon, type));
}

template <class W>
float Manager_UIHelper::GetAttack(const W* weapon, WeaponType type) {
  switch (type) {
    case WeaponType::MainWeapon:
      return GetFlightAttack(AttributeType::AttackMain, weapon, type) +
             GetWeaponElement(weapon, AttributeType::FireElementMain) +
             GetWeaponElement(weapon, AttributeType::IceElementMain) +
             GetWeaponElement(weapon, AttributeType::ThunderElementMain);
    case WeaponType::SecondWeapon:
      return GetFlightAttack(AttributeType::AttackSecond, weapon, type) +
             GetWeaponElement(weapon, AttributeType::FireElementSecond) +
             GetWeaponElement(weapon, AttributeType::IceElementSecond) +
             GetWeaponElement(weapon, AttributeType::ThunderElementSecond);
    case WeaponType::Wingman:
      return GetFlightAttack(AttributeType::AttackWingman, weapon, type) +
             GetWeaponElement(weapon, AttributeType::FireElementWingman) +
             GetWeaponElement(weapon, AttributeType::IceElementWingman) +
             GetWeaponElement(weapon, AttributeType::ThunderElementWingman);
    default:
      return 0;
  }
}

template <class W>
std::int32_t Manager_UIHelper::GetAttack(const W* weapon) {
  if (!weapon) return 0;
  const WeaponConfig* cfg = WeaponConfigOf(weapon->weaponId);
  if (!cfg) return 0;
  const WeaponType type = cfg->weaponType;
  const float baseAttack = cfg->uniqueId == 91 ? 189.0f : GetAttack(weapon, type);
  return AttackFigure(*cfg, baseAttack, type == WeaponType::Wingman ? 2.0f : 1.0f);
}

template <class W>
std::int32_t Manager_UIHelper::GetPingfen(const W* weapon) {
  if (!weapon) return 0;
  const WeaponConfig* cfg = WeaponConfigOf(weapon->weaponId);
  if (!cfg) return 0;
  std::int64_t points = 0;
  for (const auto* list : {&weapon->mainAttributes, &weapon->secondAttributes})
    for (const auto& entry : *list)
      if (const auto* detail = AttributeOf(entry)) points += RatingPoints(detail->attributeType, detail->attributeNum);
  return RatingOf(*cfg, weapon->quality, points, GetAttack(weapon));
}
