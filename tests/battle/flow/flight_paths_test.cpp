/*
 * Drives enemies through configured flight steps on a stepped engine and checks where they are at
 * known times. A test registers a flight config, fills its steps and loops, spawns an enemy from
 * it, advances the frames and reads the position from FlightData and the step progress from
 * EnemyData. A step is a timed leg followed by a wait; loops, automatic destinations and removal
 * outside the field build on that. Configs have to be filled before the spawn that uses them, and
 * expected positions are worked out by hand from speed and time.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "battle/flow/wave_fixture.h"
#include "engine/core/time.h"

namespace qo_test {
namespace {

class FlightPathsTest : public WaveTest {
 protected:
  FlightPathsTest() { RunPipeline(false); }

  // Position and index are what the tests vary; the index is the flight's place in its show and
  // matters only where a step staggers its stops.
  GameEntity* Spawn(int id, engine::Vector2 at, int index = 0, EnemyType type = EnemyType::Trash) {
    GameEntity* e = Flights().InitEnemy(id, type, index, at, 0, 0, 1, false, false, 0, nullptr);
    EXPECT_NE(e, nullptr);
    return e;
  }
  static EnemyData& Enemy(GameEntity* e) { return *e->enemyEntityData().enemy; }
  static FlightData& Flight(GameEntity* e) { return *e->flightEntityData().flight; }
  // Frames of `dt` real seconds (time scale 1).
  void Frames(int n, float dt) {
    for (int i = 0; i < n; ++i) eng().Step(dt);
  }
  // A step that moves only along y: negative speed goes down. Leaving beforeTime at 0 makes a pure
  // wait of afterTime seconds.
  static ::FlightFly Leg(float speedY, float beforeTime, float afterTime = 0) {
    ::FlightFly f;
    f.speedY = speedY;
    f.beforeTime = beforeTime;
    f.afterTime = afterTime;
    return f;
  }
};

// Whatever the frame times, a leg ends exactly where its time runs out.
class LegEndTest : public FlightPathsTest, public ::testing::WithParamInterface<float> {};

TEST_P(LegEndTest, EndsExactlyAtItsLength) {
  FlightConfig& c = AddFlight(101);
  // The wait of 10 s outlasts the run, so the enemy stays in this step and its resting place can
  // be read.
  c.flightFlies = {Leg(-4, 1.5f, 10)};
  GameEntity* e = Spawn(101, {1, 6});
  // About three seconds whatever the frame time, twice the length of the leg. At 0.33 s the leg's
  // end at 1.5 s falls between the fourth frame (1.32 s) and the fifth (1.65 s), so a mover that
  // used whole frames would overshoot y 0 by 0.6.
  Frames(static_cast<int>(3 / GetParam()), GetParam());
  EXPECT_NEAR(Flight(e).m_position.y, 6 - 4 * 1.5f, 1e-4f);
  EXPECT_NEAR(Flight(e).m_position.x, 1, 1e-6f);
  EXPECT_FLOAT_EQ(Enemy(e).m_beforeStopReal, 1.5f);
}

// Suite names may hold only letters, digits and underscores, so the rate is cut to a whole number:
// 0.07 gives Frame14 and 0.33 gives Frame3.
INSTANTIATE_TEST_SUITE_P(FrameTimes, LegEndTest, ::testing::Values(1.0f / 60, 1.0f / 45, 0.07f, 0.33f),
                         [](const auto& info) { return "Frame" + std::to_string(static_cast<int>(1 / info.param)); });

TEST_F(FlightPathsTest, StepsFollowOneAnotherAndTheLastStepKeepsItsPlace) {
  FlightConfig& c = AddFlight(101);
  ::FlightFly turn = Leg(0, 1, 0);
  turn.speedX = 2;
  turn.angle = 90;
  // Timeline: the leg runs to 1 s and its wait to 1.5 s, the second step only waits until 1.75 s,
  // and the turn moves x by 2 until 2.75 s. The checks at 1.2, 1.7 and 3.7 s each fall inside one
  // of these spans or after the last.
  c.flightFlies = {Leg(-4, 1, 0.5f), Leg(0, 0, 0.25f), turn};
  GameEntity* e = Spawn(101, {0, 6});
  eng().StepSeconds(1.2f);
  EXPECT_EQ(Enemy(e).m_flyIdx, 0);  // waiting after its leg
  eng().StepSeconds(0.5f);
  EXPECT_EQ(Enemy(e).m_flyIdx, 1);  // a step without a leg goes straight to its wait
  EXPECT_NEAR(Flight(e).m_position.y, 2, 1e-4f);
  eng().StepSeconds(2);
  EXPECT_EQ(Enemy(e).m_flyIdx, 2);
  EXPECT_NEAR(Flight(e).m_position.x, 2, 1e-3f);
  // The target angle of the step turns the view's rotation glide.
  EXPECT_FLOAT_EQ(e->transformLerpRot().lerpRot.z, 90);
  // Two more seconds after the last step ended: its speed must no longer act.
  eng().StepSeconds(2);
  EXPECT_NEAR(Flight(e).m_position.x, 2, 1e-3f);
}

TEST_F(FlightPathsTest, FlightsOfAShowStopStaggeredAlongOneLine) {
  FlightConfig& c = AddFlight(101);
  ::FlightFly brake = Leg(-6, 2, 5);
  brake.accelerationY = 3;
  brake.beforePosDelta = 1;
  // Without a delta the leg covers 6 x 2 - 0.5 x 3 x 2 x 2 = 6 units, which takes the first flight
  // from y 6 to y 0. The delta of 1 takes one unit off per index, so the three come to rest at y
  // 0, 1 and 2.
  c.flightFlies = {brake};
  std::vector<GameEntity*> show;
  for (int k = 0; k < 3; ++k) show.push_back(Spawn(101, {static_cast<float>(k), 6}, k));
  eng().StepSeconds(2.5f);
  // 6 units for the first, one less for each later flight (cut to two decimals of time).
  for (int k = 0; k < 3; ++k) EXPECT_NEAR(Flight(show[k]).m_position.y, 6 - (6 - k), 0.03f) << "flight " << k;
  EXPECT_TRUE(errors_.empty());
}

TEST_F(FlightPathsTest, ALoopRepeatsUntilTheHealthFallsToItsMark) {
  FlightConfig& c = AddFlight(301, EnemyType::Boss);
  c.flightFlies = {Leg(-2, 0.5f), Leg(0, 0, 0.2f), Leg(0, 0, 0.2f), Leg(0, 0, 0.2f)};
  FlightFlyLoop loop;
  loop.loopList = {1, 2};
  // -1 sets no limit on the rounds, which leaves the health mark as the only way out of the loop.
  loop.loopTime = -1;
  loop.loopBlood = 0.5f;
  loop.loopEnd = 3;
  c.flightLoops = {loop};
  GameEntity* e = Spawn(301, {0, 6}, 0, EnemyType::Boss);
  std::vector<int> steps;
  for (int f = 0; f < 240; ++f) {
    eng().StepFrames(1);
    // Only changes of step are recorded, so a step that lasts many frames appears once per visit.
    if (steps.empty() || steps.back() != Enemy(e).m_flyIdx) steps.push_back(Enemy(e).m_flyIdx);
    // After about 2.5 s, when several rounds have passed. The health is set to exactly the mark,
    // so the comparison has to include equality.
    if (f == 150) Flight(e).m_currentHP = Flight(e).m_totalHP * 0.5f;
  }
  ASSERT_GE(steps.size(), 6u);
  EXPECT_EQ(std::vector<int>(steps.begin(), steps.begin() + 5), (std::vector<int>{0, 1, 2, 1, 2}));
  EXPECT_EQ(steps.back(), 3);
  EXPECT_EQ(Enemy(e).m_loopIdx, -1);
  // Between the first step and the last one nothing but the two looped steps may appear, so the
  // exit goes straight to step 3.
  for (std::size_t i = 1; i + 1 < steps.size(); ++i) EXPECT_TRUE(steps[i] == 1 || steps[i] == 2);
}

TEST_F(FlightPathsTest, ALoopWithAFixedNumberOfRoundsEnds) {
  FlightConfig& c = AddFlight(301, EnemyType::Boss);
  c.flightFlies = {Leg(0, 0, 0.1f), Leg(0, 0, 0.1f), Leg(0, 0, 0.1f)};
  FlightFlyLoop loop;
  loop.loopList = {0, 1};
  // The first pass counts as a round: two rounds give 0, 1, 0, 1 and then the exit to step 2.
  loop.loopTime = 2;
  loop.loopEnd = 2;
  c.flightLoops = {loop};
  GameEntity* e = Spawn(301, {0, 6}, 0, EnemyType::Boss);
  std::vector<int> steps{0};
  for (int f = 0; f < 120; ++f) {
    eng().StepFrames(1);
    if (steps.back() != Enemy(e).m_flyIdx) steps.push_back(Enemy(e).m_flyIdx);
  }
  EXPECT_EQ(steps, (std::vector<int>{0, 1, 0, 1, 2}));
}

// An automatic step picks its destination in the band of the field, flies there and swings;
// the same seed gives the same path.
TEST_F(FlightPathsTest, AutomaticStepsDrawTheirDestinationsFromTheSeed) {
  FlightConfig& c = AddFlight(201, EnemyType::Elite);
  ::FlightFly roam;
  roam.isAuto = true;
  roam.speedY = -3;
  roam.afterTime = 1.5f;
  roam.autoMinY = 0.25f;
  roam.autoMaxY = 0.5f;
  c.flightFlies = {Leg(-3, 0.5f), roam};
  auto run = [&](int seed) {
    // Both generators are seeded, because a draw from one left in its old state could make two
    // runs of the same seed differ.
    RuntimeUtilities::Random::SetSeed(seed);
    engine::Random::InitState(seed);
    GameEntity* e = Spawn(201, {0, 7}, 0, EnemyType::Elite);
    std::vector<engine::Vector3> path;
    bool inBand = true;
    int swings = 0;
    for (int f = 0; f < 600; ++f) {
      eng().StepFrames(1);
      path.push_back(Flight(e).m_position);
      const EnemyData& d = Enemy(e);
      // The band and swing target are compared only in the automatic step and once NoAutoBound()
      // says that the bounds have been set.
      if (d.m_flyIdx == 1 && !d.NoAutoBound()) {
        // Band: x in [left + 2, right - 2]; y in [up - H x 0.5, up - H x 0.25] (up 8, H 16).
        inBand = inBand && d.m_minX == -4 && d.m_maxX == 4 && d.m_minY == 0 && d.m_maxY == 4;
        inBand = inBand && d.m_swingPos.x >= -4 && d.m_swingPos.x <= 4 && d.m_swingPos.y >= 0 && d.m_swingPos.y <= 4;
      }
      swings = std::max(swings, d.m_swing);
      EXPECT_GE(Flight(e).m_position.y, -8.0f);
      EXPECT_LE(Flight(e).m_position.x, 6.0f);
      EXPECT_GE(Flight(e).m_position.x, -6.0f);
    }
    EXPECT_TRUE(inBand);
    EXPECT_GT(swings, 30);  // it swings through several phases while it waits
    EXPECT_TRUE(Enemy(e).m_swingTag == 1 || Enemy(e).m_swingTag == 2);
    // The enemy is marked and one frame is run before the next call, so that each run starts
    // without the one before it.
    e->isIsDelete(true);
    eng().StepFrames(1);
    return path;
  };
  const auto a = run(11);
  const auto b = run(11);
  const auto other = run(12);
  ASSERT_EQ(a.size(), b.size());
  for (std::size_t i = 0; i < a.size(); ++i) {
    EXPECT_EQ(a[i].x, b[i].x);
    EXPECT_EQ(a[i].y, b[i].y);
  }
  bool differs = false;
  // One differing x anywhere is enough; the first leg is the same for every seed, so the paths
  // cannot differ from their start.
  for (std::size_t i = 0; i < a.size(); ++i) differs = differs || a[i].x != other[i].x;
  EXPECT_TRUE(differs);
}

TEST_F(FlightPathsTest, AnAutomaticStepWithoutSpeedStaysPut) {
  FlightConfig& c = AddFlight(201, EnemyType::Elite);
  ::FlightFly still;
  still.isAuto = true;
  still.afterTime = 0.5f;
  c.flightFlies = {still};
  GameEntity* e = Spawn(201, {2, 3}, 0, EnemyType::Elite);
  engine::Vector3 dest;
  // Called directly as well as through the frames: no speed is set, so the travel time has to come
  // out as 0 and the step goes on to its wait.
  EXPECT_EQ(FlightsFlySystem::CalAutoBeforeStopTime(Flight(e), Enemy(e), still, dest), 0);
  eng().StepSeconds(2);
  EXPECT_FLOAT_EQ(Flight(e).m_position.x, 2);
  EXPECT_FLOAT_EQ(Flight(e).m_position.y, 3);
}

TEST_F(FlightPathsTest, OrdinaryEnemiesFarOutsideAreRemovedButNotBosses) {
  FlightConfig& trash = AddFlight(101);
  // Both flights take the same path at 10 units a second, so the enemy type alone decides which
  // one is removed.
  trash.flightFlies = {Leg(-10, 5)};
  FlightConfig& boss = AddFlight(301, EnemyType::Boss);
  boss.flightFlies = {Leg(-10, 5)};
  GameEntity* t = Spawn(101, {0, 0});
  GameEntity* b = Spawn(301, {0, 0}, 0, EnemyType::Boss);
  const int bossId = Flight(b).m_index;
  eng().StepSeconds(1.5f);  // y -15: still inside twice the bottom bound (-16)
  EXPECT_TRUE(t->isEnabled());
  eng().StepSeconds(0.3f);  // y -18
  // The first enemy's pointer is not used again from here on, since its entity has been removed;
  // the list and the boss's index are asked instead.
  EXPECT_EQ(Flights().GetAllEnemies().size(), 1u);
  EXPECT_EQ(Flights().GetFlight(bossId), b);
  EXPECT_EQ(Data().battlesDestroy.count(101), 0u);  // without a view it is not counted
}

TEST_F(FlightPathsTest, AStepNamedByALoopThatDoesNotExistIsLoggedAndThePathEnds) {
  FlightConfig& c = AddFlight(301, EnemyType::Boss);
  c.flightFlies = {Leg(0, 0, 0.1f), Leg(0, 0, 0.1f)};
  FlightFlyLoop loop;
  loop.loopList = {0};
  loop.loopTime = 1;
  loop.loopEnd = 7;  // no such step
  c.flightLoops = {loop};
  GameEntity* e = Spawn(301, {0, 6}, 0, EnemyType::Boss);
  eng().StepSeconds(1);
  EXPECT_TRUE(Logged("flight 301 names step 7"));
  // The index stays on a step that exists instead of taking the 7 from the loop.
  EXPECT_EQ(Enemy(e).m_flyIdx, 1);
}

}  // namespace
}  // namespace qo_test
