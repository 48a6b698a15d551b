// Clears the battle between two games or tests of one process.
#pragma once

#include "battle/skills/manager_props.h"
#include "battle/skills/manager_skill.h"
#include "battle/skills/manager_skill_condition.h"
#include "battle/skills/manager_skill_effect.h"
#include "battle/skills/skill_pool.h"
#include "battle/world/contexts.h"
#include "battle/world/game_entity_helper.h"

namespace qo_test {

// Destroys every entity and makes the skill and prop managers anew (the pool last: records
// held by components go with the entities).
inline void ResetBattleManagers() {
  Contexts::sharedInstance().Reset();
  // Entity references compare creation indices, which the reset starts again: the cached
  // player is looked up now, while no entity exists, so that it is dropped.
  GameEntityHelper::Instance().MySelf();
  Manager_SkillEffect::ResetInstance();
  Manager_Skill::ResetInstance();
  Manager_SkillCreator::ResetInstance();
  Manager_SkillCheck::ResetInstance();
  Manager_SkillTree::ResetInstance();
  SkillPool::ResetInstance();
  Manager_SkillCondition::ResetInstance();
  ManagerProps::ResetInstance();
}

}  // namespace qo_test
