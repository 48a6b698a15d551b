/*
 * Arms the skills whose conditions hold. Execute first marks a skill deleted when its creator is
 * gone, then skips it during cooldown or when its weapon is no longer held. All conditions of the
 * config must hold, and the first failing one ends the check. Skills with MutexSkills face a
 * second gate: no listed skill of the same creator may be armed. The mutexSkillTrigger flag set
 * here is cleared again by the update step when an excluding skill applies.
 */
#include "battle/skills/skill_hooks.h"
#include "battle/skills/skill_system_support.h"
#include "battle/skills/skill_systems.h"
#include "battle/world/flight_data.h"

using SkillSystemSupport::CreatorOf;
using SkillSystemSupport::SameCreatorSkills;

namespace {

// minData <= v <= maxData for a range, else v >= minData.
bool InRange(float v, float minData, float maxData) {
  // With 10 and 30 the value must lie from 10 to 30. With 30 and 0, or 30 and 30, only the lower
  // bound counts, so 35 passes.
  if (minData < maxData) return minData <= v && v <= maxData;
  return v >= minData;
}

bool Counted(int have, float need) { return static_cast<float>(have) >= need; }

bool AttributeHolds(const ConditionData& c, GameEntity* creator) {
  // Other attributes pass without a look at the creator; they do not block arming.
  if (c.attribute != AttributeType::Dodage && c.attribute != AttributeType::Health) return true;
  if (!creator || !creator->hasFlightIndex() || !creator->hasFlightEntityData()) return false;
  if (c.attribute == AttributeType::Dodage) {
    const float v = SkillHooks::flightDodge ? SkillHooks::flightDodge(creator) : 0.0f;
    return InRange(v, c.minData, c.maxData);
  }
  const FlightData& f = *creator->flightEntityData().flight;
  // Percent limits are turned into hit points: with 500 total, a minData of 20 means 100.
  const float scale = c.isPercent ? f.m_totalHP / 100 : 1.0f;
  return InRange(f.m_currentHP, c.minData * scale, c.maxData * scale);
}

bool ConditionHolds(const ConditionData& c, GameEntity* skill, GameEntity* creator, const SkillStateBase& cfg,
                    SameCreatorSkills& same) {
  switch (c.type) {
    case SkillConditionType::KillEnemy:
      // A skill without the counter component passes, here and in the next two cases; with it,
      // maxData is the count to reach.
      return !skill->hasConKillEnemy() || Counted(skill->conKillEnemy().resumeNum, c.maxData);
    case SkillConditionType::AttackTime:
      return !skill->hasConAttack() || Counted(skill->conAttack().resumeNum, c.maxData);
    case SkillConditionType::IsAttacked:
      return !skill->hasConBeAttacked() || skill->conBeAttacked().resumeNum >= c.maxData;
    case SkillConditionType::Attributes:
      return AttributeHolds(c, creator);
    case SkillConditionType::OtherSkillTrigger:
      // One listed skill whose mutex flag is false is enough to fail. A listed skill that has no
      // flag yet does not count.
      for (GameEntity* other : same.Get())
        if (SameCreatorSkills::HasId(cfg.MutexSkills, other) && other->hasMutexSkillTrigger() &&
            !other->mutexSkillTrigger().trigger)
          return false;
      return true;
    default:
      return true;
  }
}

}  // namespace

void SkillTriggerJudgeSystem::Execute() {
  auto& check = Manager_SkillCheck::Instance();
  auto& creator = Manager_SkillCreator::Instance();
  for (GameEntity* skill : Manager_Skill::Instance().GetAllSkills()) {
    GameEntity* owner = CreatorOf(skill);
    // Costs little for skills that need no siblings, as the list is fetched on the first Get. A
    // null owner does not get that far, because the next lines mark and skip the skill.
    SameCreatorSkills same(owner);
    if (!owner || !owner->isEnabled() || owner->isIsDelete()) skill->isIsDelete(true);
    if (skill->isIsDelete() || check.IsSkillInCD(skill) || !SkillSystemSupport::WeaponHeld(skill)) continue;
    const SkillStateBase* cfg = creator.GetSkillConfig(skill->unique().id);
    if (!cfg || !check.IsSoundSkill(*cfg)) continue;
    bool holds = true;
    for (const ConditionData& c : cfg->conditionDatas) {
      if (!ConditionHolds(c, skill, owner, *cfg, same)) {
        holds = false;
        break;
      }
    }
    if (!holds) continue;
    if (cfg->MutexSkills.empty()) {
      check.SetSkillCanTrigger(skill, *cfg);
      continue;
    }
    bool excluded = false;
    // The list holds the skill itself too, so a config that names its own id is not armed again
    // while still armed.
    for (GameEntity* other : same.Get())
      if (SameCreatorSkills::HasId(cfg->MutexSkills, other) && other->isCanTrigger()) excluded = true;
    if (excluded) continue;
    skill->ReplaceMutexSkillTrigger(true);
    check.SetSkillCanTrigger(skill, *cfg);
  }
}
