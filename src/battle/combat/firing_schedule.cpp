/*
 * Decides in each step which flights fire, keeps the timers of their guns, and turns a due shot
 * into a game entity that carries the shot's data. FlightShot walks the player and then the
 * enemies, UpdateFlightShot picks the gun list of one flight, and the innermost Shot advances one
 * gun's timers and creates the entity. The timers live in per-flight records reached through
 * ShotRecordOf, with the guns' slots first and the slots of skill shots after them, so
 * ResetFlightShotRecord has to run before AddFlightShotRecord appends. Enemies that must wait for
 * their whole group share groupStop and stopScans_ during a pass. The remaining functions work out
 * rates, positions, angles and shot counts from config and attributes.
 */
#include <algorithm>
#include <array>
#include <limits>

#include "battle/combat/bullet_pose.h"
#include "battle/combat/flight_hooks.h"
#include "battle/combat/flight_manager.h"
#include "battle/skills/manager_skill.h"
#include "battle/skills/manager_skill_effect.h"
#include "battle/skills/weapon.h"
#include "battle/world/bullet_data.h"
#include "battle/world/enemy_data.h"
#include "battle/world/flight_data.h"
#include "battle/world/game_entity_helper.h"
#include "data/config/manager_config_bullet.h"
#include "data/config/manager_config_flight.h"
#include "data/config/manager_config_skill.h"
#include "data/config/manager_config_weapon.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/time.h"
#include "framework/core/collection_pools.h"
#include "framework/core/utility.h"

namespace {

using Utility::Math;

const WeaponConfig* ConfigOf(const Weapon* weapon) {
  return weapon ? Manager_Config_Weapon::Instance().GetWeapon(weapon->weaponId) : nullptr;
}

// The number of record slots the skill's shots take, one per trigger bullet over its effects.
int TriggerBulletCount(const SkillStateBase& skill) {
  int n = 0;
  for (const auto& e : skill.EffectDatas) n += static_cast<int>(e.triggerBulletDatas.size());
  return n;
}

}  // namespace

// Returns pointers into the flight's own component, so writing through the view changes the record
// itself. Sources 2 to 4 are matched before `isEnemy` is looked at; any other source means the
// enemy data for an enemy and the main weapon record otherwise, so 0 and 1 share one record on the
// player. The view is empty when the component is absent, and callers test for that.
ShotRecordView ManagerFlights::ShotRecordOf(GameEntity* flight, int from, bool isEnemy) {
  if (!flight) return {};
  auto view = [](auto& r) {
    return ShotRecordView{&r.firstTime, &r.firstShot, &r.lastShot, &r.potLogicIdx, &r.potMove, &r.potRot, &r.count};
  };
  switch (from) {
    case 2: return flight->hasLastSecondWeaponShot() ? view(flight->lastSecondWeaponShot()) : ShotRecordView{};
    case 3: return flight->hasLastWingmanShot() ? view(flight->lastWingmanShot()) : ShotRecordView{};
    case 4: return flight->hasLastSecWingmanShot() ? view(flight->lastSecWingmanShot()) : ShotRecordView{};
    default: break;
  }
  if (isEnemy) {
    if (!flight->hasEnemyEntityData()) return {};
    EnemyData* e = flight->enemyEntityData().enemy;
    return {&e->m_firstTime, &e->m_firstShot, &e->m_lastShot, &e->m_potLogicIdx, &e->m_potMove, &e->m_potRot,
            &e->validCount};
  }
  return flight->hasLastMainWeaponShot() ? view(flight->lastMainWeaponShot()) : ShotRecordView{};
}

