/*
 * Keeps the effects of skill entities as components and sums them up for the formulas that ask.
 * AddSkillEffect stores a pooled record for an effect of the config and then enters it in an index
 * by kind, or by attribute for the two attribute kinds. GetSkillData walks that index, drops the
 * entries of destroyed skills on the way and looks up the current record through GetSkillEffect,
 * so ReplaceSkillEffect may swap records without touching the index. OnSingletonInit has to run
 * before the group getters, which read the groups it caches. RecycleSkillEffctNeedData hands the
 * records back to SkillPool when a skill entity goes.
 */
#include "battle/skills/manager_skill_effect.h"

#include "battle/skills/manager_skill.h"
#include "battle/skills/skill_hooks.h"
#include "battle/skills/skill_pool.h"
#include "battle/skills/weapon.h"
#include "battle/world/enemy_data.h"
#include "battle/world/flight_data.h"
#include "battle/world/game_entity_helper.h"
#include "battle/world/generated/game_matcher.h"
#include "engine/core/log.h"
#include "framework/core/runtime_utilities.h"

namespace {

// The two skill ids whose effects get the ratio of SkillHooks::remoteSkillAward on top of their
// own in GetSkillData.
constexpr int kRemoteSkillA = 10005;
constexpr int kRemoteSkillB = 10006;

bool ByAttribute(SkillEffectType kind) {
  return kind == SkillEffectType::Attributes || kind == SkillEffectType::ConvertAttributes;
}

// Game states 1 to 4 outside a support stop: where effects flagged effectnoaffect count.
bool NoAffectWindow(const GameData& data) {
  const auto state = data.state;
  const bool pastOrReady = static_cast<int>(state) > 4 || state == GameStateType::GameReady;
  return data.support == SupportType::None && !pastOrReady;
}

Weapon* WeaponOf(GameEntity* flight, bool main) {
  if (main) return flight->hasMainWeapon() ? flight->mainWeapon().mainWeapon : nullptr;
  return flight->hasSecondWeapon() ? flight->secondWeapon().secondWeapon : nullptr;
}

// Whether the effect reaches `target` asked in the role `asked`.
bool TargetApplies(const SkillEffectData& e, GameEntity* skill, GameEntity* creator, GameEntity* target, ObjType asked,
                   int from, int weapon) {
  // A target other than the creator must be asked in exactly the effect's role, and only the Enemy
  // role is narrowed further. A skill without a creator takes this branch for any target.
  if (creator != target) {
    if (asked != e.obj) return false;
    if (asked != ObjType::Enemy) return true;
    // A set objID decides alone and `kind` is not looked at: with objID 12 and kind 3, a trash
    // flight of config 12 matches and a boss of another config does not.
    if (e.objID != 0)
      return target->hasFlightIndex() && target->hasFlightEntityData() &&
             target->flightEntityData().flight->m_configId == e.objID;
    if (!target->hasEnemyEntityData()) return false;
    const EnemyType type = target->enemyEntityData().enemy->m_enemyType;
    switch (e.kind) {
      case 1: return type == EnemyType::Trash;
      case 2: return type == EnemyType::Elite;
      case 3: return type == EnemyType::Boss;
      default: return true;
    }
  }
  // The target is the creator itself. These four roles all mean the creator here, so an effect for
  // PlayerAttackEnemy answers a query for None or Player, but not one asked as PlayerAttackEnemy.
  switch (e.obj) {
    case ObjType::None:
    case ObjType::Player:
    case ObjType::AttackPlayerEnemy:
    case ObjType::PlayerAttackEnemy:
      return asked == ObjType::None || asked == ObjType::Player;
    default:
      break;
  }
  // An effect on enemies never reaches its own creator, even when the creator is asked as Enemy.
  if (asked != e.obj || asked == ObjType::Enemy) return false;
  if (asked != ObjType::Weapon) return true;
  // In the Weapon role `kind` picks a weapon slot instead of an enemy type. Example: kind 2 with
  // objID 7 applies only to a query with `from` 2 while the target's second weapon has weaponId 7;
  // with objID 0 any second weapon will do.
  switch (e.kind) {
    case 4:
      return skill->hasSkillFromWeapon() && skill->skillFromWeapon().weaponID == weapon;
    case 2: {
      if (from != 2) return false;
      if (e.objID == 0) return true;
      Weapon* w = PlayerEquipment::SecondWeapon() ? WeaponOf(target, false) : nullptr;
      return w && w->weaponId == e.objID;
    }
    case 1: {
      if (from != 0 && from != 1) return false;
      if (e.objID == 0) return true;
      Weapon* w = PlayerEquipment::MainWeapon() ? WeaponOf(target, true) : nullptr;
      return w && w->weaponId == e.objID;
    }
    default:
      return true;
  }
}

}  // namespace

