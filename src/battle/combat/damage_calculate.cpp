/*
 * Carries one hit through to its consequences. Stats of both sides go into DamageFormulas, the
 * target's shield absorbs what it can, health pays the rest, and a death check then updates kills,
 * achievements, missions and records. Bullet hits and body contact enter by separate methods but
 * share the dodge roll, the shield step and the health step. The flight record passed in is
 * changed in place, while the run's GameData and the saved player data hold the bookkeeping. Calls
 * to higher layers go through hooks that may be empty, and steps that need a save are skipped when
 * there is no player data.
 */
#include "battle/combat/damage_calculate.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cmath>
#include <optional>

#include "battle/combat/bullet_store.h"
#include "battle/combat/combat_hooks.h"
#include "battle/combat/feedback_perform.h"
#include "battle/combat/flight_manager.h"
#include "battle/skills/manager_skill.h"
#include "battle/skills/manager_skill_effect.h"
#include "battle/skills/weapon.h"
#include "battle/combat/flight_hooks.h"
#include "battle/world/bullet_data.h"
#include "battle/world/enemy_data.h"
#include "battle/world/flight_data.h"
#include "battle/world/game_entity_helper.h"
#include "battle/world/run_gates.h"
#include "data/config/manager_config_achievements.h"
#include "data/config/manager_config_bullet.h"
#include "data/config/manager_config_skill.h"
#include "data/save/save_data.h"
#include "engine/core/time.h"
#include "framework/core/utility.h"
#include "framework/localization/localization_component.h"
#include "messages/manager_ui_messages.h"

namespace {

// The ratio part is read and dropped, so callers see the flat part alone.
float SkillFlat(SkillEffectType kind, GameEntity* target, ObjType obj = ObjType::None) {
  float f = 0, r = 0;
  Manager_SkillEffect::Instance().GetSkillData(kind, target, f, r, AttributeType::InvalidType, obj);
  return f;
}

void Standings(StandingsType type, int add) {
  if (CombatHooks::checkOneStandings) CombatHooks::checkOneStandings(type, add);
}

// The current pilot's standings award of a kind (flat part, ratio part).
void StandingsAward(StandingsAwardType type, float& flat, float& ratio) {
  // Zeroed first, so an empty hook yields an award that changes nothing and callers can apply the
  // result without a test.
  flat = ratio = 0;
  if (FlightHooks::driverStandingsAward) {
    // The hook takes the ratio before the flat part, the reverse of this function's own
    // parameters.
    FlightHooks::driverStandingsAward(ManagerFlights::Instance().GetDriverCfg(), type, ratio, flat);
  }
}

bool HasSave() { return SaveData::Instance().m_PlayerDataHelper.HasPlayerData(); }

int CurrentWave() {
  // Without the hook, waves count from 1: a waveCount of 4 gives 5.
  return CombatHooks::currentWaveIdx ? CombatHooks::currentWaveIdx()
                                     : GameEntityHelper::Instance().GetGameData()->waveCount + 1;
}

// ManagerMapHelper.TopLevel: min(GamePassed - 1, 4).
int TopLevel() {
  // Without player data contact damage is scaled by 1 + 0.1 * -1 = 0.9, the same as for a
  // GamePassed of 0.
  if (!HasSave()) return -1;
  // A GamePassed of 3 gives 2; from 5 upwards the result stays at 4, which caps the contact factor
  // at 1.4.
  return std::min(SaveData::Instance().m_PlayerDataHelper.GamePassed() - 1, 4);
}

bool Contains(const std::vector<std::int32_t>& list, int id) { return std::find(list.begin(), list.end(), id) != list.end(); }

}  // namespace

void Manager_DataCalculate::OnSingletonInit() { _contexts = &Contexts::sharedInstance(); }

// The hit score is the owner's and the dodge the target's, so swapping the arguments changes the
// odds. The outcome is random, so one hit must ask only once.
bool Manager_DataCalculate::CheckScoreHitAndDodage(GameEntity* owner, GameEntity* target) {
  ManagerFlights& flights = ManagerFlights::Instance();
  return DamageFormulas::Dodged(flights.GetFlightScoreHit(owner), flights.GetFlightDodage(target));
}

