/*
 * Computes a flight's combat stats from its config, worn weapons and skill effects, adding driver
 * levels, standings awards and fruit for the player's own flight. A typical getter resolves the
 * config, asks Skill for a flat and a ratio bonus, then branches on isIsMyself, because enemies
 * scale with run progress instead of equipment. An EquipmentScope snapshots up to two flights and
 * switches on a thread-local memo, so queries inside it reuse pieces, sums and awards; a HitsScope
 * keeps the awards across several such scopes. Values already kept do not follow changes made
 * while their scope lives. The last functions total boss health, from config or from live
 * entities.
 */
#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>

#include "battle/world/run_gates.h"
#include "battle/combat/flight_hooks.h"
#include "battle/combat/flight_manager.h"
#include "battle/skills/manager_skill_effect.h"
#include "battle/skills/weapon.h"
#include "battle/world/enemy_data.h"
#include "battle/world/flight_data.h"
#include "battle/world/game_entity_helper.h"
#include "data/config/manager_config_battle.h"
#include "data/config/manager_config_flight.h"
#include "data/save/save_data.h"
#include "framework/core/runtime_utilities.h"

namespace {

struct Standing {
  float r = 0;  // ratio (a fraction)
  float f = 0;  // flat amount
};

// The pilot's row in the save: whether it is there, and the level it holds.
struct Pilot {
  bool saved = false;
  int level = 0;
};

// What a hit's stat queries ask for again and again while an equipment scope lives, and nothing
// changes within the hit: the standings awards by type, and the pilot's saved row, both for the
// first driver asked about (a hit's stats read the shooter's driver only).
struct HitMemo {
  bool on = false;
  bool acrossHits = false;  // a hits scope lives: the awards stay known from scope to scope
  bool saved = false;  // a save record was loaded as the scope began: its rows may be kept
  const DriverConfig* driver = nullptr;
  std::uint32_t known = 0;  // a bit for each type kept
  std::array<Standing, 32> award;
  const DriverConfig* pilotDriver = nullptr;  // whose row `pilot` holds, if any
  Pilot pilot;
  std::uint32_t fruitKnown = 0;  // a bit for each fruit type and percent flag kept
  std::array<float, 32> fruit;
};
thread_local HitMemo memo;

// Without an installed hook both parts stay 0, so the award drops out of sums and ratios alike.
Standing Award(const DriverConfig* driver, StandingsAwardType type) {
  Standing s;
  if (FlightHooks::driverStandingsAward) FlightHooks::driverStandingsAward(driver, type, s.r, s.f);
  return s;
}

// Answers from the memo when it can and otherwise asks the hook directly: outside an equipment
// scope, for a type value of 32 or more, which has no bit, or for a second driver.
Standing T(const DriverConfig* driver, StandingsAwardType type) {
  const auto k = static_cast<std::uint32_t>(type);
  if (!memo.on || k >= memo.award.size()) return Award(driver, type);
  // An empty mask, not a null pointer, marks the memo as unclaimed, so clearing known is enough to
  // let the next driver take it over. Old entries in award may stay, since they are read only once
  // their bit is set again.
  if (memo.known == 0) memo.driver = driver;
  if (driver != memo.driver) return Award(driver, type);
  const std::uint32_t bit = 1u << k;
  if (!(memo.known & bit)) {
    memo.award[k] = Award(driver, type);
    memo.known |= bit;
  }
  return memo.award[k];
}

// The driver must not be null here; DriverLevel and GetLevelAward both test it first. A driver
// without a row gives saved = false and level 0, which differs from a saved row at level 0.
Pilot SavedPilot(const DriverConfig* driver) {
  auto& drivers = SaveData::Instance().m_PlayerDataHelper.Drivers();
  auto it = drivers.find(driver->uniqueId);
  return it == drivers.end() ? Pilot{} : Pilot{true, it->second};
}

// Kept only while a record is loaded: without one each read logs its error, as outside a scope.
Pilot PilotOf(const DriverConfig* driver) {
  if (!memo.on || !memo.saved) return SavedPilot(driver);
  // The first driver asked about claims the single slot, even when it has no row, so a missing row
  // is also looked up just once per scope.
  if (!memo.pilotDriver) {
    memo.pilotDriver = driver;
    memo.pilot = SavedPilot(driver);
  }
  return driver == memo.pilotDriver ? memo.pilot : SavedPilot(driver);
}

float FruitOf(FruitEffectType type, bool isPercent) {
  return FlightHooks::fruitEffect ? FlightHooks::fruitEffect(type, isPercent) : 0.0f;
}

// Kept, like the pilot's row, only while a record is loaded.
float Fruit(FruitEffectType type, bool isPercent) {
  // Type and flag share one index, two per type: type value 3 gives 6 for the flat value and 7 for
  // the percent one. The 32 bits therefore cover type values 0 to 15, and higher ones go straight
  // to the hook.
  const auto k = static_cast<std::uint32_t>(type) * 2 + (isPercent ? 1u : 0u);
  if (!memo.on || !memo.saved || k >= memo.fruit.size()) return FruitOf(type, isPercent);
  const std::uint32_t bit = 1u << k;
  if (!(memo.fruitKnown & bit)) {
    memo.fruit[k] = FruitOf(type, isPercent);
    memo.fruitKnown |= bit;
  }
  return memo.fruit[k];
}

// Dereferences the game data without a test, so every function that reads run progress needs a
// run's data to exist.
GameData& RunState() { return *GameEntityHelper::Instance().GetGameData(); }

bool Endless() { return RunState().mode == GameModeType::GameInfinite; }

// Run progress: passed bosses, wave index and the top level min(GamePassed - 1, 4).
float PassedBoss() { return static_cast<float>(RunState().passedBoss); }
int WaveIdx() { return RunState().waveCount; }
float TopLevel() {
  return static_cast<float>(std::min(SaveData::Instance().m_PlayerDataHelper.GamePassed() - 1, 4));
}

// 1 + w x (0.08 + 0.02 x floor(w / 20)): the endless attack and element factor.
float EndlessAttackFactor() {
  // The integer division makes the rate step up every 20 waves: wave 19 gives 1 + 19 x 0.08 =
  // 2.52, wave 20 gives 1 + 20 x 0.10 = 3.
  const int w = WaveIdx();
  return 1 + static_cast<float>(w) * (0.08f + 0.02f * static_cast<float>(w / 20));
}

// Health of a non-player flight from its base: by passed bosses (normal) or wave (endless).
float EnemyHealth(float base, float kr, float krConvert, float kf, float kfConvert, bool tutorialHalving) {
  // In both modes the base is scaled by progress first, then by the summed ratios, and the flat
  // bonuses come after. Endless wave 20 has the factor 1 + 0.5 + 0.4 = 1.9, and returns before the
  // tutorial and top-level steps.
  if (Endless()) {
    const int w = WaveIdx();
    const float factor = 1 + 0.025f * static_cast<float>(w) + 0.4f * static_cast<float>(w / 20);
    return (base * factor) * (1 + kr + krConvert) + kf + kfConvert;
  }
  // With base 100, two passed bosses, top level 3 and no bonuses, this gives 100 x 2.2 = 220, and
  // the top-level step below raises it to 220 x 1.6 = 352. Unlike in endless mode, the flat
  // bonuses grow with the top level too.
  float h = (base * (1 + 0.6f * PassedBoss())) * (1 + kr + krConvert) + kf + kfConvert;
  if (tutorialHalving && !RunGates::GuideEnd()) h = h * 0.5f;
  if (h > 0) h = h * (1 + 0.2f * TopLevel());
  return h;
}

// The attribute, level award, standings and fruit of a firing slot.
struct SlotSources {
  AttributeType attack;
  AwardType level;
  bool hasLevel;
  StandingsAwardType standing;
  bool hasStanding;
  FruitEffectType fruit;
};

// Maps the firing slot to its bonus sources: 1 main, 2 second, 3 and 4 wingman, and any other
// value the flight's own gun. The level and standing fields are filled even when their flag is
// false, so callers must test hasLevel and hasStanding before using them.
SlotSources SourcesOf(int from) {
  switch (from) {
    case 1: return {AttributeType::AttackMain, AwardType::MainWeaponDamage, true, StandingsAwardType::MainDamage, true, FruitEffectType::MainDamage};
    case 2: return {AttributeType::AttackSecond, AwardType::SecondWeaponDamage, true, StandingsAwardType::MainDamage, false, FruitEffectType::SecondDamage};
    case 3:
    case 4: return {AttributeType::AttackWingman, AwardType::WingmanDamage, true, StandingsAwardType::WingmanDamage, true, FruitEffectType::WingmanDamage};
    // hasLevel is false because the callers already add the WeaponDamage award for every slot;
    // setting it would count that award twice.
    default: return {AttributeType::AttackMain, AwardType::WeaponDamage, false, StandingsAwardType::MainDamage, false, FruitEffectType::MainDamage};
  }
}

// Element attributes by element (0 fire, 1 ice, 2 thunder) and slot group (main and own gun,
// second, wingman).
AttributeType ElementAttribute(int element, int from) {
  static constexpr std::array<std::array<AttributeType, 3>, 3> kTable = {{
      {AttributeType::FireElementMain, AttributeType::FireElementSecond, AttributeType::FireElementWingman},
      {AttributeType::IceElementMain, AttributeType::IceElementSecond, AttributeType::IceElementWingman},
      {AttributeType::ThunderElementMain, AttributeType::ThunderElementSecond, AttributeType::ThunderElementWingman},
  }};
  // Slots 3 and 4 share the wingman column and any unlisted slot falls into the main one. The
  // element is not range-checked, so it must be 0, 1 or 2.
  const int group = from == 2 ? 1 : (from == 3 || from == 4) ? 2 : 0;
  return kTable[static_cast<std::size_t>(element)][static_cast<std::size_t>(group)];
}

}  // namespace

