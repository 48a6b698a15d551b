// A hand-stepped battle scene for the skill systems: frames of a chosen length run the trigger
// judge, the timers and the application in pipeline order.
#pragma once

#include <vector>

#include "battle/skills/manager_skill_condition.h"
#include "battle/skills/skill_systems.h"
#include "battle/world/bullet_data.h"
#include "battle/world/entity_record_pools.h"
#include "engine/core/time.h"
#include "skill_fixture.h"

namespace qo_test {

class SkillRuntimeTest : public SkillTest {
 protected:
  SkillRuntimeTest() {
    Data().state = GameStateType::GameStart;
    engine::Time::SetTimeScale(1);
  }
  ~SkillRuntimeTest() override { engine::Time::SetTimeScale(1); }

  // One frame of `dt` real seconds (scaled by the time scale) through the three skill steps.
  void Frame(float dt = 0.02f) {
    eng().Step(dt);
    judge_.Execute();
    time_.Execute();
    update_.Execute();
  }
  void Frames(int n, float dt = 0.02f) {
    for (int i = 0; i < n; ++i) Frame(dt);
  }

  static ConditionData& Condition(SkillStateBase& s, SkillConditionType type, ObjType target, float maxData,
                                  float time = 0) {
    ConditionData& c = s.conditionDatas.emplace_back();
    c.type = type;
    c.target = target;
    c.maxData = maxData;
    c.time = time;
    return c;
  }
  // A flight with HP and shield.
  GameEntity* Body(bool player, float hp = 100, float shield = 0, EnemyType type = EnemyType::Trash) {
    GameEntity* e = Flight(player, type);
    FlightData* f = e->flightEntityData().flight;
    f->m_index = e->flightIndex().index;
    f->SetTotalHP(hp);
    f->SetCurrentHP(hp, e);
    f->SetTotalShield(shield);
    f->SetCurrentShield(shield, e);
    return e;
  }
  // A bullet of `owner` from firing slot `from`.
  GameEntity* Bullet(GameEntity* owner, int from = 0, std::int64_t configId = 1001) {
    GameEntity* b = Game().CreateEntity();
    BulletData* d = BulletEntityHelper::Instance().GetOneBulet();
    d->m_fromTag = from;
    d->m_configId = configId;
    d->m_ownerId = owner->flightIndex().index;
    b->AddBulletEntityData(d);
    return b;
  }
  static SkillEffectNeedData* Rec(GameEntity* skill, SkillEffectType kind, int idx = 0) {
    return Manager_SkillEffect::Instance().GetSkillEffect(skill, kind, idx);
  }
  static Manager_SkillCondition& Conditions() { return Manager_SkillCondition::Instance(); }
  static Manager_SkillCheck& Check() { return Manager_SkillCheck::Instance(); }

  SkillTriggerJudgeSystem judge_;
  SkillTimeControlSystem time_;
  SkillUpdateSystem update_;
};

}  // namespace qo_test
