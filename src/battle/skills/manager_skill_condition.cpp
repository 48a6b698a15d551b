/*
 * Counts attacks, hits taken and kills towards the conditions of skills, and drops crystals for
 * damage dealt. AddCondition gives a skill its counter components, and those components place it
 * in the groups that the counting methods walk. An event arrives with an attacker, a target and
 * the object that caused it; Count skips skills in cooldown, lets JudgeConditionObj compare the
 * event with the skill's config, and raises the matching counter. The judging also has effects of
 * its own: it records flight indexes for spreading skills and restarts the condition window.
 * ClearConditionData sets the progress back without removing the components.
 */
#include "battle/skills/manager_skill_condition.h"

#include <algorithm>

#include "battle/skills/manager_skill.h"
#include "battle/skills/manager_skill_effect.h"
#include "battle/skills/skill_hooks.h"
#include "battle/skills/weapon.h"
#include "battle/world/bullet_data.h"
#include "battle/world/enemy_data.h"
#include "battle/world/flight_data.h"
#include "battle/world/game_entity_helper.h"
#include "battle/world/generated/game_matcher.h"
#include "data/config/manager_config_bullet.h"
#include "framework/core/runtime_utilities.h"
#include "framework/core/utility.h"

namespace {

// Both the threshold and the price of one paid crystal drop, measured in GameData's coinDamage.
constexpr float kCoinDamageStep = 200;

bool Alive(GameEntity* e) { return e && e->isEnabled(); }

GameEntity* CreatorOf(GameEntity* skill) {
  return skill->hasSkillCreator() ? skill->skillCreator().gameEntity.get() : nullptr;
}

const BulletData* BulletOf(GameEntity* obj) {
  return obj && obj->hasBulletEntityData() ? obj->bulletEntityData().bullet : nullptr;
}

int FlightIndexOf(GameEntity* flight) {
  return flight && flight->hasFlightEntityData() ? flight->flightEntityData().flight->m_index : 0;
}

// The weapon test of a condition on `kindId`: the bullet's firing slot and, with `objId`, the
// weapon the player holds in that slot. Kinds other than 1-3 pass.
bool SlotMatches(const BulletData& bullet, int kindId, int objId) {
  Weapon* held = nullptr;
  switch (kindId) {
    case 3:
      if (bullet.m_fromTag != 3) return false;
      held = PlayerEquipment::Wingman();
      break;
    case 2:
      if (bullet.m_fromTag != 2) return false;
      held = PlayerEquipment::SecondWeapon();
      break;
    case 1:
      // The main weapon answers to two tags, 0 and 1, whereas the other slots have one each.
      if (bullet.m_fromTag != 0 && bullet.m_fromTag != 1) return false;
      held = PlayerEquipment::MainWeapon();
      break;
    default:
      return true;
  }
  // An objId of 0 accepts whatever is in the slot, even nothing. Otherwise the weapon held now is
  // compared, not the one held when the bullet was fired.
  return objId == 0 || (held && held->weaponId == objId);
}

// Adds the flight's index to a spreading list of the skill (once).
template <typename Has, typename Get, typename Replace>
void Record(GameEntity* flight, Has has, Get get, Replace replace) {
  // FlightIndexOf returns 0 for an entity without flight data, so this test keeps such a 0 out of
  // the list.
  if (!flight || !flight->hasFlightEntityData()) return;
  const int index = FlightIndexOf(flight);
  // Works on a copy and hands the whole list back through replace, which also covers a skill that
  // has no list component yet. A flight already listed leaves the component untouched.
  std::vector<int> list = has() ? get() : std::vector<int>{};
  if (std::find(list.begin(), list.end(), index) != list.end()) return;
  list.push_back(index);
  replace(std::move(list));
}

bool EnemyKindMatches(const EnemyData& enemy, int kindId) {
  switch (kindId) {
    case 1: return enemy.m_enemyType == EnemyType::Trash;
    case 2: return enemy.m_enemyType == EnemyType::Elite;
    case 3: return enemy.m_enemyType == EnemyType::Boss;
    default: return true;
  }
}

}  // namespace

