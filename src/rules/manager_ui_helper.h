// The shared meta-game rules and figures that screens and battle systems read: run prices,
// the weapon attack figure and rating, the endless investments, the screen figures, pilot
// standings and skill fruits; the hall's rules: achievements and their tips, daily missions,
// the crystal store, the hall shop and war supply, the codex and red dots, the hall's popup
// queues, the New Year event and the weapon cards. Main thread only.
//
// The weapon rules are templates over the run weapon record: any W with `weaponId`, `quality`
// and the lists `mainAttributes` / `secondAttributes` of attribute records (or pointers to
// them) with `attributeType` and `attributeNum`.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <type_traits>
#include <vector>

#include "data/config/config_enums.h"
#include "data/config/weapon_config.h"
#include "engine/core/math.h"
#include "engine/core/routine.h"
#include "engine/nrbf/ordered_map.h"
#include "framework/core/singleton.h"
#include "framework/ui/ui_form_tag.h"
#include "rules/battle_queries.h"
#include "rules/weapon_icons.h"

namespace engine {
class Image;
class SpriteRenderer;
class Transform;
}  // namespace engine
class GameData;
class GameEntity;
class PlayerDataHelper;
class Weapon;
struct AchievementConfig;
struct DriverConfig;
struct Flightillustrated;
struct NYShopPropsConfig;
struct OutGamePropConfig;
struct StandingsInfo;

class Manager_UIHelper : public Singleton<Manager_UIHelper> {
 public:
  // Seconds before a default investment is taken on its own.
  static constexpr float AutoChooseDelay = 5.0f;
  static constexpr std::int32_t Billion = 100000000;
  static constexpr std::int32_t TenBillion = 1000000000;
  static constexpr std::int32_t Million = 1000000;

  // Seconds between two automatic rolls of the hall shop's stock.
  static constexpr std::int32_t ShopRefreshTime = 14400;
  // Draws tried for one daily mission before the day keeps fewer.
  static constexpr std::int32_t MaxMissionDraws = 64;

  BattleQueries queries;
  WeaponIconSetters icons;

  // ---- shared UI constants ----
  engine::Color canColor{1, 0.9f, 0.31f};
  engine::Color achiCanColor{0, 1, 0.84f};
  engine::Color illFctChooseColor{0.99f, 0.92f, 0.35f};
  engine::Color reviveYellow{0.9f, 0.9f, 0.5f};
  engine::Color illNotChooseColor{0.95f, 0.56f, 0.03f};
  engine::Color c_05{0.5f, 0.5f, 0.5f};
  engine::Color c_56_91_1{0.56f, 0.91f, 1};
  engine::Color deepRed{0.9f, 0.2f, 0.2f};
  engine::Color deepGreen{0.21f, 0.6f, 0.51f};
  engine::Color highGreen{0.43f, 1, 0.82f};
  // A half-turn about the view axis.
  const engine::Vector3 revert{0, 0, -180};

  // ---- achievements and the tip queue ----
  // Completed achievements waiting for their tip; the head is on screen or next.
  std::deque<const AchievementConfig*> show;
  // The running tip routine; none when no tip is being started.
  std::optional<engine::RoutineHandle> acTip;
  // Completion test after the achievement's count changed (in `save`, else the player's save).
  void CheckAchievement(std::int32_t id);
  void CheckAchievement(PlayerDataHelper& save, std::int32_t id);
  // Queues the tip of a completed achievement while the mission system is unlocked.
  void FinishAchievement(const AchievementConfig* cfg);
  // The tip routine: opens the tip form (its callback sends the tip and dequeues it), waits 3 s.
  // A tip whose form has not opened by then is dropped (logged) and the next one starts.
  static engine::Routine ShowAchievement(const AchievementConfig* ac);
  std::int32_t AchiCount() const { return static_cast<std::int32_t>(show.size()); }
  // The tip form's animation event: forgets the running tip routine.
  void SetAcTipCortine() { acTip.reset(); }
  // Starts the tip of the queue head, or forgets the routine when the queue is empty.
  void ShowAchievementA();

  // ---- daily missions ----
  // Free kill-mission keys (kind x 100 + 1 ... 5).
  std::vector<std::int32_t> killMissionID;
  std::vector<std::int32_t> allFlights;
  std::vector<std::int32_t> missions;
  // Draws the day's four missions and saves. An unusable draw is drawn again, at most
  // MaxMissionDraws times per mission; past that the day keeps fewer (logged).
  void InitDayMission();
  void InitDayMission(PlayerDataHelper& save);
  // One mission kind list drawn at random (empty, logged, without the mission index).
  std::vector<std::int32_t> GetMissionType();
  // The monster kind of a kill kind: 1002 Elite, 1003 Boss, any other Trash.
  static EnemyType GetMissionType(std::int32_t id);
  // Takes a free key of kill kind `id` from the pool; -1 when none is free.
  std::int32_t GetOneKillMissionID(std::int32_t id);
  void ReleaseOneKillMissionID(std::int32_t id);
  // Counts one gained weapon for the day's weapon missions. A special-weapon mission whose
  // config is not loaded yet is counted (and the record saved) once it is.
  void CheckGainWeaponMission(const Weapon* weapon);
  void CheckGainWeaponMission(WeaponQuality quality);
  // A mission or achievement award is waiting (the hall's red dot); false while a needed
  // mission config is still loading.
  bool CheckMissionAchievementCanGet();

  // ---- crystal store ----
  // The store's cap and fill speed (crystals per minute); a level below 1 counts as 1.
  std::int32_t TakeMax();
  std::int32_t TakeMax(PlayerDataHelper& save);
  std::int32_t SaveSpeed();
  std::int32_t AllCrystal();
  // The online fill: every real second; one crystal per 60 / SaveSpeed seconds (at least 1).
  static engine::Routine CrystalCountDown();
  // Starts the fill under "GameManager" unless it already runs.
  void StartCrystalCountDown();
  engine::RoutineHandle countDown;

