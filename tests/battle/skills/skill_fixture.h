// Skill configs made in the test and registered by id, and a bare player and enemy.
#pragma once

#include <deque>

#include "battle/skills/weapon.h"
#include "battle/world/enemy_data.h"
#include "battle/world/entity_record_pools.h"
#include "battle/world/flight_data.h"
#include "data/config/manager_config_skill.h"
#include "support/battle_test_env.h"

namespace qo_test {

// The managers get plain pointers into the containers below, so the fixture owns every config and
// weapon and must keep them as long as a skill may use them.
class SkillTest : public BattleTest {
 protected:
  SkillStateBase& AddSkill(int id) {
    SkillStateBase& s = skills_.emplace_back();
    s.uniqueId = id;
    // A test that wants to see the first cooldown or a delay run has to set this back to false
    // before Create.
    s.affectInvoke = true;  // out of cooldown from the start
    Manager_Config_Skill::Instance().SkillBase[id] = &s;
    return s;
  }
  SkillStateConfig& AddNode(int id, std::vector<int> cost) {
    SkillStateConfig& n = nodes_.emplace_back();
    n.uniqueId = id;
    n.cost = std::move(cost);
    Manager_Config_Skill::Instance().SkillTree[id] = &n;
    return n;
  }
  static SkillEffectData& Effect(SkillStateBase& s, SkillEffectType kind, float value,
                                 AttributeType attribute = AttributeType::InvalidType, ObjType obj = ObjType::None) {
    SkillEffectData& e = s.EffectDatas.emplace_back();
    e.effectType = kind;
    e.attribute = attribute;
    e.obj = obj;
    // Equal limits leave a single possible value, so results do not depend on a draw.
    e.minData = e.maxData = value;
    return e;
  }
  GameEntity* Flight(bool player, EnemyType type = EnemyType::Trash, int configId = 0) {
    GameEntity* e = Game().CreateEntity();
    FlightData* f = FlightEntityHelper::Instance().GetOneFlight();
    f->m_configId = configId;
    e->AddFlightEntityData(f);
    // Indices rise across all flights of a test, so no two flights share one.
    e->AddFlightIndex(nextId_++);
    if (player) {
      e->isIsMyself(true);
      // The slots exist but are empty, so a test can put a weapon in or take it out later.
      e->AddMainWeapon(nullptr);
      e->AddSecondWeapon(nullptr);
      e->AddWingman(nullptr, nullptr, nullptr);
      e->AddSecWingman(nullptr, nullptr, nullptr);
      e->AddFlank(nullptr);
      e->AddEngine(nullptr);
    } else {
      EnemyData* d = EnemyEntityHelper::Instance().GetOneEnemy();
      d->m_enemyType = type;
      e->AddEnemyEntityData(d);
    }
    return e;
  }
  static GameEntity* Create(int id, GameEntity* creator, bool isTree = false, bool addFromOther = false,
                            bool restart = false, int weapon = 0) {
    return Manager_SkillCreator::Instance().CreateSkillEntity(id, creator, isTree, addFromOther, restart, weapon);
  }
  // Flat values add up in f, percent values in r as fractions: 25 percent gives 0.25.
  struct Sums {
    float f = 0, r = 0;
  };
  static Sums Query(SkillEffectType kind, GameEntity* target, AttributeType attribute = AttributeType::InvalidType,
                    ObjType obj = ObjType::None, int from = 0, int weapon = 0) {
    // Starts from zero for each call, so two queries never add up.
    Sums s;
    Manager_SkillEffect::Instance().GetSkillData(kind, target, s.f, s.r, attribute, obj, from, weapon);
    return s;
  }

  // A deque does not move its elements when it grows at the end, so references from AddSkill and
  // pointers held by the managers stay valid. A vector would break them.
  std::deque<SkillStateBase> skills_;
  std::deque<SkillStateConfig> nodes_;
  std::deque<Weapon> weapons_;
  int nextId_ = 0;
};

}  // namespace qo_test
