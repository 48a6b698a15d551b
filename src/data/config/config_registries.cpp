// The config registries.
#include <algorithm>
#include <array>

#include "data/config/config_assets.h"
#include "data/config/config_paths.h"
#include "data/config/game_const_data.h"
#include "data/config/manager_config_achievements.h"
#include "data/config/manager_config_battle.h"
#include "data/config/manager_config_bullet.h"
#include "data/config/manager_config_flight.h"
#include "data/config/manager_config_new_year_activity.h"
#include "data/config/manager_config_prop.h"
#include "data/config/manager_config_skill.h"
#include "data/config/manager_config_weapon.h"
#include "data/config/manager_configs.h"
#include "engine/core/log.h"

using config_detail::LoadTable;
using config_detail::Lookup;
using config_detail::RunAll;

namespace {

template <typename T>
bool Holds(const std::vector<T>& list, const T& value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

// Moves the release lists of one battle: the cached ids are released (when a releaser is
// given), then, with `all`, the recorded ones too; otherwise the recorded ids become the cache.
template <typename Id, typename Release>
void MoveReleaseLists(std::vector<Id>& record, std::vector<Id>& cache, bool all, Release release) {
  // With record [5, 6] and cache [3], a plain call releases 3 and leaves cache [5, 6], so 5 and 6
  // go at the next call; with `all`, all three go now. `release` must not add to either list while
  // these loops run.
  for (Id id : cache) release(id);
  cache.clear();
  if (all) {
    for (Id id : record) release(id);
    record.clear();
    return;
  }
  cache.insert(cache.end(), record.begin(), record.end());
  record.clear();
}

}  // namespace

// ---- Manager_Config_Bullet -------------------------------------------------------------

void Manager_Config_Bullet::Index(const BulletConfig* bullet) {
  // Linear probing from the home slot, wrapping through the mask. The search ends because the
  // table is kept at most half full, and the mask works only while the slot count is a power of
  // two.
  auto place = [this](const BulletConfig* config) {
    std::size_t i = Home(config->uniqueId);
    while (slots_[i].config) i = (i + 1) & mask_;
    slots_[i] = {config->uniqueId, config};
  };
  // The new bullet is counted in before it is placed: with 16 slots and 7 bullets, 2 * 8 is not
  // above 16; with 8 bullets, 2 * 9 = 18 is, and the table doubles to 32.
  if (2 * (bullets_.size() + 1) > slots_.size()) {
    slots_.assign(2 * slots_.size(), Slot{});
    mask_ = slots_.size() - 1;
    --shift_;
    for (const auto& entry : bullets_) place(entry.second);
  }
  place(bullet);
}

// Registers a bullet and, depth first, the bullets of its states, with the same `release` flag.
// The first call for an id decides: a bullet added with `release` false is not put on
// ReleaseRecord by a later call with true.
void Manager_Config_Bullet::AddBullet(const BulletConfig* bullet, bool release) {
  if (!bullet || bullets_.count(bullet->uniqueId)) return;
  // Index comes before the map insert because a growing Index places everything in bullets_ again
  // and then this bullet; the other way round it would take two slots.
  Index(bullet);
  // Entered before the states are walked, so a chain of states that leads back to this bullet ends
  // the recursion.
  bullets_[bullet->uniqueId] = bullet;
  if (release) ReleaseRecord.push_back(bullet->uniqueId);
  for (const auto& state : bullet->stateCfgs)
    if (state.stateConfig && !bullets_.count(state.stateConfig->uniqueId))
      AddBullet(state.stateConfig, release);
}

// Passes the model and effect keys of one bullet to releaseModel_; the bullet itself stays
// registered and can still be looked up.
void Manager_Config_Bullet::ReleaseModels(std::int64_t id) {
  const BulletConfig* bullet = GetBullet(id);
  if (!bullet || !releaseModel_) return;
  auto release = [&](const std::string& key) {
    if (!key.empty()) releaseModel_(key);
  };
  release(bullet->objPath);
  if (bullet->collideEffectObj) release(bullet->collideEffectObj->effectPath);
  if (bullet->destroyEffect) release(bullet->destroyEffect->effectPath);
  for (const auto& change : bullet->changes) release(change.objPath);
}

void Manager_Config_Bullet::Cache(bool all) {
  MoveReleaseLists(ReleaseRecord, ReleaseCache, all, [this](std::int64_t id) { ReleaseModels(id); });
}

// ---- Manager_Config_Skill ----------------------------------------------------------------

void RegisterTriggerBullets(const SkillStateBase& skill) {
  // Added without the release flag, so trigger bullets do not join ReleaseRecord from here.
  // Offering one again changes nothing, as AddBullet turns down known ids.
  auto& bullets = Manager_Config_Bullet::Instance();
  for (const auto& effect : skill.EffectDatas)
    for (const auto& trigger : effect.triggerBulletDatas)
      if (trigger.shotLogic.bulletDB) bullets.AddBullet(trigger.shotLogic.bulletDB, false);
}

const SkillStateConfig* Manager_Config_Skill::GetSkillState(std::int32_t id) const {
  return Lookup(SkillTree, id);
}

const SkillStateBase* Manager_Config_Skill::GetSkillBase(std::int32_t id) const {
  return Lookup(SkillBase, id);
}

void Manager_Config_Skill::LoadSkill(std::int32_t id) {
  // The LoadTable is a short-lived view over SkillBase and waiting_, which hold the state, so the
  // completion can build another one and carry on. When Begin refuses, no asset is requested.
  if (!LoadTable<std::int32_t, SkillStateBase>{SkillBase, waiting_}.Begin(id, {})) return;
  const auto& paths = GameConstData::Instance();
  ConfigAssets::Instance().Load<SkillStateBase>(
      ConfigPath(paths.SKILL_ASSET_PATH_, paths.SKILL_ASSET_PATH, id),
      [this, id](const SkillStateBase* skill) { OnSkillLoaded(id, skill); });
}

void Manager_Config_Skill::OnSkillLoaded(std::int32_t id, const SkillStateBase* skill) {
  // Comes before the null test so that a failed load is reported too. The returned callbacks are
  // dropped, as LoadSkill passes only an empty one.
  LoadTable<std::int32_t, SkillStateBase>{SkillBase, waiting_}.Finish(id, skill);
  if (!skill) return;
  RegisterTriggerBullets(*skill);
}

void Manager_Config_Skill::AddSkillBase(const SkillStateBase* skill) {
  if (!skill || SkillBase.count(skill->uniqueId)) return;
  SkillBase[skill->uniqueId] = skill;
  RegisterTriggerBullets(*skill);
}

void Manager_Config_Skill::AddSkillState(const SkillStateConfig* node) {
  if (!node || SkillTree.count(node->uniqueId)) return;
  SkillTree[node->uniqueId] = node;
  RegisterTriggerBullets(*node);
}

// Tells whether a trigger of the skill replaces the bullets of a weapon slot. Slots 0 and 1 both
// test the main weapon flag; for a slot outside 0 to 3, such as 4, the answer is false whatever
// the triggers hold.
bool Manager_Config_Skill::GetSkillTriggerBulletData(const SkillStateBase* skill, int slot) const {
  if (!skill) return false;
  for (const auto& effect : skill->EffectDatas) {
    for (const auto& trigger : effect.triggerBulletDatas) {
      bool replaces = false;
      switch (slot) {
        case 0:
        case 1: replaces = trigger.replaceMainWeaponBullet; break;
        case 2: replaces = trigger.replaceSecondWeaponBullet; break;
        case 3: replaces = trigger.replaceWingmanBullet; break;
        default: break;
      }
      if (replaces) return true;
    }
  }
  return false;
}

// ---- Manager_Config_Flight -----------------------------------------------------------------

const FlightConfig* Manager_Config_Flight::GetFlight(std::int32_t id) const {
  // The entries found last, by id: an entry's node stays where it is, and its value is read from
  // it, until a node is made or freed.
  struct Found {
    // Part of the match because the array below is shared by all registries on a thread; null
    // matches none, so an unused place is not read.
    const Manager_Config_Flight* registry = nullptr;
    std::uint64_t changes = 0;
    const FlightTable::value_type* entry = nullptr;
  };
  thread_local std::array<Found, 8> found;
  // The cast keeps the index in range for negative ids: -1 becomes 4294967295 and lands in place
  // 7. Ids 5 and 13 share place 5 and push each other out, which costs only a new find.
  Found& slot = found[static_cast<std::uint32_t>(id) % found.size()];
  const std::uint64_t changes = config_detail::NodeChanges::count;
  // The order of the tests matters: `entry` may point to a freed node unless the change count
  // matches, so it is read last. Reading the value through it also shows a config assigned in
  // place since.
  if (slot.registry == this && slot.changes == changes && slot.entry->first == id) return slot.entry->second;
  const auto it = Flights.find(id);
  if (it == Flights.end()) return nullptr;
  slot = {this, changes, &*it};
  return it->second;
}

// Starts the load of one flight; OnFlightLoaded then loads its linked flights with the same
// `release` flag. When Begin refuses the call, the flag is not looked at.
void Manager_Config_Flight::LoadFlight(std::int32_t id, std::function<void()> callback,
                                       bool release) {
  if (!LoadTable<std::int32_t, FlightConfig, FlightTable>{Flights, waiting_}.Begin(id, std::move(callback)))
    return;
  // Recorded when the load starts, so an id whose load fails is listed too; this is why Cache
  // tests the result of GetFlight before it uses it.
  if (release) ReleaseRecord.push_back(id);
  const auto& paths = GameConstData::Instance();
  ConfigAssets::Instance().Load<FlightConfig>(
      ConfigPath(paths.FLIGHT_ASSET_PATH_, paths.FLIGHT_ASSET_PATH, id),
      [this, id, release](const FlightConfig* flight) { OnFlightLoaded(id, flight, release); });
}

void Manager_Config_Flight::OnFlightLoaded(std::int32_t id, const FlightConfig* flight,
                                           bool release) {
  // Entered before the cascade, so linked flights that name this one back meet its entry. The
  // callbacks are held until the end.
  auto callbacks = LoadTable<std::int32_t, FlightConfig, FlightTable>{Flights, waiting_}.Finish(id, flight);
  if (!flight) return;  // no cascade and no callbacks; a later request loads it again
  auto& bullets = Manager_Config_Bullet::Instance();
  for (const auto& fly : flight->flightFlies)
    for (const auto& shot : fly.shots)
      if (shot.bulletDB) bullets.AddBullet(shot.bulletDB, release);
  for (const auto& next : flight->nexts) LoadFlight(next.nextFlight, {}, release);
  for (const auto& support : flight->support) LoadFlight(support.uniqueId, {}, release);
  for (std::int32_t other : flight->others) LoadFlight(other, {}, release);
  if (const DriverConfig* driver = flight->driver) {
    auto& skills = Manager_Config_Skill::Instance();
    // Each pilot skill goes into SkillBase, and into SkillTree as well when its actual type is
    // SkillStateConfig. Unset skills are skipped.
    auto add = [&](const SkillStateBase* skill) {
      if (!skill) return;
      skills.AddSkillBase(skill);
      if (auto node = dynamic_cast<const SkillStateConfig*>(skill)) skills.AddSkillState(node);
    };
    add(driver->unLockSkill);
    add(driver->promoteSkill);
    for (const SkillStateBase* skill : driver->passiveSkill) add(skill);
  }
  // The shot bullets and pilot skills are registered by now, but the linked flights may still be
  // loading.
  RunAll(callbacks);
}

void Manager_Config_Flight::Cache(bool all) {
  MoveReleaseLists(ReleaseRecord, ReleaseCache, all, [this](std::int32_t id) {
    const FlightConfig* flight = GetFlight(id);
    if (flight && releaseModel_ && !flight->objPath.empty()) releaseModel_(flight->objPath);
  });
}

// ---- Manager_Config_Battle -----------------------------------------------------------------

const BattleConfig* Manager_Config_Battle::GetBattle(std::int32_t id) const {
  return Lookup(Battles, id);
}

const BattleWaveConfig* Manager_Config_Battle::GetWave(std::int32_t id) const {
  return Lookup(Waves, id);
}

const BattleWeaponConfigs* Manager_Config_Battle::GetBattleWeapons(std::int32_t id) const {
  return Lookup(BattleWeapons, id);
}

// Registers a battle once, with its waves, whose flights start loading through AddWave. The
// battle's id is also the id of its weapon table.
void Manager_Config_Battle::AddBattle(const BattleConfig* battle) {
  if (!battle || Battles.count(battle->uniqueId)) return;
  Battles[battle->uniqueId] = battle;
  ReleaseBattles.push_back(battle->uniqueId);
  for (const BattleWaveConfig* wave : battle->waves) AddWave(wave);
  if (battle->uniqueId != kEndlessBattle) LoadBattleWeapons(battle->uniqueId);
}

void Manager_Config_Battle::AddWave(const BattleWaveConfig* wave) {
  if (!wave || Waves.count(wave->uniqueId)) return;
  Waves[wave->uniqueId] = wave;
  ReleaseWaves.push_back(wave->uniqueId);
  auto& flights = Manager_Config_Flight::Instance();
  for (const auto& line : wave->trash) flights.LoadFlight(line.uniqueId, {}, true);
}

void Manager_Config_Battle::LoadBattleWeapons(std::int32_t id) {
  if (!LoadTable<std::int32_t, BattleWeaponConfigs>{BattleWeapons, waiting_}.Begin(id, {})) return;
  ReleaseBw.push_back(id);
  ConfigAssets::Instance().Load<BattleWeaponConfigs>(
      FormatKey(GameConstData::BATTLEWEAPON_ASSET_PATH, id),
      [this, id](const BattleWeaponConfigs* table) {
        LoadTable<std::int32_t, BattleWeaponConfigs>{BattleWeapons, waiting_}.Finish(id, table);
      });
}

// Moves the id lists along but drops no record: battles, waves and weapon tables stay registered,
// so AddBattle still turns a known battle down.
void Manager_Config_Battle::Cache(bool all) {
  auto nothing = [](std::int32_t) {};
  MoveReleaseLists(ReleaseBattles, ReleaseBattlesCache, all, nothing);
  MoveReleaseLists(ReleaseWaves, ReleaseWavesCache, all, nothing);
  MoveReleaseLists(ReleaseBw, ReleaseBwCache, all, nothing);
}

// ---- Manager_Config_Achievements -----------------------------------------------------------

const AchievementConfig* Manager_Config_Achievements::GetAchievement(std::int32_t id) const {
  return Lookup(Achievements, id);
}

void Manager_Config_Achievements::LoadAchievement(std::int32_t id, std::function<void()> callback) {
  LoadTable<std::int32_t, AchievementConfig> table{Achievements, waitingAchievements_};
  if (!table.Begin(id, std::move(callback))) return;
  const auto& paths = GameConstData::Instance();
  ConfigAssets::Instance().Load<AchievementConfig>(
      ConfigPath(paths.ACHIEVEMENT_ASSET_PATH_, paths.ACHIEVEMENT_ASSET_PATH, id),
      [this, id](const AchievementConfig* record) {
        RunAll(LoadTable<std::int32_t, AchievementConfig>{Achievements, waitingAchievements_}
                   .Finish(id, record));
      });
}

const MissionConfig* Manager_Config_Achievements::GetMission(std::int32_t id) const {
  return Lookup(Missions, FoldMissionId(id));
}

void Manager_Config_Achievements::LoadMission(std::int32_t id, std::function<void()> callback) {
  // Folded before anything else, so the table, the waiting list and the asset path use one id, as
  // GetMission does. Ids that fold to the same value share one record.
  id = FoldMissionId(id);
  LoadTable<std::int32_t, MissionConfig> table{Missions, waitingMissions_};
  if (!table.Begin(id, std::move(callback))) return;
  const auto& paths = GameConstData::Instance();
  ConfigAssets::Instance().Load<MissionConfig>(
      ConfigPath(paths.MISSION_ASSET_PATH_, paths.MISSION_ASSET_PATH, id),
      [this, id](const MissionConfig* record) {
        RunAll(LoadTable<std::int32_t, MissionConfig>{Missions, waitingMissions_}.Finish(id, record));
      });
}

// ---- Manager_Config_NewYearActivity ---------------------------------------------------------

namespace {
// Shared loader of the activity tables. The completion keeps references to `table` and `waiting`,
// so both must belong to an object that outlives the load.
template <typename Rec>
void LoadCommon(std::map<std::int32_t, const Rec*>& table,
                std::map<std::int32_t, std::vector<config_detail::LoadCallback>>& waiting,
                std::int32_t id, std::function<void()> callback, const std::string& devFormat,
                const std::string& releaseFormat) {
  if (!LoadTable<std::int32_t, Rec>{table, waiting}.Begin(id, std::move(callback))) return;
  ConfigAssets::Instance().Load<Rec>(ConfigPath(devFormat, releaseFormat, id),
                                     [&table, &waiting, id](const Rec* record) {
                                       RunAll(LoadTable<std::int32_t, Rec>{table, waiting}.Finish(
                                           id, record));
                                     });
}
}  // namespace

const InfiniteMissionConfig* Manager_Config_NewYearActivity::GetIniniteActivity(
    std::int32_t id) const {
  return Lookup(InfiniteActivity, id);
}

const NYShopPropsConfig* Manager_Config_NewYearActivity::GetNewYearProp(std::int32_t id) const {
  return Lookup(ShopProps, id);
}

const ActivitiyMissionConfig* Manager_Config_NewYearActivity::GetNewYearActivityMission(
    std::int32_t id) const {
  return Lookup(ActivitiyMissions, id);
}

void Manager_Config_NewYearActivity::LoadInfiniteActivity(std::int32_t id,
                                                          std::function<void()> callback) {
  const auto& paths = GameConstData::Instance();
  // Each table needs its own waiting map: with a shared one, equal ids in two tables would mix up
  // their callbacks.
  LoadCommon(InfiniteActivity, waitingInfinite_, id, std::move(callback),
             paths.NEWYEAR_INFINITEACT_, paths.NEWYEAR_INFINITEACT);
}

void Manager_Config_NewYearActivity::LoadNYShopProp(std::int32_t id, std::function<void()> callback) {
  const auto& paths = GameConstData::Instance();
  LoadCommon(ShopProps, waitingShop_, id, std::move(callback), paths.NEWYEAR_SHOPPROP_,
             paths.NEWYEAR_SHOPPROP);
}

void Manager_Config_NewYearActivity::LoadNYActivityMission(std::int32_t id,
                                                           std::function<void()> callback) {
  const auto& paths = GameConstData::Instance();
  LoadCommon(ActivitiyMissions, waitingMissions_, id, std::move(callback),
             paths.NEWYEAR_ACTIVITYMISSION_, paths.NEWYEAR_ACTIVITYMISSION);
}

// ---- Manager_Config_Prop -------------------------------------------------------------------

const PropConfig* Manager_Config_Prop::GetProp(std::int32_t id) const { return Lookup(Props, id); }

// Unlike AddSkillBase and AddBullet, a second prop with the same id replaces the first one.
void Manager_Config_Prop::AddProp(const PropConfig* prop) {
  if (!prop) return;
  Props[prop->uniqueId] = prop;
  auto& skills = Manager_Config_Skill::Instance();
  for (const SkillStateBase* skill : prop->skills) skills.AddSkillBase(skill);
}

// Keeps the config by pointer, so it must live as long as it is set. Null clears the pointer but
// leaves the props already added. A handler, when set, takes the place of the AddProp loop.
void Manager_Config_Prop::SetPropDropConfig(const PropDropConfig* config) {
  dropConfig = config;
  if (!config) return;
  if (dropConfigHandler_) {
    dropConfigHandler_(*config);
    return;
  }
  for (const PropConfig* prop : config->drops) AddProp(prop);
}

// Keeps the index by pointer, for GetOutProp to search. Its items are not entered in Props; only
// their skills are registered.
void Manager_Config_Prop::SetOutProps(const OutPropIllustrated* index) {
  outProps = index;
  if (!index) return;
  auto& skills = Manager_Config_Skill::Instance();
  for (const OutGamePropConfig* item : index->allOutProps)
    if (item)
      for (const SkillStateBase* skill : item->skills) skills.AddSkillBase(skill);
}

const OutGamePropConfig* Manager_Config_Prop::GetOutProp(std::int32_t id) const {
  if (!outProps) return nullptr;
  for (const OutGamePropConfig* item : outProps->allOutProps)
    if (item && item->uniqueId == id) return item;
  return nullptr;
}

// ---- ManagerConfigs -----------------------------------------------------------------------

void ManagerConfigs::AddShake(const ShakeCameraConfig* shake) {
  if (!shake || Shakes.count(shake->id)) return;
  Shakes[shake->id] = shake;
}

const ShakeCameraConfig* ManagerConfigs::GetShake(std::int32_t id) const {
  return Lookup(Shakes, id);
}

// ---- Manager_Config_Weapon -----------------------------------------------------------------

const WeaponConfig* Manager_Config_Weapon::GetWeapon(std::int32_t id) const {
  return Lookup(Weapons, id);
}

// An id in Weapons has no entry (not asked for), a null one (load running) or a config (loaded).
// The callback is queued in the first two cases; for a loaded weapon it is neither queued nor run.
void Manager_Config_Weapon::LoadWeapon(std::int32_t id, std::function<void()> callback) {
  // Recursive because the load may complete inside this call, where OnWeaponLoaded takes the lock
  // again on the same thread; a plain mutex would deadlock.
  std::lock_guard<std::recursive_mutex> lock(callbackLock_);
  auto it = Weapons.find(id);
  if (it != Weapons.end() && it->second) return;  // loaded: ask GetWeapon first
  loadWeaponCallback[id].push_back(std::move(callback));
  if (it != Weapons.end()) return;  // joins the running load
  // Must come before Load: a load that fails inside the call erases this entry, while one made
  // afterwards would stay and leave later requests waiting for a load that is not running.
  Weapons.emplace(id, nullptr);
  const auto& paths = GameConstData::Instance();
  ConfigAssets::Instance().Load<WeaponConfig>(
      ConfigPath(paths.WEAPON_ASSET_PATH_, paths.WEAPON_ASSET_PATH, id),
      [this, id](const WeaponConfig* weapon) { OnWeaponLoaded(id, weapon); });
}

void Manager_Config_Weapon::OnWeaponLoaded(std::int32_t id, const WeaponConfig* weapon) {
  if (!weapon) {
    // Back to no entry, so the next LoadWeapon starts a new load. If A was queued for the failed
    // load and B comes with the next, success runs A, then B.
    Weapons.erase(id);  // the queued callbacks wait for the next load
    return;
  }
  Weapons[id] = weapon;
  auto& bullets = Manager_Config_Bullet::Instance();
  for (const auto& shot : weapon->shots)
    if (shot.bulletDB) bullets.AddBullet(shot.bulletDB, false);
  auto& skills = Manager_Config_Skill::Instance();
  for (std::int32_t skill : weapon->skillIds) skills.LoadSkill(skill);

  std::lock_guard<std::recursive_mutex> lock(callbackLock_);
  std::vector<std::function<void()>> callbacks;
  // The list is taken out of the map before the callbacks run, so they may request other weapons
  // and change loadWeaponCallback meanwhile.
  if (auto it = loadWeaponCallback.find(id); it != loadWeaponCallback.end()) {
    callbacks = std::move(it->second);
    loadWeaponCallback.erase(it);
  }
  for (const auto& cb : callbacks)
    if (cb) cb();
}

// Returns the index of the first set that holds the weapon, or -1. It is more than a query: a hit
// also requests the skills of all the set's effects, however few pieces are equipped.
int Manager_Config_Weapon::IsSuit(std::int32_t weaponId) {
  if (!suitsConfig) return -1;
  const auto& sets = suitsConfig->allSuits;
  for (std::size_t i = 0; i < sets.size(); ++i) {
    if (!Holds(sets[i].suits, weaponId)) continue;
    auto& skills = Manager_Config_Skill::Instance();
    for (const auto& effect : sets[i].effects)
      for (std::int32_t skill : effect.skills) skills.LoadSkill(skill);
    return static_cast<int>(i);
  }
  return -1;
}

void Manager_Config_Weapon::AddRecord(std::int32_t weaponId) {
  int set = IsSuit(weaponId);
  if (set == -1) return;
  ++suitEquip[set];
}

// Counts the equipped weapons per set anew, then compares each counted set with its record. Take
// effects at 2 and 4 pieces: with 3 equipped, the skills of the first are created and the record
// becomes [2]. If 1 is left, they are deleted and the emptied record is removed.
void Manager_Config_Weapon::CheckEquipSuit() {
  suitEquip.clear();
  if (!suitHost_) {
    engine::LogError("weapon sets: no battle host to check the equipped sets with");
    return;
  }
  for (std::int32_t weaponId : suitHost_->EquippedWeaponIds()) AddRecord(weaponId);
  for (const auto& [set, count] : suitEquip) {
    if (!suitsConfig || set < 0 || set >= static_cast<int>(suitsConfig->allSuits.size())) continue;
    std::vector<std::int32_t>* record = suitHost_->SuitRecord(set);
    for (const auto& effect : suitsConfig->allSuits[set].effects) {
      if (count >= effect.count) {
        // Already granted, so a repeated check does not create the skills a second time.
        if (record && Holds(*record, effect.count)) continue;
        if (!record) record = &suitHost_->AddSuitRecord(set);
        for (std::int32_t skill : effect.skills) suitHost_->CreatePlayerSkill(skill);
        record->push_back(effect.count);
      } else if (record) {
        if (auto it = std::find(record->begin(), record->end(), effect.count); it != record->end()) {
          for (std::int32_t skill : effect.skills) suitHost_->DeletePlayerSkill(skill);
          record->erase(it);
        }
        if (record->empty()) {
          suitHost_->RemoveSuitRecord(set);
          // The removed list must not be used again; null also makes a later effect in this loop
          // ask for a new one.
          record = nullptr;
        }
      }
    }
  }
}

// True when no effect of the set names the attribute, or when one that does is granted. With
// effects at 2 pieces for attribute 5 and 4 pieces for attribute 7, and a record of [2], 5 gives
// true, 7 false and 9 true. It relies on the record CheckEquipSuit left.
bool Manager_Config_Weapon::CheckEquipSuitForAttribute(int setIndex, std::int32_t attribute) {
  if (!suitsConfig || setIndex < 0 || setIndex >= static_cast<int>(suitsConfig->allSuits.size()))
    return false;
  const auto& effects = suitsConfig->allSuits[setIndex].effects;
  bool governed = std::any_of(effects.begin(), effects.end(),
                              [&](const SuitEffect& e) { return e.attri == attribute; });
  if (!governed) return true;
  std::vector<std::int32_t>* record = suitHost_ ? suitHost_->SuitRecord(setIndex) : nullptr;
  if (!record) return false;
  return std::any_of(effects.begin(), effects.end(), [&](const SuitEffect& e) {
    return e.attri == attribute && Holds(*record, e.count);
  });
}