void ManagerFlights::Skill(SkillEffectType kind, GameEntity* target, AttributeType attribute, float& f, float& r,
                           ObjType objType, int from, int weapon) {
  Manager_SkillEffect::Instance().GetSkillData(kind, target, f, r, attribute, objType, from, weapon);
}

int ManagerFlights::DriverLevel(const DriverConfig* driver) { return driver ? PilotOf(driver).level : 0; }

// The first row of the wanted type decides; later rows of that type are ignored. A driver that is
// null or has no saved row earns nothing, whatever level is passed.
float ManagerFlights::GetLevelAward(const DriverConfig* driver, AwardType type, int level) {
  if (!driver || !PilotOf(driver).saved) return 0;
  for (const DriverLevelAward& award : driver->levelUpAwards) {
    if (award.type != type) continue;
    // A needLevel of 0 means no threshold, so the level test is skipped.
    if (award.needLevel != 0 && level < award.needLevel) return 0;
    // Growth counts from the threshold: needLevel 5, awardNum 2 and level 7 give 2 x 2 = 4. A
    // baseCount of 3 makes that 7, except for Health and Shield, which leave baseCount out.
    float v = award.awardNum * static_cast<float>(level - award.needLevel);
    if (type != AwardType::Health && type != AwardType::Shield) v += award.baseCount;
    return v;
  }
  return 0;
}

