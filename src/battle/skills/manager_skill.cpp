/*
 * Stores skills as entities in the shared game context: finds them through entity groups, creates
 * or re-arms them for a creator, and classifies their configs by what the effects aim at. A
 * request enters CreateSkillEntity, which resolves the config, searches the creator's present
 * skills for one to re-arm, and builds a new entity when none qualifies. The new entity then goes
 * to the condition manager, the effect manager or both, depending on the spreading test. The
 * look-ups return lists owned by the singleton, so a result holds until the same look-up runs
 * again.
 */
#include "battle/skills/manager_skill.h"

#include "battle/skills/manager_skill_condition.h"
#include "battle/skills/manager_skill_effect.h"
#include "battle/skills/skill_hooks.h"
#include "battle/world/game_entity_helper.h"
#include "battle/world/generated/game_matcher.h"
#include "data/config/manager_config_skill.h"
#include "engine/core/log.h"
#include "framework/core/runtime_utilities.h"
#include "framework/core/utility.h"

// Caches the groups that the look-ups dereference without a check, so it has to run before any of
// them.
void Manager_Skill::OnSingletonInit() {
  _contexts = &Contexts::sharedInstance();
  _groupAll = &_contexts->game.GetGroup(GameMatcher::Unique());
  _groupMy = &_contexts->game.GetGroup(GameMatcher::IsMyselfSkill());
}

std::vector<GameEntity*>& Manager_Skill::GetAllSkills() {
  // The pointers are copied out of the group, so a caller can create or change skills while
  // walking the list without disturbing the iteration.
  allSkills.clear();
  for (GameEntity* e : *_groupAll) allSkills.push_back(e);
  return allSkills;
}

std::vector<GameEntity*>& Manager_Skill::GetMySkills() {
  mySkills.clear();
  for (GameEntity* e : *_groupMy) mySkills.push_back(e);
  return mySkills;
}

std::vector<GameEntity*>& Manager_Skill::GetCreatorSkills(GameEntity* creator) {
  creatorSkills.clear();
  for (GameEntity* e : *_groupAll)
    if (e->hasSkillCreator() && e->skillCreator().gameEntity.get() == creator) creatorSkills.push_back(e);
  return creatorSkills;
}

bool Manager_SkillCheck::IsSpecial(int skillID) {
  const SkillStateBase* cfg = Manager_SkillCreator::Instance().GetSkillConfig(skillID);
  if (!cfg) return false;
  for (const auto& e : cfg->EffectDatas)
    if (e.obj == ObjType::AttackPlayerEnemy || e.obj == ObjType::PlayerAttackEnemy) return true;
  return false;
}

bool Manager_SkillCheck::IsAddFromOther(int skillID) {
  const SkillStateBase* cfg = Manager_SkillCreator::Instance().GetSkillConfig(skillID);
  if (!cfg) return false;
  for (const auto& e : cfg->EffectDatas)
    if (e.newOneAdd) return true;
  return false;
}

bool Manager_SkillCheck::IsSkillInCD(GameEntity* skill) {
  return skill && skill->hasCdTimeStatistic() &&
         !Utility::Math::CompareFloat(skill->cdTimeStatistic().resumeTime, skill->cdTimeStatistic().requireTime);
}

void Manager_SkillCreator::OnSingletonInit() { _contexts = &Contexts::sharedInstance(); }

const SkillStateBase* Manager_SkillCreator::GetSkillConfig(int skillID) {
  const auto& registry = Manager_Config_Skill::Instance();
  // Base skills win: a tree node that shares its id with a base skill is not reached through this
  // look-up.
  if (const SkillStateBase* base = registry.GetSkillBase(skillID)) return base;
  return registry.GetSkillState(skillID);
}

void Manager_SkillCreator::AppendSameAdd(const SkillStateBase& own, const SkillStateBase& given, std::vector<float>& out) {
  for (const SkillEffectData& d : own.EffectDatas) {
    for (const SkillEffectData& b : given.EffectDatas) {
      if (b.effectType != d.effectType) continue;
      // Layers given as 2 to 4 yield n = 2 or 3, and each layer gets its own draw, so the values
      // can differ. The first matching pair ends the search even when n is 0.
      const int n = RuntimeUtilities::Random::GetRandom(b.minLayer, b.maxLayer);
      for (int i = 0; i < n; ++i) out.push_back(RuntimeUtilities::Random::GetRandom(d.minData, d.maxData));
      return;
    }
  }
}