// The pieces come from PlayerEquipment and not from the entity, which only decides whether the
// question applies: null or a flight other than the player's gives 0.
int Manager_DataCalculate::WeaponIdOfSlot(GameEntity* player, int fromTag) {
  if (!player || !player->isIsMyself()) return 0;
  Weapon* weapon = nullptr;
  switch (fromTag) {
    case 1: weapon = PlayerEquipment::MainWeapon(); break;
    case 2: weapon = PlayerEquipment::SecondWeapon(); break;
    case 3: weapon = PlayerEquipment::Wingman(); break;
    case 4: weapon = PlayerEquipment::SecWingman(); break;
    default: break;
  }
  return weapon ? weapon->weaponId : 0;
}

// Power, critical, damage increase and element values are read from the owner; defence and the
// reductions are read from the target.
DamageFormulas::HitStats Manager_DataCalculate::Stats(GameEntity* owner, GameEntity* target, const BulletData& b) {
  ManagerFlights& flights = ManagerFlights::Instance();
  DamageFormulas::HitStats s;
  s.physical = flights.GetFlightPhysical(owner);
  s.defence = flights.GetFlightDefense(target);
  s.critical = flights.GetFlightCritical(owner);
  s.violence = flights.GetFlightViolence(owner);
  // Only the ratio is kept. Physical adds it to violence / 100 on a critical hit, so a violence of
  // 150 and a ratio of 0.2 multiply the damage by 1.7.
  float f = 0, r = 0;
  Manager_SkillEffect::Instance().GetSkillData(SkillEffectType::BigDamagePlus, owner, f, r);
  s.bigDamagePlus = r;
  s.injureFree = flights.GetFlightInjureFree(target);
  s.injureAdd = flights.GetFlightInjureAdd(owner);
  const int weapon = owner->isIsMyself() ? WeaponIdOfSlot(owner, b.m_fromTag) : 0;
  // The order fire, ice, thunder must be the same in all three arrays, since the formulas combine
  // them by index and CalCurrentHP derives the number's kind from that index.
  s.element = {flights.GetFlightFireElement(owner, b.m_fromTag, weapon), flights.GetFlightIceElement(owner, b.m_fromTag, weapon),
               flights.GetFlightThunderElement(owner, b.m_fromTag, weapon)};
  s.elementAdd = {flights.GetFlightFireAdd(owner), flights.GetFlightIceAdd(owner), flights.GetFlightThunderAdd(owner)};
  s.elementFree = {flights.GetFlightFireFree(target), flights.GetFlightIceFree(target), flights.GetFlightThunderFree(target)};
  return s;
}