void ManagerFlights::FlightShot() {
  GameEntity* player = GetMySelf();
  if (player) {
    UpdateFlightShot(player, true);
    float f = 0, r = 0;
    Skill(SkillEffectType::TimeStaticStop, player, AttributeType::InvalidType, f, r);
    // A positive TimeStaticStop value on the player ends the step here: the player has already
    // fired, the enemies neither fire nor advance their gun timers.
    if (f > 0) return;
  }
  groupStop.clear();
  stopScans_.clear();
  // While this is set, IsAllStop keeps its progress in stopScans_ between calls. The guard clears
  // it on each way out, including the early return below, so that later calls outside the pass
  // start from fresh data.
  scanningStops_ = true;
  struct EndScan {
    bool& on;
    ~EndScan() { on = false; }
  } endScan{scanningStops_};
  GetAllEnemies();
  for (std::size_t i = 0; i < Enemies.size(); ++i)
    if (!Enemies[i]->isIsDelete()) UpdateFlightShot(Enemies[i], true);
  // Second round for grouped enemies: a member visited before the last one stopped was refused in
  // the first loop, and ShotForStop lets it fire in the same step as the rest.
  if (groupStop.empty()) return;
  GetAllEnemies();
  for (std::size_t i = 0; i < Enemies.size(); ++i)
    if (!Enemies[i]->isIsDelete()) ShotForStop(Enemies[i]);
}

void ManagerFlights::FlightShotInUI() {
  if (GameEntity* player = GetMySelf()) UpdateFlightShot(player, true);
}

// `addRecord` is false when ShotForStop calls this. That call happens inside a loop over
// groupStop, and appending to the list there would invalidate the loop's iterators.
void ManagerFlights::UpdateFlightShot(GameEntity* flight, bool addRecord) {
  if (!flight || !flight->hasFlightEntityData()) return;
  const FlightConfig* cfg = GetFlightCfg(flight);
  if (!cfg) return;
  if (flight->isIsMyself()) {
    if (const WeaponConfig* w = ConfigOf(PlayerEquipment::SecondWeapon())) Shot(w->shots, flight, 2, true);
    if (const WeaponConfig* w = ConfigOf(PlayerEquipment::Wingman())) Shot(w->shots, flight, 3, true);
    if (const WeaponConfig* w = ConfigOf(PlayerEquipment::SecWingman())) Shot(w->shots, flight, 4, true);
    Weapon* main = PlayerEquipment::MainWeapon();
    // `t` receives the id of a skill config, with 0 meaning that no skill triggers bullets for
    // this weapon.
    float t = 0, r = 0;
    Skill(SkillEffectType::TriggerBullet, flight, AttributeType::InvalidType, t, r, ObjType::Weapon, 1,
          main ? main->weaponId : 0);
    const WeaponConfig* mainCfg = ConfigOf(main);
    const std::vector<::FlightShot>* guns = nullptr;
    int from = 0;
    bool isAuto = false;
    if (mainCfg) {
      guns = &mainCfg->shots;
      from = 1;
      isAuto = true;
    } else if (!cfg->flightFlies.empty()) {
      // Without a main weapon the player falls back to the shots of the flight's first fly entry,
      // as source 0 and not auto.
      guns = &cfg->flightFlies.front().shots;
    }
    if (!guns) return;
    const SkillStateBase* s = t != 0 ? Manager_SkillCreator::Instance().GetSkillConfig(static_cast<int>(t)) : nullptr;
    // The number of ordinary guns is also the first record slot that belongs to skill shots.
    const int idx = static_cast<int>(guns->size());
    // When trigger data is found for this source, the skill's shots replace the ordinary guns.
    // Otherwise the guns fire and the skill's shots, if there are some, are added after them.
    if (s && Manager_Config_Skill::Instance().GetSkillTriggerBulletData(s, from)) {
      Shot(idx, s, flight, from);
      return;
    }
    Shot(*guns, flight, from, isAuto);
    if (s) Shot(idx, s, flight, from);
    return;
  }

  if (!flight->hasEnemyEntityData()) return;
  EnemyData* enemy = flight->enemyEntityData().enemy;
  if (enemy->m_flyIdx < 0 || enemy->m_flyIdx >= static_cast<int>(cfg->flightFlies.size())) return;
  const FlightFly& fly = cfg->flightFlies[static_cast<std::size_t>(enemy->m_flyIdx)];
  if (fly.shots.empty()) return;
  // No firing while the flight is still being moved to its place; its gun timers stand still as
  // well, since Shot is not reached.
  if (flight->hasTransformLerpPos() &&
      !Math::CompareFloat(flight->transformLerpPos().now, flight->transformLerpPos().lerpTime))
    return;
  // A negative shotCount means no limit. The test runs once per step, before the whole gun list,
  // while m_shotCount rises per gun: with shotCount 3 and two guns firing together the count goes
  // 0, 2, 4 and only then stops.
  if (fly.shotCount >= 0 && enemy->m_shotCount >= fly.shotCount) return;
  // An enemy that may not shoot while moving waits for its stop. A real stop time of 0 with a
  // configured beforeTime counts as not stopped yet.
  if (!fly.shotOnMove && (fly.beforeTime != 0 || enemy->m_beforeStopReal != 0)) {
    if (enemy->m_beforeStopReal == 0 || !Math::CompareFloat(enemy->m_beforeStop, enemy->m_beforeStopReal)) return;
  }
  if (fly.allStop) {
    // Set before the group is tested, because the test includes this enemy too; the last member to
    // arrive would otherwise still find the group incomplete.
    enemy->m_stop = true;
    if (!IsAllStop(flight->flightEntityData().flight, enemy)) return;
    if (addRecord) groupStop.push_back(flight->flightEntityData().flight->m_index);
  }
  Shot(fly.shots, flight, 0, fly.isAuto);
}