  // ---- hall shop and war supply ----
  engine::nrbf::OrderedMap<std::int32_t, const OutGamePropConfig*> oProps;
  std::map<std::int32_t, std::int32_t> dayLockOProps;
  std::vector<std::int32_t> guanggao, catfood, ages, daylock;
  // Rebuilds the candidates and, when the stock is empty, rolls a new one of at most six and
  // saves.
  void InitOutGameProps();
  void InitOutGameProps(PlayerDataHelper& save);
  // The entry at position idx of the table's order, or null.
  static const OutGamePropConfig* GetValue(const engine::nrbf::OrderedMap<std::int32_t, const OutGamePropConfig*>& props,
                                           std::int32_t idx);
  void ResetDayLockProp();
  void ResetDayLockProp(PlayerDataHelper& save);
  // Rerolls the war-supply offers: the unsold ones back to the pool, a new roll, all unsold.
  void InitWaySupplyWeapons(std::int32_t initCount);
  // The unsold offers back to the pool and a new roll of `count`; the new keys in order. Without
  // the roll installed the current keys (logged).
  std::vector<std::int32_t> RollWarSupply(PlayerDataHelper& save, std::int32_t count);

  // ---- codex awards, red dots and the hall's popup queues ----
  std::deque<UIFormTag> uIFormTags;
  std::deque<SystemKind> openSystem;
  std::vector<SystemKind> hasShowSystem;
  // Weapons gained for a codex tier 1 ... 5; any other tier never counts.
  static std::int32_t WeaponTierNeed(std::int32_t tier);
  void CheckWeaponIll(std::int32_t weaponId);
  void OnReceive_GetAward(std::int32_t id, engine::Transform* item);
  bool CheckWeaponHasCanGet();
  bool WeaponAwardCanGet(std::int32_t id);
  std::int32_t GetMonsterIllTime(std::int32_t id);
  EnemyType GetEnemyType(std::int32_t id);
  // The same by a given flight index (Trash without one).
  static EnemyType EnemyTypeIn(const Flightillustrated* index, std::int32_t id);
  bool CheckMonstersHasCanGet();
  // Node `id` or one below it can be raised; each node is visited once.
  bool InitTree(std::int32_t id);
  bool CheckSkillCanLevelUp();
  bool CheckDriversCanLevelUp();
  void Enque(UIFormTag tag);
  void CheckUIFormTags();
  void OpenSystem();
  // Waits 0.1 s of real time, then OpenSystem().
  static engine::Routine CheckSystem();

  // ---- New Year event ----
  // The event window (December 1 ... 21) and the exchange window (December 1 ... 22) of the
  // last in-game date.
  void CheckIsInNewYearTime(bool& date, bool& date_);
  void GetEggPointImprove(float& improve);
  // Awards egg points with the bonus; a negative amount is refused; stops at the 32-bit maximum.
  void GatherEggPoint(std::int32_t num);
  // The egg points GatherEggPoint(num) would add now: 0 outside the event or its window.
  std::int32_t EggPointGain(std::int32_t num);
  void CheckOneNewYearMission(NYMissionType type, std::int32_t num);
  void CheckOneNewYearMission(PlayerDataHelper& save, NYMissionType type, std::int32_t num);
  void CheckOneMissionFinished(PlayerDataHelper& save, const std::vector<std::int32_t>& list, std::int32_t num);
  void ResetNewYearDayMission();
  void ResetNewYearDayMission(PlayerDataHelper& save);
  void SetEggPointImproveProp(std::int32_t num);
  std::int32_t GetPropPrice(const NYShopPropsConfig* prop);

  // ---- weapon cards and element icons ----
  void SetWeaponCard_ZhanLiPing(Weapon* weapon, engine::Transform* item);
  void SetWeaponCard_Equip(Weapon* weapon, engine::Transform* item, std::int32_t idx, bool bind);
  void SetWeapon(engine::Transform* item, const WeaponConfig* cfg);
  void CheckWeaponElement(const WeaponConfig* cfg, engine::Image* image, const Weapon* weapon);
  void CheckWeaponElement(const WeaponConfig* cfg, engine::SpriteRenderer* image, const Weapon* weapon);
  void CheckWeaponDetailElement(const WeaponConfig* cfg, engine::Image* image);
  void CanEquipWeaponTip(engine::Transform* item, WeaponType type);
  // The weapon's localized special note with the player's name (escaped) in its placeholders.
  std::string ReplaceTheMiracle(const Weapon* weapon);
  // The element kind of the last element attribute of the slot kind's three, by the config's
  // type; none for a flank, an engine or no match.
  static std::optional<PropsElementType> WeaponElementKind(WeaponType type, const std::vector<AttributeType>& attributes);
  // The element attribute types a weapon shows: its main attributes, else the config's fixed ones.
  std::vector<AttributeType> ElementAttributes(const WeaponConfig& cfg, const Weapon* weapon);
  RunWeaponFacts FactsOf(const Weapon* weapon);
  const SpecialSynthesisConfig* SpecialSynIll() const { return specialSynIll; }
  void SetSpecialIll(const SpecialSynthesisConfig* ill) { specialSynIll = ill; }
  const SpecialSynthesisConfig* specialSynIll = nullptr;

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

  bool InitTree(std::int32_t id, std::set<std::int32_t>& visited);
  bool DrawOneMission(PlayerDataHelper& save);
  void OpenWeaponDetail(Weapon* weapon, bool isEquip, float offset, bool isSecWingman);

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