void Manager_SkillCondition::OnSingletonInit() {
  _contexts = &Contexts::sharedInstance();
  _groupKill = &_contexts->game.GetGroup(GameMatcher::ConKillEnemy());
  _groupAttack = &_contexts->game.GetGroup(GameMatcher::ConAttack());
  _groupBeAttacked = &_contexts->game.GetGroup(GameMatcher::ConBeAttacked());
}

void Manager_SkillCondition::AddCondition(GameEntity* skill, const SkillStateBase& skillCfg) {
  if (!skill) return;
  float window = 0;
  for (const ConditionData& c : skillCfg.conditionDatas) {
    switch (c.type) {
      case SkillConditionType::IsAttacked:
        // The counter is added once, so several conditions of one type share it, and a counter
        // that already exists keeps its progress.
        if (!skill->hasConBeAttacked()) skill->AddConBeAttacked(0);
        break;
      case SkillConditionType::AttackTime:
        if (!skill->hasConAttack()) skill->AddConAttack(0);
        break;
      case SkillConditionType::KillEnemy:
        if (!skill->hasConKillEnemy()) skill->AddConKillEnemy(0);
        break;
      default:
        break;
    }
    window = std::max(window, c.time);
  }
  // All conditions share one window, the longest of their times: 3 and 5 give a window of 5,
  // starting at 0. With no time set the window is 0.
  skill->ReplaceConditionLimitTime(0, window);
}

void Manager_SkillCondition::ClearConditionData(GameEntity* skill) {
  if (!skill || !skill->hasUnique()) return;
  const SkillStateBase* cfg = Manager_SkillCreator::Instance().GetSkillConfig(skill->unique().id);
  if (!cfg) return;
  for (const ConditionData& c : cfg->conditionDatas) {
    // Counters are zeroed in place rather than removed, because removal would take the skill out
    // of the groups and later events would no longer reach it.
    if (c.type == SkillConditionType::IsAttacked && skill->hasConBeAttacked()) skill->conBeAttacked().resumeNum = 0;
    if (c.type == SkillConditionType::AttackTime && skill->hasConAttack()) skill->conAttack().resumeNum = 0;
    if (c.type == SkillConditionType::KillEnemy && skill->hasConKillEnemy()) skill->conKillEnemy().resumeNum = 0;
  }
  if (skill->hasConditionLimitTime()) skill->conditionLimitTime().resumeTimes = 0;
}

std::vector<GameEntity*>& Manager_SkillCondition::GetKillEnemyGroup() {
  // A snapshot of the group, so changing skills during counting cannot upset the walk. Each call
  // overwrites the list of the previous one.
  killEnemys.assign(_groupKill->begin(), _groupKill->end());
  return killEnemys;
}

std::vector<GameEntity*>& Manager_SkillCondition::GetUseAttackedGroup() {
  useAttacks.assign(_groupAttack->begin(), _groupAttack->end());
  return useAttacks;
}

std::vector<GameEntity*>& Manager_SkillCondition::GetisAttackedGroup() {
  beAttacks.assign(_groupBeAttacked->begin(), _groupBeAttacked->end());
  return beAttacks;
}

void Manager_SkillCondition::Count(std::vector<GameEntity*>& group, SkillConditionType con, GameEntity* owner,
                                   GameEntity* target, GameEntity* obj) {
  auto& check = Manager_SkillCheck::Instance();
  auto& self = Instance();
  for (GameEntity* skill : group) {
    // The cooldown test comes before the judging because judging changes the skill: a skill in
    // cooldown gains no count, records no flight and keeps its window running.
    if (check.IsSkillInCD(skill)) continue;
    if (!self.JudgeConditionObj(skill, owner, target, obj, con)) continue;
    switch (con) {
      case SkillConditionType::AttackTime:
        if (skill->hasConAttack()) ++skill->conAttack().resumeNum;
        break;
      case SkillConditionType::IsAttacked:
        if (skill->hasConBeAttacked()) skill->conBeAttacked().resumeNum += 1.0f;
        break;
      case SkillConditionType::KillEnemy:
        if (skill->hasConKillEnemy()) ++skill->conKillEnemy().resumeNum;
        break;
      default:
        break;
    }
  }
}