// Finds or creates the progress entry of the enemy's group, keyed by map, wave, index and wave
// index. A group without a list is stored with null ids, so the key is built and looked up once
// per pass. `ids` points into groupFlights, which is why DelStopTag drops the scans before it
// edits a list.
ManagerFlights::StopScan* ManagerFlights::StopScanOf(const EnemyData& enemy) {
  for (StopScan& scan : stopScans_)
    if (scan.map == enemy.m_map && scan.wave == enemy.m_wave && scan.index == enemy.m_index &&
        scan.waveIdx == enemy.m_waveIdx)
      return &scan;
  const GameData& data = *GameEntityHelper::Instance().GetGameData();
  std::array<char, 64> key;
  auto entry = data.groupFlights.find(GroupKey(enemy, key));
  const std::vector<int>* ids = entry == data.groupFlights.end() ? nullptr : &entry->second;
  return &stopScans_.emplace_back(StopScan{enemy.m_map, enemy.m_wave, enemy.m_index, enemy.m_waveIdx, ids, 0});
}

// True when each member of the group that still exists has stopped. `settled` counts the leading
// members already found stopped or gone, and the next call in the same pass resumes there: for ids
// 4, 7, 9 with 4 and 7 stopped it stays at 2, and the next member asks about 9 alone. This relies
// on m_stop not being cleared during a pass.
bool ManagerFlights::IsAllStop(FlightData* flight, EnemyData* enemy) {
  StopScan fresh{};
  StopScan* scan = nullptr;
  if (scanningStops_) {
    scan = StopScanOf(*enemy);
  } else {
    const GameData& data = *GameEntityHelper::Instance().GetGameData();
    std::array<char, 64> key;
    auto entry = data.groupFlights.find(GroupKey(*enemy, key));
    fresh.ids = entry == data.groupFlights.end() ? nullptr : &entry->second;
    scan = &fresh;
  }
  if (!scan->ids) return false;
  const auto& ids = *scan->ids;
  // A flight that is not listed in its group gets no permission, even if all listed members have
  // stopped.
  if (std::find(ids.begin(), ids.end(), flight->m_index) == ids.end()) return false;
  for (; scan->settled < ids.size(); ++scan->settled) {
    GameEntity* member = GetFlight(ids[scan->settled]);
    // A member already gone cannot hold the group back.
    if (!member || !member->hasEnemyEntityData()) continue;
    if (!member->enemyEntityData().enemy->m_stop) return false;
  }
  return true;
}

void ManagerFlights::ShotForStop(GameEntity* enemy) {
  if (!enemy || !enemy->hasEnemyEntityData()) return;
  const int self = enemy->flightEntityData().flight->m_index;
  // Flights in groupStop went on to their guns in the first round; running them again would
  // advance their timers twice in one step.
  if (std::find(groupStop.begin(), groupStop.end(), self) != groupStop.end()) return;
  const EnemyData& mine = *enemy->enemyEntityData().enemy;
  for (int id : groupStop) {
    GameEntity* other = GetFlight(id);
    if (!other || !other->hasEnemyEntityData() || !mine.CompareGroup(*other->enemyEntityData().enemy)) continue;
    UpdateFlightShot(enemy, false);
    return;
  }
}

