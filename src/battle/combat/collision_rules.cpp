/*
 * Turns contacts in a fight into their effects on bullets and craft. The two BulletCheck forms
 * test no overlap themselves, so their callers must pass only pairs that meet; EffectCheck and
 * HitDamageCheck test their own. A spent bullet is not removed here: its m_flyTimes is set from
 * its configured life, while craft are flagged as hit and damage goes through
 * Manager_DataCalculate. Two further passes over the enemies delete supports whose owner is gone
 * and settle bodies whose parts are all gone.
 */
#include "battle/combat/collision_rules.h"

#include <algorithm>

#include "battle/combat/bullet_creator.h"
#include "battle/combat/bullet_pose.h"
#include "battle/combat/damage_calculate.h"
#include "battle/combat/feedback_perform.h"
#include "battle/combat/flight_manager.h"
#include "battle/world/bullet_data.h"
#include "battle/world/enemy_data.h"
#include "battle/world/flight_data.h"
#include "data/config/bullet_config.h"
#include "data/config/manager_config_bullet.h"
#include "engine/core/time.h"
#include "framework/core/utility.h"

void ColliderHitRules::OnSingletonInit() {
  _contexts = &Contexts::sharedInstance();
  enemies_.reserve(256);  // a busy wave's enemies: the frame's copy then never grows
}

// A bullet without a view has no rotation to read, so its box takes angle 0.
CollisionBox ColliderHitRules::BulletBox(const BulletData& b) {
  const float angle = BulletView::Has(b) ? BulletView::Euler(b).z : 0;
  return CollisionBox::Bullet(b.m_position, b.m_width, b.m_height, angle);
}

CollisionBox ColliderHitRules::FlightBox(GameEntity* flight, const FlightData& f) {
  const float angle = ManagerFlights::Instance().GetFlightAngle(flight, f.m_transform).z;
  return CollisionBox::Flight(f.m_position, f.m_width, f.m_height, angle);
}

// Of a special shape's parent and children only one side keeps tables: with isControllChild set
// the children do and the parent does not, and with it clear the reverse. A bullet counts as the
// parent when its m_specialShape is not empty.
bool ColliderHitRules::HasHitTables(const BulletData& b, const BulletConfig& c) {
  // A still member: a child of a shape whose parent moves (or a parent whose children move).
  if (!c.isSpecialShape) return true;
  const bool parent = !b.m_specialShape.empty();
  return parent ? !c.isControllChild : c.isControllChild;
}

// A width or height of 99 or more hits at any distance, and one side is enough: 99 by 1 returns
// true before either box is built.
bool ColliderHitRules::CheckCollider(GameEntity* target, const FlightData& f, const BulletData& b) {
  if (b.m_width >= 99 || b.m_height >= 99) return true;
  return CollisionGeometry::Overlap(BulletBox(b), FlightBox(target, f));
}

// Rotation is ignored here, unlike in CheckCollider. Prop data is looked at before flight data,
// and an entity with neither meets nothing.
bool ColliderHitRules::CheckCollider_(GameEntity* entity, const FlightData& flight) {
  engine::Vector2 pos;
  float w = 0, h = 0;
  if (entity->hasIsProp()) {
    if (!entity->hasTransformPos() || !entity->hasTransformCollider()) return false;
    pos = entity->transformPos().v3Pos;
    w = entity->transformCollider().width;
    h = entity->transformCollider().height;
  } else if (entity->hasFlightEntityData()) {
    const FlightData* f = entity->flightEntityData().flight;
    pos = f->m_position;
    w = f->m_width;
    h = f->m_height;
  } else {
    return false;
  }
  return CollisionGeometry::OverlapAxisAligned(pos, w, h, flight.m_position, flight.m_width, flight.m_height);
}

namespace {

bool Invulnerable(const FlightData& f) {
  if (f.m_noCheckReal != 0 && !Utility::Math::CompareFloat(f.m_noCheck, f.m_noCheckReal)) return true;
  return f.m_noChcekDamage;
}

}  // namespace