void Manager_SkillEffect::OnSingletonInit() {
  _contexts = &Contexts::sharedInstance();
  // Slot 0 of groups_ stays null because the kinds start at 1; GetGroupEntities turns other values
  // away before it indexes.
  for (int k = SkillEffectKinds::kFirst; k <= SkillEffectKinds::kLast; ++k) {
    const auto* ops = SkillEffectKinds::Of(static_cast<SkillEffectType>(k));
    groups_[static_cast<std::size_t>(k)] = &_contexts->game.GetGroup(ops->matcher());
  }
}

std::vector<Manager_SkillEffect::IndexEntry>* Manager_SkillEffect::IndexList(SkillEffectType kind,
                                                                            AttributeType attribute) {
  // Null means that nothing can be indexed under this kind or attribute. AddSkillEffect then skips
  // the entry and GetSkillData returns zero sums.
  if (!SkillEffectKinds::IsKind(kind)) return nullptr;
  if (!ByAttribute(kind)) return &byKind_[static_cast<std::size_t>(kind)];
  const int a = static_cast<int>(attribute);
  if (a < 0 || a >= kAttributeSlots) return nullptr;
  return &byAttribute_[kind == SkillEffectType::Attributes ? 0 : 1][static_cast<std::size_t>(a)];
}

void Manager_SkillEffect::AddSkillEffect(GameEntity* skill) {
  if (!skill || !skill->hasUnique()) return;
  const int id = skill->unique().id;
  const SkillStateBase* cfg = Manager_SkillCreator::Instance().GetSkillConfig(id);
  if (!cfg || cfg->EffectDatas.empty()) return;
  GameEntity* player = GameEntityHelper::Instance().MySelf();
  GameEntity* creator = skill->hasSkillCreator() ? skill->skillCreator().gameEntity.get() : nullptr;
  GameData& data = *GameEntityHelper::Instance().GetGameData();
  // The position in EffectDatas identifies an effect: it is the table key, the effectIdx of the
  // index entry and the `idx` of GetSkillEffect. Effects skipped below therefore do not shift the
  // numbers of later ones.
  for (std::size_t k = 0; k < cfg->EffectDatas.size(); ++k) {
    const SkillEffectData& e = cfg->EffectDatas[k];
    const int idx = static_cast<int>(k);
    if (cfg->affectInvoke && skill->hasDelayTime()) skill->delayTime().resumeTime = skill->delayTime().requireTime;
    const SkillEffectKinds::Ops* ops = SkillEffectKinds::Of(e.effectType);
    if (!ops) {
      engine::LogError("类型不对 ", EnumName(e.effectType));
      continue;
    }
    float v = 0;
    // Tree skills take their value from the saved level, and GetUserSkillTreeData has already
    // divided a percentage by 100. The other branch draws between minData and maxData and divides
    // here, so a drawn 15 becomes 0.15.
    if (skill->isSkillTreeState()) {
      v = Manager_SkillTree::Instance().GetUserSkillTreeData(id, e);
    } else {
      v = RuntimeUtilities::Random::GetRandom(e.minData, e.maxData);
      if (e.isPercent) v /= 100.0f;
    }
    if (ops->isTable) {
      auto* table = ops->table(*skill);
      if (!table) {
        ops->replaceTable(*skill, SkillPool::Instance().GetSkillEffectDataList());
        // Fetched again because replaceTable has just given the skill its table; the pointer read
        // before was null.
        table = ops->table(*skill);
      }
      // Adding the same effect again returns the former record to the pool before its slot is
      // overwritten, otherwise that record would be lost to the pool.
      if (auto old = table->find(idx); old != table->end()) SkillPool::Instance().RecyleSkillEffectData(old->second);
      (*table)[idx] = SkillPool::Instance().GetSkillEffectData(e.continueData, e.isPercent, v, cfg->affectTrggle);
    } else {
      // A kind without a table has room for one record per skill, so the first effect of the kind
      // wins and a later one gets neither a record nor an index entry.
      if (ops->single(*skill)) {
        engine::LogError("Skill ", id, " lists the effect kind ", EnumName(e.effectType), " twice; the second is skipped");
        continue;
      }
      ops->replaceSingle(*skill, SkillPool::Instance().GetSkillEffectData(e.continueData, e.isPercent, v, cfg->affectTrggle));
    }
    // Indexed only after the record is stored.
    if (auto* list = IndexList(e.effectType, e.attribute)) list->push_back({GameEntityRef(skill), idx, cfg});

    if (e.effectType == SkillEffectType::TriggerBullet && SkillHooks::addFlightShotRecord && player)
      SkillHooks::addFlightShotRecord(*cfg, player, e.kind, creator && creator->hasEnemyEntityData());
    // A cooldown cut with neither an exitTime nor a continueData is added to the totals in
    // GameData right away. The record was stored a few lines above, so the lookup finds it.
    if (e.effectType == SkillEffectType::SkillCdSubstaract && cfg->exitTime <= 0 && e.continueData <= 0) {
      const SkillEffectNeedData* rec = GetSkillEffect(skill, e.effectType, idx);
      for (float f : rec->alreadyImproveData) data.cdExtra += f;
      for (float r : rec->alreadyImproveRatio) data.cdRatio += r;
    }
    if (cfg->affectTrggle) skill->isCanTrigger(true);
  }
}