void ManagerFlights::Shot(const std::vector<::FlightShot>& shots, GameEntity* flight, int from, bool isAuto) {
  for (std::size_t i = 0; i < shots.size(); ++i) Shot(shots[i], flight, from, static_cast<int>(i), isAuto, 0);
}

// Fires the skill's shots from the slots after the `idx` ordinary guns. With 2 guns and 3 trigger
// bullets the record needs 5 slots: 5 - 3 = 2 is not below 2, so slots 2, 3 and 4 are used. With
// only 4 slots the result is 1 and nothing fires, because the skill's slots were not appended.
void ManagerFlights::Shot(int idx, const SkillStateBase* skill, GameEntity* flight, int from) {
  if (!skill) return;
  ShotRecordView record = ShotRecordOf(flight, from, !flight->isIsMyself());
  if (!record) return;
  const int n = static_cast<int>(record.size()) - TriggerBulletCount(*skill);
  if (n < idx) return;
  int slot = idx;
  for (const auto& e : skill->EffectDatas)
    for (const auto& tb : e.triggerBulletDatas) Shot(tb.shotLogic, flight, from, slot++, false, tb.damageRatio);
}

// Runs one gun for one step: copies its slot into locals, advances the timers, fires if due, then
// writes the locals back. The early returns leave the slot unchanged, so a gun without a positive
// rate is frozen and continues where it was.
void ManagerFlights::Shot(const ::FlightShot& shot, GameEntity* flight, int from, int recordIdx, bool isAuto,
                          float skillTriggerRatio) {
  const bool isPlayer = flight->isIsMyself();
  ShotRecordView rec = ShotRecordOf(flight, from, !isPlayer);
  if (!rec || recordIdx < 0 || static_cast<std::size_t>(recordIdx) >= rec.size()) return;
  const auto i = static_cast<std::size_t>(recordIdx);
  // `d` is the delay before the first shot and `h` the time waited so far, or -1 once that delay
  // is over. `c` is the time since the last shot. `b`, `e` and `g` are the current path step and
  // the time spent in its movement and rotation.
  const float d = (*rec.firstTime)[i];
  float h = (*rec.firstShot)[i];
  float c = (*rec.lastShot)[i];
  int b = (*rec.potLogicIdx)[i];
  float e = (*rec.potMove)[i];
  float g = (*rec.potRot)[i];
  const float rate = GetFlightShotRate(flight, shot, from);
  // A rate of 0 or below never fires (a negative interval would fire every step).
  if (!(rate > 0)) return;
  const float delta = engine::Time::fixedDeltaTime();

  // Without a first delay the gun goes straight to interval timing.
  if (d <= 0) h = -1;
  if (h >= 0 && !Math::CompareFloat(h, d)) h += delta;
  const auto& path = shot.potLogics;
  const bool onPath = b >= 0 && static_cast<std::size_t>(b) < path.size();
  if (onPath) {
    const ShotPot& step = path[static_cast<std::size_t>(b)];
    e += delta;
    // Movement and rotation times are held at the end of the step, since the step changes only
    // after a shot has been created.
    if (Math::CompareFloat(e, step.moveTime)) e = step.moveTime;
    g += delta;
    if (Math::CompareFloat(g, step.rotTime)) g = step.rotTime;
  }

  bool fire = false;
  // The first shot ends the delay and restarts the interval, discarding what `c` gathered while
  // waiting.
  if (Math::CompareFloat(h, d)) {
    h = -1;
    c = 0;
    fire = true;
  } else {
    c += delta;
    const float interval = 1 / rate;
    if (h < 0 && Math::CompareFloat(c, interval)) {
      // The remainder is kept so that the average rate holds. At rate 8 the interval is 0.125;
      // with steps of 0.02, `c` reaches 0.14 on the seventh step, fires and keeps 0.015, so the
      // next shot comes after six steps. One call fires at most once.
      c -= interval;
      fire = true;
    }
  }

  bool created = false;
  if (fire) {
    const BulletConfig* bullet = shot.bulletDB;
    FlightData* data = flight->flightEntityData().flight;
    bool create = true;
    if (bullet && bullet->isOneBullet) {
      auto& fired = data->m_oneBullet;
      // A one-bullet config is created the first time and its id remembered. While the id is
      // listed, a due shot creates nothing unless the clearBullet hook returns true.
      if (std::find(fired.begin(), fired.end(), bullet->uniqueId) == fired.end()) {
        // An empty list with no capacity has no storage of its own yet, so one is taken from the
        // pool; a list that was merely emptied keeps its buffer.
        if (fired.empty() && fired.capacity() == 0) fired = ListPool::Instance().GetLongList();
        fired.push_back(bullet->uniqueId);
      } else {
        create = false;
        if (!bullet->changes.empty()) {
          float k = 0, r = 0;
          Skill(SkillEffectType::AddBulletShotVertical, flight, AttributeType::InvalidType, k, r);
          const int change = static_cast<int>(k);
          // This `path` is the model path and hides the outer `path` of movement steps. `change`
          // counts from 1: 2 selects changes[1], while 0 or a value out of range keeps the base
          // model.
          const std::string* path = &bullet->objPath;
          if (change != 0) {
            if (change >= 1 && change <= static_cast<int>(bullet->changes.size()))
              path = &bullet->changes[static_cast<std::size_t>(change - 1)].objPath;
            else
              engine::LogError("Bullet ", bullet->uniqueId, " has no model change ", change);
          }
          if (FlightHooks::clearBullet && FlightHooks::clearBullet(flight, bullet->uniqueId, *path)) create = true;
        }
      }
    }
    if (create) {
      GameEntity* logic = _contexts->game.CreateEntity();
      if (bullet && bullet->keepShotPos) {
        // The firing position is stored now instead of being worked out from the flight later.
        // Only wingman sources 3 and 4 have a left side; for the others infinity marks it as
        // absent.
        constexpr float inf = std::numeric_limits<float>::infinity();
        const engine::Vector3 right = GetFlightShotPos(flight, shot, from, b, false, e);
        const engine::Vector3 left =
            from == 3 || from == 4 ? GetFlightShotPos(flight, shot, from, b, true, e) : engine::Vector3{inf, inf, inf};
        logic->AddShotKeepPos(right, left);
      }
      logic->AddShotCreatorEntity(GameEntityRef(flight));
      logic->AddShotBulletLogic(&shot, from, b, isAuto);
      // The entity receives `e` and `g` as they were at the moment of firing, so the move to the
      // next path step must stay below this block.
      logic->AddShotCreateData(0, 0, 0, 0, e, g);
      if (skillTriggerRatio != 0) logic->AddShotSkillTrigger(skillTriggerRatio);
      created = true;
      if (FlightHooks::staticAttackNum) FlightHooks::staticAttackNum(flight, flight, flight);
      if (!shot.animKey.empty() && FlightHooks::playAnim) {
        // An enemy with a non-zero m_root plays the shot animation on that root flight instead of
        // on itself.
        GameEntity* root = flight;
        if (flight->hasEnemyEntityData() && flight->enemyEntityData().enemy->m_root != 0)
          root = GetFlight(flight->enemyEntityData().enemy->m_root);
        if (root && root->hasFlightEntityData() && root->flightEntityData().flight->m_transform)
          FlightHooks::playAnim(root->flightEntityData().flight->m_transform, shot.animKey);
      }
    }
    // Counted for each due shot, also when a one-bullet config kept the entity from being created.
    if (!isPlayer && flight->hasEnemyEntityData()) {
      EnemyData* enemy = flight->enemyEntityData().enemy;
      enemy->m_shotCount += 1;
      enemy->m_shotIdle = 0;
    }
  }
  // A step is left only with a created shot and after both its times have run out. After step 2 of
  // 3, `b` becomes 3 and returns to 0 with potLoop, or to 2 without it; in that case the last step
  // runs again from time zero.
  if (created && onPath) {
    const ShotPot& step = path[static_cast<std::size_t>(b)];
    if (Math::CompareFloat(e, step.moveTime) && Math::CompareFloat(g, step.rotTime)) {
      ++b;
      if (static_cast<std::size_t>(b) >= path.size()) b = shot.potLoop ? 0 : static_cast<int>(path.size()) - 1;
      e = 0;
      g = 0;
    }
  }
  (*rec.firstShot)[i] = h;
  (*rec.lastShot)[i] = c;
  (*rec.potLogicIdx)[i] = b;
  (*rec.potMove)[i] = e;
  (*rec.potRot)[i] = g;
}

