// The trigger conditions of skills: their counters on the skill entity and the counting of the
// battle's events (shots fired, flights hit, flights killed), with the coin drop of CoinCreator.
#pragma once

#include <vector>

#include "battle/world/contexts.h"
#include "data/config/skill_config.h"
#include "framework/core/singleton.h"

class Manager_SkillCondition : public Singleton<Manager_SkillCondition> {
 public:
  void OnSingletonInit() override;

  // The counters of the config's counted conditions (one of each type at most) and the
  // counting window, the largest `time` of its conditions.
  void AddCondition(GameEntity* skill, const SkillStateBase& skillCfg);
  // The counters the config lists and the window's time back to 0.
  void ClearConditionData(GameEntity* skill);

  std::vector<GameEntity*>& GetKillEnemyGroup();
  std::vector<GameEntity*>& GetUseAttackedGroup();
  std::vector<GameEntity*>& GetisAttackedGroup();

  // A shot was fired (the firing flight in all three places).
  void StaticAttackNum(GameEntity* creatorOwner, GameEntity* target, GameEntity* creatorObj);
  // Damage was dealt: `creatorOwner` attacked, `target` was hit, `obj` is the bullet or the
  // attacking flight. Counts the hit, a kill when the target's HP is 0 or less, then the coin
  // drop.
  void StaticSkillCondition(GameEntity* creatorOwner, GameEntity* target, GameEntity* obj);
  void StaticisAttackedSkill(GameEntity* creatorOwner, GameEntity* target, GameEntity* obj);
  void StatisticKillEnemy(GameEntity* creatorOwner, GameEntity* target, GameEntity* obj);
  // Whether the event matches every condition target of the skill; records the flights of
  // spreading conditions on the way.
  bool JudgeConditionObj(GameEntity* skill, GameEntity* creatorOwner, GameEntity* target, GameEntity* creatorObj,
                         SkillConditionType con);
  // The coin drop of CoinCreator for a hit by `attacker` on `target`.
  void CoinCreatorDrop(GameEntity* attacker, GameEntity* target);

 private:
  friend class Singleton<Manager_SkillCondition>;
  Manager_SkillCondition() = default;

  static void Count(std::vector<GameEntity*>& group, SkillConditionType con, GameEntity* owner, GameEntity* target,
                    GameEntity* obj);

  Contexts* _contexts = nullptr;
  ::engine::ecs::Group<GameEntity>* _groupKill = nullptr;
  ::engine::ecs::Group<GameEntity>* _groupAttack = nullptr;
  ::engine::ecs::Group<GameEntity>* _groupBeAttacked = nullptr;
  std::vector<GameEntity*> killEnemys;
  std::vector<GameEntity*> useAttacks;
  std::vector<GameEntity*> beAttacks;
};