int ManagerFlights::GetDriverSkinEffect(const DriverConfig* driver) {
  if (!driver) return 0;
  auto& currSkin = SaveData::Instance().m_PlayerDataHelper.CurrSkin();
  // Writes skin 0 into the save data for a driver without an entry, so this getter changes state.
  // It happens before the gate below, so the entry exists even while skin effects are closed.
  if (!currSkin.contains(driver->uniqueId)) currSkin[driver->uniqueId] = 0;
  // A missing hook counts as closed, and the skin then adds nothing.
  if (!FlightHooks::openCaDanPoint || !FlightHooks::openCaDanPoint()) return 0;
  const SkinInfo* skin = driver->GetSkin(currSkin[driver->uniqueId]);
  return skin ? skin->skinEffect : 0;
}

// Index 0 is health, 1 shield and 2 added injury. Outside endless mode the result is 0 whatever
// the run data holds, so callers can add it without checking the mode.
float ManagerFlights::GetInvestBuff(int idx) {
  if (!Endless()) return 0;
  const GameData& d = RunState();
  switch (idx) {
    case 0: return d.healthBuff;
    case 1: return d.shieldBuff;
    case 2: return d.injuryAddBuff;
    default: return 0;
  }
}

// Adds up duplicates of the same attribute within one list. A null weapon counts as 0, which lets
// callers pass pieces without testing them.
float ManagerFlights::GetWeaponAttributeNum(const Weapon* weapon, AttributeType attribute, bool mainOrSecond) {
  if (!weapon) return 0;
  float sum = 0;
  for (const AttributeDetails& a : mainOrSecond ? weapon->mainAttributes : weapon->secondAttributes)
    if (a.attributeType == attribute) sum += a.attributeNum;
  return sum;
}

ManagerFlights::Worn ManagerFlights::PlayerWorn() {
  return {CheckPlayerHasMainWeapon(), CheckPlayerHasSecondWeapon(), CheckPlayerHasWingman(),
          CheckPlayerHasFlank(),      CheckPlayerHasEngine(),       CheckPlayerHasSecWingman()};
}

// Collects the pieces that are both worn by the player and present on the flight, packed from
// index 0. The two wingmen exclude each other through isSec, so at most five are written and the
// array cannot overflow. Entries from the returned count onward are left untouched and must not be
// read.
int ManagerFlights::PiecesOf(GameEntity* flight, bool isSec, const Worn& worn, std::array<const Weapon*, 5>& pieces) {
  int n = 0;
  if (worn.main && flight->hasMainWeapon()) pieces[static_cast<size_t>(n++)] = flight->mainWeapon().mainWeapon;
  if (worn.second && flight->hasSecondWeapon()) pieces[static_cast<size_t>(n++)] = flight->secondWeapon().secondWeapon;
  if (!isSec && worn.wingman && flight->hasWingman()) pieces[static_cast<size_t>(n++)] = flight->wingman().wingman;
  if (worn.flank && flight->hasFlank()) pieces[static_cast<size_t>(n++)] = flight->flank().flank;
  if (worn.engine && flight->hasEngine()) pieces[static_cast<size_t>(n++)] = flight->engine().engine;
  if (isSec && worn.secWingman && flight->hasSecWingman()) pieces[static_cast<size_t>(n++)] = flight->secWingman().secWingman;
  return n;
}

int ManagerFlights::PiecesOf(GameEntity* flight, bool isSec, std::array<const Weapon*, 5>& pieces) {
  return PiecesOf(flight, isSec, PlayerWorn(), pieces);
}

// Stores both variants of the piece list, with index 0 holding the first wingman and index 1 the
// second one, so later queries need no component checks.
void ManagerFlights::Snapshot(Equipment& e, GameEntity* flight, const Worn& worn) {
  e.flight = flight;
  e.cfg = GetFlightCfg(flight);
  for (int sec = 0; sec < 2; ++sec) e.count[sec] = PiecesOf(flight, sec != 0, worn, e.pieces[sec]);
  e.secWingman = worn.secWingman && flight->hasSecWingman() ? flight->secWingman().secWingman : nullptr;
  // The sums belong to the previous flight in this slot; clearing the mask invalidates all of them
  // without touching the array.
  e.summed = 0;
}

// Returns null outside a scope or for a flight that was not snapshotted, and callers then read
// live data. The entry is meaningful only while the owning scope lives.
ManagerFlights::Equipment* ManagerFlights::Kept(GameEntity* flight) {
  for (int k = 0; k < equipmentCount_; ++k)
    if (equipment_[static_cast<size_t>(k)].flight == flight) return &equipment_[static_cast<size_t>(k)];
  return nullptr;
}

const FlightConfig* ManagerFlights::CfgOf(GameEntity* flight) {
  const Equipment* e = Kept(flight);
  return e ? e->cfg : GetFlightCfg(flight);
}

// Only the outermost scope owns the snapshots. A nested scope adds none of its own flights, so a
// flight the outer one did not name is still answered live.
ManagerFlights::EquipmentScope::EquipmentScope(GameEntity* first, GameEntity* second)
    : flights_(ManagerFlights::Instance()), owner_(flights_.equipmentCount_ == 0) {
  // Inside another scope the outer snapshots stand.
  if (!owner_) return;
  const Worn worn = flights_.PlayerWorn();
  int n = 0;
  // Null flights are skipped and a flight passed twice is stored once. The n == 0 test matters
  // because slot 0 may still hold a flight from an earlier scope, which must not pass for a
  // duplicate.
  for (GameEntity* f : {first, second})
    if (f && (n == 0 || f != flights_.equipment_[0].flight))
      flights_.Snapshot(flights_.equipment_[static_cast<size_t>(n++)], f, worn);
  // The count is raised only after the snapshots are complete, so lookups made meanwhile cannot
  // find a half-filled entry.
  flights_.equipmentCount_ = n;
  memo.on = true;
  memo.saved = SaveData::Instance().m_PlayerDataHelper.HasPlayerData();
  // Awards survive into this scope only under a HitsScope. The pilot's row and the fruit values
  // are dropped every time, so they are read afresh for each hit.
  if (!memo.acrossHits) memo.known = 0;
  memo.pilotDriver = nullptr;
  memo.fruitKnown = 0;
}

