/*
 * Decides whether a skill record may be armed, and switches the trigger state, conditions and
 * timers of skill entities. The verdict on a record is worked out once per skill id and kept, and
 * arming asks for it before touching the entity. Disarming needs no verdict: it drops the trigger
 * flag, clears the conditions and sets the timers back to zero. The delay query reads the same
 * delay timer that arming and disarming reset.
 */
#include <algorithm>

#include "battle/skills/manager_skill.h"
#include "battle/skills/manager_skill_condition.h"
#include "battle/skills/manager_skill_effect.h"
#include "battle/skills/skill_effect_kinds.h"
#include "battle/world/game_entity_helper.h"
#include "engine/core/log.h"
#include "framework/core/utility.h"

namespace {

// The one skill id whose delay IsSkillInDelay adjusts by the ShieldCD effect.
constexpr int kShieldCdSkill = 1000;

// The first fault of a skill record, or empty.
std::string RecordFault(const SkillStateBase& cfg) {
  // Joins strings and literals of mixed types in argument order, by a fold over +=.
  auto text = [](auto... parts) {
    std::string s;
    ((s += parts), ...);
    return s;
  };
  // An effect of an unknown kind is skipped (and logged) where the effects are added; a skill
  // needs one it can apply.
  if (std::none_of(cfg.EffectDatas.begin(), cfg.EffectDatas.end(),
                   [](const SkillEffectData& e) { return SkillEffectKinds::IsKind(e.effectType); }))
    return "has no effect of a known kind";
  // Zero is allowed for both times; only negative values are faults.
  for (std::size_t k = 0; k < cfg.EffectDatas.size(); ++k) {
    const SkillEffectData& e = cfg.EffectDatas[k];
    const std::string at = "effect " + std::to_string(k);
    if (e.triggerDeltaTime < 0) return text(at, " has a negative period (triggerDeltaTime)");
    if (e.continueData < 0) return text(at, " has a negative duration (continueData)");
  }
  for (std::size_t k = 0; k < cfg.conditionDatas.size(); ++k) {
    const ConditionData& c = cfg.conditionDatas[k];
    const int type = static_cast<int>(c.type);
    const std::string at = "condition " + std::to_string(k);
    // The kind is compared as an integer because a record can hold a number that names no
    // enumerator.
    if (type < 0 || type > static_cast<int>(SkillConditionType::OtherSkillTrigger))
      return text(at, " has the unknown kind ", std::to_string(type));
    if (c.time < 0) return text(at, " has a negative window (time)");
  }
  // A passive skill may have a cooldown of 0; an active one needs a positive time, which the next
  // test enforces.
  if (cfg.resueTime < 0) return "has a negative cooldown (resueTime)";
  if (cfg.isActive && cfg.resueTime <= 0) return "is an active skill without a charge time (resueTime)";
  if (cfg.delayTime < 0) return "has a negative delay (delayTime)";
  if (cfg.exitTime < 0) return "has a negative lifetime (exitTime)";
  if (cfg.maxEffect < 0) return "has a negative maxEffect";
  if (std::find(cfg.MutexSkills.begin(), cfg.MutexSkills.end(), cfg.uniqueId) != cfg.MutexSkills.end())
    return "excludes itself (MutexSkills)";
  for (const ClearSkill& c : cfg.clearSkills)
    if (c.id == cfg.uniqueId) return "re-arms itself (clearSkills)";
  // Empty text means sound, which is what IsSoundSkill tests for.
  return {};
}

}  // namespace

// The first record seen under an id settles the verdict, so a fault is logged once and a record
// changed later under the same id is not examined again.
bool Manager_SkillCheck::IsSoundSkill(const SkillStateBase& skillCfg) {
  auto [it, fresh] = sound_.try_emplace(skillCfg.uniqueId, true);
  if (fresh) {
    const std::string fault = RecordFault(skillCfg);
    if (!fault.empty()) {
      engine::LogError("Skill ", skillCfg.uniqueId, " ", fault, "; it stays unarmed");
      it->second = false;
    }
    // Entries without a positive weight cannot be drawn. With weights 5, 0 and 2 and a maxEffect
    // of 3, only 2 are drawable: this is logged, but the skill stays sound.
    int drawable = 0;
    for (const ClearSkill& c : skillCfg.clearSkills) drawable += c.weight > 0 ? 1 : 0;
    if (it->second && !skillCfg.clearSkills.empty() && skillCfg.maxEffect > drawable)
      engine::LogError("Skill ", skillCfg.uniqueId, " re-arms ", skillCfg.maxEffect, " of its clearSkills but only ", drawable,
                       " can be drawn; it re-arms those");
  }
  return it->second;
}

// A skill without a delay component is never in delay. Otherwise the delay lasts until
// CompareFloat matches the elapsed time with the required one.
bool Manager_SkillCheck::IsSkillInDelay(GameEntity* skill) {
  if (!skill || !skill->hasDelayTime()) return false;
  float require = skill->delayTime().requireTime;
  if (skill->hasUnique() && skill->unique().id == kShieldCdSkill) {
    GameEntity* creator = skill->hasSkillCreator() ? skill->skillCreator().gameEntity.get() : nullptr;
    // Both start at 0, which leaves the required time as it is when no ShieldCD data is added.
    float f = 0, r = 0;
    Manager_SkillEffect::Instance().GetSkillData(SkillEffectType::ShieldCD, creator, f, r);
    // The ratio scales the base time and the flat part is added unscaled: a base of 10 with f = -1
    // and r = -0.2 gives -1 + 10 * 0.8 = 7.
    require = f + require * (1 + r);
  }
  return !Utility::Math::CompareFloat(skill->delayTime().resumeTime, require);
}

// An unsound skill returns before any flag is set, so it stays unarmed. The config then decides
// whether the delay restarts, the layers are dropped and the effects are marked for an update.
void Manager_SkillCheck::SetSkillCanTrigger(GameEntity* skill, const SkillStateBase& skillCfg) {
  if (!skill || !IsSoundSkill(skillCfg)) return;
  skill->isCanTrigger(true);
  // A skill marked as added from another one gets no new layer by being armed.
  if (!skill->isSkillAddFromOther()) skill->isSkillAddLayer(true);
  if (skillCfg.refreshDelayTime && skill->hasDelayTime()) skill->delayTime().resumeTime = 0;
  if (skillCfg.clearLayer) {
    Manager_SkillEffect::Instance().ClearSkillEffectData(skill);
    GameEntityHelper::Instance().GetGameData()->updateSkill = true;
  }
  if (skillCfg.effectUpdate) skill->isSkillEffectUpdate(true);
  Manager_SkillCondition::Instance().ClearConditionData(skill);
}

// Works for unsound skills too, since disarming does not ask for the verdict.
void Manager_SkillCheck::SetSkillNoTrigger(GameEntity* skill) {
  if (!skill) return;
  skill->isCanTrigger(false);
  Manager_SkillCondition::Instance().ClearConditionData(skill);
  ClearSkillTime(skill);
}

// Each timer is optional, so only those present are set to zero; the required times are left
// alone.
void Manager_SkillCheck::ClearSkillTime(GameEntity* skill) {
  if (!skill) return;
  if (skill->hasDelayTime()) skill->delayTime().resumeTime = 0;
  if (skill->hasSkillTotalTime()) skill->skillTotalTime().resumeTime = 0;
  if (skill->hasCdTimeStatistic()) skill->cdTimeStatistic().resumeTime = 0;
}