// The steps depend on their order: dodge, formulas, bonuses, shield, health, death check, skill
// hook, then what only a hit on the player causes. A bullet whose owner can no longer be found
// does nothing.
void Manager_DataCalculate::CalculateDamage(GameEntity* bullet, GameEntity* target, BulletData& b, FlightData& t) {
  GameEntity* shooter = ManagerFlights::Instance().GetFlight(b.m_ownerId);
  if (!shooter || !target) return;
  Manager_Perform& perform = Manager_Perform::Instance();
  // The stat queries below change no equipment.
  std::optional<ManagerFlights::EquipmentScope> equipment(std::in_place, shooter, target);
  // A dodge ends the whole hit, so the repeat-hit counter, the skill hook and the player's score
  // layers are left alone too.
  if (CheckScoreHitAndDodage(shooter, target)) {
    // The scope is closed before anything is shown, here and after Stats below, so it spans just
    // the dodge and stat queries.
    equipment.reset();
    perform.NumberJump(0, b.m_position, t.m_position, static_cast<int>(NumberKind::Text), false, engine::Color(0, 0, 0, 0),
                       LocalizationComponent::GS("[Dodage]"));
    return;
  }
  const BulletConfig* config = Manager_Config_Bullet::Instance().GetBullet(b.m_configId);
  DamageFormulas::BulletFactors factors;
  factors.baseDamage = b.m_baseDamage;
  factors.damageRatio = b.m_damageRatio;
  factors.myselfBullet = b.m_myselfBullet;
  // A missing config gets neutral values: a divisor of 1 and no repeat-hit cut.
  factors.maxDamageTime = config ? config->maxDamageTime : 1;
  factors.multipleCutDamage = config ? config->multipleCutDamage : 0;
  factors.cutDamageCount = b.m_cutDamageCount;
  const DamageFormulas::HitStats stats = Stats(shooter, target, b);
  equipment.reset();
  bool crit = false;
  float physical = DamageFormulas::Physical(stats, factors, b.m_configId, crit);
  std::array<float, 3> elements = DamageFormulas::Elements(stats, factors);
  const float elementSum = elements[0] + elements[1] + elements[2];
  float total = physical + elementSum;

  // Integer division, so the ids 10002 and 10003 both match.
  if (b.m_configId / 2 == 5001) {
    float tf = 0, tr = 0;
    StandingsAward(StandingsAwardType::DriverSkillDamage, tf, tr);
    total = tf + total * (1 + tr);
  }
  // The standings count the rolled amounts, before the shield takes its share. The two parts are
  // floored separately: 10.6 and 5.7 count as 10 and 5.
  if (b.m_myselfBullet) {
    Standings(StandingsType::CauseDamage, Utility::Math::GetFloorToInt(physical));
    Standings(StandingsType::CauseElementDamage, Utility::Math::GetFloorToInt(elementSum));
    if (b.m_configId == 8880022) {
      float f = 0, r = 0;
      StandingsAward(StandingsAwardType::RemoteSkill, f, r);
      total += f;
    }
  }
  const bool targetIsPlayer = target->isIsMyself();
  if (targetIsPlayer) Standings(StandingsType::GainDamage, Utility::Math::GetFloorToInt(total));
  GameData* game = GameEntityHelper::Instance().GetGameData();
  // A flight already flagged for deletion scores nothing more, so further bullets that reach it
  // after the killing one add no wave score. The amount is not capped at the health the target has
  // left.
  if (!target->isIsDelete() && !targetIsPlayer) {
    if (CombatHooks::battleWaveScoreDamage) CombatHooks::battleWaveScoreDamage(total);
    if (SkillFlat(SkillEffectType::CoinCreator, target) > 0) game->coinDamage += total;
  }
  // Only the physical part rolls a critical hit; the other three flags stand for the elements and
  // stay false.
  const std::array<bool, 4> critis{crit, false, false, false};
  if (t.m_currentShield > 0) {
    // The elements are rewritten in place and the physical rest is returned, so the total has to
    // be summed again. A hit absorbed in full gives 0 and leaves health alone.
    physical = CalculateShield(shooter, target, physical, &elements, b.m_position, t, crit);
    total = physical + elements[0] + elements[1] + elements[2];
  }
  if (total > 0) {
    CalCurrentHP(target, physical, &elements, b.m_position, t, &critis);
    if (!targetIsPlayer) {
      // Starts as Trash, so if the query writes nothing, no boss message is sent.
      EnemyType root = EnemyType::Trash;
      ManagerFlights::Instance().GetBodyRootType(t.m_index, root);
      if (root == EnemyType::Boss) ManagerUIMessages::Instance().SendMessage_BossHP();
    }
  }
  EnemyData* enemy = target->hasEnemyEntityData() ? target->enemyEntityData().enemy : nullptr;
  // Reached even when the shield took everything; the check returns at once while health is above
  // 0.
  CheckFlightHealth(target, t, enemy, b.m_configId);
  // Raised only after the formulas have read it, so the bullet's first hit is not cut.
  if (config && config->multipleCutDamage > 0) ++b.m_cutDamageCount;
  if (CombatHooks::staticSkillCondition) CombatHooks::staticSkillCondition(shooter, target, bullet);
  if (!targetIsPlayer) return;
  if (t.m_currentHP <= 0 && !isSetting) {
    isSetting = true;
    if (shooter->hasFlightEntityData()) CheckKillRecordAndAddOnRecord(shooter->flightEntityData().flight->m_configId);
  }
  // Every bullet hit on the player that was not dodged gets here, even if the shield held. In wave
  // 3 the next check moves to wave 8.
  game->checkSpurtWave = CurrentWave() + 5;
  game->checkSpurtTimer = 0;
  // LoseScoreLayers puts layerDownDelay back to 0, so hits in quick succession cost one step until
  // the delay has reached 0.5 again.
  if (game->mode == GameModeType::GameInfinite && game->layerDownDelay >= 0.5f) LoseScoreLayers();
}

