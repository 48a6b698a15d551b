// Calls of the flight code into layers above combat, into the bullet store and into systems
// built elsewhere. Each is filled by the layer that owns the behaviour; while empty the call
// does nothing and a query answers its neutral value (no bonus, nothing cleared).
#pragma once

#include <cstdint>
#include <string>

#include "battle/world/world_types.h"
#include "data/config/config_enums.h"

namespace engine {
class Transform;
}
struct DriverConfig;

struct FlightHooks {
  // ---- rules ----
  // Manager_UIHelper.GetDriverStandingsAward: the ratio (`award`, a fraction) and the flat
  // amount (`award2`) of a pilot's standings award; both 0 while the graze switch is off.
  static inline void (*driverStandingsAward)(const DriverConfig* driver, StandingsAwardType type, float& award,
                                             float& award2) = nullptr;
  // Manager_UIHelper.GetFruitEffect: a skill fruit's bonus (a fraction when `isPercent`).
  static inline float (*fruitEffect)(FruitEffectType type, bool isPercent) = nullptr;
  // GameManager.OpenCaDanPoint: the later-content switch of the battle controller.
  static inline bool (*openCaDanPoint)() = nullptr;

  // ---- UI messages ----
  // SendMessage_RefreshSupportShops for a weapon type.
  static inline void (*refreshSupportShops)(WeaponType type) = nullptr;

  // ---- weapon collections (ManagerProps) ----
  static inline bool (*isInCollected)(Weapon* weapon) = nullptr;
  static inline void (*collectOneWeaponInGame)(Weapon* weapon) = nullptr;
  static inline void (*collectOneWeapon)(Weapon* weapon) = nullptr;
  static inline void (*unequipOneWeapon)(Weapon* weapon) = nullptr;
  static inline void (*removeOneWeaponInGame)(Weapon* weapon) = nullptr;
  static inline void (*removeOneWeapon)(Weapon* weapon) = nullptr;
  static inline void (*equipOneWeapon)(Weapon* weapon) = nullptr;

  // ---- bullet store (ManagerBullets) ----
  // ClearBullet: clears `flight`'s bullets of config `configId` whose model path differs from
  // `modelPath`; true when it cleared one.
  static inline bool (*clearBullet)(GameEntity* flight, std::int64_t configId, const std::string& modelPath) = nullptr;
  // ClearAllBullet(playEffect, clearShot).
  static inline void (*clearAllBullet)(bool playEffect, bool clearShot) = nullptr;

  // ---- skill conditions ----
  // Manager_SkillCondition.StaticAttackNum: a flight fired.
  static inline void (*staticAttackNum)(GameEntity* attacker, GameEntity* flight, GameEntity* self) = nullptr;

  // ---- scene views (battle flow) ----
  // Controller_AnimPlay.PlayAnim on a flight model (nothing when it has no such view).
  static inline void (*playAnim)(engine::Transform* model, const std::string& key) = nullptr;
  // The Controller_BodyPart view under `parent` (inactive ones included, hierarchy order) whose
  // object name contains `name`, activated and showing its intact sprite; null for none. When
  // empty, the first object below `parent` whose name contains `name` is taken and activated.
  static inline engine::Transform* (*takeBodyPartView)(engine::Transform* parent, const std::string& name) = nullptr;
  // Sets Controller_Wingman.isLeft / isSecWingman on a wingman model.
  static inline void (*setWingmanView)(engine::Transform* model, bool isLeft, bool isSecWingman) = nullptr;
};
