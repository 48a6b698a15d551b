// A battle world for the collision and damage tests: the flight fixture's configs and player,
// enemies made by the flight manager and bullets made straight from a config, with views for
// their angles.
#pragma once

#include "battle/combat/bullet_store.h"
#include "battle/combat/collision_dispatch.h"
#include "battle/combat/damage_calculate.h"
#include "battle/combat/feedback_perform.h"
#include "battle/world/bullet_data.h"
#include "battle/world/entity_record_pools.h"
#include "data/config/manager_config_bullet.h"
#include "engine/core/jobs.h"
#include "engine/core/object.h"
#include "flight_fixture.h"
#include "support/combat_bullets.h"

namespace qo_test {

class CombatTest : public FlightTest {
 protected:
  CombatTest() { Reset(); }
  ~CombatTest() override {
    engine::Jobs::SetWorkerCount(0);
    ManagerBullets::ResetInstance();
  }

  // A fresh world: managers, run state (a normal run in play), seeded draws.
  void Reset() {
    ResetWorld();
    ManagerFlights::ResetInstance();
    ManagerBullets::ResetInstance();
    Manager_DataCalculate::ResetInstance();
    Manager_Perform::ResetInstance();
    Data() = GameData();
    Data().leftBound = -6, Data().rightBound = 6, Data().upBound = 10, Data().bottomBound = -10;
    Data().state = GameStateType::GameStart;
    Data().mode = GameModeType::GameNormal;
    RuntimeUtilities::Random::SetSeed(99);
    engine::Random::InitState(99);
    eng().Step(kFrame);
  }

  static constexpr float kFrame = 1.0f / 60;

  // The player's config 1 and an enemy config 20, both with boxes.
  void FlightConfigs(int enemyHealth = 600) {
    FlightConfig& player = AddFlight(1);
    player.width = player.height = 0.4f;
    player.health = 100000;
    FlightConfig& enemy = AddFlight(20);
    enemy.width = 0.5f;
    enemy.height = 0.4f;
    enemy.health = enemyHealth;
    enemy.hitDamage = 0;
  }
  BulletConfig& BulletKind(std::int64_t id) {
    BulletConfig& b = AddBullet(id);
    b.maxLife = 100;
    Manager_Config_Bullet::Instance().AddBullet(&b, false);
    return b;
  }

  GameEntity* Player(engine::Vector3 at = {0, -7, 0}) {
    GameEntity* p = MakePlayer();
    p->flightEntityData().flight->m_position = at;
    return p;
  }
  GameEntity* Enemy(engine::Vector2 at, int config = 20) {
    return Flights().InitEnemy(config, EnemyType::Trash, 0, at, 0, 0, 1, false, false, 0, nullptr);
  }
  static FlightData& F(GameEntity* e) { return *e->flightEntityData().flight; }
  static BulletData& B(GameEntity* e) { return *e->bulletEntityData().bullet; }
  static int Id(GameEntity* e) { return F(e).m_index; }

  GameEntity* Bullet(std::int64_t config, engine::Vector3 pos, float angle, float w, float h, bool mine, int owner) {
    GameEntity* e = MakeCombatBullet(config, pos, angle, w, h, mine, owner);
    B(e).m_baseDamage = 40;
    B(e).m_velocity = {0, 6, 0};
    return e;
  }
  // An area effect of the player's side (or the enemies') with a box and one hit per flight.
  GameEntity* Effect(std::int64_t config, engine::Vector3 pos, float w, float h, bool mine, int owner, float life) {
    GameEntity* e = Bullet(config, pos, 0, w, h, mine, owner);
    e->isBulletEffect(true);
    BulletData& b = B(e);
    b.SetBulletType(mine, true);
    b.SetAttackTable(1, {}, {});
    b.m_flyTimes = life;
    b.m_damageRatio = 1;
    return e;
  }
};

}  // namespace qo_test