ManagerFlights::EquipmentScope::~EquipmentScope() {
  if (!owner_) return;
  flights_.equipmentCount_ = 0;
  memo.on = false;
}

// The outermost HitsScope owns the flag; nested ones do nothing on entry or exit. If an equipment
// scope is already open, its awards are valid and are carried on; otherwise the memo starts empty.
ManagerFlights::HitsScope::HitsScope() : owner_(!memo.acrossHits) {
  if (!owner_) return;
  memo.acrossHits = true;
  if (!memo.on) memo.known = 0;
}

ManagerFlights::HitsScope::~HitsScope() {
  if (!owner_) return;
  memo.acrossHits = false;
  // With an equipment scope still open the awards remain in use, and the next owning equipment
  // scope clears them.
  if (!memo.on) memo.known = 0;
}

// Sums one attribute list over every piece of the chosen set, from the snapshot if there is one
// and from live components otherwise. Both routes build the set with PiecesOf, so they agree as
// long as the equipment does not change.
float ManagerFlights::GetWeaponAttributeNum(GameEntity* flight, AttributeType attribute, bool mainOrSecond,
                                            bool isSec) {
  if (!flight) return 0;
  const int sec = isSec ? 1 : 0;
  std::array<const Weapon*, 5> own;
  const std::array<const Weapon*, 5>* pieces = nullptr;
  int count = 0;
  for (int k = 0; k < equipmentCount_ && !pieces; ++k) {
    const Equipment& e = equipment_[static_cast<size_t>(k)];
    if (e.flight == flight) {
      pieces = &e.pieces[sec];
      count = e.count[sec];
    }
  }
  if (!pieces) {
    count = PiecesOf(flight, isSec, own);
    pieces = &own;
  }
  float sum = 0;
  for (int i = 0; i < count; ++i) sum += GetWeaponAttributeNum((*pieces)[static_cast<size_t>(i)], attribute, mainOrSecond);
  return sum;
}

// Reads the second wingman live and adds both of its attribute lists; WeaponSum uses it for
// flights without a snapshot.
float ManagerFlights::GetSecWeaponAttrbuteNum(GameEntity* flight, AttributeType attribute) {
  if (!flight || !CheckPlayerHasSecWingman() || !flight->hasSecWingman()) return 0;
  const Weapon* w = flight->secWingman().secWingman;
  return GetWeaponAttributeNum(w, attribute, true) + GetWeaponAttributeNum(w, attribute, false);
}

float ManagerFlights::GetFlightAttribute(GameEntity* flight, AttributeType attribute, bool isSec) {
  return GetWeaponAttributeNum(flight, attribute, true, isSec) + GetWeaponAttributeNum(flight, attribute, false, isSec);
}

// Totals an attribute over everything worn: the normal set, which has no second wingman, plus that
// wingman separately, each with main and second attributes. Inside a scope the total is computed
// once per attribute, so a weapon changed during the scope does not alter a kept sum.
float ManagerFlights::WeaponSum(GameEntity* flight, AttributeType attribute) {
  Equipment* kept = Kept(flight);
  const auto k = static_cast<std::uint32_t>(attribute);
  // Attributes beyond the sums array are still computed correctly, just not kept.
  const bool keep = kept && k < kept->sums.size();
  if (keep && (kept->summed >> k & 1u)) return kept->sums[k];
  const float w = GetWeaponAttributeNum(flight, attribute, true, false) + GetWeaponAttributeNum(flight, attribute, false, false);
  const Weapon* sec = kept ? kept->secWingman : nullptr;
  const float sum = w + (kept ? (sec ? GetWeaponAttributeNum(sec, attribute, true) + GetWeaponAttributeNum(sec, attribute, false) : 0.0f)
                              : GetSecWeaponAttrbuteNum(flight, attribute));
  // The value is stored along with its bit, so a total of 0 is remembered like any other.
  if (keep) {
    kept->sums[k] = sum;
    kept->summed |= std::uint64_t{1} << k;
  }
  return sum;
}

// A flight without config reports 1 rather than 0. For the player all flat bonuses join the sum
// before the ratio is applied, so they are multiplied too: a sum of 200 with ratios of 0.5 gives
// 300.
float ManagerFlights::GetFlightHP(GameEntity* flight) {
  const FlightConfig* cfg = CfgOf(flight);
  if (!cfg) return 1;
  float kf = 0, kr = 0, kfC = 0, krC = 0;
  Skill(SkillEffectType::Attributes, flight, AttributeType::Health, kf, kr);
  Skill(SkillEffectType::ConvertAttributes, flight, AttributeType::Health, kfC, krC);
  if (!flight->isIsMyself()) return EnemyHealth(static_cast<float>(cfg->health), kr, krC, kf, kfC, true);
  const DriverConfig* driver = cfg->driver;
  const Standing health = T(driver, StandingsAwardType::Health), percent = T(driver, StandingsAwardType::PercentHealth);
  const float sum = static_cast<float>(cfg->health) + static_cast<float>(GetDriverSkinEffect(driver)) +
                    GetLevelAward(driver, AwardType::Health, DriverLevel(driver)) + WeaponSum(flight, AttributeType::Health) +
                    health.f + percent.f + kf + kfC;
  const float h = sum * (1 + kr + krC + health.r + percent.r);
  // The inner floor lifts the equipment result to 1 before the endless buff is added; the outer
  // one keeps a negative buff from taking health below 1.
  return std::max(1.0f, std::max(1.0f, h) + GetInvestBuff(0));
}

