// Calls of the collision and damage code into layers above combat (battle flow, game rules,
// skills and items). Each hook is filled by the layer that owns the behaviour and does nothing
// (or answers the stated default) while empty.
#pragma once

#include <functional>
#include <vector>

#include "battle/world/contexts.h"
#include "data/config/config_enums.h"
#include "engine/core/math.h"

class Weapon;
struct WeaponConfig;

struct CombatHooks {
  // ManagerMapHelper.BattleWaveScore_Damage(total).
  static inline void (*battleWaveScoreDamage)(float total) = nullptr;
  // ManagerMapHelper.GetCurrentWaveIdx. Empty: the run state's waveCount + 1.
  static inline int (*currentWaveIdx)() = nullptr;
  // Manager_UIHelper.CheckOneStandings of the current pilot: `add` to the counter of `type`.
  static inline void (*checkOneStandings)(StandingsType type, int add) = nullptr;
  // Manager_UIHelper.CheckAchievement(id).
  static inline void (*checkAchievement)(int id) = nullptr;
  // Manager_SkillCondition.StaticSkillCondition(shooter, target, bullet or contact flight).
  static inline void (*staticSkillCondition)(GameEntity* shooter, GameEntity* target, GameEntity* by) = nullptr;

  // Pickups (skills and items).
  // ManagerProps.GetAllProps: every prop entity. Empty: none.
  static inline std::vector<GameEntity*>* (*getAllProps)() = nullptr;
  // ManagerProps.CollectOneWeaponInGame(weapon id, from boss, callback with the weapon's config
  // and the rolled weapon).
  static inline void (*collectOneWeaponInGame)(int weaponId, bool fromBoss,
                                               std::function<void(const WeaponConfig*, Weapon*)> done) = nullptr;
  // ManagerProps.GetGoldEndPos: where collected crystals fly to.
  static inline engine::Vector3 (*goldEndPos)() = nullptr;
  // The weapon box's pictures and records: under "Item" the weapon's sprite, its type icon
  // (ManagerProps.SetShopWeaponIconImage) and element (Manager_UIHelper.CheckWeaponElement),
  // then Manager_UIHelper.CheckGainWeaponMission and CheckWeaponIll.
  static inline void (*showCollectedWeapon)(engine::Transform* box, const WeaponConfig* config, Weapon* weapon) = nullptr;
};