// Lowers the score rate and strips layers from those of the player's skills that are marked
// alwaysInNoLimit. Skills without an id, a config or an effect are passed over.
void Manager_DataCalculate::LoseScoreLayers() {
  GameData* game = GameEntityHelper::Instance().GetGameData();
  game->layerDownDelay = 0;
  // Drops by 3 but not below 1: 5 becomes 2, and 2 becomes 1.
  game->scoreRate = std::max(1, game->scoreRate - 3);
  game->unAttackedTime = 0;
  ManagerUIMessages::Instance().SendMessage_RefreshScoreRate(game->scoreRate);
  GameEntity* player = ManagerFlights::Instance().GetMySelf();
  for (GameEntity* skill : Manager_Skill::Instance().GetMySkills()) {
    if (!skill->hasUnique()) continue;
    const SkillStateBase* base = Manager_Config_Skill::Instance().GetSkillBase(skill->unique().id);
    if (!base || !base->alwaysInNoLimit || base->EffectDatas.empty()) continue;
    // Only a skill's first effect is looked at for layers.
    const SkillEffectData& first = base->EffectDatas.front();
    SkillEffectNeedData* need = Manager_SkillEffect::Instance().GetSkillEffect(skill, first.effectType, 0);
    if (!need || need->nowLayer < 1) continue;
    // Two layers go at a time, or the last one alone: 5 becomes 3, and 1 becomes 0.
    const int n = need->nowLayer == 1 ? 1 : 2;
    // One improvement is popped for each layer lost, newest first, so that the bonus shrinks with
    // the layer count. The empty test covers a list shorter than that count.
    std::vector<float>& list = first.isPercent ? need->alreadyImproveRatio : need->alreadyImproveData;
    for (int i = 0; i < n && !list.empty(); ++i) list.pop_back();
    need->nowLayer = std::max(need->nowLayer - n, 0);
    if (player && player->hasFlightEntityData()) {
      const engine::Vector3 at = player->flightEntityData().flight->m_position;
      Manager_Perform::Instance().NumberJump(0, at, at, static_cast<int>(NumberKind::Text), false, engine::Color(0, 0, 0, 0),
                                             LocalizationComponent::GS("[LostDamage]"));
    }
    game->updateSkill = true;
    // A skill without layers is flagged for deletion rather than destroyed in the middle of this
    // loop.
    if (need->nowLayer == 0) skill->isIsDelete(true);
  }
}

// Both callers come here only while the shield is above 0. Null elements mean a hit without
// element damage; otherwise the array is left holding what got past the shield.
float Manager_DataCalculate::CalculateShield(GameEntity* owner, GameEntity* target, float damage,
                                             std::array<float, 3>* elements, engine::Vector3 jumpPos, FlightData& t,
                                             bool criti) {
  const FlightConfig* ownerConfig = ManagerFlights::Instance().GetFlightCfg(owner);
  // The skill is asked for twice, without an object type and for enemies, and both flat amounts
  // add up.
  const float cut = SkillFlat(SkillEffectType::CutShield, owner, ObjType::None) + SkillFlat(SkillEffectType::CutShield, owner, ObjType::Enemy);
  const float breakAmount = DamageFormulas::ShieldBreak(ownerConfig ? ownerConfig->shieldBreak : 0, cut,
                                                        GameEntityHelper::Instance().GetGameData()->passedBoss);
  // With this skill the damage beyond the shield is dropped: a shield of 10 hit for 25 breaks, yet
  // health loses nothing.
  const bool avoid = SkillFlat(SkillEffectType::AvoidBreakShieldDamage, target) != 0;
  const DamageFormulas::ShieldResult r = DamageFormulas::Shield(t.m_currentShield, breakAmount, damage, elements, avoid);
  t.SetCurrentShield(r.shield, target);
  if (r.shown > 0) {
    // A shield that holds shows its number rounded down and a broken one rounded up, so 12.4 reads
    // 12 or 13.
    const bool holds = r.shield > 0;
    const int shown = holds ? Utility::Math::GetFloorToInt(r.shown) : Utility::Math::GetCeilToInt(r.shown);
    Manager_Perform::Instance().NumberJump(shown, jumpPos, t.m_position,
                                           static_cast<int>(holds ? NumberKind::ShieldHit : NumberKind::ShieldBroken), criti);
  }
  return r.physical;
}