// Enemies get the config value with no skill or progress scaling. For the player the standing's
// flat part and the skill's flat part are added after the ratio, unlike in GetFlightHP: a sum of
// 100, ratios of 0.2 and flats of 5 give 125.
float ManagerFlights::GetFlightShield(GameEntity* flight) {
  const FlightConfig* cfg = CfgOf(flight);
  if (!cfg) return 0;
  if (!flight->isIsMyself()) return static_cast<float>(cfg->shield);
  float kf = 0, kr = 0;
  Skill(SkillEffectType::Attributes, flight, AttributeType::Shield, kf, kr);
  const DriverConfig* driver = cfg->driver;
  const Standing s = T(driver, StandingsAwardType::Shield);
  const float h = (static_cast<float>(cfg->shield) + GetLevelAward(driver, AwardType::Shield, DriverLevel(driver)) +
                   WeaponSum(flight, AttributeType::Shield)) * (1 + kr + s.r) + s.f + kf;
  return std::max(1.0f, std::max(1.0f, h) + GetInvestBuff(1));
}

// The slot decides where the player's base comes from: slots 1 to 4 sum the matching attribute
// over the worn set, while any other value uses the damage in the flight config. The ratios add up
// rather than compound.
float ManagerFlights::GetFlightAttack(GameEntity* flight, int from, int weaponId) {
  const FlightConfig* cfg = CfgOf(flight);
  if (!cfg) return 0;
  if (!flight->isIsMyself()) {
    float kf = 0, kr = 0;
    Skill(SkillEffectType::Attributes, flight, AttributeType::AttackMain, kf, kr);
    const float base = cfg->damage * (1 + kr) + kf;
    if (Endless()) return base * EndlessAttackFactor();
    // Boss and top-level factors multiply here: a base of 10 with two passed bosses and top level
    // 3 gives 10 x 1.5 x 1.6 = 24.
    float a = base * (1 + 0.25f * PassedBoss());
    if (a > 0) a = a * (1 + 0.2f * TopLevel());
    return a;
  }
  const SlotSources src = SourcesOf(from);
  float kf = 0, kr = 0, kfW = 0, krW = 0;
  Skill(SkillEffectType::Attributes, flight, src.attack, kf, kr);
  // The second query is limited to ObjType::Weapon with this slot and weapon id, and its results
  // go to separate variables so that both sets of bonuses count.
  Skill(SkillEffectType::Attributes, flight, src.attack, kfW, krW, ObjType::Weapon, from, weaponId);
  float base = cfg->damage;
  // Slot 4 needs the set holding the second wingman; the normal set would give the first wingman's
  // attack instead.
  if (from == 4) {
    base = GetWeaponAttributeNum(flight, src.attack, true, true) + GetWeaponAttributeNum(flight, src.attack, false, true);
  } else if (from >= 1 && from <= 3) {
    base = GetWeaponAttributeNum(flight, src.attack, true, false) + GetWeaponAttributeNum(flight, src.attack, false, false);
  }
  const DriverConfig* driver = cfg->driver;
  const int level = DriverLevel(driver);
  const float slotLevel = src.hasLevel ? GetLevelAward(driver, src.level, level) : 0.0f;
  const Standing st = src.hasStanding ? T(driver, src.standing) : Standing{};
  // The general WeaponDamage award applies to every slot and the slot's own award comes on top.
  // Base 100 with ratios of 0.1, 0.2 and 0.2 gives 150 before the flat bonuses.
  const float factor = 1 + kr + krW + GetLevelAward(driver, AwardType::WeaponDamage, level) + slotLevel + st.r +
                       Fruit(src.fruit, true);
  return base * factor + st.f + kf + kfW;
}

// Follows the player branch of GetFlightAttack, with the element's attribute in place of the
// attack one.
float ManagerFlights::PlayerElement(GameEntity* flight, int from, int weaponId, int element) {
  const FlightConfig* cfg = CfgOf(flight);
  const SlotSources src = SourcesOf(from);
  const AttributeType attribute = ElementAttribute(element, from);
  float kf = 0, kr = 0, kfW = 0, krW = 0;
  Skill(SkillEffectType::Attributes, flight, attribute, kf, kr);
  Skill(SkillEffectType::Attributes, flight, attribute, kfW, krW, ObjType::Weapon, from, weaponId);
  // The own gun has no element base, so its ratios multiply 0 and only the flat bonuses from
  // standings and skills remain.
  const bool ownGun = from < 1 || from > 4;
  float base = 0;
  if (from == 4)
    base = GetWeaponAttributeNum(flight, attribute, true, true) + GetWeaponAttributeNum(flight, attribute, false, true);
  else if (!ownGun)
    base = GetWeaponAttributeNum(flight, attribute, true, false) + GetWeaponAttributeNum(flight, attribute, false, false);
  const DriverConfig* driver = cfg ? cfg->driver : nullptr;
  const int level = DriverLevel(driver);
  const float slotLevel = src.hasLevel ? GetLevelAward(driver, src.level, level) : 0.0f;
  // The own gun's element damage keeps the MainDamage standings.
  const Standing st = src.hasStanding || ownGun ? T(driver, src.standing) : Standing{};
  const float factor = 1 + kr + krW + GetLevelAward(driver, AwardType::WeaponDamage, level) + slotLevel + st.r +
                       Fruit(src.fruit, true);
  return base * factor + st.f + kf + kfW;
}

