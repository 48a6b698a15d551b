// Calls of the skill layer into combat, rules and systems built elsewhere. Each is filled by
// the layer that owns the behaviour (combat fills the flight ones when its flight manager
// starts); while empty the call does nothing and a query answers its neutral value.
#pragma once

#include "battle/world/world_types.h"

struct SkillStateBase;

struct SkillHooks {
  // ManagerFlights.AddFlightShotRecord(skill, ...): reserves the shot-record slots of the
  // skill's trigger bullets on firing slot `from` of `flight` (combat).
  static inline void (*addFlightShotRecord)(const SkillStateBase& skill, GameEntity* flight, int from,
                                            bool isEnemy) = nullptr;
  // Manager_SkillCondition.AddCondition: the condition counters of a new skill (skill
  // conditions).
  static inline void (*addCondition)(GameEntity* skill, const SkillStateBase& config) = nullptr;
  // The ratio part of the player's pilot standings award RemoteSkill (rules); 0 when empty.
  static inline float (*remoteSkillAward)() = nullptr;
  // SendMessage_SkillPointUpdate (UI messages).
  static inline void (*skillPointUpdate)() = nullptr;
};