void Manager_SkillEffect::GetSkillData(SkillEffectType effectType, GameEntity* target, float& dataExtra,
                                       float& dataRatio, AttributeType attribute, ObjType objType, int from,
                                       int weapon) {
  // Zeroed before any return, so the caller's old values never survive a query that finds nothing.
  dataExtra = 0;
  dataRatio = 0;
  std::vector<IndexEntry>* list = IndexList(effectType, attribute);
  if (!list || list->empty()) return;
  const GameData& data = *GameEntityHelper::Instance().GetGameData();
  auto& check = Manager_SkillCheck::Instance();
  // Compacts the list in place while reading it: entries of live skills move down to `keep` and
  // the tail is cut at the end. [A, destroyed, B] becomes [A, B] in the same order. The loop must
  // therefore be left by `continue` only; an early return would skip the cut and leave moved
  // entries standing twice.
  std::size_t keep = 0;
  GameEntity* counted = nullptr;  // the skill whose config was checked last
  bool skillCounts = false;
  const SkillStateBase* cfg = nullptr;
  for (std::size_t i = 0; i < list->size(); ++i) {
    IndexEntry entry = (*list)[i];
    GameEntity* s = entry.skill.get();
    if (!s || !s->isEnabled()) continue;  // destroyed: dropped from the index
    (*list)[keep++] = entry;
    // AddSkillEffect enters the effects of one skill in a row, so the checks that depend on the
    // skill alone run once for neighbouring entries and their verdict is reused.
    if (s != counted) {
      counted = s;
      cfg = entry.config;
      // A skill held back here, for instance by its cooldown or because its weapon is not
      // equipped, keeps its index entries and counts again once the checks pass.
      skillCounts = cfg && check.IsSoundSkill(*cfg) && !s->isIsDelete() && !check.IsSkillInCD(s) &&
                    (!cfg->effectnoaffect || NoAffectWindow(data)) &&
                    (!s->hasSkillFromWeapon() || PlayerEquipment::HasWeapon(s->skillFromWeapon().weaponID));
    }
    // Without a target the sums stay 0, but the walk still goes on to drop destroyed skills.
    if (!skillCounts || !target) continue;
    if (entry.effectIdx >= static_cast<int>(cfg->EffectDatas.size())) continue;
    const SkillEffectData& e = cfg->EffectDatas[static_cast<std::size_t>(entry.effectIdx)];
    GameEntity* skillCreator = s->hasSkillCreator() ? s->skillCreator().gameEntity.get() : nullptr;
    if (!TargetApplies(e, s, skillCreator, target, objType, from, weapon)) continue;
    const SkillEffectNeedData* rec = GetSkillEffect(s, effectType, entry.effectIdx);
    if (!rec || rec->nowLayer < 1) continue;
    // The chance is drawn last, so only effects that would otherwise count use up a random draw.
    if (e.triggerOut && !RuntimeUtilities::Random::Probability(e.triggerChance)) continue;
    // A record may hold several improvements and each is added: data {5, 5} with ratio {0.1} gives
    // 10 flat and 0.1 ratio.
    for (float f : rec->alreadyImproveData) dataExtra += f;
    for (float r : rec->alreadyImproveRatio) dataRatio += r;
    const int id = s->unique().id;
    if ((id == kRemoteSkillA || id == kRemoteSkillB) && SkillHooks::remoteSkillAward)
      dataRatio += SkillHooks::remoteSkillAward();
    // For TriggerBullet the flat result is a skill id and not a sum. Once it is non-zero it is
    // overwritten with the id of the skill just counted, so the last one in index order is what
    // the caller gets.
    if (effectType == SkillEffectType::TriggerBullet && dataExtra != 0) dataExtra = static_cast<float>(id);
  }
  list->resize(keep);
}