// Takes the physical part and then each element as a separate loss with its own number. Null
// elements end it after the physical part, and null critis shows no number as critical. It does
// not look for a death.
void Manager_DataCalculate::CalCurrentHP(GameEntity* target, float damage, const std::array<float, 3>* elements,
                                         engine::Vector3 initPos, FlightData& t, const std::array<bool, 4>* critis) {
  Manager_Perform& perform = Manager_Perform::Instance();
  // Written even for a damage of 0, as when the shield took the physical part but not the
  // elements: the loop below relies on this write having reached the listeners.
  t.SetCurrentHP(t.m_currentHP - damage, target);
  if (damage != 0) {
    perform.NumberJump(Utility::Math::GetFloorToInt(damage), initPos, t.m_position, static_cast<int>(NumberKind::Physical),
                       critis && (*critis)[0]);
  }
  if (!elements) return;
  for (size_t k = 0; k < 3; ++k) {
    const float e = (*elements)[k];
    // A write that leaves the health bit for bit as it is tells the listeners nothing new: the
    // first write above has already put the flight among them, and they read the last value.
    if (std::bit_cast<std::uint32_t>(std::max(t.m_currentHP - e, 0.0f)) != std::bit_cast<std::uint32_t>(t.m_currentHP))
      t.SetCurrentHP(t.m_currentHP - e, target);
    // The number appears even when the write was skipped, as on a target whose health is already
    // 0.
    if (e != 0) {
      // Needs the three element kinds to follow each other in NumberKind. The flag index is one
      // higher because flag 0 is the physical one.
      perform.NumberJump(Utility::Math::GetFloorToInt(e), initPos, t.m_position, static_cast<int>(NumberKind::Fire) + static_cast<int>(k),
                         critis && (*critis)[k + 1]);
    }
  }
}

// Contact damage comes from the enemy's config alone, with no defence, critical roll or elements.
// It shares the dodge roll and the shield with bullet hits.
void Manager_DataCalculate::CalculateHitDamage(GameEntity* flight, GameEntity* target, FlightData& t) {
  if (!flight || !target) return;
  if (CheckScoreHitAndDodage(flight, target)) {
    Manager_Perform::Instance().NumberJump(0, t.m_position, t.m_position, static_cast<int>(NumberKind::Text), false,
                                           engine::Color(0, 0, 0, 0), LocalizationComponent::GS("[Dodage]"));
    return;
  }
  const FlightConfig* config = ManagerFlights::Instance().GetFlightCfg(flight);
  // A hitDamage of 100 at a TopLevel of 2 gives 120; without a config the contact does 0.
  float damage = (config ? config->hitDamage : 0) * (1 + 0.1f * static_cast<float>(TopLevel()));
  if (t.m_currentShield > 0) damage = CalculateShield(flight, target, damage, nullptr, t.m_position, t, false);
  if (damage > 0) CalCurrentHP(target, damage, nullptr, t.m_position, t, nullptr);
  // A dodged contact has returned above and leaves m_rateTime as it was.
  if (flight->hasEnemyEntityData()) flight->enemyEntityData().enemy->m_rateTime = 0;
  if (CombatHooks::staticSkillCondition) CombatHooks::staticSkillCondition(flight, target, flight);
  if (target->isIsMyself() && t.m_currentHP <= 0 && !isSetting && config) CheckKillRecordAndAddOnRecord(config->uniqueId);
}

