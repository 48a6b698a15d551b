// The skill registry: every skill (`SkillBase`) and every skill-tree node (`SkillTree`).
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "data/config/registry_base.h"
#include "data/config/skill_config.h"

class Manager_Config_Skill : public Singleton<Manager_Config_Skill> {
 public:
  std::map<std::int32_t, const SkillStateConfig*> SkillTree;
  std::map<std::int32_t, const SkillStateBase*> SkillBase;

  const SkillStateConfig* GetSkillState(std::int32_t id) const;
  const SkillStateBase* GetSkillBase(std::int32_t id) const;
  // Loads a skill by id into `SkillBase` on first request and registers its trigger bullets.
  void LoadSkill(std::int32_t id);
  // Register a skill (or tree node) once, with the bullets its effects fire.
  void AddSkillBase(const SkillStateBase* skill);
  void AddSkillState(const SkillStateConfig* node);
  // Whether one of the skill's trigger bullets replaces the bullets of a firing slot: slots 0
  // and 1 test the main weapon, 2 the second weapon, 3 the wingman; other slots never.
  bool GetSkillTriggerBulletData(const SkillStateBase* skill, int slot) const;

 private:
  friend class Singleton<Manager_Config_Skill>;
  Manager_Config_Skill() = default;
  void OnSkillLoaded(std::int32_t id, const SkillStateBase* skill);

  std::map<std::int32_t, std::vector<config_detail::LoadCallback>> waiting_;
};

// Registers the trigger bullets of every effect of a skill (release off).
void RegisterTriggerBullets(const SkillStateBase& skill);
