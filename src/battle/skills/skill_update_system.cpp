/*
 * Applies the armed skills. For each one past its cooldown and delay, Execute walks the config's
 * effects: a record first expires or waits for its interval, then passes a chance test, changes
 * its layers and is handed to Act for the immediate action. The record's value lists grow and
 * shrink with its layers and feed the sums that Act and the cooldown totals use. Flags on the
 * skill request a new layer, a changed value or a restart, and are cleared once handled. When
 * something was applied, excluded skills are disarmed and the clearSkills group is drawn anew.
 */
#include <algorithm>
#include <cmath>
#include <numeric>

#include "battle/skills/manager_props.h"
#include "battle/skills/manager_skill_effect.h"
#include "battle/skills/skill_hooks.h"
#include "battle/skills/skill_slot_view.h"
#include "battle/skills/skill_system_support.h"
#include "battle/skills/skill_systems.h"
#include "battle/world/flight_data.h"
#include "battle/world/game_entity_helper.h"
#include "engine/core/time.h"
#include "framework/core/runtime_utilities.h"
#include "framework/core/utility.h"

using SkillSystemSupport::CreatorOf;
using SkillSystemSupport::SameCreatorSkills;

namespace {

// Config id whose flat heal is raised by HpPackageAddMore in Heal.
constexpr int kHealthPackSkill = 41;
// Number of coins a CoinCreator effect gets with each new layer and each restart.
constexpr int kCoinCreatorCount = 50;
const engine::Color kHealColor(0, 1, 0, 1);
const engine::Color kHurtColor(1, 0, 0, 1);
const engine::Color kShieldColor(0.5f, 0.5f, 0.5f, 1);

// Timers are tested with the tolerant comparison, so that summed frame times reach their mark.
bool Reached(float value, float mark) { return Utility::Math::CompareFloat(value, mark); }

// Total over all layers; an empty list gives 0.
float Sum(const std::vector<float>& values) { return std::accumulate(values.begin(), values.end(), 0.0f); }

// Null when the entity or its flight component is absent, so callers test the result before use.
FlightData* FlightOf(GameEntity* flight) {
  return flight && flight->hasFlightEntityData() ? flight->flightEntityData().flight : nullptr;
}

// Fills f with the flat part and r with the ratio part of a bonus. Callers set both to 0 first.
void Skill(SkillEffectType kind, GameEntity* target, float& f, float& r) {
  Manager_SkillEffect::Instance().GetSkillData(kind, target, f, r);
}

// Whether effects flagged effectnoaffect count now: no support stop and a state in play.
bool EffectsCountNow(const GameData& data) {
  // Compares by enum order, so adding or moving a GameStateType value changes which states count
  // as stopped.
  const bool stopped = static_cast<int>(data.state) > 4 || data.state == GameStateType::GameReady;
  return data.support == SupportType::None && !stopped;
}

// The layer value of an effect: the node's value for a tree skill, else a draw (a ratio for a
// percent effect).
float LayerValue(GameEntity* skill, const SkillEffectData& e) {
  // The node's value is returned as it is; the division by 100 below applies to drawn values only,
  // such as 25 becoming 0.25.
  if (skill->isSkillTreeState()) return Manager_SkillTree::Instance().GetUserSkillTreeData(skill->unique().id, e);
  const float v = RuntimeUtilities::Random::GetRandom(e.minData, e.maxData);
  return e.isPercent ? v / 100.0f : v;
}

// Each record keeps flat and ratio values in separate lists. Pushing, popping and replacing must
// all pick the list through isPercent, or the values drift apart from nowLayer.
std::vector<float>& Values(SkillEffectNeedData& rec, const SkillEffectData& e) {
  return e.isPercent ? rec.alreadyImproveRatio : rec.alreadyImproveData;
}

// Sets the newest layer value (appending one when the list is empty).
void SetTop(std::vector<float>& values, float v) {
  if (values.empty()) {
    values.push_back(v);
  } else {
    values.back() = v;
  }
}

void RefillCoins(GameEntity* creator) {
  if (creator && creator->hasPlayerSkillEffectCountLimit()) creator->ReplacePlayerSkillEffectCountLimit(kCoinCreatorCount);
}

// The shared weighted-pick table, emptied.
struct PickTable {
  // References into ManagerProps, not copies. Another EmptyPickTable call wipes the table, so one
  // draw must be finished before the next is prepared.
  engine::IntTable<float>& weights;
  std::vector<int>& ids;
};
PickTable EmptyPickTable() {
  auto& props = ManagerProps::Instance();
  props._idTorate().clear();
  props._randomIds().clear();
  return {props._idTorate(), props._randomIds()};
}

// Picks `maxEffect` effect indices of the config, weighted by their trigger chance.
void ChooseEffects(GameEntity* skill, const SkillStateBase& cfg) {
  auto [table, ids] = EmptyPickTable();
  float total = 0;
  for (std::size_t k = 0; k < cfg.EffectDatas.size(); ++k) {
    const int id = static_cast<int>(k);
    table[id] = cfg.EffectDatas[k].triggerChance;
    ids.push_back(id);
    // The total must match the weights in the table, since the draw is measured against it:
    // chances 10 and 30 give 40.
    total += cfg.EffectDatas[k].triggerChance;
  }
  RuntimeUtilities::Random::RealRandomList(ids);
  std::vector<int> chosen = skill->hasSkillCurrentEffect() ? skill->skillCurrentEffect().idx : ListPool::Instance().GetIntList();
  chosen.clear();
  for (int i = 0; i < cfg.maxEffect; ++i) chosen.push_back(RuntimeUtilities::Random::Probability(table, ids, total));
  skill->ReplaceSkillCurrentEffect(std::move(chosen));
}

bool Chosen(GameEntity* skill, int k) {
  // No component means every effect is active, whereas an empty list means none is.
  if (!skill->hasSkillCurrentEffect()) return true;
  const auto& idx = skill->skillCurrentEffect().idx;
  return std::find(idx.begin(), idx.end(), k) != idx.end();
}

// Removes one entry for the effect, working on a copy that then replaces the component. Once the
// list is empty, Execute draws a new set the next time the skill applies.
void Unchoose(GameEntity* skill, int k) {
  if (!skill->hasSkillCurrentEffect()) return;
  std::vector<int> idx = skill->skillCurrentEffect().idx;
  if (auto it = std::find(idx.begin(), idx.end(), k); it != idx.end()) idx.erase(it);
  skill->ReplaceSkillCurrentEffect(std::move(idx));
}

// Creates the skill on every recorded flight that still flies.
void Spread(GameEntity* skill, const std::vector<int>& flights) {
  GameContext& game = Contexts::sharedInstance().game;
  const int id = skill->unique().id;
  const std::vector<int> indices = flights;  // creation may touch the skill's components
  for (int index : indices) {
    auto found = ContextsExtensions::GetEntitiesWithFlightIndex(game, index);
    // An index that matches no entity or several is skipped, as is a flight already marked
    // deleted.
    if (found.size() != 1 || found[0]->isIsDelete()) continue;
    Manager_SkillCreator::Instance().CreateSkillEntity(id, found[0], false, true, false, 0);
  }
}

void Heal(GameEntity* creator, const SkillStateBase& cfg, const SkillEffectData& e, float v) {
  FlightData* f = FlightOf(creator);
  if (!f) return;
  if (cfg.uniqueId == kHealthPackSkill && !e.isPercent) {
    float more = 0, ratio = 0;
    Skill(SkillEffectType::HpPackageAddMore, creator, more, ratio);
    v += more;
  }
  // Leaves before the recovery bonus is read, so its flat part cannot turn an empty heal into a
  // real one.
  if (v == 0) return;
  float rf = 0, rr = 0;
  Skill(SkillEffectType::HealthRecorveAdd, creator, rf, rr);
  // A percent value is already a ratio here: 0.2 of 500 total health is 100.
  if (e.isPercent) v *= f->m_totalHP;
  const float a = rf + v * (1 + rr);
  if (SkillHooks::numberJump)
    SkillHooks::numberJump(static_cast<int>(std::floor(a)), f->m_position, a > 0 ? kHealColor : kHurtColor);
  // Held between 1 and total health: a negative amount of 30 on 10 health leaves 1, so this path
  // does not destroy a flight.
  const float healed = std::max(1.0f, std::min(f->m_currentHP + a, f->m_totalHP));
  // The test for health above 0 matters because of the lower limit of 1, which would otherwise
  // lift a flight at 0 on a negative amount.
  if (a < 0 && f->m_currentHP > 0) {
    f->SetCurrentHP(healed, creator);
  } else if (a > 0) {
    // At full health the value is left alone, but the healing effect still plays.
    if (f->m_currentHP < f->m_totalHP) f->SetCurrentHP(healed, creator);
    if (SkillHooks::healingEffect) SkillHooks::healingEffect(f->m_position);
  }
}

// Lengthens another skill: its total life if the config has an exitTime, otherwise each timed
// effect. The result is worked out from the config and not from the current value, so repeating it
// does not compound: exitTime 10 with sf 2 and sr 0.5 gives 17 each time.
void SetLifeOrDurations(GameEntity* other, float sf, float sr) {
  const SkillStateBase* oc = Manager_SkillCreator::Instance().GetSkillConfig(other->unique().id);
  if (!oc) return;
  if (oc->exitTime > 0) {
    if (other->hasSkillTotalTime()) other->skillTotalTime().requireTime = sf + (1 + sr) * oc->exitTime;
    return;
  }
  for (std::size_t j = 0; j < oc->EffectDatas.size(); ++j) {
    const SkillEffectData& oe = oc->EffectDatas[j];
    // Effects without a duration keep none; a bonus would otherwise make them expire.
    if (oe.continueData <= 0) continue;
    if (SkillEffectNeedData* r = Manager_SkillEffect::Instance().GetSkillEffect(other, oe.effectType, static_cast<int>(j)))
      r->realProgress = sf + (1 + sr) * oe.continueData;
  }
}

// The immediate action of an applied effect, by kind.
void Act(GameEntity* skill, const SkillStateBase& cfg, const SkillEffectData& e, SkillEffectNeedData& rec, float v,
         SameCreatorSkills& same) {
  // c can be null. f is non-null only when c is, so the cases that test f may use c freely.
  GameEntity* c = CreatorOf(skill);
  FlightData* f = FlightOf(c);
  switch (e.effectType) {
    case SkillEffectType::ClearBulletToGold:
    case SkillEffectType::ClearBullet:
      if (SkillHooks::clearEnemyBulletToGold)
        SkillHooks::clearEnemyBulletToGold(e.effectType == SkillEffectType::ClearBulletToGold, false, true);
      break;
    case SkillEffectType::ShieldResume: {
      if (!f) break;
      float g = SkillHooks::flightShieldResume ? SkillHooks::flightShieldResume(c) : 0.0f;
      // A full shield gains nothing; otherwise the sum is capped, so 90 + 20 of 100 ends at 100.
      if (f->m_currentShield >= f->m_totalShield) g = 0;
      if (g != 0) f->SetCurrentShield(std::min(f->m_currentShield + g, f->m_totalShield), c);
      break;
    }
    case SkillEffectType::HpImprove:
      Heal(c, cfg, e, v);
      break;
    case SkillEffectType::ConvertAttributes:
      // Needs a layer, because the converted amount overwrites the newest layer's value instead of
      // adding one.
      if (!f || !c->hasFlightIndex() || rec.nowLayer < 1) break;
      // Each matching condition writes the same top value, so the last one decides. With 350
      // health and maxData 2 the result is 700, or 700 / 100 = 7 for a percent effect.
      for (const ConditionData& cond : cfg.conditionDatas) {
        if (cond.type != SkillConditionType::Attributes) continue;
        float t = 0;
        if (cond.attribute == AttributeType::Health) {
          t = f->m_currentHP * e.maxData;
        } else if (cond.attribute == AttributeType::Dodage) {
          t = (SkillHooks::flightDodge ? SkillHooks::flightDodge(c) : 0.0f) * e.maxData;
        } else {
          continue;
        }
        if (e.isPercent) {
          SetTop(rec.alreadyImproveRatio, Utility::Math::GetFloatTwo(t / 100));
        } else {
          SetTop(rec.alreadyImproveData, t);
        }
      }
      break;
    case SkillEffectType::AddSkillTime: {
      // Both sums run over all layers of this record, so every layer lengthens the target skills
      // further.
      const float sf = Sum(rec.alreadyImproveData);
      const float sr = Sum(rec.alreadyImproveRatio);
      same.ForEachWithId(e.objID, [&](GameEntity* other) { SetLifeOrDurations(other, sf, sr); });
      break;
    }
    case SkillEffectType::ShieldImprove:
      if (!f || v == 0) break;
      if (SkillHooks::numberJump) SkillHooks::numberJump(static_cast<int>(std::floor(v)), f->m_position, kShieldColor);
      // Only whole points are added, matching the number shown: 12.8 raises the shield by 12, up
      // to its total.
      f->SetCurrentShield(std::min(f->m_currentShield + std::floor(v), f->m_totalShield), c);
      break;
    case SkillEffectType::CostAttributes:
      if (!f || !c->hasFlightIndex()) break;
      for (const ConditionData& cond : cfg.conditionDatas) {
        if (cond.type != SkillConditionType::Attributes || cond.attribute != AttributeType::Shield) continue;
        const float shield = f->m_currentShield;
        // A percent cost is taken from the current shield, so 25 of 80 costs 20. A flat cost is
        // cut to what is there: 100 against 80 takes 80 and leaves 0.
        const float cost = cond.isPercent ? shield * cond.maxData / 100 : std::min(shield, cond.maxData);
        f->SetCurrentShield(shield - cost, c);
      }
      break;
    case SkillEffectType::SkillCdSubstaract: {
      if (!c || !c->hasPlayerActiveSkillStateID() || c->playerActiveSkillStateID().unique == 0) break;
      // Only effects with a limited life act here; for unlimited ones Execute adjusts cdExtra and
      // cdRatio when a value is updated.
      if (cfg.exitTime <= 0 && e.continueData <= 0) break;
      float cf = 0, cr = 0;
      Skill(SkillEffectType::SkillCdSubstaract, c, cf, cr);
      const PlayerActiveSkillStateID a = c->playerActiveSkillStateID();
      c->ReplacePlayerActiveSkillStateID(a.unique, a.resumeTime - (a.requireTime * cr + cf), a.requireTime);
      break;
    }
    // Kinds without a case have no immediate action; their layers were stored before this call.
    default:
      break;
  }
}

// Disarms the skills the config excludes, resetting their records and hiding their slots.
void DisarmMutex(const SkillStateBase& cfg, SameCreatorSkills& same) {
  auto& check = Manager_SkillCheck::Instance();
  for (int id : cfg.MutexSkills) {
    same.ForEachWithId(id, [&](GameEntity* other) {
      // Set to false, not removed: the OtherSkillTrigger condition of the judge step fails on
      // exactly this value.
      other->ReplaceMutexSkillTrigger(false);
      check.SetSkillNoTrigger(other);
      Manager_SkillEffect::Instance().ClearSkillEffectData(other);
      SkillSlot::Hide(other);
    });
  }
}

// Disarms every skill of clearSkills and re-arms maxEffect different ones of them by weight.
void Rearm(const SkillStateBase& cfg, SameCreatorSkills& same) {
  auto& effects = Manager_SkillEffect::Instance();
  // The whole group is disarmed before the draw, so a skill that was armed until now can be drawn
  // again.
  for (const ClearSkill& entry : cfg.clearSkills) {
    same.ForEachWithId(entry.id, [&](GameEntity* other) {
      other->isCanTrigger(false);
      effects.ClearSkillEffectData(other);
    });
  }
  auto [table, ids] = EmptyPickTable();
  float total = 0;
  int drawable = 0;
  for (const ClearSkill& entry : cfg.clearSkills) {
    // An id listed twice enters the draw once with its weights added: 7 with 2, 7 with 3 and 9
    // with 5 give weights 5 and 5, a total of 10 and two drawable ids.
    if (!table.contains(entry.id)) {
      ids.push_back(entry.id);
      if (entry.weight > 0) ++drawable;
    }
    table[entry.id] += static_cast<float>(entry.weight);
    total += static_cast<float>(entry.weight);
  }
  RuntimeUtilities::Random::RealRandomList(ids);
  auto& props = ManagerProps::Instance();
  // Starts a fresh round of unique draws; ids recorded in an earlier round would otherwise be held
  // back.
  props.ClearRandomRecord();
  // More draws than distinct drawable ids would only repeat the redraw until it gives up.
  const int draws = std::min(cfg.maxEffect, drawable);
  auto& check = Manager_SkillCheck::Instance();
  auto& creator = Manager_SkillCreator::Instance();
  for (int i = 0; i < draws; ++i) {
    // Draws a skill id despite the method's name, as the shared table was filled with clearSkills
    // ids above.
    const int id = props.RandomUniqueWeaponId(total);
    if (const SkillStateBase* oc = creator.GetSkillConfig(id))
      same.ForEachWithId(id, [&](GameEntity* other) { check.SetSkillCanTrigger(other, *oc); });
  }
}

}  // namespace

