// Skill look-ups, skill creation and the classifications of skill configs.
#pragma once

#include <unordered_map>
#include <vector>

#include "battle/world/contexts.h"
#include "data/config/skill_config.h"
#include "framework/core/singleton.h"

class Manager_Skill : public Singleton<Manager_Skill> {
 public:
  void OnSingletonInit() override;
  // Every skill entity / the player's skill entities, in a list each call refills.
  std::vector<GameEntity*>& GetAllSkills();
  std::vector<GameEntity*>& GetMySkills();
  // The skills whose creator is `creator`, in group order, in a list each call refills.
  std::vector<GameEntity*>& GetCreatorSkills(GameEntity* creator);

 private:
  friend class Singleton<Manager_Skill>;
  Manager_Skill() = default;

  Contexts* _contexts = nullptr;
  ::engine::ecs::Group<GameEntity>* _groupAll = nullptr;
  ::engine::ecs::Group<GameEntity>* _groupMy = nullptr;
  std::vector<GameEntity*> allSkills;
  std::vector<GameEntity*> mySkills;
  std::vector<GameEntity*> creatorSkills;
};

class Manager_SkillCheck : public Singleton<Manager_SkillCheck> {
 public:
  // A spreading skill: an effect aims at AttackPlayerEnemy or PlayerAttackEnemy.
  bool IsSpecial(int skillID);
  // A skill that gains layers only when given again: an effect has newOneAdd.
  bool IsAddFromOther(int skillID);
  // In cooldown: its cooldown timer has not reached the cooldown.
  bool IsSkillInCD(GameEntity* skill);
  // In delay: its delay timer has not reached the required delay (for skill 1000 the delay
  // grows with its creator's ShieldCD sums).
  bool IsSkillInDelay(GameEntity* skill);
  // Arms the skill (a skill whose record is unsound stays unarmed) and resets its counters.
  void SetSkillCanTrigger(GameEntity* skill, const SkillStateBase& skillCfg);
  // Disarms the skill, resets its counters and timers: its cooldown starts.
  void SetSkillNoTrigger(GameEntity* skill);
  // Delay, lifetime and cooldown timers back to 0.
  void ClearSkillTime(GameEntity* skill);
  // Whether the record can be armed: it has an effect of a known kind, known condition kinds, no
  // negative timer or window, an active skill has a charge time, and it neither excludes nor
  // re-arms itself. The first test of an unsound record logs an error naming it.
  bool IsSoundSkill(const SkillStateBase& skillCfg);

 private:
  friend class Singleton<Manager_SkillCheck>;
  Manager_SkillCheck() = default;

  std::unordered_map<int, bool> sound_;
};

class Manager_SkillCreator : public Singleton<Manager_SkillCreator> {
 public:
  void OnSingletonInit() override;
  // The base skill of the id, else the skill-tree node of the id; none when neither exists.
  const SkillStateBase* GetSkillConfig(int skillID);
  // Re-arms the creator's skill of that id (or of its sameEffectId) when it is a tree skill or
  // the skill is given again (addFromOther, restart); otherwise creates a new skill entity.
  // A skill id without config is a logged error and gives none.
  GameEntity* CreateSkillEntity(int skillId, GameEntity* creator, bool isTree, bool addFromOther, bool restart,
                                int weapon);

 private:
  friend class Singleton<Manager_SkillCreator>;
  Manager_SkillCreator() = default;
  // Stacked layer values: for the first effect of `own` with a same-kind effect in `given`,
  // n values (n in [minLayer, maxLayer) of the given effect) drawn from the own effect's range.
  static void AppendSameAdd(const SkillStateBase& own, const SkillStateBase& given, std::vector<float>& out);

  Contexts* _contexts = nullptr;
};

class Manager_SkillTree : public Singleton<Manager_SkillTree> {
 public:
  // The saved level of a node; 0 when it has none.
  int GetUserSkillTreeLevel(int id);
  // The effect's value at the node's saved level: 0 at level 0, else attriPerLevel[level - 1]
  // (a percent effect divided by 100 and cut to two decimals).
  float GetUserSkillTreeData(int id, const SkillEffectData& skillEffect);
  // Buys the next level of a node when the skill points cover it; re-tests the balance and
  // changes nothing when it is short, the node is at its maximum level or has no config.
  void UpdateUserSkillState(int id);

 private:
  friend class Singleton<Manager_SkillTree>;
  Manager_SkillTree() = default;
};