// Rebuilds the record for the ordinary guns, one slot per shot in list order, and sets the count
// to match. That drops the skill slots from the count, so they have to be appended again
// afterwards. Null `shots` leaves a count of 0.
void ManagerFlights::ResetFlightShotRecord(const std::vector<::FlightShot>* shots, GameEntity* entity, int from,
                                           bool isEnemy) {
  ShotRecordView record = ShotRecordOf(entity, from, isEnemy);
  if (!record) return;
  if (!shots) {
    *record.count = 0;
    return;
  }
  for (std::size_t i = 0; i < shots->size(); ++i) record.Fresh(i, (*shots)[i]);
  *record.count = static_cast<int>(shots->size());
}

void ManagerFlights::AddFlightShotRecord(const WeaponConfig* weapon, GameEntity* entity, int from, bool isEnemy) {
  if (!weapon) return;
  for (int id : weapon->skillIds) {
    const SkillStateBase* skill = Manager_SkillCreator::Instance().GetSkillConfig(id);
    if (!skill) {
      engine::LogError("Weapon ", weapon->uniqueId, " names skill ", id, ", which has no config");
      continue;
    }
    AddFlightShotRecord(skill, entity, from, isEnemy);
  }
}

// Appends the skill's shots behind the counted slots: with a count of 2 and 3 trigger bullets,
// slots 2 to 4 are filled and the count becomes 5. The nested loops follow the same order as the
// skill version of Shot, which ties a slot to its bullet.
void ManagerFlights::AddFlightShotRecord(const SkillStateBase* skill, GameEntity* entity, int from, bool isEnemy) {
  if (!skill) return;
  ShotRecordView record = ShotRecordOf(entity, from, isEnemy);
  if (!record) return;
  auto k = static_cast<std::size_t>(std::max(0, *record.count));
  for (const auto& e : skill->EffectDatas)
    for (const auto& tb : e.triggerBulletDatas) record.Fresh(k++, tb.shotLogic);
  *record.count = static_cast<int>(k);
}