void SkillUpdateSystem::Execute() {
  const float dt = engine::Time::deltaTime();
  GameData& data = *GameEntityHelper::Instance().GetGameData();
  auto& check = Manager_SkillCheck::Instance();
  auto& effects = Manager_SkillEffect::Instance();
  for (GameEntity* skill : Manager_Skill::Instance().GetAllSkills()) {
    if (!skill->isCanTrigger() || skill->isIsDelete() || check.IsSkillInCD(skill) || check.IsSkillInDelay(skill)) continue;
    const SkillStateBase* cfg = Manager_SkillCreator::Instance().GetSkillConfig(skill->unique().id);
    if (!cfg) continue;
    // A skill that is not sound loses its arming, while the two checks below merely wait and leave
    // it armed for a later frame.
    if (!check.IsSoundSkill(*cfg)) {
      skill->isCanTrigger(false);
      continue;
    }
    if (cfg->effectnoaffect && !EffectsCountNow(data)) continue;
    if (!SkillSystemSupport::WeaponHeld(skill)) continue;

    // A draw is made only when no pick is left, so a running choice stays until its effects end.
    // With clearSkills, maxEffect instead counts the skills that Rearm arms.
    if (cfg->clearSkills.empty() && cfg->maxEffect != 0 &&
        (!skill->hasSkillCurrentEffect() || skill->skillCurrentEffect().idx.empty()))
      ChooseEffects(skill, *cfg);

    GameEntity* creator = CreatorOf(skill);
    // Shared by all effects of this skill, so the sibling list is fetched at most once per skill
    // and frame.
    SameCreatorSkills same(creator);
    const bool mine = skill->isIsMyselfSkill();
    const bool hasSlot = SkillSlot::Has(skill);
    const float lifeRequire = skill->hasSkillTotalTime() ? skill->skillTotalTime().requireTime : 0.0f;
    bool applied = false;
    // Turned off by an effect that still waits for its interval, so the request flags survive
    // until that effect can act on them.
    bool clearFlags = true;
    for (std::size_t idx = 0; idx < cfg->EffectDatas.size(); ++idx) {
      const int k = static_cast<int>(idx);
      const SkillEffectData& e = cfg->EffectDatas[idx];
      if (!Chosen(skill, k)) continue;

      // Effects aimed at other flights are not applied here: the skill is created on the recorded
      // flights and this one is disarmed. A skill with isSkillAddFromOther skips the branch and
      // applies the effect itself, which keeps it from spreading on.
      if (!skill->isSkillAddFromOther() && (e.obj == ObjType::AttackPlayerEnemy || e.obj == ObjType::PlayerAttackEnemy)) {
        if (e.obj == ObjType::AttackPlayerEnemy && skill->hasAttackPlayerEnemy())
          Spread(skill, skill->attackPlayerEnemy().gameEntities);
        if (e.obj == ObjType::PlayerAttackEnemy && skill->hasPlayerAttackEnemy())
          Spread(skill, skill->playerAttackEnemy().gameEntities);
        check.SetSkillNoTrigger(skill);
        continue;
      }

      SkillEffectNeedData* rec = effects.GetSkillEffect(skill, e.effectType, k);
      if (!rec) continue;

      // The duration ran out, checked before anything is applied. A realProgress of 0 means no
      // limit.
      if (rec->realProgress != 0 && Reached(rec->nowProgress, rec->realProgress)) {
        // Layers fall away one per duration down to minLayer: with 3 layers and a minLayer of 1,
        // the record drops to 2, then 1, and stays there. With removeAll the record is reset at
        // once.
        if (rec->nowLayer > e.minLayer) {
          // Gives the next layer a full duration of its own.
          rec->nowProgress = 0;
          if (e.removeAll) {
            rec->DefaultData();
          } else {
            --rec->nowLayer;
            // The newest value goes with its layer, which keeps the list as long as nowLayer says.
            if (auto& values = Values(*rec, e); !values.empty()) values.pop_back();
          }
        }
        // With no layer left the skill is disarmed and the pick is released for a new draw.
        if (rec->nowLayer < 1) {
          check.SetSkillNoTrigger(skill);
          Unchoose(skill, k);
        }
        effects.ReplaceSkillEffect(skill, e.effectType, k, rec);
        if (hasSlot) {
          if (lifeRequire <= 0 && e.continueType == ContinueType::Time)
            SkillSlot::Fill(skill, std::max(0.0f, rec->realProgress - rec->nowProgress) / rec->realProgress);
          SkillSlot::LayerText(skill, *rec);
          SkillSlot::Description(skill, *cfg, e, *rec);
          if (mine) data.updateSkill = true;
        }
        continue;
      }

      // Waits out triggerDeltaTime before the effect applies: 0.5 seconds takes about 30 frames at
      // 60 per second. The request flags are kept meanwhile.
      if (!Reached(rec->effectTime, e.triggerDeltaTime)) {
        rec->effectTime += dt;
        effects.ReplaceSkillEffect(skill, e.effectType, k, rec);
        if (lifeRequire <= 0 && e.triggerDeltaTime > 0 && hasSlot) SkillSlot::Fill(skill, rec->effectTime / e.triggerDeltaTime);
        clearFlags = false;
        continue;
      }

      const bool chosen = skill->hasSkillCurrentEffect() && !skill->skillCurrentEffect().idx.empty();
      // Chance is rolled only as a last resort: triggerOut, an existing layer or a weighted pick
      // each let the effect through. Evaluation stops at the first true term, so no random number
      // is used up in those cases.
      if (!(e.triggerOut || rec->nowLayer > 0 || chosen || RuntimeUtilities::Random::Probability(e.triggerChance))) {
        // A failed roll ends this arming; the skill has to meet its conditions again, and the
        // interval starts over.
        check.SetSkillNoTrigger(skill);
        rec->effectTime = 0;
        continue;
      }

      // Determined on every application, even when no layer is added, because Act uses it for
      // heals and shields.
      const float v = LayerValue(skill, e);
      // Taken before layers change, so the first layer can be told from later ones when requesting
      // a skill refresh.
      const bool hadLayer = rec->nowLayer > 0;
      if (rec->nowLayer < e.maxLayer && skill->isSkillAddLayer()) {
        if (skill->hasSkillSameAdd() && !skill->skillSameAdd().datas.empty()) {
          // Each queued value becomes a layer of its own until maxLayer: with 2 of 3 layers
          // present and two values queued, only the first is stored.
          for (float value : skill->skillSameAdd().datas) {
            if (rec->nowLayer >= e.maxLayer) break;
            ++rec->nowLayer;
            Values(*rec, e).push_back(value);
          }
        } else {
          ++rec->nowLayer;
          Values(*rec, e).push_back(v);
        }
        // A new layer restarts the duration shared by all layers.
        rec->nowProgress = 0;
        if (e.effectType == SkillEffectType::CoinCreator) RefillCoins(creator);
        // Keeps the add request alive, so an autoAdd effect gains a further layer at its next
        // application, up to maxLayer.
        if (e.autoAdd) clearFlags = false;
        if (!hadLayer && mine) data.updateSkill = true;
      }
      // Restarts life and duration but leaves layers and their values untouched.
      if (skill->isSkillResetStart()) {
        if (skill->hasSkillTotalTime()) skill->skillTotalTime().resumeTime = 0;
        rec->nowProgress = 0;
        if (e.effectType == SkillEffectType::CoinCreator) RefillCoins(creator);
      }
      if (skill->isSkillEffectUpdate() && rec->nowLayer >= 1) {
        // An unlimited cooldown effect is kept as a running total in the game data, so a changed
        // value has to be carried over there.
        const bool lasting = e.effectType == SkillEffectType::SkillCdSubstaract && cfg->exitTime <= 0 && rec->realProgress <= 0;
        if (lasting) {
          // The old sums come out before the value changes and the new ones go in afterwards. With
          // layers 2 and 3, replacing 3 by 4 takes 5 off cdExtra and adds 6. Moving SetTop out
          // from between would leave the totals wrong.
          data.cdExtra -= Sum(rec->alreadyImproveData);
          data.cdRatio -= Sum(rec->alreadyImproveRatio);
        }
        SetTop(Values(*rec, e), v);
        rec->nowProgress = 0;
        if (lasting) {
          data.cdExtra += Sum(rec->alreadyImproveData);
          data.cdRatio += Sum(rec->alreadyImproveRatio);
        }
      }
      if (rec->realProgress > 0) {
        // Time effects count seconds, others count applications: a realProgress of 3 then lasts
        // three applications.
        rec->nowProgress += e.continueType == ContinueType::Time ? dt : 1.0f;
        if (lifeRequire <= 0 && e.continueType == ContinueType::Time && hasSlot)
          SkillSlot::Fill(skill, std::max(0.0f, rec->realProgress - rec->nowProgress) / rec->realProgress);
      }
      // The interval restarts only for effects without a duration or at its end. While a duration
      // is running, effectTime stays at its mark, so the effect applies again every frame.
      if (rec->realProgress <= 0 || Reached(rec->nowProgress, rec->realProgress)) rec->effectTime = 0;
      // Stored before Act, which may look up bonuses through Manager_SkillEffect.
      effects.ReplaceSkillEffect(skill, e.effectType, k, rec);

      Act(skill, *cfg, e, *rec, v, same);

      // A coin skill ends once its crystals are spent, shown on the bar or not.
      const bool coins = e.effectType == SkillEffectType::CoinCreator && creator && creator->hasPlayerSkillEffectCountLimit();
      if (coins) {
        const int left = creator->playerSkillEffectCountLimit().coinCreator;
        if (hasSlot) SkillSlot::SetLayerText(skill, left >= 1 ? std::to_string(left) : std::string());
        if (left < 1) {
          skill->isIsDelete(true);
          if (mine) data.updateSkill = true;
        }
      } else if (hasSlot) {
        SkillSlot::LayerText(skill, *rec);
      }
      if (hasSlot) SkillSlot::Description(skill, *cfg, e, *rec);
      applied = true;
    }
    if (clearFlags) {
      skill->isSkillAddLayer(false);
      // Queued layer values belong to the add request and are dropped with it, used or not.
      if (skill->hasSkillSameAdd() && !skill->skillSameAdd().datas.empty()) skill->ReplaceSkillSameAdd({});
      skill->isSkillEffectUpdate(false);
      skill->isSkillResetStart(false);
    }
    if (applied) {
      // Exclusion comes before the new draw, so a skill named in both lists can still end up armed
      // by Rearm.
      DisarmMutex(*cfg, same);
      if (cfg->maxEffect != 0 && !cfg->clearSkills.empty()) Rearm(*cfg, same);
    }
  }
}