float ManagerFlights::EnemyElement(GameEntity* flight, float configValue, AttributeType attribute) {
  float kf = 0, kr = 0;
  Skill(SkillEffectType::Attributes, flight, attribute, kf, kr);
  if (Endless()) return (configValue * (1 + kr) + kf) * EndlessAttackFactor();
  // Boss and top-level bonuses are added together here, not multiplied as in GetFlightAttack: a
  // value of 10 with two bosses and top level 3 gives 10 x (1 + 0.5 + 0.6) = 21. The flat skill
  // bonus stays unscaled, whereas endless mode scales it as well.
  return kf + (1 + kr) * configValue * (1 + 0.25f * PassedBoss() + 0.2f * TopLevel());
}

float ManagerFlights::FlightElement(GameEntity* flight, int from, int weaponId, int element) {
  const FlightConfig* cfg = CfgOf(flight);
  if (!cfg) return 0;
  if (flight->isIsMyself()) return PlayerElement(flight, from, weaponId, element);
  // The order must match the element numbers 0 fire, 1 ice and 2 thunder that the three public
  // getters pass. Enemies use the main-slot attribute whatever slot fired.
  const float values[] = {cfg->fireElement, cfg->iceElement, cfg->thunderElement};
  return EnemyElement(flight, values[element], ElementAttribute(element, 1));
}

float ManagerFlights::GetFlightFireElement(GameEntity* flight, int from, int weaponId) {
  return FlightElement(flight, from, weaponId, 0);
}
float ManagerFlights::GetFlightIceElement(GameEntity* flight, int from, int weaponId) {
  return FlightElement(flight, from, weaponId, 1);
}
float ManagerFlights::GetFlightThunderElement(GameEntity* flight, int from, int weaponId) {
  return FlightElement(flight, from, weaponId, 2);
}

float ManagerFlights::GetFlightScoreHit(GameEntity* flight) {
  const FlightConfig* cfg = CfgOf(flight);
  if (!cfg) return 0;
  const float base = static_cast<float>(cfg->scoreHit);
  if (!flight->isIsMyself()) return base;
  return base + GetFlightAttribute(flight, AttributeType::ScoreHit, false) +
         GetFlightAttribute(flight, AttributeType::ScoreHit, true);
}

// Shared by dodge and physical: the ratio scales only the weapon total, and flat bonuses follow.
// Weapons of 20 with ratios of 0.5 and flats of 3 give 33.
float ManagerFlights::WeaponStat(GameEntity* flight, const FlightConfig& cfg, AttributeType attribute,
                                 StandingsAwardType standing) {
  float kf = 0, kr = 0;
  Skill(SkillEffectType::Attributes, flight, attribute, kf, kr);
  const Standing st = T(cfg.driver, standing);
  return WeaponSum(flight, attribute) * (1 + kr + st.r) + st.f + kf;
}

// The level award is added outside WeaponStat, so skill and standing ratios do not enlarge it.
// Enemies have no dodge.
float ManagerFlights::GetFlightDodage(GameEntity* flight) {
  const FlightConfig* cfg = CfgOf(flight);
  if (!cfg || !flight->isIsMyself()) return 0;
  return WeaponStat(flight, *cfg, AttributeType::Dodage, StandingsAwardType::Dodge) +
         GetLevelAward(cfg->driver, AwardType::Dodge, DriverLevel(cfg->driver));
}

float ManagerFlights::GetFlightPhysical(GameEntity* flight) {
  const FlightConfig* cfg = CfgOf(flight);
  if (!cfg || !flight->isIsMyself()) return 0;
  return WeaponStat(flight, *cfg, AttributeType::Physical, StandingsAwardType::PhysicPenetrate);
}

// For the player the fruit percentage joins the skill ratio and acts on config defense plus
// weapons; an enemy's defense uses config and skills alone.
float ManagerFlights::GetFlightDefense(GameEntity* flight) {
  const FlightConfig* cfg = CfgOf(flight);
  if (!cfg) return 0;
  float kf = 0, kr = 0;
  Skill(SkillEffectType::Attributes, flight, AttributeType::Defense, kf, kr);
  const float defense = static_cast<float>(cfg->defense);
  if (!flight->isIsMyself()) return defense * (1 + kr) + kf;
  return (defense + WeaponSum(flight, AttributeType::Defense)) * (1 + kr + Fruit(FruitEffectType::PhysicTol, true)) + kf;
}

float ManagerFlights::GetFlightCritical(GameEntity* flight) {
  const FlightConfig* cfg = CfgOf(flight);
  if (!cfg || !flight->isIsMyself()) return 0;
  float kf = 0, kr = 0;
  Skill(SkillEffectType::Attributes, flight, AttributeType::CriticalHit, kf, kr);
  const Standing st = T(cfg->driver, StandingsAwardType::CriticalAndDamage);
  // Works in percentage points, hence the 100 x on the skill ratio: weapons of 30 and a ratio of
  // 0.05 make 35. The cap is 100. From the shared CriticalAndDamage standing this takes the ratio
  // part, and GetFlightViolence takes the flat part.
  return std::min(100.0f, WeaponSum(flight, AttributeType::CriticalHit) + 100 * kr + st.r +
                              GetLevelAward(cfg->driver, AwardType::Critical, DriverLevel(cfg->driver)));
}