// The order matters: the bullet is ended, slowed or stopped before the target's invulnerability is
// looked at, so a craft that takes no damage still uses up the bullet.
void ColliderHitRules::BulletCheck(GameEntity* bullet, BulletData& b, const BulletConfig& c, GameEntity* flight) {
  if (!flight || !flight->hasFlightEntityData()) return;
  FlightData& f = *flight->flightEntityData().flight;
  const bool tables = HasHitTables(b, c);
  // A craft already in the table is skipped before any change, so a lasting contact neither slows
  // nor ends the bullet again. Craft enter the table only just before damage, so an invulnerable
  // one is not entered.
  if (tables && b.m_colliderTable.contains(f.m_index)) return;
  const float dt = engine::Time::deltaTime();
  if (!c.dontHitDestroy) {
    if (!c.stateCfgs.empty()) b.SetStateBulletEffect(true);
    b.m_flyTimes = c.maxLife + dt;
  }
  const engine::Vector3 d = b.m_position - f.m_position;
  // The squared distance is compared with 1: an offset of (0.5, 0.5, 0) gives 0.5 and puts the
  // effect at the bullet, while (1, 1, 0) gives 2 and puts it at the craft.
  const engine::Vector3 hitPoint = d.x * d.x + d.y * d.y + d.z * d.z <= 1 ? b.m_position : f.m_position;
  // The flag keeps the ratio from compounding: at 0.5 a speed of 10 becomes 5, and stays 5 on the
  // next contact while the flag is set.
  if (c.collideCutSpeedRatio > 0 && !b.m_cutSpeed && !b.m_returning) {
    b.m_cutSpeed = true;
    b.m_velocity = b.m_velocity * c.collideCutSpeedRatio;
  }
  if (c.colliderStayTime > 0 && !b.m_colliderIdle) b.SetColliderIdle(true, c.beforeReturnTime);
  if (c.canReturn && c.collideReturn && !b.m_returning) b.m_flyTimes = c.maxLife + dt;
  if (tables && Manager_DataCalculate::Instance().HandleCollideMaxDamageTime(b, f)) return;
  if (Invulnerable(f) || !c.hitDamage) return;
  if (c.collideEffectObj) Manager_BulletCreator::Instance().CreateEffect(*c.collideEffectObj, hitPoint, b);
  if (tables) b.StartColliderTime(f.m_index);
  flight->isFlightHited(true);
  Manager_DataCalculate::Instance().CalculateDamage(bullet, flight, b, f);
}

void ColliderHitRules::EndOnBullet(BulletData& data, const BulletConfig& config) {
  if (config.dontStateBySword) {
    // No stage starts any more: every stage counts as started.
    for (int s = 0; s < static_cast<int>(config.stateCfgs.size()); ++s) {
      // Only missing stages are added: with three stages and 1 already listed, the list becomes 1,
      // 0, 2.
      if (std::find(data.m_stateBulletData.begin(), data.m_stateBulletData.end(), s) == data.m_stateBulletData.end())
        data.m_stateBulletData.push_back(s);
    }
  } else if (!config.stateCfgs.empty()) {
    data.SetStateBulletEffect(true);
  }
  data.m_flyTimes = config.maxLife + engine::Time::deltaTime();
}

// Each bullet is charged the other's perHitPrice, and both are charged even if the first one ends,
// so one meeting can end both.
void ColliderHitRules::BulletCheck(BulletData& t, const BulletConfig& ct, GameEntity* other, GameEntity* self) {
  if (!other || !other->hasBulletEntityData()) return;
  BulletData& o = *other->bulletEntityData().bullet;
  const BulletConfig* co = Manager_Config_Bullet::Instance().GetBullet(o.m_configId);
  if (!co) return;
  auto survives = [](const BulletData& d, const BulletConfig& c) {
    // A limit below 1 means no limit. With a limit of 3 and a price of 1, counts 1 and 2 survive
    // and 3 ends the bullet; without collideBullet the first meeting ends it.
    return c.collideBullet && (c.hitCountLimit < 1 || d.m_hitCount < static_cast<float>(c.hitCountLimit));
  };
  o.m_hitCount += ct.perHitPrice;
  if (!survives(o, *co)) EndOnBullet(o, *co);
  other->isBulletHited(true);
  t.m_hitCount += co->perHitPrice;
  if (!survives(t, ct)) EndOnBullet(t, ct);
  if (self) self->isBulletHited(true);
}

