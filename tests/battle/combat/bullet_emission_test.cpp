/*
 * Checks how a shot becomes bullets: their count, angles, offsets, speeds, timing, side, targets
 * and views. The fan tests resolve a BulletConfig directly, with no scene. The emission tests set
 * up a BulletScene, let a Shooter queue a shot entity with Fire, and advance the shared
 * Manager_BulletCreator with Step; the new bullets are then read back from ManagerBullets. Fire
 * alone releases nothing, and the managers are singletons, so a scene has to exist before the
 * first shot. The last part feeds in broken records and checks the clamping and the error log.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <limits>
#include <string>
#include <vector>

#include "battle/combat/bullet_creator.h"
#include "battle/combat/bullet_pattern.h"
#include "engine/core/log.h"
#include "engine/core/assets.h"
#include "engine/gfx/particles.h"
#include "engine/gfx/renderer.h"
#include "framework/assets/assets_manager.h"
#include "framework/assets/objects_manager.h"
#include "framework/audio/manager_setting.h"
#include "support/bullet_scene.h"
#include "support/temp_folder.h"

namespace {

using qo_test::BulletScene;

// Returns the live record, not a copy, so tests can also write through it to prepare a source
// bullet. The entity must carry bulletEntityData.
BulletData& Data(GameEntity* e) { return *e->bulletEntityData().bullet; }

// ---- The fan of a pattern step -----------------------------------------------------------------

struct FanCase {
  const char* name;
  int V;
  float verticalOffset, angle;
  // Lines added from outside the record, passed as the last argument of BulletFan::Resolve.
  float extra;
  bool circleType, notAddLine;
  // Expected results by bullet index; their length is also the expected bullet count, which can
  // differ from V.
  std::vector<float> offsets, angles;
  std::vector<bool> mirrored;
  // Expected BulletFan::g: with notAddLine the extra goes here instead of into the bullet count.
  int growth;
};

// Carries one FanCase per instance; no scene is needed because resolving a fan touches only the
// config.
class Fan : public ::testing::TestWithParam<FanCase> {};

// Both levels are passed as 0, so only the record and the extra lines shape the fan. The ASSERT on
// the count stops the test before the loop could index past the expected vectors.
TEST_P(Fan, OffsetsAnglesAndMirrors) {
  const FanCase& c = GetParam();
  BulletConfig config;
  config.bulletVerticalNum = c.V;
  config.verticalOffset = c.verticalOffset;
  config.angle = c.angle;
  config.circleType = c.circleType;
  config.notAddLine = c.notAddLine;
  const BulletFan fan = BulletFan::Resolve(BulletPattern::From(config), config, 0, 0, c.extra);
  ASSERT_EQ(fan.V, static_cast<int>(c.offsets.size()));
  EXPECT_EQ(fan.g, c.growth);
  for (int i = 0; i < fan.V; ++i) {
    EXPECT_NEAR(fan.OffsetPos(config, i), c.offsets[static_cast<size_t>(i)], 1e-6) << i;
    EXPECT_NEAR(fan.OffsetRot(config, i), c.angles[static_cast<size_t>(i)], 1e-5) << i;
    EXPECT_EQ(fan.Mirrored(i), c.mirrored[static_cast<size_t>(i)]) << i;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Fan,
    ::testing::Values(
        FanCase{"FiveCentred", 5, 0.3f, 10, 0, false, false, {-0.6f, -0.3f, 0, 0.3f, 0.6f}, {-20, -10, 0, 10, 20},
                {true, true, true, false, false}, 0},
        FanCase{"FourCentred", 4, 0.3f, 10, 0, false, false, {-0.45f, -0.15f, 0.15f, 0.45f}, {-15, -5, 5, 15},
                {true, true, false, false}, 0},
        FanCase{"OneBulletIsNotCentred", 1, 0.3f, 10, 0, false, false, {0}, {0}, {true}, 0},
        FanCase{"AnAddedLineSpacesLinesHalfAUnit", 2, 0, 0, 1, false, false, {0.5f, 0, -0.5f}, {0, 0, 0},
                {true, true, false}, 0},
        FanCase{"TwoAddedLinesKeepTheSpacing", 2, 0.2f, 0, 2, false, false, {-0.3f, -0.1f, 0.1f, 0.3f}, {0, 0, 0, 0},
                {true, true, false, false}, 0},
        FanCase{"NotAddLineGrowthFromTheSkill", 2, 0.2f, 0, 2, false, true, {-0.1f, 0.1f}, {0, 0}, {true, false}, 2},
        FanCase{"CircleWithASkillLineSpreadsEvenly", 3, 0, 120, 1, true, false, {-0.5f, -0.5f, -0.5f, -0.5f},
                {0, 90, 180, 270}, {true, true, false, false}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Growth is rate x level, cut by its limit and added to the base. A limit left at zero means
// different things: the bullet count then grows freely, while a positive angle growth is cut to
// nothing. A negative angle rate needs a negative limit, which acts as a floor.
TEST(BulletFan, LevelGrowthOfCountsAndAngles) {
  BulletConfig config;
  config.bulletHorizonNum = 2;
  config.bulletVerticalNum = 3;
  config.LevelbulletHorizonNum = 1;
  config.LevelbulletHorizonNumLimit = 5;
  config.LevelbulletVerticalNum = 2;
  config.angle = 10;
  config.Levelangle = 5;
  const BulletPattern p = BulletPattern::From(config);
  BulletFan fan = BulletFan::Resolve(p, config, 4, 4, 0);
  EXPECT_EQ(fan.H, 5);       // 4 + 2 = 6, held at the limit 5
  EXPECT_EQ(fan.V, 11);      // 4 x 2 + 3, no limit
  EXPECT_EQ(fan.m, 10);      // LevelangleLimit 0 with a positive Levelangle adds nothing
  config.LevelangleLimit = 12;
  // The pattern is built again after each edit of the config, so the fan is resolved from the new
  // values on both sides.
  fan = BulletFan::Resolve(BulletPattern::From(config), config, 4, 4, 0);
  EXPECT_EQ(fan.m, 22);      // min(20, 12)
  config.Levelangle = -5;
  config.LevelangleLimit = -12;
  fan = BulletFan::Resolve(BulletPattern::From(config), config, 4, 4, 0);
  EXPECT_EQ(fan.m, -2);      // max(-20, -12)
  // Pattern level 4 with angle level 1 gives 10 + max(-5, -12) = 5, so the two level arguments
  // cannot be swapped unnoticed.
  fan = BulletFan::Resolve(BulletPattern::From(config), config, 4, 1, 0);
  EXPECT_EQ(fan.m, 5);       // the angle level alone moves the angle
}

// The wave count stays at 45 when the mode changes to GameNormal, so the final 0 shows that the
// mode decides whether the count matters. The angle level stays 0 even at 45 waves, because it
// does not follow them.
TEST(BulletFan, EndlessRunsTakeTheLevelFromTheWaveCount) {
  BulletScene scene;
  BulletConfig& config = scene.AddConfig(1);
  GameData* run = GameEntityHelper::Instance().GetGameData();
  run->mode = GameModeType::GameInfinite;
  run->waveCount = 45;
  EXPECT_EQ(Manager_BulletCreator::Instance().PatternLevel(config), 2);
  EXPECT_EQ(Manager_BulletCreator::Instance().AngleLevel(config), 0);  // no normal run won
  run->mode = GameModeType::GameNormal;
  EXPECT_EQ(Manager_BulletCreator::Instance().PatternLevel(config), 0);
}

// ---- Emission over fixed steps ---------------------------------------------------------------

struct Shooter {
  // Fires shots from one flight. It owns the FlightShot records its shot entities point to, so it
  // must stay alive as long as those shots are being stepped.
  BulletScene& scene;
  GameEntity* flight;
  FlightShot shot;  // the gun of the next Fire
  // A deque keeps its elements in place on push_back. The shot entities hold pointers to these
  // elements, which a growing vector would leave dangling.
  std::deque<FlightShot> fired;

  // A player's flight gets id 0 and an enemy's gets 9, so the owner id of a bullet tells the two
  // apart.
  Shooter(BulletScene& s, engine::Vector3 pos, bool player = true) : scene(s) {
    flight = scene.MakeFlight(player ? 0 : 9, pos, player);
  }
  // Queues a shot entity and returns it; bullets appear only with the following Step calls. The
  // gun is copied from shot, so later changes to shot leave earlier shots alone, but the config is
  // kept by address and must outlive the shot. The slot in from decides the copies: 1 fires a
  // single one, 3 fires a right and a left one.
  GameEntity* Fire(const BulletConfig& config, int from = 1) {
    fired.push_back(shot);
    fired.back().bulletDB = &config;
    GameEntity* logic = Contexts::sharedInstance().game.CreateEntity();
    logic->AddShotCreatorEntity(flight);
    logic->AddShotBulletLogic(&fired.back(), from, 0, false);
    logic->AddShotCreateData(0, 0, 0, 0, 0, 0);
    return logic;
  }
};

// Copies the list, so the result is a snapshot that later steps do not change. Tests index it in
// order of creation, oldest bullet first.
std::vector<GameEntity*> Bullets() {
  std::vector<GameEntity*>& all = ManagerBullets::Instance().GetAllBullets();
  return std::vector<GameEntity*>(all.begin(), all.end());
}

// Runs one fixed update of all queued shots and returns how far the bullet list grew. It is a net
// figure, right only while the update removes no bullets, and it counts the child bullets of
// special shapes too.
int Step() {
  const size_t before = ManagerBullets::Instance().GetAllBullets().size();
  Manager_BulletCreator::Instance().ShotBulletLogicUpdate();
  return static_cast<int>(ManagerBullets::Instance().GetAllBullets().size() - before);
}

// One shot's schedule: volleys of fan bullets each, with one delay between volleys and another
// between the bullets of a fan. A delay of 0.04 s is two empty steps, so three single bullets
// leave as 1, 0, 0, 1, 0, 0, 1. Without a delay each volley still takes its own step.
struct TimingCase {
  const char* name;
  int volleys;
  float volleyDelay;
  int fan;
  float bulletDelay;
  std::vector<int> released;  // bullets per fixed step of 0.02 s
};

// Parameterised by TimingCase; every instance builds its own scene, so no shot carries over.
class Timing : public ::testing::TestWithParam<TimingCase> {};

// The loop runs exactly as many steps as the case lists. The shot must still be alive before each
// of them and marked deleted after the last, so it can end neither early nor late.
TEST_P(Timing, ReleasesOnlyOverStepsThatWaited) {
  const TimingCase& c = GetParam();
  BulletScene scene;
  BulletConfig& config = scene.AddConfig(1);
  config.bulletHorizonNum = c.volleys;
  config.bulletHorizonTimeDelta = c.volleyDelay;
  config.bulletVerticalNum = c.fan;
  config.bulletVerticalTimeDelta = c.bulletDelay;
  Shooter shooter(scene, {0, -5, 0});
  GameEntity* logic = shooter.Fire(config);
  std::vector<int> released;
  for (size_t i = 0; i < c.released.size(); ++i) {
    EXPECT_FALSE(logic->isIsDelete()) << i;
    released.push_back(Step());
  }
  EXPECT_EQ(released, c.released);
  EXPECT_TRUE(logic->isIsDelete());  // in the step of its last bullet
}

// 0.1 s of waiting is five fixed steps in which nothing leaves.
INSTANTIATE_TEST_SUITE_P(
    Cases, Timing,
    ::testing::Values(TimingCase{"WholeFansThenWaits", 3, 0.1f, 4, 0, {4, 0, 0, 0, 0, 0, 4, 0, 0, 0, 0, 0, 4}},
                      TimingCase{"OneBulletOfAFanAfterTheOther", 1, 0, 3, 0.04f, {1, 0, 0, 1, 0, 0, 1}},
                      TimingCase{"NoDelaysEverythingInOneStepPerVolley", 2, 0, 3, 0, {3, 3}}),
    [](const auto& info) { return std::string(info.param.name); });

// The fan is turned around the gun at (1, -5). For the first bullet rot is -20 and the offset
// -0.6, so its z angle is 20 and it starts at 1 + 0.6 cos 20 = 1.564 and -5 + 0.6 sin 20 = -4.795.
TEST(BulletEmission, AFanHasItsAnglesOffsetsSpeedsAndMirrors) {
  BulletScene scene;
  BulletConfig& config = scene.AddConfig(1);
  config.bulletVerticalNum = 5;
  config.verticalOffset = 0.3f;
  config.angle = 10;
  config.bulletSpeedX = 1;
  config.bulletSpeedY = 8;
  config.bulletVerticalSpeedDelta = 0.5f;
  config.width = 0.2f;
  config.height = 0.4f;
  Shooter shooter(scene, {1, -5, 0});
  shooter.shot.shotAngle = 0;
  shooter.Fire(config);
  Step();
  std::vector<GameEntity*> fan = Bullets();
  ASSERT_EQ(fan.size(), 5u);
  for (int i = 0; i < 5; ++i) {
    const BulletData& b = Data(fan[static_cast<size_t>(i)]);
    const float rot = 10.0f * i - 20;
    EXPECT_NEAR(b.m_transform->localEulerAngles().z, -rot, 1e-4) << i;
    const float a = -rot * engine::kDeg2Rad;
    const float offset = 0.3f * i - 0.6f;
    EXPECT_NEAR(b.m_position.x, 1 - std::cos(a) * offset, 1e-5) << i;
    EXPECT_NEAR(b.m_position.y, -5 - std::sin(a) * offset, 1e-5) << i;
    EXPECT_EQ(b.m_symmetricBullet, i <= 2) << i;
    // Mirroring flips the sideways speed, so the first three bullets fly with -1 and the last two
    // with +1.
    EXPECT_EQ(b.m_velocity.x, i <= 2 ? -1 : 1) << i;
    // The speed step counts from the first bullet of the fan, not from its centre: 8, 8.5, 9, 9.5,
    // 10.
    EXPECT_FLOAT_EQ(b.m_velocity.y, 8 + 0.5f * i) << i;
    EXPECT_EQ(b.m_ownerId, 0);
    EXPECT_EQ(b.m_configId, 1);
    EXPECT_TRUE(b.m_myselfBullet);
    EXPECT_FLOAT_EQ(b.m_width, 0.2f);
    EXPECT_FLOAT_EQ(b.m_height, 0.4f);
    EXPECT_TRUE(fan[static_cast<size_t>(i)]->isBulletMyself());
  }
}

// No volley delay is set, so each of the two steps releases one volley. The second has index 1 and
// therefore sits 1 x 0.3 further forward and flies at 10 + 1 x 2 = 12.
TEST(BulletEmission, LaterVolleysSitFurtherAlongTheGunAndFlyFaster) {
  BulletScene scene;
  BulletConfig& config = scene.AddConfig(1);
  config.bulletHorizonNum = 2;
  config.bulletVerticalNum = 1;
  config.horOffset = 0.3f;
  config.bulletSpeedY = 10;
  config.bulletHorizonSpeedDelta = 2;
  Shooter shooter(scene, {0, 0, 0});
  shooter.Fire(config);
  Step();
  Step();
  std::vector<GameEntity*> all = Bullets();
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(Data(all[1]).m_position, (engine::Vector3{0, 0.3f, 0}));
  EXPECT_EQ(Data(all[1]).m_velocity.y, 12);
}

// The record asks for a fan of three, but a laser ignores that: each copy of the gun gives one
// bullet, and the shot is finished in the same step.
TEST(BulletEmission, ALaserReleasesOneBulletPerCopyAndEndsItsShot) {
  BulletScene scene;
  BulletConfig& config = scene.AddConfig(1);
  config.isLaser = true;
  config.bulletVerticalNum = 3;
  Shooter shooter(scene, {0, 0, 0});
  GameEntity* main = shooter.Fire(config, 1);
  EXPECT_EQ(Step(), 1);
  EXPECT_TRUE(main->isIsDelete());
  GameEntity* wingman = shooter.Fire(config, 3);
  EXPECT_EQ(Step(), 2);  // the wingman's right copy and the left one
  EXPECT_TRUE(wingman->isIsDelete());
}

// Two bullets from slot 3 make four: indices 0 and 1 are the right copy, 2 and 3 the left. Only
// the left copy keeps the usual half-mirrored fan, so its last bullet is the one whose sideways
// speed stays at +1.
TEST(BulletEmission, WingmanSlotsFireAMirroredCopy) {
  BulletScene scene;
  BulletConfig& config = scene.AddConfig(1);
  config.bulletVerticalNum = 2;
  config.bulletSpeedX = 1;
  Shooter shooter(scene, {0, 0, 0});
  shooter.shot.shotAngle = 30;
  shooter.Fire(config, 3);
  EXPECT_EQ(Step(), 4);
  std::vector<GameEntity*> all = Bullets();
  // Right copy: both mirrored, turned the other way; left copy: only the first mirrored.
  EXPECT_TRUE(Data(all[0]).m_symmetricBullet);
  EXPECT_TRUE(Data(all[1]).m_symmetricBullet);
  EXPECT_NEAR(Data(all[0]).m_transform->localEulerAngles().z, -30, 1e-4);
  EXPECT_TRUE(Data(all[2]).m_symmetricBullet);
  EXPECT_FALSE(Data(all[3]).m_symmetricBullet);
  EXPECT_NEAR(Data(all[2]).m_transform->localEulerAngles().z, 30, 1e-4);
  EXPECT_EQ(Data(all[3]).m_velocity.x, 1);
}

// The record has random starts switched on throughout, so the first two shots also show that a
// kept position wins over the random one.
TEST(BulletEmission, KeptShotPositionsAndRandomStarts) {
  BulletScene scene;
  BulletConfig& config = scene.AddConfig(1);
  config.bulletVerticalNum = 1;
  config.randInit = true;
  config.randMinY = 0.1f;
  config.randMaxY = 0.3f;
  Shooter shooter(scene, {0, 0, 0});
  GameEntity* kept = shooter.Fire(config);
  kept->AddShotKeepPos(engine::Vector3{2, 3, 0}, engine::Vector3{-2, 3, 0});
  Step();
  EXPECT_EQ(Data(Bullets()[0]).m_position, (engine::Vector3{-2, 3, 0}));  // the left (main) copy
  kept->isIsDelete(true);
  // An infinite left position counts as not set, and the bullet falls back to the right one.
  const float inf = std::numeric_limits<float>::infinity();
  GameEntity* keptRight = shooter.Fire(config);
  keptRight->AddShotKeepPos(engine::Vector3{2, 3, 0}, engine::Vector3{inf, inf, inf});
  Step();
  EXPECT_EQ(Data(Bullets()[1]).m_position, (engine::Vector3{2, 3, 0}));
  shooter.Fire(config);
  Step();
  // The random heights are fractions measured down from the top of the field: 0.1 to 0.3 of 20
  // units below y 10 gives 4 to 8.
  const engine::Vector3 p = Data(Bullets()[2]).m_position;
  EXPECT_GE(p.x, -4);
  EXPECT_LE(p.x, 4);
  EXPECT_GE(p.y, 10 - 20 * 0.3f);  // field y -10 ... 10
  EXPECT_LE(p.y, 10 - 20 * 0.1f);
}

// A bullet reaching its stage time becomes the gun of a second shot. It stays flagged as a parent
// until that shot has released its bullets, and the flag must then clear.
TEST(BulletEmission, StagesFireFromTheirBulletAndReleaseIt) {
  BulletScene scene;
  BulletConfig& split = scene.AddConfig(2);
  split.bulletVerticalNum = 4;
  split.circleType = true;
  split.angle = 90;
  BulletConfig& config = scene.AddConfig(1);
  config.bulletVerticalNum = 1;
  config.bulletSpeedY = 5;
  config.stateCfgs.push_back(BulletStateData{.t0 = 0.1f, .offsetX = 1, .stateChange = true, .stateAngle = 45,
                                             .damageRatio = 0.5f, .stateConfig = &split});
  Shooter shooter(scene, {0, 0, 0});
  shooter.Fire(config);
  Step();
  GameEntity* parent = Bullets()[0];
  EXPECT_TRUE(Data(parent).m_stateBulletData.empty());
  for (int i = 0; i < 7; ++i) scene.Frame();  // past t0
  EXPECT_TRUE(Data(parent).m_parentBullet);
  EXPECT_EQ(Step(), 4);
  EXPECT_FALSE(Data(parent).m_parentBullet);
  std::vector<GameEntity*> all = Bullets();
  // Index 0 is the parent, so the split bullets start at 1. Their angles run 45, -45, -135, -225
  // and are compared as they stand, without wrapping into a full turn.
  for (int i = 1; i <= 4; ++i) {
    const BulletData& b = Data(all[static_cast<size_t>(i)]);
    EXPECT_NEAR(b.m_transform->localEulerAngles().z, 45 - 90.0f * (i - 1), 1e-4) << i;
    EXPECT_FLOAT_EQ(b.m_damageRatio, 0.5f);
    EXPECT_NEAR(b.m_position.x, Data(parent).m_position.x + 1, 1e-5);
    EXPECT_EQ(b.m_ownerId, Data(parent).m_ownerId);
    EXPECT_EQ(b.m_myselfBullet, Data(parent).m_myselfBullet);
  }
  EXPECT_EQ(Step(), 0);  // the stage logic is gone
}

// Both shots are released in a single Step, which gives one orbiting bullet and two homing ones,
// in the order they were fired.
TEST(BulletEmission, OrbitsHomingTargetsAndFollowedCentres) {
  BulletScene scene;
  BulletConfig& orbit = scene.AddConfig(1);
  orbit.bulletVerticalNum = 1;
  orbit.aroundRadius = 1.5f;
  orbit.rotateTime = 2;
  orbit.aroundSelf = true;
  orbit.beginRot = false;
  BulletConfig& homing = scene.AddConfig(2);
  homing.bulletVerticalNum = 2;
  homing.isCurve = true;
  homing.sameTarget = true;
  Shooter shooter(scene, {1, -4, 0});
  shooter.Fire(orbit);
  GameEntity* homingShot = shooter.Fire(homing);
  Step();
  std::vector<GameEntity*> all = Bullets();
  ASSERT_EQ(all.size(), 3u);
  const BulletAroundRotate& around = all[0]->bulletAroundRotate();
  EXPECT_EQ(around.radius, 1.5f);
  EXPECT_EQ(around.center, (engine::Vector3{1, -4, 0}));
  // The component's beginRotate is expected to be true although the record sets beginRot to false.
  EXPECT_TRUE(around.beginRotate);
  EXPECT_NEAR(around.angle, 180, 1e-3);
  // With aroundSelf the bullet holds the flight's own transform as its centre, next to the
  // position the centre had at release.
  EXPECT_EQ(Data(all[0]).m_centre, shooter.flight->flightEntityData().flight->m_transform);
  EXPECT_EQ(Data(all[0]).m_center, (engine::Vector3{1, -4, 0}));
  // No enemy: a player bullet homes on the point 5 above the top edge, straight above it, and
  // the shot shares that target.
  EXPECT_EQ(all[1]->curveTarget().target, nullptr);
  EXPECT_EQ(all[1]->curveTarget().pos, (engine::Vector3{Data(all[1]).m_position.x, 15, 0}));
  // With sameTarget the first bullet's target is also stored on the shot. The second bullet takes
  // it from there, so it aims at the first one's x and not its own.
  EXPECT_EQ(homingShot->curveTarget().pos, all[1]->curveTarget().pos);
  EXPECT_EQ(all[2]->curveTarget().pos, all[1]->curveTarget().pos);
}

// The same homing record picks its target by side: an enemy's bullet gets the player's transform
// together with its current position, instead of a fixed point beyond the field.
TEST(BulletEmission, EnemyBulletsHomeOnThePlayer) {
  BulletScene scene;
  BulletConfig& homing = scene.AddConfig(1);
  homing.bulletVerticalNum = 1;
  homing.isCurve = true;
  GameEntity* player = scene.MakeFlight(0, {0, -7, 0}, true);
  Shooter enemy(scene, {0, 6, 0}, false);
  enemy.Fire(homing);
  Step();
  GameEntity* bullet = Bullets()[0];
  EXPECT_TRUE(bullet->isBulletEnemy());
  EXPECT_EQ(bullet->curveTarget().target, player->flightEntityData().flight->m_transform);
  EXPECT_EQ(bullet->curveTarget().pos, (engine::Vector3{0, -7, 0}));
}

// A content root holding one bullet model with three child views, loaded into the model pool.
void LoadShapeModel(BulletScene& scene, const qo_test::TempFolder& content) {
  // Child A starts inactive on purpose, so the shape test can prove that a child view is switched
  // on when it becomes a bullet.
  content.Write("Shape.prefab",
                R"({"name": "Shape", "children": [{"name": "A", "active": false,
                    "transform": {"position": [-1, 0, 0]}}, {"name": "B"},
                    {"name": "C", "transform": {"position": [1, 0, 0]}}]})");
  ASSERT_TRUE(engine::Assets::Get().UseContentRoot(content.path()));
  AssetsManager::Instance().LoadAsset<engine::ObjectTemplate>("Shape.prefab");
  // Loading finishes during engine steps; five of zero length are the most it may take, and the
  // assertion after the loop reports a model that never arrived.
  for (int i = 0; i < 5 && !AssetsManager::Instance().CheckLoaded("Shape.prefab"); ++i) scene.engine().Step(0);
  ASSERT_TRUE(AssetsManager::Instance().CheckLoaded("Shape.prefab"));
}

// One shot yields four bullets, the parent and three children. isControllChild decides who moves:
// when false, the parent has the world speed and the homing target and the children just ride
// along; when true, it is the other way round.
TEST(BulletEmission, SpecialShapesMakeOneChildPerChildView) {
  for (bool controlChild : {false, true}) {
    BulletScene scene;
    qo_test::TempFolder content;
    LoadShapeModel(scene, content);
    BulletConfig& config = scene.AddConfig(1);
    config.objPath = "Shape.prefab";
    config.bulletVerticalNum = 1;
    config.isSpecialShape = true;
    config.isControllChild = controlChild;
    config.bulletSpeedY = 4;
    config.worldSpeedY = 1;
    config.isCurve = true;
    Shooter shooter(scene, {0, 2, 0});
    shooter.Fire(config);
    EXPECT_EQ(Step(), 4);
    std::vector<GameEntity*> all = Bullets();
    GameEntity* parent = all[0];
    const BulletData& shape = Data(parent);
    ASSERT_EQ(shape.m_specialShape.size(), 3u);
    for (int i = 0; i < 3; ++i) {
      GameEntity* child = all[static_cast<size_t>(i) + 1];
      const BulletData& b = Data(child);
      // The parent lists its children by bullet index, in the order of the model's child
      // transforms.
      EXPECT_EQ(shape.m_specialShape[static_cast<size_t>(i)], b.m_index);
      EXPECT_TRUE(child->isTransformChildren());
      // A child bullet uses the transform already inside the parent's model; no separate model is
      // taken for it.
      EXPECT_EQ(b.m_transform, shape.m_transform->GetChild(i));
      EXPECT_TRUE(b.m_transform->gameObject()->activeSelf());
      EXPECT_EQ(b.m_assetPath, "Shape.prefab");
      EXPECT_EQ(b.m_position, b.m_transform->localPosition());  // relative to the parent
      // Only the moving members get world speeds and behaviours.
      EXPECT_EQ(b.m_worldSpeed.y, controlChild ? 1 : 0);
      EXPECT_EQ(child->hasCurveTarget(), controlChild);
    }
    EXPECT_EQ(shape.m_worldSpeed.y, controlChild ? 0 : 1);
    EXPECT_EQ(parent->hasCurveTarget(), !controlChild);
    EXPECT_EQ(shape.m_position, (engine::Vector3{0, 2, 0}));
  }
}

// The counter starts at its wrap value, so the next bullet gets id 0 and the one after it 1. The
// index component and the bullet record must agree on the id.
TEST(BulletEmission, TheBulletIdCounterWraps) {
  BulletScene scene;
  BulletConfig& config = scene.AddConfig(1);
  config.bulletVerticalNum = 2;
  GameEntityHelper::Instance().GetGameData()->record_b = GameData::kIdWrap;
  Shooter shooter(scene, {0, 0, 0});
  shooter.Fire(config);
  Step();
  std::vector<GameEntity*> all = Bullets();
  EXPECT_EQ(all[0]->bulletIndex().index, 0);
  EXPECT_EQ(all[1]->bulletIndex().index, 1);
  EXPECT_EQ(Data(all[1]).m_index, 1);
}

// Walks CreateEffect through its refusals first and then its successes. Region, duration and
// damage ratio come from the effect record; side, owner, angle and base damage come from the
// source bullet.
TEST(BulletEmission, AreaEffectsTakeTheSourcesSideAndStayInTheField) {
  BulletScene scene;
  BulletConfig& config = scene.AddConfig(1);
  GameEntity* source = scene.MakeBullet(config, {0, 0, 0}, 20, true, false, 3);
  Data(source).m_baseDamage = 40;
  Data(source).SetColliderBox(0.3f, 0.6f);
  EffectConfig effect;
  effect.effectRegionX = 1.6f;
  effect.effectRegionY = 1.2f;
  effect.effectExitTime = 0.3f;
  effect.effectDmage = 0.5f;
  effect.effectPath = "Effect.prefab";
  Manager_BulletCreator& creator = Manager_BulletCreator::Instance();
  // A path alone is not enough: without a key on the effect model, nothing is created.
  EXPECT_EQ(creator.CreateEffect(effect, {0, 0, 0}, Data(source)), nullptr);  // no effect model
  effect.effect.key = "Effect.prefab";
  EXPECT_EQ(creator.CreateEffect(effect, {0, 11.5f, 0}, Data(source)), nullptr);  // beyond the field + 1
  // Half a unit above the field's edge is still inside the margin of 1, while 11.5 was outside it.
  GameEntity* e = creator.CreateEffect(effect, {2, 10.5f, 0}, Data(source));
  ASSERT_NE(e, nullptr);
  EXPECT_TRUE(e->isBulletEffect());
  EXPECT_TRUE(e->isBulletMyself());
  const BulletData& b = Data(e);
  EXPECT_TRUE(b.m_isBulletEffect);
  EXPECT_EQ(b.m_position, (engine::Vector3{2, 10.5f, 0}));
  EXPECT_EQ(b.m_transform->localEulerAngles().z, 20);
  EXPECT_EQ(b.m_width, 1.6f);
  EXPECT_EQ(b.m_height, 1.2f);
  EXPECT_EQ(b.m_flyTimes, 0.3f);
  EXPECT_EQ(b.m_damageRatio, 0.5f);
  EXPECT_EQ(b.m_baseDamage, 40);
  EXPECT_EQ(b.m_ownerId, 3);
  EXPECT_EQ(b.m_maxAttack, 1);
  // The size now comes from the source's collider, 0.3 wide, instead of the record's 1.6.
  effect.useBulletCollide = true;
  GameEntity* sized = creator.CreateEffect(effect, {0, 0, 0}, Data(source));
  EXPECT_EQ(Data(sized).m_width, 0.3f);
  // Only the two successful calls are counted; the refused ones left nothing in the list.
  EXPECT_EQ(ManagerBullets::Instance().GetAllEffects().size(), 2u);
}

// A pooled model that showed a player's shot at the bullet transparency shows its own alphas
// (sprite 0.6, particles 0.4) again when anyone else's shot takes it, as an effect or as a
// bullet's view; the player's shots take it tinted every time.
TEST(BulletEmission, APooledModelTintedForThePlayerShowsItsOwnAlphasToOthers) {
  // As a constexpr value it can be read in the lambdas below without a capture. A capture would
  // stop them from converting to the plain function pointer in Take.
  constexpr const char* kKey = "Spark.prefab";
  // One way of taking the model from the pool: make spawns something for the given side and
  // returns its view, or null if nothing was spawned.
  struct Take {
    const char* name;
    engine::Transform* (*make)(BulletScene&, bool mine);
  };
  const Take takes[] = {
      {"effect",
       [](BulletScene& scene, bool mine) {
         // Static, so the record is still there after the lambda returns, while the effect made
         // from it goes on existing.
         static EffectConfig effect;
         effect.effect.key = effect.effectPath = kKey;
         GameEntity* source = scene.MakeBullet(scene.AddConfig(90), {0, 0, 0}, 0, mine);
         GameEntity* e = Manager_BulletCreator::Instance().CreateEffect(effect, {0, 0, 0}, Data(source));
         return e ? Data(e).m_transform : nullptr;
       }},
      {"bullet view",
       [](BulletScene& scene, bool mine) {
         BulletConfig& config = scene.AddConfig(mine ? 91 : 92);
         config.objPath = kKey;
         config.lockRot = true;
         config.bulletVerticalNum = 1;
         Shooter shooter(scene, {0, mine ? -5.0f : 5.0f, 0}, mine);
         shooter.Fire(config);
         Step();
         std::vector<GameEntity*> all = Bullets();
         // The bullets of earlier rounds are still listed, so the newest one is at the back.
         return all.empty() ? nullptr : Data(all.back()).m_transform;
       }},
  };
  const float tint = ManagerSetting::Instance().TranspareValueState();
  // If the setting happened to equal the sprite's own 0.6, the sprite check could not tell a
  // tinted model from a restored one.
  ASSERT_NE(tint, 0.6f);
  for (const Take& take : takes) {
    SCOPED_TRACE(take.name);
    BulletScene scene;
    qo_test::TempFolder content;
    // The last two hex digits are the alpha: 99 is 153 / 255 = 0.6 for the sprite and 66 is 102 /
    // 255 = 0.4 for the particles.
    content.Write(kKey, R"({"name": "Spark", "components": [{"$type": "SpriteRenderer", "color": "#FFFFFF99"}],
                            "children": [{"name": "Glow", "components": [{"$type": "ParticleSystem",
                            "startColor": "#FFFFFF66"}]}]})");
    ASSERT_TRUE(engine::Assets::Get().UseContentRoot(content.path()));
    AssetsManager::Instance().LoadAsset<engine::ObjectTemplate>(kKey);
    for (int i = 0; i < 5 && !AssetsManager::Instance().CheckLoaded(kKey); ++i) scene.engine().Step(0);
    ASSERT_TRUE(AssetsManager::Instance().CheckLoaded(kKey));
    engine::Transform* model = nullptr;
    // Player, other, other again, player, other: one model goes round the pool.
    for (bool mine : {true, false, false, true, false}) {
      engine::Transform* view = take.make(scene, mine);
      ASSERT_NE(view, nullptr);
      if (model) EXPECT_EQ(view, model) << "the pooled model comes back";
      model = view;
      auto* sprite = view->gameObject()->GetComponent<engine::SpriteRenderer>();
      auto* particles = view->Find("Glow")->gameObject()->GetComponent<engine::ParticleSystem>();
      ASSERT_TRUE(sprite && particles);
      EXPECT_NEAR(sprite->color().a, mine ? tint : 0.6f, 1e-6f) << "mine " << mine;
      EXPECT_NEAR(particles->main.startColor.a, mine ? tint : 0.4f, 1e-6f) << "mine " << mine;
      // Handing the view back makes it available for the next round. Without this the next take
      // could not get the same model, and the check against model would fail.
      ObjectsManager::Instance().ReleaseModel(kKey, view);
    }
  }
}

// ---- Bad pattern records -------------------------------------------------------------------

struct BadCase {
  // One broken record: spoil damages a sound config, field is the name the error must mention, and
  // maxReleased bounds the bullets of the first shot over five steps.
  const char* name;
  void (*spoil)(BulletConfig&);
  const char* field;
  int maxReleased;
};

// Parameterised by BadCase; each case spoils a single field, so exactly one error is expected.
class BadPattern : public ::testing::TestWithParam<BadCase> {};

TEST_P(BadPattern, IsClampedWithAnErrorNamingTheRecord) {
  const BadCase& c = GetParam();
  std::vector<std::string> errors;
  // Keeps only errors that mention a bullet record, so other log output cannot disturb the count.
  // The sink goes in before the scene exists and therefore hears everything the scene and its
  // shots report.
  const int sink = engine::Log::AddSink(
      [&](const engine::LogRecord& r) {
        if (r.level == engine::LogLevel::Error && r.message.find("Bullet record") != std::string::npos)
          errors.push_back(r.message);
      },
      true);
  BulletScene scene;
  BulletConfig& config = scene.AddConfig(77);
  config.bulletVerticalNum = 3;
  config.bulletSpeedY = 5;
  c.spoil(config);
  Shooter shooter(scene, {0, 0, 0});
  shooter.Fire(config);
  int released = 0;
  for (int i = 0; i < 5; ++i) released += Step();
  // The same record is fired a second time to show that its error is not logged again.
  shooter.Fire(config);
  Step();
  // The sink writes into the local errors vector, so it has to go before the first ASSERT, which
  // may leave the function early.
  engine::Log::RemoveSink(sink);
  ASSERT_EQ(errors.size(), 1u);  // once per record and field
  EXPECT_NE(errors[0].find("Bullet record 77: "), std::string::npos) << errors[0];
  EXPECT_NE(errors[0].find(c.field), std::string::npos) << errors[0];
  EXPECT_LE(released, c.maxReleased);
  // Covers the bullets of both shots: whatever was spoiled, no position, angle or speed may end up
  // infinite or NaN.
  for (GameEntity* e : Bullets()) {
    const BulletData& b = Data(e);
    EXPECT_TRUE(std::isfinite(b.m_velocity.x) && std::isfinite(b.m_velocity.y));
    EXPECT_TRUE(std::isfinite(b.m_position.x) && std::isfinite(b.m_position.y));
    EXPECT_TRUE(std::isfinite(b.m_transform->localEulerAngles().z));
    EXPECT_LE(std::fabs(b.m_velocity.y), BulletPattern::kMaxSpeed);
  }
}

// A negative count is clamped to no bullets at all. Huge volley counts are bounded by time
// instead: one volley of three per step over five steps gives at most 15. The remaining cases keep
// the ordinary fan of three.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadPattern,
    ::testing::Values(
        BadCase{"NegativeCount", [](BulletConfig& c) { c.bulletVerticalNum = -4; }, "bulletVerticalNum", 0},
        BadCase{"HugeCount", [](BulletConfig& c) { c.bulletVerticalNum = 2000000000; }, "bulletVerticalNum",
                BulletPattern::kMaxCount},
        BadCase{"HugeVolleys", [](BulletConfig& c) { c.bulletHorizonNum = 2000000000; }, "bulletHorizonNum",
                5 * 3},
        BadCase{"NaNSpeed", [](BulletConfig& c) { c.bulletSpeedY = std::numeric_limits<float>::quiet_NaN(); },
                "bulletSpeedY", 3},
        BadCase{"HugeSpeed", [](BulletConfig& c) { c.bulletSpeedY = 1e30f; }, "bulletSpeedY", 3},
        BadCase{"InfiniteAngle", [](BulletConfig& c) { c.angle = std::numeric_limits<float>::infinity(); }, "angle",
                3},
        BadCase{"NaNLevelGrowth",
                [](BulletConfig& c) { c.LevelbulletVerticalNum = std::numeric_limits<float>::quiet_NaN(); },
                "LevelbulletVerticalNum", 3},
        BadCase{"NegativeDelay", [](BulletConfig& c) { c.bulletVerticalTimeDelta = -1; }, "bulletVerticalTimeDelta",
                3}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