void Manager_SkillCondition::StaticAttackNum(GameEntity* creatorOwner, GameEntity* target, GameEntity* creatorObj) {
  Count(GetUseAttackedGroup(), SkillConditionType::AttackTime, creatorOwner, target, creatorObj);
}

void Manager_SkillCondition::StaticisAttackedSkill(GameEntity* creatorOwner, GameEntity* target, GameEntity* obj) {
  Count(GetisAttackedGroup(), SkillConditionType::IsAttacked, creatorOwner, target, obj);
}

void Manager_SkillCondition::StatisticKillEnemy(GameEntity* creatorOwner, GameEntity* target, GameEntity* obj) {
  Count(GetKillEnemyGroup(), SkillConditionType::KillEnemy, creatorOwner, target, obj);
}

// Expects the damage to be applied already, since a kill is recognised by the target's HP being 0
// or less. A killing hit counts twice, once as a hit and once as a kill. Attacks made are not
// counted here but through StaticAttackNum, and damage to oneself drops no crystals.
void Manager_SkillCondition::StaticSkillCondition(GameEntity* creatorOwner, GameEntity* target, GameEntity* obj) {
  if (!target) return;
  StaticisAttackedSkill(creatorOwner, target, obj);
  if (target->hasFlightEntityData() && target->flightEntityData().flight->m_currentHP <= 0)
    StatisticKillEnemy(creatorOwner, target, obj);
  if (creatorOwner != target) CoinCreatorDrop(creatorOwner, target);
}

bool Manager_SkillCondition::JudgeConditionObj(GameEntity* skill, GameEntity* creatorOwner, GameEntity* target,
                                               GameEntity* creatorObj, SkillConditionType con) {
  if (!skill || !skill->hasUnique()) return false;
  GameEntity* creator = CreatorOf(skill);
  // Once its creator is gone or disabled, a skill stops making progress.
  if (!Alive(creator)) return false;
  const SkillStateBase* cfg = Manager_SkillCreator::Instance().GetSkillConfig(skill->unique().id);
  if (!cfg) return false;
  const bool isAttacked = con == SkillConditionType::IsAttacked;
  // Every condition has to accept the event, as the first mismatch ends the test with false. The
  // check goes by the condition's target and the event con, not by the condition's own type.
  for (const ConditionData& c : cfg->conditionDatas) {
    switch (c.target) {
      case ObjType::Player:
        // The creator's role depends on the event: for kills and attacks it must be the one
        // acting, for hits taken it must be the one struck.
        if ((con == SkillConditionType::KillEnemy || con == SkillConditionType::AttackTime) && creatorOwner != creator)
          return false;
        if (isAttacked && target != creator) return false;
        break;
      case ObjType::Weapon: {
        const BulletData* b = BulletOf(creatorObj);
        if (!b || !SlotMatches(*b, c.kindId, c.objId)) return false;
        break;
      }
      case ObjType::Bullet: {
        const BulletData* b = BulletOf(creatorObj);
        if (!b) return false;
        // Kinds 1 to 6 are compared with the bulletKind of the bullet's config; any other kind
        // skips that look-up. The objId test below is separate, so kind 0 with objId 12 accepts
        // just bullets of config 12.
        if (c.kindId >= 1 && c.kindId <= 6) {
          const BulletConfig* bc = Manager_Config_Bullet::Instance().GetBullet(b->m_configId);
          if (!bc || static_cast<int>(bc->bulletKind) != c.kindId) return false;
        }
        if (c.objId != 0 && b->m_configId != c.objId) return false;
        break;
      }
      case ObjType::Enemy: {
        // The enemy is the victim for kills and hits but the acting side for AttackTime. Other
        // events leave this null and are refused.
        GameEntity* looked = nullptr;
        if (con == SkillConditionType::KillEnemy || isAttacked) looked = target;
        if (con == SkillConditionType::AttackTime) looked = creatorOwner;
        if (!looked || !looked->hasEnemyEntityData()) return false;
        if (!EnemyKindMatches(*looked->enemyEntityData().enemy, c.kindId)) return false;
        break;
      }
      case ObjType::AttackPlayerEnemy:
        // Spreading targets matter for hits alone; for kills and attacks this condition passes
        // without recording anything.
        if (!isAttacked) break;
        if (target != creator) return false;
        Record(
            creatorOwner, [&] { return skill->hasAttackPlayerEnemy(); },
            [&] { return skill->attackPlayerEnemy().gameEntities; },
            [&](std::vector<int> l) { skill->ReplaceAttackPlayerEnemy(std::move(l)); });
        break;
      case ObjType::PlayerAttackEnemy:
        if (!isAttacked) break;
        if (creatorOwner != creator) return false;
        // With kindId 0 any hit by the creator qualifies, and objId is not looked at either.
        if (c.kindId != 0) {
          const BulletData* b = BulletOf(creatorObj);
          if (!b || !SlotMatches(*b, c.kindId, c.objId)) return false;
        }
        Record(
            target, [&] { return skill->hasPlayerAttackEnemy(); }, [&] { return skill->playerAttackEnemy().gameEntities; },
            [&](std::vector<int> l) { skill->ReplacePlayerAttackEnemy(std::move(l)); });
        break;
      default:
        break;
    }
  }
  // Reached when all conditions accept the event, so each accepted event restarts the window and a
  // refused one lets it run on.
  if (skill->hasConditionLimitTime()) skill->conditionLimitTime().resumeTimes = 0;
  return true;
}