// The achievement's config may still have to be loaded, so the counting is a callback: run at once
// if the config is there, otherwise handed to the loader. It captures its two numbers by value and
// so stays valid after this method returns.
void Manager_DataCalculate::CountSpecialKill(int achievement, int configId) {
  auto count = [achievement, configId] {
    const AchievementConfig* a = Manager_Config_Achievements::Instance().GetAchievement(achievement);
    // The config and the save are checked when the count runs, which may be later than the kill.
    // Only a kill of the achievement's own target counts.
    if (!a || a->targetID != configId || !HasSave()) return;
    ++SaveData::Instance().m_PlayerDataHelper.Achievements()[achievement];
    if (CombatHooks::checkAchievement) CombatHooks::checkAchievement(achievement);
  };
  if (Manager_Config_Achievements::Instance().GetAchievement(achievement)) {
    count();
  } else {
    Manager_Config_Achievements::Instance().LoadAchievement(achievement, count);
  }
}

// The deletion flag makes the bookkeeping run once per flight: a second killing hit finds it set
// and returns. The player's health is held at 0, but the player is not flagged here.
void Manager_DataCalculate::CheckFlightHealth(GameEntity* flight, FlightData& f, EnemyData* enemy, std::int64_t bulletID) {
  if (!flight || f.m_currentHP > 0) return;
  f.m_currentHP = 0;
  if (flight->isIsDelete() || flight->isIsMyself()) return;
  flight->isIsDelete(true);
  Manager_Perform::Instance().Shake(flight, enemy);
  const EnemyType kind = enemy ? enemy->m_enemyType : EnemyType::Trash;
  // Supports and body parts give no award of their own.
  if (enemy && kind != EnemyType::Support && kind != EnemyType::BodyPart) enemy->m_enemyAward = true;
  const FlightConfig* config = ManagerFlights::Instance().GetFlightCfg(flight);
  const int configId = config ? config->uniqueId : f.m_configId;
  GameData* game = GameEntityHelper::Instance().GetGameData();
  const bool save = HasSave();
  PlayerDataHelper& data = SaveData::Instance().m_PlayerDataHelper;
  const AchievementIllustrated* acms = Manager_Config_Achievements::Instance().acillustrated;
  // An achievement found in either award list is not counted any further.
  auto unawarded = [&data](int id) { return !Contains(data.HasGetAwardAcms(), id) && !Contains(data.NotGetAwardAcms(), id); };
  bool phase = false;
  // A flight with nexts is changing phase. That skips the weapon kill standings, the boss
  // settlement and the special and elite achievements, but the general kill counts further down
  // still apply.
  if (config && !config->nexts.empty()) {
    if (enemy) enemy->m_lifeChange = true;
    phase = true;
  }
  if (!phase) {
    // -1 means no bullet did it. Otherwise the sixth digit from the right tells the slot: 12345678
    // / 100000 is 123, whose last digit 3 counts as a wingman kill.
    if (bulletID != -1) {
      const std::int64_t d = (bulletID / 100000) % 10;
      if (d == 1) Standings(StandingsType::MainWeaponKill, 1);
      if (d == 3) Standings(StandingsType::WingmanKill, 1);
    }
    if (kind == EnemyType::Boss) {
      // Only normal mode settles the run on a boss's death; the bullets are cleared in the other
      // modes too.
      if (game->mode == GameModeType::GameNormal) {
        game->state = GameStateType::GameSettleBefore;
        engine::Time::SetTimeScale(1);
        ManagerUIMessages::Instance().SendMessage_GameStart();
        if (save && !data.HasUnLockIllSys()) data.HasUnLockIllSys(true);
      }
      ManagerBullets::Instance().ClearAllBullet(true, true);
    }
    if (save && acms) {
      for (int id : acms->allSpecialKillAcms)
        if (unawarded(id)) CountSpecialKill(id, configId);
    }
    // Without a save or before the guide has ended, a final death stops here, ahead of the round
    // count, missions and records.
    if (!save || !RunGates::GuideEnd()) return;
    if (kind == EnemyType::Elite && acms) {
      for (int id : acms->allEliteKillAcms)
        if (unawarded(id)) CountSpecialKill(id, configId);
    }
  }
  if (save && acms) {
    for (int id : acms->allKillAcms) {
      if (!unawarded(id)) continue;
      ++data.Achievements()[id];
      if (CombatHooks::checkAchievement) CombatHooks::checkAchievement(id);
    }
  }
  ++game->playerInRoundKill;
  if (!save) return;
  if (const Missionillustrated* missions = Manager_Config_Achievements::Instance().missionIll) {
    // Ids are compared without their last three digits, so 101301010 and 101301999 count as the
    // same target. Entries at -1 are skipped, and the first match ends the search, even for a body
    // part, which adds no progress.
    for (auto& [key, progress] : data.Mission()) {
      if (progress == -1 || !Contains(missions->allKills, key / 100)) continue;
      auto support = data.MissionSupport().find(key);
      if (support == data.MissionSupport().end() || support->second / 1000 != configId / 1000) continue;
      if (!config || config->et != EnemyType::BodyPart) ++progress;
      break;
    }
  }
  if (game->mode != GameModeType::GameNormal) return;
  if (kind != EnemyType::BodyPart) {
    // The same comparison without the last three digits picks the record; only the first match is
    // raised, and a target without an entry is not added.
    for (auto& [key, kills] : data.KillRecord()) {
      if (key / 1000 != configId / 1000) continue;
      ++kills;
      break;
    }
  }
  // Depends on passedBoss being exactly 1 at the moment this death is handled.
  if (kind == EnemyType::Boss && game->passedBoss == 1 && !data.HasUnlockDayMission()) data.HasUnlockDayMission(true);
}

