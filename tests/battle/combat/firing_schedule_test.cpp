/*
 * Checks when FlightShot lets a gun fire and what the resulting shot-logic entity carries. Each
 * test fills flight, bullet, weapon or skill configs first, then makes the flights, and then
 * mostly calls FlightShot once per fixed step of 0.02 s. Results are read from the ShotBulletLogic
 * group, whose entities pile up over the steps, or from an enemy's m_shotCount, and the two can
 * differ. A few tests ask the manager directly for angles, positions and counts without firing.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <cmath>
#include <string>
#include <vector>

#include "battle/combat/flight_fixture.h"
#include "engine/core/object.h"

namespace qo_test {
namespace {

// Adds two helpers for the player's gun: PlayerWithGun sets up the config and the flight, and
// PlayerShotSteps then runs the clock and notes the steps that fired.
class FiringTest : public FlightTest {
 protected:
  // The fixed steps (1-based) in which the player's own gun made a shot-logic entity.
  std::vector<int> PlayerShotSteps(int steps) {
    std::vector<int> fired;
    for (int step = 1; step <= steps; ++step) {
      // Entities of earlier steps are still there, so a shot shows as growth of the count, not as
      // a count above zero. Several shots in one step would be noted as one entry.
      const int before = ShotLogicCount();
      Flights().FlightShot();
      if (ShotLogicCount() > before) fired.push_back(step);
    }
    return fired;
  }
  GameEntity* PlayerWithGun(float rate, float shotTime) {
    FlightConfig& cfg = AddFlight(1);
    // The gun keeps the address of the bullet config, and the config has to be complete before
    // MakePlayer builds the player from it.
    cfg.flightFlies[0].shots = {Gun(rate, shotTime, &AddBullet(1001))};
    return MakePlayer();
  }
};

// One gun and the exact steps it must fire in. The list can't be empty, because its last entry
// sets how long the test runs.
struct FirstShot {
  float shotTime;
  float rate;
  std::vector<int> steps;  // of 0.02 s
};
void PrintTo(const FirstShot& c, std::ostream* os) { *os << "delay " << c.shotTime << " rate " << c.rate; }


class FirstShotTest : public FiringTest, public ::testing::WithParamInterface<FirstShot> {};

TEST_P(FirstShotTest, FirstShotAndPeriodAtTheFixedStep) {
  const FirstShot c = GetParam();
  PlayerWithGun(c.rate, c.shotTime);
  // Runs up to the last expected step, so a missing, late or additional shot before it changes the
  // list. Shots after that step aren't looked at.
  EXPECT_EQ(PlayerShotSteps(c.steps.back()), c.steps);
}

// A time divided by 0.02 gives the step: 0.3 s is step 15, and a rate of 10 adds 5 steps per shot.
// At rate 0.5 the period alone would be 100 steps, so firing in steps 1 to 5 comes from the delay
// of -1. With a delay of -0.5 and rate 5 the first shot is at step 10, one full period, just as
// with no delay.
INSTANTIATE_TEST_SUITE_P(
    Guns, FirstShotTest,
    ::testing::Values(FirstShot{0.5f, 2, {25, 50, 75, 100}},  // first at 0.5 s, then every 0.5 s
                      FirstShot{0, 2, {25, 50, 75}},          // no delay: the first after 1/rate
                      FirstShot{0.3f, 10, {15, 20, 25, 30}},  // 0.3 s, then every 0.1 s
                      FirstShot{-1, 0.5f, {1, 2, 3, 4, 5}},   // a delay at -1 is due in every step
                      FirstShot{-0.5f, 5, {10, 20, 30}}));   // between -1 and 0 like 0

// 150 steps are 3 s, which at 3 shots a second makes 9 shots. If the remainder were dropped, every
// interval would be 17 steps, the ninth shot would fall on step 153 and only 8 would be counted.
TEST_F(FiringTest, RemainderCarriesSoTheAverageIntervalHolds) {
  PlayerWithGun(3, 0);
  // 1/3 s is 16.67 steps: intervals of 17, 17 and 16 steps average out.
  const std::vector<int> fired = PlayerShotSteps(150);
  ASSERT_EQ(fired.size(), 9u);
  EXPECT_EQ(fired.front(), 17);
  EXPECT_EQ(fired.back(), 150);
}

TEST_F(FiringTest, RateZeroOrBelowFiresNothingAndLeavesTheRecord) {
  for (float rate : {0.0f, -2.0f}) {
    // Both rates run within one test, so the world, the flight manager and the fixture's configs
    // are cleared before flight 1 is added again. Otherwise the second round would start with the
    // first round's player.
    ResetWorld();
    ManagerFlights::ResetInstance();
    flights_.clear();
    GameEntity* player = PlayerWithGun(rate, 0);
    // Plain auto makes a copy. A reference would follow the record through the 100 steps, and the
    // comparisons below would hold whatever happened to it.
    const auto before = player->lastMainWeaponShot();
    EXPECT_TRUE(PlayerShotSteps(100).empty()) << rate;
    EXPECT_EQ(player->lastMainWeaponShot().lastShot, before.lastShot);
    EXPECT_EQ(player->lastMainWeaponShot().firstShot, before.firstShot);
  }
}

TEST_F(FiringTest, ShotLogicEntityCarriesTheShotAndTheKeptPosition) {
  BulletConfig& bullet = AddBullet(1001);
  bullet.keepShotPos = true;
  FlightConfig& cfg = AddFlight(1);
  // A rate of 50 makes the period 1/50 s, exactly one step of 0.02 s, so a single FlightShot call
  // is enough to get a shot. Other tests here use the same rate for that reason.
  cfg.flightFlies[0].shots = {Gun(50, 0, &bullet)};
  GameEntity* player = MakePlayer();
  // Set before firing, because the kept position is the one the flight has at the moment of the
  // shot.
  player->flightEntityData().flight->m_position = {1, 2, 0};
  Flights().FlightShot();
  auto& group = Game().GetGroup(GameMatcher::ShotBulletLogic());
  ASSERT_EQ(group.count(), 1);
  GameEntity* logic = *group.begin();
  EXPECT_EQ(logic->shotCreatorEntity().creator.get(), player);
  // The entity points at the shot inside the config's vector and holds no copy. Growing that
  // vector while such entities live could leave them with a dangling pointer.
  EXPECT_EQ(logic->shotBulletLogic().shot, &cfg.flightFlies[0].shots[0]);
  EXPECT_EQ(logic->shotBulletLogic().from, 0);
  EXPECT_FALSE(logic->shotBulletLogic().isAuto);
  EXPECT_EQ(logic->shotKeepPos().shotPos, (engine::Vector3{1, 2, 0}));
  EXPECT_TRUE(std::isinf(logic->shotKeepPos().leftShotPos.x));
  EXPECT_FALSE(logic->hasShotSkillTrigger());
}

// A shot angle, the enemy's spawn angle and its two mirrors, with the resulting z angle in
// degrees.
struct MirrorCase {
  float shotAngle;
  float spawnAngle;
  bool mirrorX, mirrorY;
  float expected;
};
void PrintTo(const MirrorCase& c, std::ostream* os) {
  *os << "shot " << c.shotAngle << " spawn " << c.spawnAngle << (c.mirrorX ? " mirrorX" : "") << (c.mirrorY ? " mirrorY" : "");
}


class MirroredAngleTest : public FiringTest, public ::testing::WithParamInterface<MirrorCase> {};

TEST_P(MirroredAngleTest, EnemyShotAnglesFollowTheMirrors) {
  const MirrorCase c = GetParam();
  AddFlight(101);
  GameEntity* e = Flights().InitEnemy(101, EnemyType::Trash, 0, {0, 0}, 0, 0, 1, c.mirrorX, c.mirrorY, c.spawnAngle,
                                      nullptr);
  ::FlightShot shot;
  shot.shotAngle = c.shotAngle;
  // The last two arguments are the muzzle step and the time in it. Both are 0 and the shot has no
  // path, so just the angles and the mirrors count.
  EXPECT_FLOAT_EQ(Flights().GetFlightShotAngle(e, shot, false, 0, 0).z, c.expected);
}

// The spawn angle is added first, then the mirrors apply: x negates the sum, y takes it from 180,
// and both together add 180. So 30 + 20 mirrored in x is -50, and 200 with both mirrors is 380,
// which comes out as 20. Negative results such as -30 and -50 stay negative, unlike the facing of
// a flight, which is folded into 0 to 360.
INSTANTIATE_TEST_SUITE_P(Mirrors, MirroredAngleTest,
                         ::testing::Values(MirrorCase{30, 0, false, false, 30}, MirrorCase{30, 0, true, false, -30},
                                           MirrorCase{30, 0, false, true, 150}, MirrorCase{30, 0, true, true, 210},
                                           MirrorCase{30, 20, true, false, -50}, MirrorCase{-200, 0, false, true, 20},
                                           MirrorCase{200, 0, true, true, 20}));

// Follows a two-step muzzle path. Finished steps count in full and the current one by the time
// spent in it. The angle and position calls take the step and the flag in a different order, so
// the arguments can't be copied from one to the other.
TEST_F(FiringTest, MuzzlePathTurnsTheShotAndMovesThePosition) {
  AddFlight(101);
  GameEntity* e = Flights().InitEnemy(101, EnemyType::Trash, 0, {0, 0}, 0, 0, 1, true, false, 0, nullptr);
  ::FlightShot shot;
  shot.potLogics.resize(2);
  shot.potLogics[0] = {1, 0, 0, 0, 0.5f, 90, 1};  // speed (1, 0) for 0.5 s, turn 90 over 1 s
  shot.potLogics[1] = {0, 2, 0, 0, 1, 10, 0};     // no rotation time: no turn
  // Step 0 half way: 45 degrees; step 1: the whole 90 of step 0.
  EXPECT_FLOAT_EQ(Flights().GetFlightShotAngle(e, shot, false, 0, 0.5f).z, 45);
  // The enemy is mirrored in x, yet the turn keeps its sign here and in the check above: 45 and
  // 90, not -45 and -90. The mirror shows in the path's x speed instead.
  EXPECT_FLOAT_EQ(Flights().GetFlightShotAngle(e, shot, false, 1, 0.3f).z, 90);
  // The enemy is mirrored in x: the path's x speed is negated.
  const engine::Vector3 p = Flights().GetFlightShotPos(e, shot, 0, 1, false, 0.25f);
  // Step 0 is over and gives 1 * 0.5 = 0.5 in x, negated to -0.5. Step 1 has run for 0.25 s at
  // speed 2, which gives 0.5 in y.
  EXPECT_NEAR(p.x, -0.5f, 1e-5);
  EXPECT_NEAR(p.y, 0.5f, 1e-5);
}

struct PathLoop {
  bool potLoop;
  std::vector<int> steps;  // the muzzle step carried by each shot
};
void PrintTo(const PathLoop& c, std::ostream* os) { *os << (c.potLoop ? "looping" : "ending"); }


class MuzzleStepTest : public FiringTest, public ::testing::WithParamInterface<PathLoop> {};

TEST_P(MuzzleStepTest, AnEndedPathStaysOnItsLastStepUnlessItLoops) {
  FlightConfig& cfg = AddFlight(1);
  ::FlightShot gun = Gun(50, 0, &AddBullet(1001));  // one shot per step
  // The gun is a local copy. The loop flag and the path must be set before it is copied into the
  // config, as later changes wouldn't reach the flight.
  gun.potLoop = GetParam().potLoop;
  gun.potLogics.resize(2);  // zero-length steps: each shot moves on
  cfg.flightFlies[0].shots = {gun};
  MakePlayer();
  std::vector<int> steps;
  auto& group = Game().GetGroup(GameMatcher::ShotBulletLogic());
  // Four shots: two walk the path, and two more tell a path that stays on step 1 from one that
  // goes back to step 0.
  for (int i = 0; i < 4; ++i) {
    const int before = group.count();
    Flights().FlightShot();
    // The entity just made is the last one of the group, at index count - 1. It is read only if
    // the count grew, so that an older shot isn't noted twice.
    if (group.count() > before) steps.push_back(group.entities()[static_cast<std::size_t>(group.count() - 1)]->shotBulletLogic().potLogic);
  }
  EXPECT_EQ(steps, GetParam().steps);
}

// With two steps, 0 and 1, the third shot decides: an ending path gives 1 again and a looping one
// gives 0.
INSTANTIATE_TEST_SUITE_P(Paths, MuzzleStepTest,
                         ::testing::Values(PathLoop{false, {0, 1, 1, 1}}, PathLoop{true, {0, 1, 0, 1}}));

// The stop comes from a skill the player created. It holds the enemy's gun, not the player's, and
// ends with the skill.
TEST_F(FiringTest, TimeStopKeepsThePlayerFiringWhileEnemiesHold) {
  FlightConfig& enemyCfg = AddFlight(101);
  enemyCfg.flightFlies[0].shots = {Gun(50, 0, &AddBullet(2001))};
  // A shotCount of -1 puts no limit on the number of shots, so nothing but the time stop can hold
  // this enemy back.
  enemyCfg.flightFlies[0].shotCount = -1;
  FlightConfig& cfg = AddFlight(1);
  cfg.flightFlies[0].shots = {Gun(50, 0, &AddBullet(1001))};
  GameEntity* player = MakePlayer();
  GameEntity* enemy = Flights().InitEnemy(101, EnemyType::Trash, 0, {0, 0}, 0, 0, 1, false, false, 0, nullptr);

  SkillStateBase& stop = AddSkill(900);
  stop.EffectDatas.emplace_back();
  stop.EffectDatas[0].effectType = SkillEffectType::TimeStaticStop;
  // Equal minimum and maximum leave no range to roll in, so the effect's value is fixed at 1.
  stop.EffectDatas[0].minData = stop.EffectDatas[0].maxData = 1;
  stop.affectTrggle = true;  // one layer at once
  GameEntity* skill = Manager_SkillCreator::Instance().CreateSkillEntity(900, player, false, false, false, 0);
  ASSERT_NE(skill, nullptr);

  Flights().FlightShot();
  Flights().FlightShot();
  int mine = 0, theirs = 0;
  // Shots of both sides are in one group, and the creator is what tells them apart.
  for (GameEntity* logic : Game().GetGroup(GameMatcher::ShotBulletLogic()))
    (logic->shotCreatorEntity().creator.get() == player ? mine : theirs)++;
  EXPECT_EQ(mine, 2);
  EXPECT_EQ(theirs, 0);
  // A shot held back by the time stop isn't counted as fired. This differs from a bullet held back
  // by the one-at-a-time rule, which does count.
  EXPECT_EQ(enemy->enemyEntityData().enemy->m_shotCount, 0);

  // Marking the skill is enough: its entity isn't destroyed here, and the enemy fires in the very
  // next step.
  skill->isIsDelete(true);
  Flights().FlightShot();
  EXPECT_EQ(enemy->enemyEntityData().enemy->m_shotCount, 1);
}

// With allStop set, a member that has reached its stop still holds its fire until the others of
// its group have stopped too. Both enemies are in group 4, the fifth argument of InitEnemy.
TEST_F(FiringTest, AStoppedGroupOpensFireTogether) {
  FlightConfig& cfg = AddFlight(101);
  cfg.flightFlies[0].shots = {Gun(50, 0, &AddBullet(2001))};
  cfg.flightFlies[0].shotCount = -1;
  cfg.flightFlies[0].allStop = true;
  cfg.flightFlies[0].beforeTime = 1;
  GameEntity* a = Flights().InitEnemy(101, EnemyType::Trash, 0, {0, 0}, 4, 0, 1, false, false, 0, nullptr);
  GameEntity* b = Flights().InitEnemy(101, EnemyType::Trash, 1, {0, 0}, 4, 0, 1, false, false, 0, nullptr);
  EnemyData* ea = a->enemyEntityData().enemy;
  EnemyData* eb = b->enemyEntityData().enemy;
  // Only the second has stopped (reached its stop time), so the group holds.
  eb->m_beforeStopReal = 1;
  // The stop time in the config is 1. Setting both counters to 1 puts the enemy at its stop
  // without running any movement.
  eb->m_beforeStop = 1;
  Flights().FlightShot();
  EXPECT_EQ(ShotLogicCount(), 0);
  // The test never sets m_stop; FlightShot does. A member is marked as stopped even in a step in
  // which the group keeps it from firing.
  EXPECT_TRUE(eb->m_stop);
  EXPECT_FALSE(ea->m_stop);
  // Now the first stops too: both fire in this step, the second through the second pass.
  ea->m_beforeStopReal = 1;
  ea->m_beforeStop = 1;
  Flights().FlightShot();
  EXPECT_EQ(ea->m_shotCount, 1);
  EXPECT_EQ(eb->m_shotCount, 1);
}

// Members of stop-together groups: the group each is in, the step from which it has stopped (0
// never), the step from which it flies on again (0 never) and the step whose start destroys it
// (0 never).
struct StopGroupCase {
  const char* name;
  // Parallel lists: entry i of each belongs to member i. All four must have the same length,
  // because they are indexed without a check.
  std::vector<int> group, stopsAt, movesAt, goneAt;
  int steps;
};
void PrintTo(const StopGroupCase& c, std::ostream* os) { *os << c.name; }

class StopGroupTest : public FiringTest, public ::testing::WithParamInterface<StopGroupCase> {};

// In every step a member fires exactly when a plain look at its group, after the step, finds every
// member still there stopped: what the firing learns of a group within a step gives the same
// answers as asking afresh.
TEST_P(StopGroupTest, MembersFireInTheStepTheWholeGroupHasStopped) {
  const StopGroupCase c = GetParam();
  FlightConfig& cfg = AddFlight(101);
  cfg.flightFlies[0].shots = {Gun(50, 0, &AddBullet(2001))};
  cfg.flightFlies[0].shotCount = -1;
  cfg.flightFlies[0].allStop = true;
  cfg.flightFlies[0].beforeTime = 1;
  std::vector<GameEntity*> members;
  // Members are made in list order, and i is passed as the place in the wave. The order matters to
  // cases such as TheLastToStopIsTheFirst, where the stops come in the reverse order.
  for (std::size_t i = 0; i < c.group.size(); ++i)
    members.push_back(Flights().InitEnemy(101, EnemyType::Trash, static_cast<int>(i), {0, 0}, c.group[i], 0, 1,
                                          false, false, 0, nullptr));
  std::vector<int> shots(members.size(), 0);
  for (int step = 1; step <= c.steps; ++step) {
    for (std::size_t i = 0; i < members.size(); ++i) {
      if (!members[i]) continue;
      // Runs before FlightShot, so the member is already missing in the step named by goneAt. The
      // null pointer keeps later steps and the check below from touching a destroyed entity.
      if (c.goneAt[i] == step) {
        members[i]->Destroy();
        members[i] = nullptr;
        continue;
      }
      EnemyData& e = *members[i]->enemyEntityData().enemy;
      // Tested before stopsAt, so flying on wins once both steps have passed. In OneFliesOnAgain
      // the middle member has stopped in steps 1 and 2 and flies again from step 3.
      if (c.movesAt[i] != 0 && step >= c.movesAt[i]) {
        e.m_beforeStopReal = e.m_beforeStop = 0;
        // Has to be cleared along with the counters, as an earlier FlightShot may have set it.
        e.m_stop = false;
      } else if (c.stopsAt[i] != 0 && step >= c.stopsAt[i]) {
        e.m_beforeStopReal = e.m_beforeStop = 1;
      }
    }
    Flights().FlightShot();
    for (std::size_t i = 0; i < members.size(); ++i) {
      if (!members[i]) continue;
      EnemyData* e = members[i]->enemyEntityData().enemy;
      // m_shotCount only grows, so firing shows as a rise since the last step. The gun is due in
      // every step, which leaves the group as the one thing that can hold it.
      const bool fired = e->m_shotCount > shots[i];
      shots[i] = e->m_shotCount;
      // Asked after the step with the final state of every member, so it serves as the answer the
      // firing pass must have reached for each of them.
      EXPECT_EQ(fired, Flights().IsAllStop(members[i]->flightEntityData().flight, e))
          << "member " << i << " step " << step;
    }
  }
}

// OneAtATimeInTurn holds through steps 1 to 3, then all four fire in steps 4 and 5. In
// TheOneHoldingGoes the group waits for member 1 until that is destroyed at step 3, and the other
// two fire from then on. GroupsInterleaved keeps two groups apart: group 4 fires from step 2, when
// its last member stops, while group 5 never fires because member 3 never stops.
INSTANTIATE_TEST_SUITE_P(
    Groups, StopGroupTest,
    ::testing::Values(
        StopGroupCase{"AllStopTogether", {4, 4, 4}, {1, 1, 1}, {0, 0, 0}, {0, 0, 0}, 3},
        StopGroupCase{"TheMiddleOneHolds", {4, 4, 4}, {1, 0, 1}, {0, 0, 0}, {0, 0, 0}, 3},
        StopGroupCase{"OneAtATimeInTurn", {4, 4, 4, 4}, {1, 2, 3, 4}, {0, 0, 0, 0}, {0, 0, 0, 0}, 5},
        StopGroupCase{"TheLastToStopIsTheFirst", {4, 4, 4, 4}, {4, 3, 2, 1}, {0, 0, 0, 0}, {0, 0, 0, 0}, 5},
        StopGroupCase{"OneFliesOnAgain", {4, 4, 4}, {1, 1, 1}, {0, 3, 0}, {0, 0, 0}, 4},
        StopGroupCase{"TheOneHoldingGoes", {4, 4, 4}, {1, 0, 1}, {0, 0, 0}, {0, 3, 0}, 4},
        StopGroupCase{"AStoppedOneGoes", {4, 4, 4}, {1, 1, 2}, {0, 0, 0}, {0, 2, 0}, 3},
        StopGroupCase{"GroupsInterleaved", {4, 5, 4, 5, 4}, {1, 1, 1, 0, 2}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, 3},
        StopGroupCase{"AloneInItsGroup", {4, 5}, {1, 2}, {0, 0}, {0, 0}, 2}),
    [](const ::testing::TestParamInfo<StopGroupCase>& info) { return std::string(info.param.name); });

// The first call makes the entity and puts the bullet's id into m_oneBullet. The second and third
// find the id there and make nothing, yet raise m_shotCount to the limit of 3. The fourth is past
// the limit and changes nothing.
TEST_F(FiringTest, OneAtATimeBulletsWaitForTheLastToGoButStillCount) {
  BulletConfig& laser = AddBullet(2009);
  laser.isOneBullet = true;
  FlightConfig& cfg = AddFlight(101);
  cfg.flightFlies[0].shots = {Gun(50, 0, &laser)};
  cfg.flightFlies[0].shotCount = 3;
  GameEntity* e = Flights().InitEnemy(101, EnemyType::Trash, 0, {0, 0}, 0, 0, 1, false, false, 0, nullptr);
  Flights().FlightShot();
  Flights().FlightShot();
  Flights().FlightShot();
  Flights().FlightShot();
  EXPECT_EQ(ShotLogicCount(), 1);
  EXPECT_EQ(e->enemyEntityData().enemy->m_shotCount, 3) << "the limit is reached as if it had fired";
  EXPECT_EQ(e->flightEntityData().flight->m_oneBullet, (std::vector<std::int64_t>{2009}));
}

TEST_F(FiringTest, AOneAtATimeBulletWithAnotherModelIsClearedAndFiredAgain) {
  // Static, so that the lambda below can reach it without a capture.
  static std::string asked;
  FlightHooks::clearBullet = [](GameEntity*, std::int64_t id, const std::string& path) {
    asked = std::to_string(id) + " " + path;
    return true;
  };
  BulletConfig& laser = AddBullet(1009);
  laser.isOneBullet = true;
  laser.objPath = "Laser.prefab";
  // Another model for the same bullet. The skill below adds 1 to the vertical shots, which selects
  // this first entry in place of objPath.
  laser.changes = {{"LaserWide.prefab", {}}};
  FlightConfig& cfg = AddFlight(1);
  cfg.flightFlies[0].shots = {Gun(50, 0, &laser)};
  GameEntity* player = MakePlayer();
  SkillStateBase& rows = AddSkill(950);
  rows.affectTrggle = true;
  SkillEffectData& e = rows.EffectDatas.emplace_back();
  e.effectType = SkillEffectType::AddBulletShotVertical;
  e.minData = e.maxData = 1;
  // Created before any shot, so both calls already see the changed model.
  Manager_SkillCreator::Instance().CreateSkillEntity(950, player, false, false, false, 0);
  Flights().FlightShot();
  Flights().FlightShot();
  EXPECT_EQ(ShotLogicCount(), 2);
  // The hook is given the path of the changed model, not the bullet's own objPath. It answers
  // true, and the second call makes a second entity instead of waiting for the first bullet to go.
  EXPECT_EQ(asked, "1009 LaserWide.prefab");
}

TEST_F(FiringTest, ShotCounts) {
  BulletConfig& b = AddBullet(1001);
  b.bulletHorizonNum = 3;
  b.bulletVerticalNum = 2;
  b.maxDamageTime = 2;
  WeaponConfig& w = AddWeapon(7, WeaponType::MainWeapon);
  w.shots = {Gun(4, 0, &b)};
  // 24 is the rate 4 times 3 times 2. Weapon 7 is given without a shot, so the shot comes from its
  // config.
  EXPECT_EQ(Flights().GetWeaponShotCountBase(7, nullptr), 24);
  // Ids 120 and 121 have no weapon config here. The count and the rate are then 0, even when a
  // valid shot is passed along.
  EXPECT_EQ(Flights().GetWeaponShotCountBase(120, &w.shots[0]), 0);
  EXPECT_EQ(Flights().GetWeaponShotCountBase(121, nullptr), 0);
  EXPECT_EQ(Flights().GetWeaponShotRate(7, 0), 4);
  EXPECT_EQ(Flights().GetWeaponShotRate(121, 0), 0);

  GameEntity* player = PlayerWithGun(0.5f, 0);
  const ::FlightShot slow = Gun(0.5f, 0, &b);
  EXPECT_EQ(Flights().GetFlightShotCount(player, slow, 0), 12) << "the rate is raised to 1";
  AddFlight(101);
  GameEntity* e = Flights().InitEnemy(101, EnemyType::Trash, 0, {0, 0}, 0, 0, 1, false, false, 0, nullptr);
  // The same gun gives 12 for the player and 2 for an enemy: the count depends on who fires, so
  // one result can't stand in for the other.
  EXPECT_EQ(Flights().GetFlightShotCount(e, slow, 0), 2);
}

// The index counts within the last list, and earlier lists are added whole. Index 0 gives 2 + 3 =
// 5 and index 2 gives 5 + 4 + 5 = 14. Index 9 is past the end, so the sum stops after the third
// entry, whose untouched showCount adds 1, and gives 15.
TEST_F(FiringTest, BatchIndexCountsShowsOfEarlierListsAndTheFirstOfTheLast) {
  std::vector<FlightShow> first(2), last(3);
  first[0].showCount = 2;
  first[1].showCount = 3;
  last[0].showCount = 4;
  last[1].showCount = 5;
  const std::vector<const std::vector<FlightShow>*> lists = {&first, &last};
  EXPECT_EQ(Flights().BatchIdx(0, lists), 5);
  EXPECT_EQ(Flights().BatchIdx(2, lists), 14);
  EXPECT_EQ(Flights().BatchIdx(9, lists), 15);
}

TEST_F(FiringTest, TriggerBulletsThatReplaceTheMainBulletFireAlone) {
  BulletConfig& main = AddBullet(1101);
  BulletConfig& extra = AddBullet(1102);
  SkillStateBase& trigger = AddSkill(800);
  trigger.EffectDatas.emplace_back();
  SkillEffectData& e = trigger.EffectDatas[0];
  e.effectType = SkillEffectType::TriggerBullet;
  e.obj = ObjType::Weapon;
  e.kind = 1;
  e.minData = e.maxData = 1;
  e.triggerBulletDatas.emplace_back();
  // This gun and the weapon's own are both due in every step, so a single FlightShot shows whether
  // one replaces the other.
  e.triggerBulletDatas[0].shotLogic = Gun(50, 0, &extra);
  e.triggerBulletDatas[0].damageRatio = 0.5f;
  e.triggerBulletDatas[0].replaceMainWeaponBullet = true;
  trigger.affectTrggle = true;
  WeaponConfig& w = AddWeapon(3, WeaponType::MainWeapon);
  w.shots = {Gun(50, 0, &main)};
  // The weapon names the skill by id, so skill 800 is completed above before the weapon is
  // equipped.
  w.skillIds = {800};
  GameEntity* player = MakePlayer();
  Weapon& rolled = RollWeapon(3);
  Flights().EquipOneWeapon(&rolled, true, false, false);
  // The weapon's gun, its skill's trigger bullet, and the slot the skill reserved when it was made.
  EXPECT_EQ(player->lastMainWeaponShot().count, 3);
  Flights().FlightShot();
  auto& group = Game().GetGroup(GameMatcher::ShotBulletLogic());
  // Both guns were due, but the replacing bullet suppresses the main one, so just one entity
  // exists.
  ASSERT_EQ(group.count(), 1);
  GameEntity* logic = *group.begin();
  EXPECT_EQ(logic->shotBulletLogic().shot->bulletDB, &extra);
  // The trigger's shot has from 1 and a ShotSkillTrigger with its damage ratio. The shot of a
  // flight's own gun, checked further up, has from 0 and no such component.
  EXPECT_EQ(logic->shotBulletLogic().from, 1);
  ASSERT_TRUE(logic->hasShotSkillTrigger());
  EXPECT_FLOAT_EQ(logic->shotSkillTrigger().damageRatio, 0.5f);
}

}  // namespace
}  // namespace qo_test