float ManagerFlights::GetFlightViolence(GameEntity* flight) {
  const FlightConfig* cfg = CfgOf(flight);
  if (!cfg || !flight->isIsMyself()) return 0;
  float kf = 0, kr = 0;
  Skill(SkillEffectType::Attributes, flight, AttributeType::Violence, kf, kr);
  const Standing st = T(cfg->driver, StandingsAwardType::CriticalAndDamage);
  // Starts from 120 points without any bonus, and negative bonuses cannot bring it below 100.
  // There is no upper cap.
  return std::max(100.0f, 120 + WeaponSum(flight, AttributeType::Violence) + 100 * kr + st.f +
                              GetLevelAward(cfg->driver, AwardType::CriticalDamage, DriverLevel(cfg->driver)));
}

float ManagerFlights::GetFlightInjureFree(GameEntity* flight) {
  if (!CfgOf(flight) || !flight->isIsMyself()) return 0;
  float kf = 0, kr = 0;
  Skill(SkillEffectType::Attributes, flight, AttributeType::InjureFree, kf, kr);
  // The cap of 100 applies to the player's value only, since enemies have already returned 0.
  return std::min(100.0f, WeaponSum(flight, AttributeType::InjureFree) + 100 * kr);
}

// Adds the general skill ratio and the one queried with ObjType::Enemy, both turned into points.
// This also applies to enemies, while weapons and the endless buff count for the player only.
float ManagerFlights::GetFlightInjureAdd(GameEntity* flight) {
  if (!CfgOf(flight)) return 0;
  float kf = 0, kr = 0, kfE = 0, krE = 0;
  Skill(SkillEffectType::Attributes, flight, AttributeType::InjureAdd, kf, kr);
  Skill(SkillEffectType::Attributes, flight, AttributeType::InjureAdd, kfE, krE, ObjType::Enemy);
  if (!flight->isIsMyself()) return 100 * (kr + krE);
  return WeaponSum(flight, AttributeType::InjureAdd) + 100 * (kr + krE) + GetInvestBuff(2);
}

// Weapon bonuses join the config rate before the ratio, so the ratio raises them too; the flat
// skill bonus does not grow.
float ManagerFlights::GetFlightShieldResume(GameEntity* flight) {
  const FlightConfig* cfg = CfgOf(flight);
  if (!cfg) return 0;
  float kf = 0, kr = 0;
  Skill(SkillEffectType::Attributes, flight, AttributeType::ShieldResume, kf, kr);
  if (!flight->isIsMyself()) return cfg->resueShieldPerTime * (1 + kr) + kf;
  return (cfg->resueShieldPerTime + WeaponSum(flight, AttributeType::ShieldResume)) * (1 + kr) + kf;
}

// Combines the element's own bonuses with those for all elements, in percentage points.
// levelTimes100 says whether the driver award is a fraction: for fire 0.05 becomes 5 points, while
// ice and thunder awards are added as they stand.
float ManagerFlights::ElementAdd(GameEntity* flight, AttributeType own, AwardType levelAward, bool levelTimes100) {
  const FlightConfig* cfg = CfgOf(flight);
  if (!cfg || !flight->isIsMyself()) return 0;
  float kf = 0, krOwn = 0, krAll = 0;
  Skill(SkillEffectType::Attributes, flight, own, kf, krOwn);
  Skill(SkillEffectType::Attributes, flight, AttributeType::AllElementAdd, kf, krAll);
  const float level = GetLevelAward(cfg->driver, levelAward, DriverLevel(cfg->driver));
  const float sum = WeaponSum(flight, own) + WeaponSum(flight, AttributeType::AllElementAdd) + 100 * (krOwn + krAll);
  return sum + (levelTimes100 ? 100 * level : level) + T(cfg->driver, StandingsAwardType::AllElement).f;
}

float ManagerFlights::GetFlightFireAdd(GameEntity* flight) {
  return ElementAdd(flight, AttributeType::FireAdd, AwardType::FireUp, true);
}
float ManagerFlights::GetFlightIceAdd(GameEntity* flight) {
  return ElementAdd(flight, AttributeType::IceAdd, AwardType::IceUp, false);
}
float ManagerFlights::GetFlightThunderAdd(GameEntity* flight) {
  return ElementAdd(flight, AttributeType::ThunderAdd, AwardType::ThunderUp, false);
}

// configValue serves enemies only; the player's resistance comes from weapons, skills and the flat
// ElementTol fruit. The result is not capped here.
float ManagerFlights::ElementFree(GameEntity* flight, AttributeType own, float configValue) {
  float kf = 0, krOwn = 0, krAll = 0;
  Skill(SkillEffectType::Attributes, flight, own, kf, krOwn);
  Skill(SkillEffectType::Attributes, flight, AttributeType::AllElementFree, kf, krAll);
  if (!flight->isIsMyself()) return configValue + 100 * (krOwn + krAll);
  return WeaponSum(flight, own) + WeaponSum(flight, AttributeType::AllElementFree) + 100 * (krOwn + krAll) +
         Fruit(FruitEffectType::ElementTol, false);
}

float ManagerFlights::GetFlightFireFree(GameEntity* flight) {
  const FlightConfig* cfg = CfgOf(flight);
  return cfg ? ElementFree(flight, AttributeType::FireFree, cfg->fireDefense) : 0;
}
float ManagerFlights::GetFlightIceFree(GameEntity* flight) {
  const FlightConfig* cfg = CfgOf(flight);
  return cfg ? ElementFree(flight, AttributeType::IceFree, cfg->iceDefense) : 0;
}
float ManagerFlights::GetFlightThunderFree(GameEntity* flight) {
  const FlightConfig* cfg = CfgOf(flight);
  return cfg ? ElementFree(flight, AttributeType::ThunderFree, cfg->thunderDefense) : 0;
}

