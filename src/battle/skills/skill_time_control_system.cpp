/*
 * Advances the clocks that skills carry by one frame of deltaTime: condition window, cooldown,
 * delay and lifetime. Each counts a resume time up towards its require time, and the judge and
 * update steps then see cooldown and delay through Manager_SkillCheck. Where several clocks could
 * drive one slot bar, lifetime goes before cooldown and cooldown before delay. A skill whose
 * lifetime is used up is only marked deleted here, and the other steps skip it by that mark.
 */
#include <algorithm>

#include "battle/skills/manager_skill_condition.h"
#include "battle/skills/skill_slot_view.h"
#include "battle/skills/skill_system_support.h"
#include "battle/skills/skill_systems.h"
#include "battle/world/game_entity_helper.h"
#include "engine/core/time.h"
#include "framework/core/utility.h"

void SkillTimeControlSystem::Execute() {
  const float dt = engine::Time::deltaTime();
  GameData& data = *GameEntityHelper::Instance().GetGameData();
  GameContext& game = Contexts::sharedInstance().game;
  if (data.state == GameStateType::GameStart && game.hasPlayerActiveSkillStateID()) {
    // Copied, so the values stay put while the component they came from is replaced. A unique of 0
    // means no active skill is running.
    const PlayerActiveSkillStateID active = game.playerActiveSkillStateID();
    if (active.unique != 0)
      game.playerActiveSkillStateIDEntity()->ReplacePlayerActiveSkillStateID(active.unique, active.resumeTime + dt,
                                                                             active.requireTime);
  }
  // The skill clocks also run in GamePause and GameSwitch, unlike the active-skill timer above,
  // which needs GameStart.
  if (data.state != GameStateType::GamePause && data.state != GameStateType::GameStart &&
      data.state != GameStateType::GameSwitch)
    return;

  auto& check = Manager_SkillCheck::Instance();
  auto& creator = Manager_SkillCreator::Instance();
  for (GameEntity* skill : Manager_Skill::Instance().GetAllSkills()) {
    if (skill->isIsDelete()) continue;
    const SkillStateBase* cfg = creator.GetSkillConfig(skill->unique().id);
    if (cfg && cfg->timenopass && data.support != SupportType::None) continue;
    if (!SkillSystemSupport::WeaponHeld(skill)) continue;

    if (skill->hasConditionLimitTime() && skill->conditionLimitTime().requireTimes > 0) {
      auto& window = skill->conditionLimitTime();
      window.resumeTimes += dt;
      if (Utility::Math::CompareFloat(window.resumeTimes, window.requireTimes)) Manager_SkillCondition::Instance().ClearConditionData(skill);
    }
    // 0 stands for "no such timer", which is what the slot bar priority tests below rely on.
    const float lifeRequire = skill->hasSkillTotalTime() ? skill->skillTotalTime().requireTime : 0.0f;
    const float cdRequire = skill->hasCdTimeStatistic() ? skill->cdTimeStatistic().requireTime : 0.0f;
    if (check.IsSkillInCD(skill)) {
      auto& cd = skill->cdTimeStatistic();
      cd.resumeTime += dt;
      if (lifeRequire <= 0 && cd.requireTime > 0 && SkillSlot::Has(skill))
        SkillSlot::Fill(skill, cd.resumeTime / cd.requireTime);
    }
    // Delay and lifetime run only while the skill is armed; the cooldown above runs either way.
    if (skill->isCanTrigger()) {
      if (check.IsSkillInDelay(skill)) {
        auto& delay = skill->delayTime();
        delay.resumeTime += dt;
        if (lifeRequire <= 0 && cdRequire <= 0 && delay.requireTime > 0 && SkillSlot::Has(skill))
          SkillSlot::Fill(skill, delay.resumeTime / delay.requireTime);
      }
      if (lifeRequire > 0) {
        auto& life = skill->skillTotalTime();
        life.resumeTime += dt;
        // The bar empties as life passes: 4 of 10 seconds gone shows 0.6. The max keeps an
        // overshoot from going negative.
        if (SkillSlot::Has(skill)) SkillSlot::Fill(skill, std::max(0.0f, life.requireTime - life.resumeTime) / life.requireTime);
      }
    }
    // Tested outside the armed branch, so a skill disarmed after its time ran out is still
    // removed. A requireTime of 0 means no limit.
    if (skill->hasSkillTotalTime() && skill->skillTotalTime().requireTime != 0 &&
        Utility::Math::CompareFloat(skill->skillTotalTime().resumeTime, skill->skillTotalTime().requireTime)) {
      skill->isIsDelete(true);
      if (skill->isIsMyselfSkill()) data.updateSkill = true;
    }
  }
}