GameEntity* Manager_SkillCreator::CreateSkillEntity(int skillId, GameEntity* creator, bool isTree, bool addFromOther,
                                                    bool restart, int weapon) {
  const SkillStateBase* cfg = GetSkillConfig(skillId);
  if (!cfg) {
    engine::LogError("CreateSkillEntity: no config for skill ", skillId);
    return nullptr;
  }
  GameData& data = *GameEntityHelper::Instance().GetGameData();
  const bool creatorIsPlayer = creator && creator->isIsMyself();

  for (GameEntity* item : Manager_Skill::Instance().GetCreatorSkills(creator)) {
    const int itemId = item->unique().id;
    const bool sameBase = cfg->sameEffectId != 0 && itemId == cfg->sameEffectId;
    if (!sameBase && itemId != skillId) continue;
    // A match that is neither a tree skill nor given again is left alone; if no other skill
    // qualifies, a second entity with the same id is created below.
    if (!item->isSkillTreeState() && !addFromOther && !restart) continue;
    item->isCanTrigger(true);
    if (item->isSkillTreeState()) item->isSkillEffectUpdate(true);
    if (addFromOther || restart) item->isSkillAddLayer(true);
    if (restart) item->isSkillResetStart(true);
    // The existing entity carries the base id, so the new layers are drawn from the base's data
    // range and added to those it already holds.
    if (sameBase) {
      std::vector<float> values = item->hasSkillSameAdd() ? item->skillSameAdd().datas : std::vector<float>{};
      if (const SkillStateBase* own = GetSkillConfig(itemId)) AppendSameAdd(*own, *cfg, values);
      item->ReplaceSkillSameAdd(std::move(values));
    }
    if (creatorIsPlayer) data.updateSkill = true;
    return item;
  }

  GameEntity* s = _contexts->game.CreateEntity();
  const bool mine = creator && (creator->isIsMyself() || creator->isBulletMyself());
  s->isIsMyselfSkill(mine);
  s->AddSkillCreator(GameEntityRef(creator));
  int id = skillId;
  if (cfg->sameEffectId != 0) {
    if (const SkillStateBase* base = GetSkillConfig(cfg->sameEffectId)) {
      std::vector<float> values;
      AppendSameAdd(*base, *cfg, values);
      s->AddSkillSameAdd(std::move(values));
      id = cfg->sameEffectId;
      // From here on the base's config supplies the timers, conditions and effects; the requested
      // skill contributes just its stacked values.
      cfg = base;
    } else {
      engine::LogError("CreateSkillEntity: skill ", skillId, " stacks onto skill ", cfg->sameEffectId,
                       ", which has no config");
    }
  }
  // This component puts the entity in the group behind GetAllSkills and GetCreatorSkills. With a
  // stacked skill it holds the base id, so later requests for either id can find this entity.
  s->AddUnique(id);
  auto& check = Manager_SkillCheck::Instance();
  const bool special = check.IsSpecial(id);
  // With affectInvoke both numbers are equal and the skill is ready at once: a resueTime of 8
  // gives 8 of 8. Without it the timer starts at 0 of 8, in cooldown.
  s->AddCdTimeStatistic(cfg->affectInvoke ? cfg->resueTime : 0.0f, cfg->resueTime);
  s->AddDelayTime(0, cfg->delayTime);
  const bool endless = data.mode == GameModeType::GameInfinite && cfg->alwaysInNoLimit;
  s->AddSkillTotalTime(0, (special && !addFromOther) || endless ? 0.0f : cfg->exitTime);
  s->isSkillTreeState(isTree);
  if (weapon != 0) s->AddSkillFromWeapon(weapon);
  if (!cfg->conditionDatas.empty() && !addFromOther) Manager_SkillCondition::Instance().AddCondition(s, *cfg);
  // A spreading skill that was not given by another gets no effect here; it keeps its conditions,
  // which record the flights involved.
  if (!cfg->EffectDatas.empty() && (!special || addFromOther)) {
    s->isShowInUI(cfg->showInInspector);
    s->isSkillAddFromOther(addFromOther || check.IsAddFromOther(id));
    s->isSkillAddLayer(true);
    Manager_SkillEffect::Instance().AddSkillEffect(s);
  }
  if (mine) data.updateSkill = true;
  return s;
}