void Manager_SkillCondition::CoinCreatorDrop(GameEntity* attacker, GameEntity* target) {
  if (!attacker || !target) return;
  float f = 0, r = 0;
  Manager_SkillEffect::Instance().GetSkillData(SkillEffectType::CoinCreator, attacker, f, r);
  GameData& data = *GameEntityHelper::Instance().GetGameData();
  const bool award = data.isAward;
  // An award drop needs neither the effect nor the stored damage, and it also passes the limit
  // test below. A normal drop needs both, for example f above 0 and a coinDamage of at least 200.
  if (!award && !(f > 0 && data.coinDamage >= kCoinDamageStep)) return;
  if (!attacker->hasPlayerSkillEffectCountLimit()) return;
  const int left = attacker->playerSkillEffectCountLimit().coinCreator;
  if (!award && left <= 0) return;
  // Paid after all the refusals above, so a refused drop costs nothing. The remainder is kept: 450
  // becomes 250, which pays for another drop on the next call and leaves 50.
  if (!award) data.coinDamage -= kCoinDamageStep;
  if (target->hasFlightEntityData()) {
    const engine::Vector3 p = target->flightEntityData().flight->m_position;
    const int angle = RuntimeUtilities::Random::GetRandom(0, 360);
    const engine::Vector2 d = Utility::Math::RotVector2(engine::Vector2{-1, 0}, static_cast<float>(angle));
    // The bounds are ordered with min and max because a component of d can be negative. An angle
    // of 0 leaves d at (-1, 0), so dx falls between -1 and 0, and k then stretches the offset.
    const float dx = RuntimeUtilities::Random::GetRandom(std::min(0.0f, d.x), std::max(0.0f, d.x));
    const float dy = RuntimeUtilities::Random::GetRandom(std::min(0.0f, d.y), std::max(0.0f, d.y));
    const float k = static_cast<float>(RuntimeUtilities::Random::GetRandom(1, 3));
    // The hook may be unset; the drop is then still paid for and still uses up one of the
    // attacker's count.
    if (SkillHooks::createCrystal)
      SkillHooks::createCrystal(PropType::YellowCrystal, p, engine::Vector3{p.x + dx * k, p.y + dy * k, p.z});
  }
  attacker->ReplacePlayerSkillEffectCountLimit(left - 1);
}