// The largest float marks "no fixed number": the value is then rolled between the attribute's
// bounds. Bounds of 5 and 10 with growth 2 give a roll times 2, while a staticNum of 4 gives 8
// every time.
float ManagerFlights::GetWeaponAttribute(const SingleAttributeBase& attribute, float growth, float staticNum) {
  if (staticNum == std::numeric_limits<float>::max())
    return RuntimeUtilities::Random::GetRandom(attribute.minValue, attribute.maxValue) * growth;
  return staticNum * growth;
}

// The table is indexed by the enum's numeric value, so reordering or inserting attribute types
// shifts the ranks. Value 2, for example, has rank 8; 0 and anything outside 1 to 34 yield 0.
int ManagerFlights::AttributeLevel(AttributeType type) {
  static constexpr std::array<int, 35> kLevels = {0,  7,  8,  3,  5,  4,  6,  13, 9,  10, 12, 11,
                                                  1,  2,  1,  2,  1,  2,  14, 14, 14, 15, 15, 15,
                                                  16, 16, 16, 14, 14, 14, 14, 14, 14, 16, 15};
  const int v = static_cast<int>(type);
  return v >= 1 && v <= 34 ? kLevels[static_cast<std::size_t>(v)] : 0;
}

bool ManagerFlights::IsPercentAttribute(AttributeType type) {
  const int v = static_cast<int>(type);
  // Values outside 3 to 32 count as percentages without being listed, so a type appended after 32
  // is a percentage by default, while a new one within the range is not until added below.
  if (v < 3 || v > 32) return true;
  switch (type) {
    case AttributeType::Physical:
    case AttributeType::InjureFree:
    case AttributeType::InjureAdd:
    case AttributeType::SpeedUpMain:
    case AttributeType::SpeedUpSecond:
    case AttributeType::SpeedUpWingman:
    case AttributeType::FireAdd:
    case AttributeType::IceAdd:
    case AttributeType::ThunderAdd:
    case AttributeType::FireFree:
    case AttributeType::IceFree:
    case AttributeType::ThunderFree:
      return true;
    default:
      return false;
  }
}

// Adds to hp instead of setting it, so the caller must start from its own total. A flight reached
// along two paths is counted twice, and an unknown id adds nothing.
void ManagerFlights::Cal_HP(int id, float& hp) {
  // Follow-up and body-part chains are authored without cycles; the depth bound keeps a
  // damaged record from recursing forever.
  struct Walk {
    static void Run(int id, float& hp, int depth) {
      const FlightConfig* cfg = Manager_Config_Flight::Instance().GetFlight(id);
      if (!cfg || depth > 32) return;
      hp += static_cast<float>(cfg->health);
      for (const FlightNext& next : cfg->nexts) Run(next.nextFlight, hp, depth + 1);
      for (int other : cfg->others) Run(other, hp, depth + 1);
    }
  };
  Walk::Run(id, hp, 0);
}

// Works out the configured boss health of the wave after waveCount, or 0 when that wave has no
// spawner, is not a boss wave or has no config.
float ManagerFlights::GetAllBossHP() {
  const GameData& data = RunState();
  GameEntity* spawner = nullptr;
  for (GameEntity* e : *_groupWaveSpawner) {
    const auto& c = e->gameMapRandomCreator();
    // Spawner keys run one ahead of the counter: with waveCount 4 the spawner keyed 5 is wanted.
    // The first valid match ends the search.
    if (c.valid && c.waveKey == data.waveCount + 1) {
      spawner = e;
      break;
    }
  }
  if (!spawner || spawner->gameMapRandomCreator().type != EnemyType::Boss) return 0;
  const auto& waves = spawner->gameMapRandomCreator().waves;
  if (waves.empty()) return 0;
  const BattleWaveConfig* wave = Manager_Config_Battle::Instance().GetWave(waves.front());
  if (!wave) return 0;
  float hp = 0;
  // Config health is gathered over all flights and their chains before scaling, so the flat skill
  // bonuses below are added once to the total, not once per boss.
  for (const FlightShow& show : wave->trash) Cal_HP(show.uniqueId, hp);
  float kf = 0, kr = 0, kfC = 0, krC = 0;
  Skill(SkillEffectType::Attributes, spawner, AttributeType::Health, kf, kr);
  Skill(SkillEffectType::ConvertAttributes, spawner, AttributeType::Health, kfC, krC);
  // The spawner stands in as the skill target, and false leaves out the tutorial halving that
  // GetFlightHP applies to enemies.
  return EnemyHealth(hp, kr, krC, kf, kfC, false);
}

// Adds the current health of attached parts, going down through parts of parts.
void ManagerFlights::AddBodyHP(const std::vector<int>& bodies, float& num) {
  for (int id : bodies) {
    GameEntity* part = GetFlight(id);
    // A part that is gone, deleted, disabled or without enemy data is skipped together with
    // everything below it.
    if (!part || part->isIsDelete() || !part->isEnabled() || !part->hasEnemyEntityData()) continue;
    num += part->flightEntityData().flight->m_currentHP;
    AddBodyHP(part->enemyEntityData().enemy->m_bodySort, num);
  }
}

// Totals the health bosses have left right now, parts included, whereas GetAllBossHP works from
// config. With no boss among the enemies the result is 0.
float ManagerFlights::GetAllBossHP2() {
  float hp = 0;
  for (GameEntity* e : GetAllEnemies()) {
    const EnemyData* enemy = e->enemyEntityData().enemy;
    if (enemy->m_enemyType != EnemyType::Boss) continue;
    hp += e->flightEntityData().flight->m_currentHP;
    AddBodyHP(enemy->m_bodySort, hp);
  }
  return hp;
}