#define QO_DEFINE_GROUP_GETTER(kind, Component, getter, table) \
  std::vector<GameEntity*>& Manager_SkillEffect::getter() { return GetGroupEntities(SkillEffectType::kind); }
// Header and source expand the same kind list, so a kind added there gets its getter without an
// edit here.
QO_SKILL_EFFECT_KINDS(QO_DEFINE_GROUP_GETTER)
#undef QO_DEFINE_GROUP_GETTER

std::vector<GameEntity*>& Manager_SkillEffect::GetGroupEntities(SkillEffectType effectType) {
  if (!SkillEffectKinds::IsKind(effectType)) {
    // Cleared on each call, since the caller gets a reference and may have filled the shared empty
    // list.
    lists_[0].clear();
    return lists_[0];
  }
  const auto k = static_cast<std::size_t>(effectType);
  auto& list = lists_[k];
  list.clear();
  // Copied out of the group, so a caller can change or destroy entities during its walk without
  // disturbing the group's own iteration.
  for (GameEntity* e : *groups_[k]) list.push_back(e);
  return list;
}

SkillEffectNeedData* Manager_SkillEffect::GetSkillEffect(GameEntity* skill, SkillEffectType effectType, int idx) {
  const SkillEffectKinds::Ops* ops = SkillEffectKinds::Of(effectType);
  if (!ops || !skill) return nullptr;
  // A single record ignores `idx`.
  if (!ops->isTable) return ops->single(*skill);
  auto* table = ops->table(*skill);
  if (!table) return nullptr;
  auto it = table->find(idx);
  return it == table->end() ? nullptr : it->second;
}

void Manager_SkillEffect::ReplaceSkillEffect(GameEntity* skill, SkillEffectType effectType, int idx,
                                             SkillEffectNeedData* skillEffect) {
  const SkillEffectKinds::Ops* ops = SkillEffectKinds::Of(effectType);
  if (!ops || !skill) return;
  if (!ops->isTable) {
    // The record replaced is not returned to the pool here; that stays with the caller.
    ops->replaceSingle(*skill, skillEffect);
    return;
  }
  auto* table = ops->table(*skill);
  if (!table) return;
  // The table moves into the new component (the skill systems replace records every frame).
  auto moved = std::move(*table);
  // Only an existing entry is changed. For an unknown `idx` the table moves over as it was and the
  // new record is not stored.
  if (auto it = moved.find(idx); it != moved.end()) it->second = skillEffect;
  ops->replaceTable(*skill, std::move(moved));
}

void Manager_SkillEffect::ClearSkillEffectData(GameEntity* skill) {
  if (!skill || !skill->hasUnique()) return;
  const SkillStateBase* cfg = Manager_SkillCreator::Instance().GetSkillConfig(skill->unique().id);
  if (!cfg) return;
  for (std::size_t k = 0; k < cfg->EffectDatas.size(); ++k)
    if (SkillEffectNeedData* rec = GetSkillEffect(skill, cfg->EffectDatas[k].effectType, static_cast<int>(k)))
      rec->DefaultData();
}

void Manager_SkillEffect::RecycleSkillEffctNeedData(GameEntity* skill) {
  if (!skill) return;
  auto& pool = SkillPool::Instance();
  // Goes by the components the entity carries and not by its config, so it also works when no
  // config is found.
  for (int k = SkillEffectKinds::kFirst; k <= SkillEffectKinds::kLast; ++k) {
    const SkillEffectKinds::Ops* ops = SkillEffectKinds::Of(static_cast<SkillEffectType>(k));
    if (!skill->HasComponent(ops->componentIndex)) continue;
    if (ops->isTable) {
      pool.RecyleSkillEffectDataList(*ops->table(*skill));
    } else if (SkillEffectNeedData* rec = ops->single(*skill)) {
      pool.RecyleSkillEffectData(rec);
      // The component stays but lets go of the record, which the pool may hand out again.
      // GetSkillEffect returns null from then on and GetSkillData passes the effect over.
      ops->replaceSingle(*skill, nullptr);
    }
  }
}
