// Calls of the skill layer into combat, props, rules and systems built elsewhere. Each is filled
// by the layer that owns the behaviour (combat fills the flight ones when its flight manager
// starts); while empty the call does nothing and a query answers its neutral value.
#pragma once

#include "battle/world/world_types.h"
#include "engine/core/math.h"

struct SkillStateBase;

struct SkillHooks {
  // ManagerFlights.AddFlightShotRecord(skill, ...): reserves the shot-record slots of the
  // skill's trigger bullets on firing slot `from` of `flight` (combat).
  static inline void (*addFlightShotRecord)(const SkillStateBase& skill, GameEntity* flight, int from,
                                            bool isEnemy) = nullptr;
  // The ratio part of the player's pilot standings award RemoteSkill (rules); 0 when empty.
  static inline float (*remoteSkillAward)() = nullptr;
  // SendMessage_SkillPointUpdate (UI messages).
  static inline void (*skillPointUpdate)() = nullptr;

  // ---- flights (combat) ----
  // ManagerFlights.GetFlightDodage / GetFlightShieldResume; 0 when empty.
  static inline float (*flightDodge)(GameEntity* flight) = nullptr;
  static inline float (*flightShieldResume)(GameEntity* flight) = nullptr;
  // Manager_Perform.NumberJump of a plain number in `color` at `at`.
  static inline void (*numberJump)(int number, engine::Vector3 at, engine::Color color) = nullptr;
  // The healing effect (GameConstData.ASSET_HEALING) placed at `at`.
  static inline void (*healingEffect)(engine::Vector3 at) = nullptr;

  // ---- bullets (combat) ----
  // ManagerBullets.ClearEnemyBulletToGold(create, play, clearShot).
  static inline void (*clearEnemyBulletToGold)(bool create, bool play, bool clearShot) = nullptr;

  // ---- props ----
  // ManagerProps.CreateProp_Crystal: a crystal of `type` at `from` flying to `to`.
  static inline void (*createCrystal)(PropType type, engine::Vector3 from, engine::Vector3 to) = nullptr;
};
