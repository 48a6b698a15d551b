/*
 * Turns saved skill tree levels into effect values and buys the next level of a node.
 * UpdateUserSkillState makes its checks before it changes anything, then raises the level and
 * takes the points, and saves last. The level is written before CreateSkillEntity runs because
 * GetUserSkillTreeData reads it from the save.
 */
#include "battle/skills/manager_skill.h"
#include "battle/skills/skill_hooks.h"
#include "battle/world/game_entity_helper.h"
#include "data/config/manager_config_skill.h"
#include "data/save/save_data.h"
#include "framework/core/utility.h"

int Manager_SkillTree::GetUserSkillTreeLevel(int id) {
  auto& trees = SaveData::Instance().m_PlayerDataHelper.SkillTrees();
  auto it = trees.find(id);
  return it == trees.end() ? 0 : it->second;
}

float Manager_SkillTree::GetUserSkillTreeData(int id, const SkillEffectData& skillEffect) {
  const int level = GetUserSkillTreeLevel(id);
  if (level <= 0) return 0;
  const auto& perLevel = skillEffect.attriPerLevel;
  if (perLevel.empty()) return 0;
  // A level beyond the authored list takes its last value.
  const float x = perLevel[static_cast<std::size_t>(std::min<int>(level, static_cast<int>(perLevel.size())) - 1)];
  return skillEffect.isPercent ? Utility::Math::GetFloatTwo(x / 100.0f) : x;
}

void Manager_SkillTree::UpdateUserSkillState(int id) {
  GameEntity* player = GameEntityHelper::Instance().MySelf();
  const SkillStateConfig* node = Manager_Config_Skill::Instance().GetSkillState(id);
  if (!node) return;
  auto& save = SaveData::Instance().m_PlayerDataHelper;
  const int level = GetUserSkillTreeLevel(id);
  // cost[level] is the price of the step from `level` to level + 1, so a node with three costs
  // ends at level 3.
  if (level >= static_cast<int>(node->cost.size())) return;
  const int price = node->cost[static_cast<std::size_t>(level)];
  // A negative price blocks the purchase.
  if (price < 0 || save.SkillPoint() < price) return;
  save.SkillTrees()[id] = level + 1;
  save.SkillPoint(save.SkillPoint() - price);
  if (SkillHooks::skillPointUpdate) SkillHooks::skillPointUpdate();
  if (!node->EffectDatas.empty() && player)
    Manager_SkillCreator::Instance().CreateSkillEntity(id, player, true, false, false, 0);
  save.SaveData();
}
