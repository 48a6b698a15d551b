/*
 * Checks how bullets move, turn, age and end, mostly by making one from a config in a BulletScene,
 * stepping whole frames and comparing its record, its view and its delete flag with values worked
 * out by hand. Some tests go round the scene and call the fly job, the step builder or IsPlain
 * directly. Where a short way must equal the full one, twins are compared bit by bit, and the last
 * tests do the same for a whole seeded world at one and at eight workers. The queue, the bullet
 * store and the shot list are singletons, so what a test leaves in them can reach the next.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "battle/combat/bullet_bounds.h"
#include "battle/combat/bullet_motion.h"
#include "battle/combat/bullet_pose.h"
#include "support/bullet_scene.h"
#include "engine/core/jobs.h"

namespace {

using qo_test::BulletScene;
// The scene's own frame length, so sums worked out by hand and stepped frames agree. It is 1/60 s,
// as the homing test shows: 90 degrees a second turn 1.5 degrees in a frame.
constexpr float kDt = BulletScene::kFrame;

// Gives the live record, not a copy: the tests write through it to put a bullet into a state that
// play would take many frames to reach.
BulletData& Data(GameEntity* e) { return *e->bulletEntityData().bullet; }

// A vector's components as bits, so that a -0 and a +0 differ.
std::vector<std::uint32_t> Bits(engine::Vector3 v) {
  return {std::bit_cast<std::uint32_t>(v.x), std::bit_cast<std::uint32_t>(v.y), std::bit_cast<std::uint32_t>(v.z)};
}

// ---- The limited speed of one velocity component -------------------------------------------

struct LimitCase {
  const char* name;
  // Start speed, acceleration per second and limit. A limit of 0 means there is none.
  float v, a, limit;
  int frames;
  float expected;
};

class LimitedSpeed : public ::testing::TestWithParam<LimitCase> {};

TEST_P(LimitedSpeed, FollowsTheRule) {
  const LimitCase& c = GetParam();
  float v = c.v;
  // Each result is the next frame's input, so a limit that failed to hold would drift further with
  // each frame.
  for (int i = 0; i < c.frames; ++i) v = BulletFlyJob::LimitedSpeed(v, c.a, c.limit, kDt);
  EXPECT_NEAR(v, c.expected, 1e-5);
}

// The limit works in the direction of the acceleration: a positive one caps from above, a negative
// one from below. From 2 at 4 a second the speed reaches 6 after 60 frames, and the other 60 show
// that it stays. Decelerating from 0 gives -0.05, which is under the limit of 5, so the speed
// jumps up to 5 at once. With no acceleration the limit is not looked at, and 8 stays 8.
INSTANTIATE_TEST_SUITE_P(
    Cases, LimitedSpeed,
    ::testing::Values(LimitCase{"ReachesTheLimitAndStays", 2, 4, 6, 120, 6},
                      LimitCase{"NoLimitKeepsAccelerating", 2, 4, 0, 60, 6.0000005f},
                      LimitCase{"BeyondTheLimitSnapsAtOnce", 8, 4, 6, 1, 6},
                      LimitCase{"WithoutAccelerationNothingIsLimited", 8, 0, 6, 1, 8},
                      LimitCase{"NegativeAccelerationStopsAtANegativeLimit", 0, -3, -5, 200, -5},
                      LimitCase{"DeceleratingBelowAPositiveLimitSnapsToIt", 0, -3, 5, 1, 5}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Queueing -------------------------------------------------------------------------------

struct QueueCase {
  const char* name;
  float addX, addY, limitX, worldXLimit;
  bool mirrored, cutSpeed;
  // What the queued step must hold after mirroring and the dropping of local limits; a 0 here
  // means no limit.
  float queuedLimitX, queuedLimitY, queuedWorldX;
};

class QueuedLimits : public ::testing::TestWithParam<QueueCase> {};

TEST_P(QueuedLimits, CarryTheConfigsLimits) {
  const QueueCase& c = GetParam();
  BulletScene scene;
  BulletConfig& config = scene.AddConfig(1);
  config.addSpeedX = c.addX;
  config.addSpeedY = c.addY;
  config.limitX = c.limitX;
  // The Y limits are the same in each case: mirroring turns only X, so 7 comes out as 7, or as 0
  // when the local limits are dropped, and the world's 3 stays 3.
  config.limitY = 7;
  config.worldXLimit = c.worldXLimit;
  config.worldYLimit = 3;
  GameEntity* e = scene.MakeBullet(config, {0, 0, 0}, 0, false, c.mirrored);
  // Cutting the speed is a state of the record, not a rule of the config, so it is set after the
  // bullet is made.
  Data(e).m_cutSpeed = c.cutSpeed;
  const FlyStep step = Manager_BulletFly::StepOf(Data(e), config);
  EXPECT_EQ(step.limitX, c.queuedLimitX);
  EXPECT_EQ(step.limitY, c.queuedLimitY);
  EXPECT_EQ(step.wLimitX, c.queuedWorldX);
  EXPECT_EQ(step.wLimitY, 3);
  // The homing pass queues the same step for the bullet's record.
  Manager_BulletFly::Instance().BulletMove(Data(e), config);
  BulletFlyJobHelper& q = BulletFlyJobHelper::Instance();
  ASSERT_EQ(q.count(), 1);
  // Steps and records are parallel arrays: entry 0 of both belongs to the same bullet.
  EXPECT_EQ(q.m_steps[0].limitX, c.queuedLimitX);
  EXPECT_EQ(q.m_records[0], &Data(e));
  // No frame runs here to use up the queue. Left in place, the entry would point at the record of
  // a bullet whose scene has ended, and the next test to count the queue would find one too many.
  q.ClearData();
}

// Local limits are queued only when the bullet accelerates and its speed is not cut. The world
// limits do not depend on either: the cut and mirrored bullet still carries -5.
INSTANTIATE_TEST_SUITE_P(Cases, QueuedLimits,
                         ::testing::Values(QueueCase{"Plain", 1, 2, 4, 5, false, false, 4, 7, 5},
                                           QueueCase{"MirroredNegatesX", 1, 2, 4, 5, true, false, -4, 7, -5},
                                           QueueCase{"NoAccelerationNoLocalLimits", 0, 0, 4, 5, false, false, 0, 0, 5},
                                           QueueCase{"CutSpeedNoLocalLimits", 1, 2, 4, 5, true, true, 0, 0, -5}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- The job step ----------------------------------------------------------------------------

TEST(BulletMotion, OneFrameMovesByTheTurnedLocalDisplacementAndTheWorldDisplacement) {
  BulletScene scene;
  BulletConfig& config = scene.AddConfig(1);
  config.bulletSpeedX = 1;
  config.bulletSpeedY = 10;
  config.addSpeedY = 6;
  config.worldSpeedX = 2;
  config.addWorldSpeedY = -4;
  GameEntity* e = scene.MakeBullet(config, {1, 2, 0}, 30);
  scene.Frame();

  // The speed is raised first and the move then uses the new speed plus half the acceleration
  // times the squared time: 10 becomes 10.1, and the way up is 10.1/60 + 3/3600, about 0.1692.
  const float vy = 10 + 6 * kDt;
  const float sx = 1 * kDt, sy = vy * kDt + 0.5f * 6 * kDt * kDt;
  const float r = 30 * engine::kDeg2Rad;
  const float wy = -4 * kDt;
  // Only the local displacement is turned by the bullet's angle. The world displacement is added
  // afterwards as it is, so a bullet's heading does not bend it.
  const engine::Vector3 expected{1 + sx * std::cos(r) - sy * std::sin(r) + 2 * kDt,
                                 2 + sx * std::sin(r) + sy * std::cos(r) + wy * kDt + 0.5f * -4 * kDt * kDt, 0};
  const BulletData& b = Data(e);
  EXPECT_NEAR(b.m_position.x, expected.x, 1e-5);
  EXPECT_NEAR(b.m_position.y, expected.y, 1e-5);
  // Compared exactly: the record's position must be the view's own value, not a second sum that
  // may round differently.
  EXPECT_EQ(b.m_position, b.m_transform->position());
  EXPECT_FLOAT_EQ(b.m_velocity.y, vy);
  EXPECT_FLOAT_EQ(b.m_worldSpeed.y, wy);
  // The frame uses up the steps it has queued.
  EXPECT_EQ(BulletFlyJobHelper::Instance().count(), 0);
}

// A move without accelerations or world speeds takes its short way, with the bits of the full
// sums: -0 components included, turned or not, scaled evenly or not.
TEST(BulletMotion, ASteadyMoveEndsBitIdenticalToTheFullSums) {
  struct Case {
    const char* what;
    engine::Vector3 velocity, position, scale;
    float z;
  };
  // Adding +0 to -0 gives +0, so a short way that merely skips the zero terms would leave another
  // sign bit than the full sums. The cases put -0 into speed and position for this, and the uneven
  // scale checks that it is treated alike on both ways.
  const Case cases[] = {
      {"straight up", {0, 5, 0}, {1, 2, 0}, {1, 1, 1}, 0},
      {"negative zeros", {-0.0f, -3, -0.0f}, {-0.0f, 4, -0.0f}, {1, 1, 1}, 0},
      {"still", {-0.0f, -0.0f, 0}, {-0.0f, -0.0f, -0.0f}, {1, 1, 1}, 0},
      {"turned", {2, 7, 0}, {-1, 3, 0}, {1, 1, 1}, 33},
      {"turned and scaled unevenly", {-4, 1, 0}, {0, -2, 0}, {2, 0.5f, 1}, -120},
  };
  BulletFlyJob job;
  job.Begin(nullptr, kDt);
  for (const Case& c : cases) {
    BulletData full, steady;
    for (BulletData* b : {&full, &steady}) {
      // These records have no view: the job gets a null transform and moves the pose data inside
      // the record.
      b->m_pose = 0;
      b->m_poseData.position = c.position;
      b->m_poseData.scale = c.scale;
      BulletPoses::SetEuler(b->m_poseData, {0, 0, c.z});
    }
    // The vectors left empty keep accelerations and world speeds at 0, which is what steady
    // promises below.
    FlyStep step{c.velocity, {}, {}, {}};
    job.Move(step, nullptr, full);
    // The flag is the only difference between the two moves, so any differing bit comes from the
    // short way.
    step.steady = true;
    job.Move(step, nullptr, steady);
    EXPECT_EQ(Bits(full.m_position), Bits(steady.m_position)) << c.what;
    EXPECT_EQ(Bits(full.m_velocity), Bits(steady.m_velocity)) << c.what;
    EXPECT_EQ(Bits(full.m_poseData.position), Bits(steady.m_poseData.position)) << c.what;
    EXPECT_EQ(Bits(full.m_worldSpeed), Bits(steady.m_worldSpeed)) << c.what;
  }
}

// A view keeps the sine and cosine of the angle it last moved at: each move must still take the
// view's angle of now, whether it kept its angle, turned, turned back or lies at 0 (-0 too).
TEST(BulletMotion, AViewMovesAtItsAngleOfNowWhenItTurnsBetweenMoves) {
  BulletScene scene;
  BulletConfig& config = scene.AddConfig(1);
  GameEntity* e = scene.MakeBullet(config, {0, 0, 0});
  BulletData& b = Data(e);
  engine::Transform* view = b.m_transform;
  BulletFlyJob job;
  // The job begins with the view's own parent.
  job.Begin(view->parent(), kDt);
  FlyStep step;
  step.velocity = {0, 10, 0};
  step.steady = true;
  const float s = 10 * kDt;
  // 30 twice keeps the angle, the others turn it, pass through both zeros and come back to angles
  // used before. The last one, 0.001 degrees, shifts x by about 3e-6, still more than the float
  // comparison forgives, so an angle taken as good as 0 would show.
  for (const float z : {30.0f, 30.0f, -75.0f, 0.0f, -0.0f, -75.0f, 30.0f, 1e-3f}) {
    // Back to the same start before each move, so the expected position is always that of a single
    // step from (1, 2).
    view->SetLocalPosition({1, 2, 0});
    view->SetLocalEulerAngles({0, 0, z});
    job.Move(step, view, b);
    const float r = z * engine::kDeg2Rad;
    EXPECT_FLOAT_EQ(b.m_position.x, 1 - s * std::sin(r)) << z;
    EXPECT_FLOAT_EQ(b.m_position.y, 2 + s * std::cos(r)) << z;
    EXPECT_EQ(b.m_position, view->localPosition()) << z;
  }
}

// A plain bullet (IsPlain) takes the walk's short way; a twin that differs only in asking for
// the full rules (its hit-table flag set over empty tables, which the full rules clear) must
// end every frame with the same bits and flags, at the bounds and the end of its life too.
TEST(BulletMotion, APlainBulletEndsBitIdenticalToTheFullRules) {
  struct Case {
    const char* what;
    engine::Vector3 position, velocity, accele;
    float angle, maxLife, beforeReturn;
    // With slot set the bullet's pose lives in a pose slot; without it the bullet has a view.
    bool canReturn, dontHitBound, dontDestroyOnTime, flagged, slot;
  };
  // The numbers make each event fall within the four frames stepped below. At 30 a second a bullet
  // at 14.99 rises half a unit in the first frame and passes the removal height. A life of 0.03 s
  // ends in the second frame, when the age is 0.033. A life of 0.01 s is over in the first, after
  // which the wait of 0.03 s begins.
  const Case cases[] = {
      {"straight", {1, 2, 0}, {0, 5, 0}, {}, 0, 100, 0, false, false, false, false, true},
      {"negative zeros", {-0.0f, 3, -0.0f}, {-0.0f, -4, -0.0f}, {}, 0, 100, 0, false, false, false, false, true},
      {"turned and accelerating", {-2, 0, 0}, {1, 6, 0}, {0, 3, 0}, 40, 100, 0, false, false, false, false, true},
      {"leaving the field", {0, 14.99f, 0}, {0, 30, 0}, {}, 0, 100, 0, false, false, false, false, true},
      {"leaving the field, kept", {0, 14.99f, 0}, {0, 30, 0}, {}, 0, 100, 0, false, true, false, false, true},
      {"leaving the field, turning back", {0, 14.99f, 0}, {0, 30, 0}, {}, 0, 100, 0, true, false, false, false, true},
      {"at the end of its life", {0, 0, 0}, {2, 2, 0}, {}, 10, 0.03f, 0, false, false, false, false, true},
      {"past its life, kept", {0, 0, 0}, {2, 2, 0}, {}, 10, 0.03f, 0, false, false, true, false, true},
      {"past its life, waiting to return", {0, 0, 0}, {0, 3, 0}, {}, 0, 0.01f, 0.03f, true, false, false, false, true},
      {"flagged for deletion", {0, 0, 0}, {0, 3, 0}, {}, 0, 100, 0, false, false, false, true, true},
      {"with a view", {1, -3, 0}, {-1, 4, 0}, {}, -70, 0.03f, 0, false, false, false, false, false},
  };
  for (const Case& c : cases) {
    BulletScene scene;
    BulletConfig& config = scene.AddConfig(1);
    config.maxLife = c.maxLife;
    config.beforeReturnTime = c.beforeReturn;
    config.canReturn = c.canReturn;
    config.dontHitBound = c.dontHitBound;
    config.dontDestroyOnTime = c.dontDestroyOnTime;
    // Both twins come from one config in one scene and go through the same frames, so nothing but
    // the way taken can part them.
    GameEntity* pair[2];
    for (GameEntity*& e : pair) {
      e = c.slot ? scene.MakeSlotBullet(config, c.position, c.angle) : scene.MakeBullet(config, c.position, c.angle);
      // The speed goes straight into the record, so that negative zeros arrive there as written.
      Data(e).m_velocity = c.velocity;
      Data(e).SetAccele(c.accele);
      if (c.flagged) e->isIsDelete(true);
    }
    BulletData& plain = Data(pair[0]);
    BulletData& full = Data(pair[1]);
    // These two checks must hold before comparing: if both twins took the same way, equal bits
    // would prove nothing.
    ASSERT_TRUE(IsPlain(plain, config)) << c.what;
    full.m_listsInUse = true;
    ASSERT_FALSE(IsPlain(full, config)) << c.what;
    for (int frame = 0; frame < 4; ++frame) {
      scene.Frame();
      const std::string at = std::string(c.what) + ", frame " + std::to_string(frame);
      EXPECT_EQ(Bits(plain.m_position), Bits(full.m_position)) << at;
      EXPECT_EQ(Bits(plain.m_velocity), Bits(full.m_velocity)) << at;
      EXPECT_EQ(Bits(plain.m_worldSpeed), Bits(full.m_worldSpeed)) << at;
      // Read through BulletView, which serves bullets with a pose slot and bullets with a view
      // alike.
      EXPECT_EQ(Bits(BulletView::LocalPosition(plain)), Bits(BulletView::LocalPosition(full))) << at;
      EXPECT_EQ(Bits(BulletView::LocalEuler(plain)), Bits(BulletView::LocalEuler(full))) << at;
      EXPECT_EQ(std::bit_cast<std::uint32_t>(plain.m_flyTimes), std::bit_cast<std::uint32_t>(full.m_flyTimes)) << at;
      EXPECT_EQ(std::bit_cast<std::uint32_t>(plain.passCheckDelay), std::bit_cast<std::uint32_t>(full.passCheckDelay))
          << at;
      EXPECT_EQ(plain.m_beforeReturnTime, full.m_beforeReturnTime) << at;
      EXPECT_EQ(plain.m_returning, full.m_returning) << at;
      EXPECT_EQ(plain.m_parentBullet, full.m_parentBullet) << at;
      EXPECT_EQ(pair[0]->isIsDelete(), pair[1]->isIsDelete()) << at;
    }
    EXPECT_EQ(full.m_listsInUse, c.flagged) << c.what;  // the full rules ran, but for a flagged bullet
  }
}

// What makes a bullet leave the short way: each config rule or record state that can act.
TEST(BulletMotion, AnyRuleThatCanActTakesABulletOffThePlainWay) {
  struct Case {
    const char* what;
    // One change to a fresh config or record; lambdas without captures convert to this plain
    // function pointer.
    void (*apply)(BulletConfig&, BulletData&);
    bool plain;
  };
  // Children and a summon time do nothing alone, so either one keeps the bullet plain; only
  // together do they take it off. Stages and an allowed return stay on the short way, so that way
  // has to handle both itself.
  const Case cases[] = {
      {"nothing", [](BulletConfig&, BulletData&) {}, true},
      {"a return allowed", [](BulletConfig& c, BulletData&) { c.canReturn = true; }, true},
      {"stages", [](BulletConfig& c, BulletData&) { c.stateCfgs.emplace_back(); }, true},
      {"children without a summon time", [](BulletConfig& c, BulletData&) { c.children.emplace_back(); }, true},
      {"a summon time without children", [](BulletConfig& c, BulletData&) { c.sommonTime = 1; }, true},
      {"children summoned", [](BulletConfig& c, BulletData&) { c.children.emplace_back(), c.sommonTime = 1; }, false},
      {"growth", [](BulletConfig& c, BulletData&) { c.scaleTime = 1; }, false},
      {"locked children", [](BulletConfig& c, BulletData&) { c.lockRot = true; }, false},
      {"a special shape", [](BulletConfig& c, BulletData&) { c.isSpecialShape = true; }, false},
      {"a centre", [](BulletConfig&, BulletData& b) { b.m_followsCentre = true; }, false},
      {"hit tables", [](BulletConfig&, BulletData& b) { b.m_listsInUse = true; }, false},
      {"idle after a hit", [](BulletConfig&, BulletData& b) { b.m_colliderIdle = true; }, false},
      {"returning", [](BulletConfig&, BulletData& b) { b.m_returning = true; }, false},
  };
  for (const Case& c : cases) {
    // New objects for each case, so an earlier change cannot decide a later result.
    BulletConfig config;
    BulletData bullet;
    c.apply(config, bullet);
    EXPECT_EQ(IsPlain(bullet, config), c.plain) << c.what;
  }
}

TEST(BulletMotion, WorldLimitSettlesTheWorldSpeedOnBothSidesOfAFan) {
  BulletScene scene;
  BulletConfig& config = scene.AddConfig(1);
  config.addWorldSpeedX = -3;
  config.worldXLimit = -5;
  GameEntity* plain = scene.MakeBullet(config, {0, 0, 0});
  GameEntity* mirrored = scene.MakeBullet(config, {0, 0, 0}, 0, false, true);
  // The world speed changes by 0.05 a frame and meets its limit of 5 after 100 frames; 200 leave
  // room to see it stay there. For the mirrored bullet both the acceleration and the limit change
  // sign.
  for (int i = 0; i < 200; ++i) scene.Frame();
  EXPECT_FLOAT_EQ(Data(plain).m_worldSpeed.x, -5);
  EXPECT_FLOAT_EQ(Data(mirrored).m_worldSpeed.x, 5);
}

// ---- Field exit and lifetime -------------------------------------------------------------------

struct ExitCase {
  const char* name;
  bool canReturn, dontHitBound;
  // What must hold after a single frame: removed, or turned round and on its way back.
  bool deleted, returning;
};

class FieldExit : public ::testing::TestWithParam<ExitCase> {};

TEST_P(FieldExit, AboveTheTopEdge) {
  const ExitCase& c = GetParam();
  BulletScene scene;
  BulletConfig& config = scene.AddConfig(1);
  config.canReturn = c.canReturn;
  config.dontHitBound = c.dontHitBound;
  // The bullet has no speed, so it is judged where it was put, just above the removal height.
  GameEntity* e = scene.MakeBullet(config, {0, 15.1f, 0});
  scene.Frame();
  EXPECT_EQ(e->isIsDelete(), c.deleted);
  EXPECT_EQ(Data(e).m_returning, c.returning);
  if (c.returning) {
    // The return is a half turn here: a bullet that pointed up now points down.
    EXPECT_NEAR(BulletView::Up(Data(e)).y, -1, 1e-6);
    // The age starts again at 0, so the way back gets a life of its own.
    EXPECT_EQ(Data(e).m_flyTimes, 0);
  }
}

// By default the edge deletes. Allowing a return replaces the deletion, and dontHitBound turns off
// both, so the bullet simply stays.
INSTANTIATE_TEST_SUITE_P(Cases, FieldExit,
                         ::testing::Values(ExitCase{"Deleted", false, false, true, false},
                                           ExitCase{"ReturnsInstead", true, false, false, true},
                                           ExitCase{"NeverRemovedAtTheEdge", false, true, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(BulletMotion, InsideTheMarginOfTheFieldNothingHappens) {
  BulletScene scene;
  BulletConfig& config = scene.AddConfig(1);
  // With the 15.1 of the exit cases this brackets the removal height: 14.9 is still kept although
  // it lies above the field's top edge.
  GameEntity* e = scene.MakeBullet(config, {0, 14.9f, 0});
  scene.Frame();
  EXPECT_FALSE(e->isIsDelete());
}

TEST(BulletMotion, APointIsOutsideTheFieldMoreThanOneBeyondAnEdge) {
  BulletScene scene;
  // The edges are read from the game data, so the cases hold for other field sizes too.
  const GameData& field = *GameEntityHelper::Instance().GetGameData();
  struct Case {
    engine::Vector3 point;
    bool outside;
  };
  // Points 0.9 and 1.1 beyond an edge lie on either side of the margin of 1 and stay clear of
  // rounding at exactly 1.
  const Case cases[] = {
      {{0, 0, 0}, false},
      {{field.rightBound + 0.9f, 0, 0}, false},
      {{field.rightBound + 1.1f, 0, 0}, true},
      {{field.leftBound - 0.9f, 0, 0}, false},
      {{field.leftBound - 1.1f, 0, 0}, true},
      {{0, field.upBound + 0.9f, 0}, false},
      {{0, field.upBound + 1.1f, 0}, true},
      {{0, field.bottomBound - 1.1f, 0}, true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Manager_ColliderCheck::Instance().CheckBounds(c.point), c.outside) << c.point.x << ", " << c.point.y;
}

TEST(BulletMotion, LifetimeEndsDeletesKeepsOrTurnsBack) {
  BulletScene scene;
  BulletConfig& dies = scene.AddConfig(1);
  dies.maxLife = 0.06f;
  BulletConfig& stays = scene.AddConfig(2);
  stays.maxLife = 0.06f;
  stays.dontDestroyOnTime = true;
  BulletConfig& returns = scene.AddConfig(3);
  returns.maxLife = 0.06f;
  returns.canReturn = true;
  returns.isReturnSelf = true;
  // Stands in the scene before its bullet is made; the index 7 given to the third bullet names it
  // as the owner to return to.
  scene.MakeFlight(7, {3, -4, 0});
  GameEntity* a = scene.MakeBullet(dies, {0, 0, 0});
  GameEntity* b = scene.MakeBullet(stays, {0, 0, 0});
  GameEntity* c = scene.MakeBullet(returns, {0, 0, 0}, 0, false, false, 7);
  // Three frames make an age of 0.05 s, still under the life of 0.06 s.
  for (int i = 0; i < 3; ++i) scene.Frame();
  EXPECT_FALSE(a->isIsDelete());
  scene.Frame();  // the age passes 0.06 s in the fourth frame
  EXPECT_TRUE(a->isIsDelete());
  // dontDestroyOnTime lets the bullet outlive its maxLife and fly on.
  EXPECT_FALSE(b->isIsDelete());
  EXPECT_TRUE(Data(c).m_returning);
  EXPECT_EQ(Data(c).m_flyTimes, 0);
  const engine::Vector3 up = BulletView::Up(Data(c));
  // With isReturnSelf the bullet turns towards its owner instead of simply turning round: from the
  // origin to (3, -4) the unit direction is (0.6, -0.8).
  const engine::Vector3 want = (engine::Vector3{3, -4, 0} - Data(c).m_transform->position()).normalized();
  EXPECT_NEAR(up.x, want.x, 1e-5);
  EXPECT_NEAR(up.y, want.y, 1e-5);
}

TEST(BulletMotion, AReturningBulletEndsOnItsOwner) {
  BulletScene scene;
  BulletConfig& config = scene.AddConfig(1);
  config.bulletSpeedY = 30;
  config.canReturn = true;
  config.isReturnSelf = true;
  // The owner is 0.4 above the bullet, and at 30 a second the bullet covers 0.5 in one frame, so
  // the first frame brings it there.
  scene.MakeFlight(7, {0, 0.4f, 0});
  GameEntity* e = scene.MakeBullet(config, {0, 0, 0}, 0, false, false, 7);
  // Set by hand to skip the way out; a bullet not yet returning would not end on its owner.
  Data(e).m_returning = true;
  scene.Frame();
  EXPECT_TRUE(e->isIsDelete());
}

TEST(BulletMotion, WaitingBeforeTheReturnStandsStill) {
  BulletScene scene;
  BulletConfig& config = scene.AddConfig(1);
  config.bulletSpeedY = 10;
  // The life is shorter than one frame, so the wait begins in the first one and the bullet does
  // not move at all despite its speed. The wait of 0.05 s then lasts three frames.
  config.maxLife = 0.01f;
  config.beforeReturnTime = 0.05f;
  config.canReturn = true;
  GameEntity* e = scene.MakeBullet(config, {0, 0, 0});
  scene.Frame();
  EXPECT_EQ(Data(e).m_position, engine::Vector3{});
  for (int i = 0; i < 2; ++i) scene.Frame();
  EXPECT_FLOAT_EQ(Data(e).m_flyTimes, 0.01f);  // pushed back to maxLife once the wait is over
  // The age, put back to 0.01, grows past maxLife once more; with the wait used up the bullet now
  // turns back.
  scene.Frame();
  EXPECT_TRUE(Data(e).m_returning);
}

// ---- Homing -------------------------------------------------------------------------------------

TEST(BulletMotion, HomingWithoutLerpTurnsAtMostItsAngleSpeed) {
  BulletScene scene;
  BulletConfig& config = scene.AddConfig(1);
  config.bulletSpeedY = 5;
  config.isCurve = true;
  config.followTarget = true;
  config.followTime = 10;
  // 90 degrees a second allow 1.5 in a frame. The target lies straight to the right, a turn of
  // -90, so the first frame gets only as far as -1.5.
  config.angleSpeed = 90;
  GameEntity* target = scene.MakeFlight(3, {5, 0, 0});
  GameEntity* e = scene.MakeBullet(config, {0, 0, 0});
  e->AddCurveTarget(target->flightEntityData().flight->m_transform, {5, 0, 0});
  scene.Frame();
  EXPECT_NEAR(Data(e).m_transform->localEulerAngles().z, -1.5f, 1e-4);
}

TEST(BulletMotion, KeepLookLocksOntoItsTargetPointOnce) {
  BulletScene scene;
  BulletConfig& config = scene.AddConfig(1);
  config.bulletSpeedY = 5;
  config.isCurve = true;
  config.isKeepLook = true;
  GameEntity* e = scene.MakeBullet(config, {0, 0, 0});
  // No transform, only a point. (-3, 3) lies up and to the left, which is 45 degrees anticlockwise
  // from up.
  e->AddCurveTarget(nullptr, {-3, 3, 0});
  scene.Frame();
  EXPECT_NEAR(Data(e).m_transform->localEulerAngles().z, 45, 1e-4);
  EXPECT_TRUE(Data(e).m_curveLock);
  // The new point lies on the other side and would ask for a turn of about 90 degrees the other
  // way. The unchanged 45 shows that the lock, once set, keeps the bullet from aiming again.
  e->ReplaceCurveTarget(nullptr, {3, 3, 0});
  scene.Frame();
  EXPECT_NEAR(Data(e).m_transform->localEulerAngles().z, 45, 1e-4);
}

TEST(BulletMotion, HomingStaysStraightDuringItsStayTime) {
  BulletScene scene;
  BulletConfig& config = scene.AddConfig(1);
  config.bulletSpeedY = 5;
  config.isCurve = true;
  config.isKeepLook = true;
  // A tenth of a second is six frames: through the sixth the angle is still exactly 0, and the
  // seventh turns the bullet.
  config.stayTime = 0.1f;
  GameEntity* e = scene.MakeBullet(config, {0, 0, 0});
  e->AddCurveTarget(nullptr, {-3, 3, 0});
  for (int i = 0; i < 6; ++i) scene.Frame();
  EXPECT_EQ(Data(e).m_transform->localEulerAngles().z, 0);
  scene.Frame();
  EXPECT_NE(Data(e).m_transform->localEulerAngles().z, 0);
}

// ---- Orbits -------------------------------------------------------------------------------------

struct OrbitCase {
  const char* name;
  // Seconds for a full turn, so 2 means 180 degrees a second; the sign picks the direction.
  float rotateTime;
  bool mirrored;
  float turnedPerSecond;  // change of the view's z
};

class Orbit : public ::testing::TestWithParam<OrbitCase> {};

TEST_P(Orbit, TurnsAtItsAngularSpeed) {
  const OrbitCase& c = GetParam();
  BulletScene scene;
  BulletConfig& config = scene.AddConfig(1);
  config.aroundRadius = 2;
  config.rotateTime = c.rotateTime;
  GameEntity* e = scene.MakeBullet(config, {1, 1, 0}, 0, false, c.mirrored);
  // Starts at angle 0 with radius 2 around the point where the bullet itself stands.
  e->AddBulletAroundRotate(0, 2, {1, 1, 0}, false);
  for (int i = 0; i < 30; ++i) scene.Frame();  // half a second
  const BulletData& b = Data(e);
  // The angle is compared with its sign: a clockwise half second gives -90, not 270.
  EXPECT_NEAR(b.m_transform->localEulerAngles().z, c.turnedPerSecond / 2, 1e-2);
  // The orbit's own angle ends at 180 whichever way the bullet turns, while the view has turned by
  // 90; the two must not be mixed up.
  EXPECT_NEAR(e->bulletAroundRotate().angle, 180, 1e-3);
  // First frame: out by the radius along up (to (1, 3)); then round the centre.
  const float a = (90 + c.turnedPerSecond / 2) * engine::kDeg2Rad;
  // The orbit begins above the centre, at a bearing of 90 degrees. Half a second clockwise brings
  // the bearing to 0 and the bullet to (3, 1); anticlockwise it comes to 180 and (-1, 1).
  EXPECT_NEAR(b.m_position.x, 1 + 2 * std::cos(a), 1e-3);
  EXPECT_NEAR(b.m_position.y, 1 + 2 * std::sin(a), 1e-3);
  // An orbiting bullet ages like others, by one frame's time in each frame.
  EXPECT_NEAR(b.m_flyTimes, 0.5f, 1e-5);
}

// Mirroring and a negative rotateTime each reverse the turn.
INSTANTIATE_TEST_SUITE_P(Cases, Orbit,
                         ::testing::Values(OrbitCase{"Clockwise", 2, false, -180},
                                           OrbitCase{"MirroredTurnsTheOtherWay", 2, true, 180},
                                           OrbitCase{"NegativeRotateTimeTurnsBack", -2, false, 180}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Stages, special shapes, scaling, tables -----------------------------------------------

int ShotLogicsOf(GameEntity* creator) {
  // The shot list is shared by all bullets, so the stages of one are told apart by the entity
  // their shot names as creator.
  int n = 0;
  for (GameEntity* e : Manager_BulletCreator::Instance().GetAllShotLogic())
    if (e->shotCreatorEntity().creator.get() == creator) ++n;
  return n;
}

TEST(BulletMotion, StagesStartAtTheirTimeOrAllAtOnceAfterAHit) {
  BulletScene scene;
  BulletConfig& child = scene.AddConfig(2);
  BulletConfig& config = scene.AddConfig(1);
  // Only the first stage falls within the frames run here; the other two, at 1 s and 2 s, can
  // start early only through a hit.
  for (float t0 : {0.05f, 1.0f, 2.0f}) config.stateCfgs.push_back(BulletStateData{.t0 = t0, .stateConfig = &child});
  GameEntity* timed = scene.MakeBullet(config, {0, 0, 0}, 0, false, true);
  GameEntity* hit = scene.MakeBullet(config, {0, 0, 0});
  // Four frames make 0.067 s, clearly past the first stage's 0.05 s, where three would land right
  // on it.
  for (int i = 0; i < 4; ++i) scene.Frame();
  EXPECT_EQ(ShotLogicsOf(timed), 1);
  // Holds the indices of the stages already started. This is what keeps a stage from starting
  // again in later frames.
  EXPECT_EQ(Data(timed).m_stateBulletData, std::vector<int>{0});
  EXPECT_TRUE(Data(timed).m_parentBullet);
  // Puts the bullet into the state after a hit. Its first stage has already started by its time,
  // so the next frame adds only the other two: 3 shots, not 4.
  Data(hit).m_stateBulletEffect = true;
  scene.Frame();
  EXPECT_EQ(ShotLogicsOf(hit), 3);
  EXPECT_EQ(Data(hit).m_stateBulletData, (std::vector<int>{0, 1, 2}));
  for (GameEntity* logic : Manager_BulletCreator::Instance().GetAllShotLogic()) {
    // A stage's shots are mirrored when their bullet is: only the first bullet was made mirrored.
    EXPECT_EQ(logic->isShotSymmetric(), logic->shotCreatorEntity().creator.get() == timed);
    EXPECT_EQ(logic->shotBulletLogic().shot, nullptr);
  }
  // The mark of the hit is still unchanged by the test, yet one more frame adds no shot, because
  // all three indices are in the list.
  scene.Frame();
  EXPECT_EQ(ShotLogicsOf(hit), 3);
}

TEST(BulletMotion, ASpecialShapeParentWithoutLiveChildrenIsDeleted) {
  BulletScene scene;
  BulletConfig& config = scene.AddConfig(1);
  config.isSpecialShape = true;
  GameEntity* parent = scene.MakeBullet(config, {0, 0, 0});
  GameEntity* a = scene.MakeBullet(config, {0, 0, 0});
  GameEntity* b = scene.MakeBullet(config, {0, 0, 0});
  a->isTransformChildren(true);
  b->isTransformChildren(true);
  // The parent knows its children by bullet index, not by pointer.
  Data(parent).SetSpecialShape({Data(a).m_index, Data(b).m_index});
  scene.Frame();
  EXPECT_FALSE(parent->isIsDelete());
  // The flag alone makes a child count as gone: it is set by hand, with no clean-up step called in
  // between. One child left is enough to keep the parent.
  a->isIsDelete(true);
  scene.Frame();
  EXPECT_FALSE(parent->isIsDelete());
  b->isIsDelete(true);
  scene.Frame();
  EXPECT_TRUE(parent->isIsDelete());
}

TEST(BulletMotion, OnlyTheControllingMembersOfASpecialShapeMove) {
  BulletScene scene;
  BulletConfig& config = scene.AddConfig(1);
  config.isSpecialShape = true;
  config.bulletSpeedY = 5;
  GameEntity* parent = scene.MakeBullet(config, {0, 0, 0});
  GameEntity* child = scene.MakeBullet(config, {0, 0, 0});
  child->isTransformChildren(true);
  Data(parent).SetSpecialShape({Data(child).m_index});
  scene.Frame();
  EXPECT_GT(Data(parent).m_position.y, 0);
  // Exactly 0: without isControllChild a child is not stepped at all, although it has the same
  // speed in its config.
  EXPECT_EQ(Data(child).m_position.y, 0);
  // The running bullets read the config afresh, so the change reaches a child that already exists.
  config.isControllChild = true;
  scene.Frame();
  EXPECT_GT(Data(child).m_position.y, 0);
}

TEST(BulletMotion, ScaleAnimationGrowsFlipsAndResizesTheBox) {
  BulletScene scene;
  BulletConfig& config = scene.AddConfig(1);
  config.width = 0.5f;
  config.height = 1;
  config.scaleTime = 0.1f;
  config.scaleLoop = true;
  config.scaleRatioWidth = 3;
  config.scaleRatioHight = -3;
  GameEntity* e = scene.MakeBullet(config, {0, 0, 0});
  BulletData& b = Data(e);
  // Begins with the timer at 0, the width growing and the height shrinking. At 3 a second that is
  // 0.05 a frame: the scale goes to 1.05 and 0.95, and the hit box of 0.5 by 1 follows to 0.525 by
  // 0.95.
  b.SetScale(0, true, false);
  scene.Frame();
  EXPECT_FLOAT_EQ(b.m_transform->localScale().x, 1 + 3 * kDt);
  EXPECT_FLOAT_EQ(b.m_transform->localScale().y, 1 - 3 * kDt);
  EXPECT_FLOAT_EQ(b.m_width, 0.5f * (1 + 3 * kDt));
  EXPECT_FLOAT_EQ(b.m_height, 1 - 3 * kDt);
  for (int i = 0; i < 6; ++i) scene.Frame();  // the timer passes 0.1 s: both directions flip
  EXPECT_FALSE(b.m_addX);
  EXPECT_TRUE(b.m_addY);
  // The timer goes back to 0 at the flip; the time by which it overshot is not carried over.
  EXPECT_FLOAT_EQ(b.m_scaleTime, 0);
}

// A bullet whose hits on flight 5 are counted 0.04 s apart, with one counted just now.
BulletData& JustHitBullet(BulletScene& scene) {
  BulletConfig& config = scene.AddConfig(1);
  config.collideRate = 0.04f;
  BulletData& b = Data(scene.MakeBullet(config, {0, 0, 0}));
  // The entry holds the time since the hit on flight 5 and grows with each frame; it is dropped
  // once it passes the collideRate. The returned record belongs to the scene and lives no longer
  // than it does.
  b.SetColliderTimes({{5, 0.0f}});
  return b;
}

TEST(BulletMotion, HitTablesAgeAndDropTheirEntries) {
  BulletScene scene;
  BulletData& b = JustHitBullet(scene);
  // Two tables with the same flight keys: how often a flight was hit, and how long ago. One frame
  // takes flight 5 from 0.99 to 1.007 s, and both its entries go together. Flight 6, at 0.017 s,
  // keeps its count of 1.
  b.SetAttackTable(b.m_maxAttack, {{5, 2}, {6, 1}}, {{5, 0.99f}, {6, 0.0f}});
  scene.Frame();
  // After one frame the entry is 0.017 s old, under its rate of 0.04 s; the third frame brings it
  // to 0.05 s and drops it.
  EXPECT_EQ(b.m_colliderTable.count(5), 1u);
  EXPECT_EQ(b.m_attackTimes.count(5), 0u);
  EXPECT_EQ(b.m_attackFlights.count(5), 0u);
  EXPECT_EQ(b.m_attackFlights.at(6), 1);
  EXPECT_FLOAT_EQ(b.passCheckDelay, 1 - kDt);
  scene.Frame();
  scene.Frame();
  EXPECT_EQ(b.m_colliderTable.count(5), 0u);
}

// Once its tables are empty the walk no longer looks at them, until a hit fills one again.
TEST(BulletMotion, EmptiedHitTablesAreSkippedUntilTheNextHit) {
  BulletScene scene;
  BulletData& b = JustHitBullet(scene);
  // Three frames are 0.05 s, enough to drop the only entry and so to lower the flag that makes the
  // walk look at the tables.
  for (int i = 0; i < 3; ++i) scene.Frame();
  EXPECT_TRUE(b.m_colliderTable.empty());
  EXPECT_FALSE(b.m_listsInUse);
  // A new hit has to raise the flag again; otherwise its entry would stay at 0 and never run out.
  b.StartColliderTime(7);
  scene.Frame();
  EXPECT_FLOAT_EQ(b.m_colliderTable.at(7), kDt);
}

TEST(BulletMotion, AFollowingBulletMovesWithItsCentre) {
  BulletScene scene;
  BulletConfig& config = scene.AddConfig(1);
  config.keepOwnerPos = true;
  GameEntity* owner = scene.MakeFlight(4, {0, -5, 0}, true);
  engine::Transform* ownerView = owner->flightEntityData().flight->m_transform;
  GameEntity* e = scene.MakeBullet(config, {0, -3, 0}, 0, true, false, 4);
  // The bullet keeps an offset of (0, 2) from the owner's view, which is how it comes to stand at
  // (0, -3).
  Data(e).SetKeepCentre(ownerView, {0, -5, 0}, {0, 2, 0}, 0, 0);
  Data(e).m_center = {0, -3, 0};
  ownerView->SetLocalPosition({1, -5, 0});
  scene.Frame();
  // The bullet follows in the same frame, by the full unit the owner has moved.
  EXPECT_EQ(Data(e).m_position, (engine::Vector3{1, -3, 0}));
  ownerView->SetLocalEulerAngles({0, 0, 90});  // the player turns: the offset turns with it
  scene.Frame();
  // A quarter turn takes the offset (0, 2) to (-2, 0), and the owner at (1, -5) puts the bullet at
  // (-1, -5).
  EXPECT_NEAR(Data(e).m_position.x, -1, 1e-5);
  EXPECT_NEAR(Data(e).m_position.y, -5, 1e-5);
  // A follower does not outlive its owner: with the owner flagged, the next frame flags the bullet
  // too.
  owner->isIsDelete(true);
  scene.Frame();
  EXPECT_TRUE(e->isIsDelete());
}

// ---- Determinism at 1 and N workers -------------------------------------------------------

// A seeded mix of plain, accelerating, limited, world-speed, homing, orbiting and returning
// bullets, stepped `frames` frames; the state of every bullet as bytes.
std::string RunSeededScene(int workers, int frames, bool slots = false) {
  engine::Jobs::SetWorkerCount(workers);
  BulletScene scene;
  // The fixed seed gives each run the same world. The numbers are drawn on this one thread and in
  // a fixed order, so the worker count cannot change them.
  std::mt19937 rng(1234);
  std::uniform_real_distribution<float> u(-1, 1);
  std::vector<BulletConfig*> configs;
  for (int k = 0; k < 8; ++k) {
    BulletConfig& c = scene.AddConfig(100 + k);
    c.maxLife = 3 + 3 * u(rng);
    c.bulletSpeedX = 2 * u(rng);
    c.bulletSpeedY = 6 + 4 * u(rng);
    c.addSpeedY = 4 * u(rng);
    c.limitY = 9 * u(rng);
    c.worldSpeedX = u(rng);
    c.addWorldSpeedX = 2 * u(rng);
    c.worldXLimit = 3 * u(rng);
    // The configs share out the rules: 0, 3 and 6 may return, 3 also waits first, 4 ignores the
    // edges, 5 homes on the player and 6 orbits.
    c.canReturn = k % 3 == 0;
    c.dontHitBound = k == 4;
    c.isCurve = k == 5;
    c.followTarget = k == 5;
    c.followTime = 4;
    c.angleSpeed = 120;
    c.aroundRadius = k == 6 ? 1.5f : 0;
    c.rotateTime = k == 6 ? 1.5f : 0;
    c.beforeReturnTime = k == 3 ? 0.2f : 0;
    configs.push_back(&c);
  }
  GameEntity* player = scene.MakeFlight(1, {0, -6, 0}, true);
  for (int i = 0; i < 4000; ++i) {
    const BulletConfig& c = *configs[static_cast<size_t>(i) % configs.size()];
    // A braced list is evaluated from left to right, so x is always drawn before y; as arguments
    // of a plain call the order would be the compiler's choice.
    const engine::Vector3 at{5 * u(rng), 8 * u(rng), 0};
    const float angle = 180 * u(rng);
    // With slots on, four bullets in five take a pose slot and the fifth gets a view. Position and
    // angle are drawn before the choice, so it does not shift the random sequence.
    GameEntity* e = slots && i % 5 != 0 ? scene.MakeSlotBullet(c, at, angle, i % 2 == 0, i % 4 == 1, 1)
                                        : scene.MakeBullet(c, at, angle, i % 2 == 0, i % 4 == 1, 1);
    // Views under the slots' parent (none here) move on their own; the others under the root.
    if (slots && i % 10 == 0) Data(e).m_transform->SetParent(nullptr);
    if (i % 97 == 0) {  // flagged, and kept by the clean-up as a parent still emitting
      e->isIsDelete(true);
      Data(e).SetParentBullet(true);
    }
    if (c.isCurve) e->AddCurveTarget(player->flightEntityData().flight->m_transform, {0, -6, 0});
    if (c.aroundRadius > 0) e->AddBulletAroundRotate(0, c.aroundRadius, Data(e).m_position, false);
  }
  engine::Transform* playerView = player->flightEntityData().flight->m_transform;
  for (int f = 0; f < frames; ++f) {
    playerView->SetLocalPosition({3 * std::sin(f * 0.05f), -6, 0});
    // View and record of the player are set together, so whatever reads either one sees the same
    // place.
    player->flightEntityData().flight->m_position = playerView->localPosition();
    scene.Frame();
    // Bullets flagged in this frame leave the store here, so the following frames run over a
    // changing set.
    scene.CleanUp();
  }
  // Sorted by bullet index, so the result compares bullet with bullet and does not depend on their
  // order in the store.
  std::map<int, std::string> state;
  for (GameEntity* e : ManagerBullets::Instance().GetAllBullets()) {
    const BulletData& b = Data(e);
    const engine::Vector3 parts[] = {b.m_position, b.m_velocity, b.m_worldSpeed, BulletView::LocalPosition(b),
                                     BulletView::LocalEuler(b)};
    const float times[] = {b.m_flyTimes, b.passCheckDelay, b.m_beforeReturnTime};
    // Sized for the vectors and times, plus one byte each for the returning state and the delete
    // flag.
    std::string bytes(sizeof(parts) + sizeof(times) + 2, '\0');
    std::memcpy(bytes.data(), parts, sizeof(parts));
    std::memcpy(bytes.data() + sizeof(parts), times, sizeof(times));
    bytes[bytes.size() - 2] = b.m_returning ? 'r' : '-';
    bytes.back() = e->isIsDelete() ? 'd' : '-';
    state[b.m_index] = bytes;
  }
  std::string all;
  for (auto& [id, bytes] : state) all += std::to_string(id) + ":" + bytes;
  // Leaves the worker count at 0 again, so that tests run later do not inherit this run's setting.
  engine::Jobs::SetWorkerCount(0);
  return all;
}

// 600 frames are 10 s, longer than the longest life of 6 s a config can draw, so ends of life and
// returns fall within the run.
TEST(BulletMotionDeterminism, SixHundredFramesAtOneAndEightWorkersEndBitIdentical) {
  const std::string serial = RunSeededScene(1, 600);
  const std::string parallel = RunSeededScene(8, 600);
  // Two empty worlds would also compare equal, so at least one bullet has to be left.
  EXPECT_FALSE(serial.empty());
  // Compared as a bool, because the strings hold raw bytes that would flood the output if a
  // failure printed them.
  EXPECT_TRUE(serial == parallel);
}

// Mostly pose slots and views under the slots' parent: the plain ones run their rules split
// over the workers ahead of the rest.
TEST(BulletMotionDeterminism, SlotBulletsAtOneAndEightWorkersEndBitIdentical) {
  // Four seconds with slots on: the lives drawn lie between 0 and 6 s, so some bullets end while
  // others are still flying.
  const std::string serial = RunSeededScene(1, 240, true);
  const std::string parallel = RunSeededScene(8, 240, true);
  EXPECT_FALSE(serial.empty());
  EXPECT_TRUE(serial == parallel);
}

}  // namespace