// Picks the record under which the player's death is counted: first by fixed id ranges, then by an
// existing entry that shares all but the last three digits. An id that matches neither records
// nothing.
void Manager_DataCalculate::CheckKillRecordAndAddOnRecord(int id) {
  if (!HasSave()) return;
  PlayerDataHelper& data = SaveData::Instance().m_PlayerDataHelper;
  if (!RunGates::GuideEnd() || GameEntityHelper::Instance().GetGameData()->mode == GameModeType::GameInfinite) return;
  struct Range {
    int low, high, key;
  };
  // Each range folds into one key: 201345678 lies in the second row and is counted under
  // 201301010.
  static const Range ranges[] = {{101300000, 101399999, 101301010}, {201300000, 201399999, 201301010},
                                 {301300000, 301399999, 301301011}, {401300000, 401399999, 401301011},
                                 {501300000, 501399999, 501301010}, {601300000, 601399999, 601301010}};
  for (const Range& r : ranges) {
    if (id >= r.low && id <= r.high) {
      AddOneKillRecord(r.key);
      return;
    }
  }
  // Returning right after the write ends the walk over the table that AddOneKillRecord changes.
  for (const auto& [key, times] : data.BeKilledRecord()) {
    if (key / 1000 == id / 1000) {
      AddOneKillRecord(key);
      return;
    }
  }
}

void Manager_DataCalculate::AddOneKillRecord(int key) {
  ++SaveData::Instance().m_PlayerDataHelper.BeKilledRecord()[key];
  // Holds the record's key rather than the killer's own id, so killers from one range read the
  // same.
  GameEntityHelper::Instance().GetGameData()->MonsterKilledId = key;
  isSetting = false;
}

// Hits are counted per flight index, so each target has its own limit on the same bullet.
bool Manager_DataCalculate::HandleCollideMaxDamageTime(BulletData& b, FlightData& t) {
  return DamageFormulas::HandleCollideMaxDamageTime(b, t.m_index);
}

void Manager_DataCalculate::HandleCollideMaxDamageTime(BulletData& b) {
  DamageFormulas::HandleCollideMaxDamageTime(b, engine::Time::deltaTime());
}

void Manager_DataCalculate::HandleCollideTime(BulletData& b) {
  const BulletConfig* config = Manager_Config_Bullet::Instance().GetBullet(b.m_configId);
  // Without a config the rate is 0, and waiting entries are dropped at the next call.
  DamageFormulas::HandleCollideTime(b, engine::Time::deltaTime(), config ? config->collideRate : 0);
}