// The effect itself is neither ended nor slowed, and no hit table is consulted;
// HandleCollideMaxDamageTime alone can hold back a repeated hit.
void ColliderHitRules::EffectCheck(GameEntity* effect, GameEntity* target, FlightData& f, BulletData& e) {
  if (!CheckCollider(target, f, e)) return;
  if (Manager_DataCalculate::Instance().HandleCollideMaxDamageTime(e, f)) return;
  if (Invulnerable(f)) return;
  target->isFlightHited(true);
  Manager_DataCalculate::Instance().CalculateDamage(effect, target, e, f);
}

void ColliderHitRules::HitDamageCheck(GameEntity* enemy, GameEntity* player, FlightData& p) {
  if (!enemy->hasEnemyEntityData() || !CheckCollider_(enemy, p)) return;
  const EnemyData& n = *enemy->enemyEntityData().enemy;
  // The comparison is strict: an enemy whose m_rateTime just equals m_requireTime does no contact
  // damage yet.
  if (n.m_rateTime > n.m_requireTime) Manager_DataCalculate::Instance().CalculateHitDamage(enemy, player, p);
}

// The deleted indexes are gathered before any support is marked, so one call goes one level deep:
// a support marked here does not take its own supports with it in the same call.
void ColliderHitRules::CheckSupport() {
  std::vector<GameEntity*>& enemies = ManagerFlights::Instance().GetAllEnemies();
  deleted_.clear();
  for (GameEntity* e : enemies) {
    if (e->isIsDelete() && e->hasFlightEntityData()) deleted_.push_back(e->flightEntityData().flight->m_index);
  }
  if (deleted_.empty()) return;
  for (GameEntity* e : enemies) {
    if (e->isIsDelete()) continue;
    EnemyData* n = e->enemyEntityData().enemy;
    if (n->m_enemyType != EnemyType::Support) continue;
    if (std::find(deleted_.begin(), deleted_.end(), n->m_support) == deleted_.end()) continue;
    e->isIsDelete(true);
    Manager_Perform::Instance().Shake(e, n);
  }
}

void ColliderHitRules::CheckFlightBody() {
  ManagerFlights& flights = ManagerFlights::Instance();
  // A copy: a death may reach code that refills the flights' list.
  const std::vector<GameEntity*>& all = flights.GetAllEnemies();
  // Growth at least doubles the room: from 256, a list of 300 reserves 512, so slowly rising
  // counts seldom allocate.
  if (enemies_.capacity() < all.size()) enemies_.reserve(std::max(all.size(), 2 * enemies_.capacity()));
  enemies_.assign(all.begin(), all.end());
  for (GameEntity* e : enemies_) {
    EnemyData* n = e->enemyEntityData().enemy;
    if (n->m_bodySort.empty() || !e->hasFlightEntityData()) continue;
    FlightData& f = *e->flightEntityData().flight;
    if (f.m_currentHP > 0) continue;
    bool partAlive = false;
    for (int id : n->m_bodySort) {
      GameEntity* part = flights.GetFlight(id);
      // One part that is found, not deleted and enabled is enough to hold back the health check of
      // a body with no health left.
      if (part && !part->isIsDelete() && part->isEnabled()) {
        partAlive = true;
        break;
      }
    }
    if (!partAlive) Manager_DataCalculate::Instance().CheckFlightHealth(e, f, n, -1);
  }
}