float ManagerFlights::GetFlightShotRate(GameEntity* flight, const ::FlightShot& shot, int from) {
  AttributeType attribute = AttributeType::SpeedUpMain;
  const bool player = flight->isIsMyself();
  if (player && from == 2) attribute = AttributeType::SpeedUpSecond;
  if (player && (from == 3 || from == 4)) attribute = AttributeType::SpeedUpWingman;
  float f = 0, rAttributes = 0, rConvert = 0;
  Skill(SkillEffectType::Attributes, flight, attribute, f, rAttributes);
  Skill(SkillEffectType::ConvertAttributes, flight, attribute, f, rConvert);
  if (!player) return shot.shotRate * (rAttributes + 1 + rConvert);
  const bool isSec = from == 4;
  const float a = GetWeaponAttributeNum(flight, attribute, true, isSec);
  const float b = GetWeaponAttributeNum(flight, attribute, false, isSec);
  return shot.shotRate * (1 + a + b + rAttributes + rConvert);
}

// Adds the path's displacement to the flight's or wingman's position. Steps before `potIdx` count
// with their full moveTime, the current one with `potMove`, and speed does not carry over between
// steps. Unrotated, speed 2 for 1.5 followed by speed 4 with acceleration 2 for 0.5 gives 3 + 2 +
// 0.25 = 5.25. An index of -1 returns the starting position.
engine::Vector3 ManagerFlights::GetFlightShotPos(GameEntity* flight, const ::FlightShot& shot, int from, int potIdx,
                                                 bool isLeft, float potMove) {
  FlightData* data = flight->flightEntityData().flight;
  engine::Vector3 pos = data->m_position;
  if (from == 3 || from == 4) {
    engine::Transform* model = nullptr;
    if (from == 3 && flight->hasWingman()) model = isLeft ? flight->wingman().left : flight->wingman().right;
    if (from == 4 && flight->hasSecWingman()) model = isLeft ? flight->secWingman().left : flight->secWingman().right;
    if (model) pos = model->localPosition();
  }
  const float theta = GetFlightAngle(flight, data->m_transform).z;
  const EnemyData* enemy = flight->hasEnemyEntityData() ? flight->enemyEntityData().enemy : nullptr;
  // The order matters: the enemy's own angle first, then mirroring, then the flight's current
  // rotation. Mirroring after the last turn would flip that rotation as well.
  auto turn = [&](engine::Vector2 v) {
    if (enemy) {
      v = Utility::Math::RotVector2(v, enemy->m_angle);
      if (enemy->m_mirrorX) v.x = -v.x;
      if (enemy->m_mirrorY) v.y = -v.y;
    }
    return Utility::Math::RotVector2(v, theta);
  };
  const auto& path = shot.potLogics;
  for (int i = 0; i <= potIdx; ++i) {
    engine::Vector2 v{0, 0}, a{0, 0};
    float t = potMove;
    if (i >= 0 && static_cast<std::size_t>(i) < path.size()) {
      const ShotPot& step = path[static_cast<std::size_t>(i)];
      v = {step.speedX, step.speedY};
      a = {step.acceX, step.acceY};
      if (i != potIdx) t = step.moveTime;
    }
    v = turn(v);
    a = turn(a);
    pos.x += v.x * t + a.x * t * t / 2;
    pos.y += v.y * t + a.y * t * t / 2;
  }
  return pos;
}

