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
  // The run's data goes too: a game left in play would have the next one count as in battle
  // from its first frame and start from the old waves. The helper made anew also holds no
  // cached player.
  GameEntityHelper::ResetInstance();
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
