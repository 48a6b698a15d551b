// Config records made in the test and registered by id, the flight manager made anew, and
// helpers to build the player and count the shot-logic entities.
#pragma once

#include <deque>

#include "battle/combat/flight_hooks.h"
#include "battle/combat/flight_manager.h"
#include "battle/skills/weapon.h"
#include "battle/world/enemy_data.h"
#include "battle/world/flight_data.h"
#include "battle/world/generated/game_matcher.h"
#include "data/config/manager_config_flight.h"
#include "data/config/manager_config_skill.h"
#include "data/config/manager_config_weapon.h"
#include "support/battle_test_env.h"

namespace qo_test {

// Owns every record a test makes and gives the config managers raw pointers into its deques, so a
// record has to live as long as anything can look it up. The destructor body runs before the
// members are destroyed, which lets it reset the world and the flight manager while those records
// still exist.
class FlightTest : public BattleTest {
 protected:
  FlightTest() {
    // The hooks are plain static pointers that would carry over from one test to the next in the
    // same process, so each test starts with these five empty and sets what it needs.
    // GuideEnd(true) keeps the tutorial's halved enemy health out of the numbers.
    ManagerFlights::ResetInstance();
    FlightHooks::clearBullet = nullptr;
    FlightHooks::clearAllBullet = nullptr;
    FlightHooks::driverStandingsAward = nullptr;
    FlightHooks::fruitEffect = nullptr;
    FlightHooks::openCaDanPoint = nullptr;
    Save().GuideEnd(true);
  }
  ~FlightTest() override {
    ResetWorld();
    ManagerFlights::ResetInstance();
  }

  static ManagerFlights& Flights() { return ManagerFlights::Instance(); }

  // Registering an id again points the manager at the new record; the old one stays in the deque.
  FlightConfig& AddFlight(int id, EnemyType type = EnemyType::Trash) {
    FlightConfig& c = flights_.emplace_back();
    c.uniqueId = id;
    c.et = type;
    c.flightFlies.emplace_back();
    Manager_Config_Flight::Instance().Flights[id] = &c;
    return c;
  }
  BulletConfig& AddBullet(std::int64_t id) {
    BulletConfig& b = bullets_.emplace_back();
    b.uniqueId = id;
    return b;
  }
  // Registered with no manager: a driver is reached through the pointer in a flight config or the
  // returned reference.
  DriverConfig& AddDriver(int id) {
    DriverConfig& d = drivers_.emplace_back();
    d.uniqueId = id;
    return d;
  }
  SkillStateBase& AddSkill(int id) {
    SkillStateBase& s = skills_.emplace_back();
    s.uniqueId = id;
    Manager_Config_Skill::Instance().SkillBase[id] = &s;
    return s;
  }
  WeaponConfig& AddWeapon(int id, WeaponType type) {
    WeaponConfig& w = weapons_.emplace_back();
    w.uniqueId = id;
    w.weaponType = type;
    Manager_Config_Weapon::Instance().Weapons[id] = &w;
    return w;
  }
  Weapon& RollWeapon(int id) {
    Weapon& w = rolled_.emplace_back();
    w.weaponId = id;
    return w;
  }
  // A gun of `rate` shots per second firing `bullet`, first after `shotTime`.
  static ::FlightShot Gun(float rate, float shotTime, const BulletConfig* bullet) {
    ::FlightShot s;
    s.shotRate = rate;
    s.shotTime = shotTime;
    s.bulletDB = bullet;
    return s;
  }

  // The player of flight config 1 flown by pilot 1 (made unless the test made them).
  GameEntity* MakePlayer() {
    // A test that wants its own health or damage calls AddFlight(1) before this, and that record
    // is used. The const_cast is legal because the record is a non-const element of flights_.
    if (!Manager_Config_Flight::Instance().GetFlight(1)) AddFlight(1);
    FlightConfig& c = const_cast<FlightConfig&>(*Manager_Config_Flight::Instance().GetFlight(1));
    if (!c.driver) c.driver = &AddDriver(1);
    Save().FlightID(1);
    return Flights().InitPlayer();
  }

  static int ShotLogicCount() { return Game().GetGroup(GameMatcher::ShotBulletLogic()).count(); }

  // Deques, since emplace_back leaves references to existing elements valid; a growing vector
  // would move them and break the registered pointers.
  std::deque<FlightConfig> flights_;
  std::deque<BulletConfig> bullets_;
  std::deque<DriverConfig> drivers_;
  std::deque<SkillStateBase> skills_;
  std::deque<WeaponConfig> weapons_;
  std::deque<Weapon> rolled_;
};

}  // namespace qo_test