engine::Vector3 ManagerFlights::GetFlightShotAngle(GameEntity* flight, const ::FlightShot& shot, bool isAuto, int potIdx,
                                                   float potRot) {
  engine::Vector3 angle{0, 0, 0};
  if (isAuto) angle = GetFlightAngle(flight, flight->flightEntityData().flight->m_transform);
  float z = angle.z + shot.shotAngle;
  // Auto shots follow the flight's rotation, others the enemy's configured angle and mirroring. A
  // shot angle of 30 plus an enemy angle of 10 gives 40; mirrored in X it is -40, and in Y as well
  // 180 + 40 = 220. The path's rotation is added afterwards and is not mirrored.
  if (!isAuto && flight->hasEnemyEntityData()) {
    const EnemyData* enemy = flight->enemyEntityData().enemy;
    z += enemy->m_angle;
    if (enemy->m_mirrorX) z = -z;
    if (enemy->m_mirrorY) {
      z = 180 - z;
      if (z > 360) z -= 360;
    }
  }
  const auto& path = shot.potLogics;
  for (int i = 0; i <= potIdx && static_cast<std::size_t>(i) < path.size(); ++i) {
    const ShotPot& step = path[static_cast<std::size_t>(i)];
    // Avoids a division by zero below; a step without rotation time adds no angle, not even once
    // it is finished.
    if (step.rotTime == 0) continue;
    // The current step counts in proportion: 90 degrees over 2 seconds gives 22.5 after 0.5.
    z += i == potIdx ? step.angle * potRot / step.rotTime : step.angle;
  }
  angle.z = z;
  return angle;
}

// The player's angle is the local one of the target itself and a body part's is the world angle.
// Other enemies are read from the child named "root", with zero angles if there is none.
engine::Vector3 ManagerFlights::GetFlightAngle(GameEntity* flight, engine::Transform* target) {
  if (!target) return {0, 0, 0};
  if (flight->isIsMyself()) return target->localEulerAngles();
  if (flight->hasEnemyEntityData() && flight->enemyEntityData().enemy->m_enemyType == EnemyType::BodyPart)
    return target->eulerAngles();
  engine::Transform* root = target->Find("root");
  return root ? root->localEulerAngles() : engine::Vector3{0, 0, 0};
}

engine::Vector3 ManagerFlights::GetBulletAngle(BulletData* bullet) {
  if (!bullet) return {0, 0, 0};
  engine::Vector3 angle = BulletView::Has(*bullet) ? BulletView::LocalEuler(*bullet) : engine::Vector3{0, 0, 0};
  const BulletConfig* cfg = Manager_Config_Bullet::Instance().GetBullet(bullet->m_configId);
  // The lock replaces z alone; x and y still come from the view.
  if (cfg && cfg->lockRot) angle.z = cfg->lockAngle;
  return angle;
}

float ManagerFlights::GetFlightShotCount(GameEntity* flight, const ::FlightShot& shot, int from) {
  const BulletConfig* bullet = shot.bulletDB;
  if (!flight->isIsMyself()) return bullet ? static_cast<float>(bullet->maxDamageTime) : 0;
  auto weaponId = [](const Weapon* w) { return w ? w->weaponId : 0; };
  switch (from) {
    case 1: return GetWeaponShotCountBase(weaponId(PlayerEquipment::MainWeapon()), &shot);
    case 2: return GetWeaponShotCountBase(weaponId(PlayerEquipment::SecondWeapon()), &shot);
    case 3: return GetWeaponShotCountBase(weaponId(PlayerEquipment::Wingman()), &shot);
    case 4: return GetWeaponShotCountBase(weaponId(PlayerEquipment::SecWingman()), &shot);
    default: break;
  }
  if (!bullet) return 0;
  // A rate below 1 counts as 1 here: rate 0.5 with 3 by 2 bullets and a maxDamageTime of 4 gives
  // 24. The weapon cases above use the plain rate and leave maxDamageTime out.
  return std::max(shot.shotRate, 1.0f) * static_cast<float>(bullet->bulletHorizonNum) *
         static_cast<float>(bullet->bulletVerticalNum) * static_cast<float>(bullet->maxDamageTime);
}

// A null `shot` stands for the weapon's first one. Weapons listed in noShotRate yield 0, as do
// missing configs.
float ManagerFlights::GetWeaponShotCountBase(int weaponId, const ::FlightShot* shot) {
  if (std::find(noShotRate.begin(), noShotRate.end(), weaponId) != noShotRate.end()) return 0;
  if (!shot) {
    const WeaponConfig* w = Manager_Config_Weapon::Instance().GetWeapon(weaponId);
    if (!w || w->shots.empty()) return 0;
    shot = &w->shots.front();
  }
  if (!shot->bulletDB) return 0;
  return shot->shotRate * static_cast<float>(shot->bulletDB->bulletVerticalNum) *
         static_cast<float>(shot->bulletDB->bulletHorizonNum);
}

float ManagerFlights::GetWeaponShotRate(int weaponId, int shotIndex) {
  if (std::find(noShotRate.begin(), noShotRate.end(), weaponId) != noShotRate.end()) return 0;
  const WeaponConfig* w = Manager_Config_Weapon::Instance().GetWeapon(weaponId);
  if (!w || shotIndex < 0 || shotIndex >= static_cast<int>(w->shots.size())) return 0;
  return w->shots[static_cast<std::size_t>(shotIndex)].shotRate;
}

// Running index of entry `i` of the last list, counting all earlier lists in full. For show counts
// 2, 3 and then 4, 1, 5, entry 2 gives 5 + 5 = 10. Null lists add nothing, and an `i` past the end
// adds the whole last list.
int ManagerFlights::BatchIdx(int i, std::span<const std::vector<FlightShow>* const> shows) {
  if (shows.empty()) return 0;
  int sum = 0;
  for (std::size_t l = 0; l + 1 < shows.size(); ++l)
    if (shows[l])
      for (const FlightShow& s : *shows[l]) sum += s.showCount;
  if (const auto* last = shows.back())
    for (int j = 0; j < i && j < static_cast<int>(last->size()); ++j) sum += (*last)[static_cast<std::size_t>(j)].showCount;
  return sum;
}

void ManagerFlights::DelStopTag(FlightData* flightData, EnemyData* enemyData) {
  if (!flightData || !enemyData) return;
  GameData& data = *GameEntityHelper::Instance().GetGameData();
  std::array<char, 64> key;
  auto entry = data.groupFlights.find(GroupKey(*enemyData, key));
  if (entry == data.groupFlights.end()) return;
  auto& ids = entry->second;
  // The scans hold pointers to these lists and positions within them; removing an id shifts the
  // rest, so the scans are dropped first.
  stopScans_.clear();
  ids.erase(std::remove(ids.begin(), ids.end(), flightData->m_index), ids.end());
  if (!ids.empty()) return;
  // `ids` refers into the map entry, so its storage goes back to the pool before the entry is
  // erased.
  ListPool::Instance().RecycleIntList(std::move(ids));
  data.groupFlights.erase(entry);
}
