// Flights fire through the firing schedule, the emission step turns their shots into bullets
// and the motion systems move them: the three together, as the battle's fixed step and frame
// run them.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "battle/combat/bullet_creator.h"
#include "battle/combat/bullet_motion.h"
#include "battle/combat/bullet_store.h"
#include "battle/skills/manager_skill.h"
#include "data/config/manager_config_bullet.h"
#include "flight_fixture.h"

namespace {

// Holds the motion systems a battle frame runs. A test adds bullet and flight configs, fires until
// bullets exist, then steps frames and reads the bullets' records.
class BulletFlightTest : public qo_test::FlightTest {
 protected:
  // The bullet store, the creator and the fly queue are singletons that outlive a test, so they
  // start afresh here; bullets left by an earlier test would end FireUntilAShot before anything is
  // fired.
  BulletFlightTest() {
    ManagerBullets::ResetInstance();
    Manager_BulletCreator::ResetInstance();
    BulletFlyJobHelper::ResetInstance();
    Manager_BulletFly::ResetInstance();
    Data().state = GameStateType::GameStart;
    eng().Step(1.0f / 60);
    curve.Initialize();
    circle.Initialize();
    state.Initialize();
  }
  // Ten seconds of life outlast the 30 frames (half a second) of the longest test here, so no
  // bullet ages out under the checks. Fields set through the returned reference after the
  // registration still count.
  BulletConfig& Bullet(std::int64_t id) {
    BulletConfig& b = AddBullet(id);
    b.maxLife = 10;
    Manager_Config_Bullet::Instance().AddBullet(&b, false);
    return b;
  }
  // Fixed steps of the firing schedule and the emission until the first shot has left.
  void FireUntilAShot() {
    // The bound of 10 steps lets a flight that never fires end in the caller's count check instead
    // of looping for ever.
    for (int i = 0; i < 10 && Bullets().empty(); ++i) {
      Flights().FlightShot();
      Manager_BulletCreator::Instance().ShotBulletLogicUpdate();
    }
  }
  void Frame() {
    fly.Execute();
    curve.Execute();
    circle.Execute();
    state.Execute();
  }
  static std::vector<GameEntity*> Bullets() {
    // The list is copied, so a test can keep indexing it while frames run; the entities themselves
    // stay the store's.
    std::vector<GameEntity*>& all = ManagerBullets::Instance().GetAllBullets();
    return {all.begin(), all.end()};
  }

  BulletsFlySystem fly;
  BulletCurveFlySystem curve;
  CircleMoveSystem circle;
  BulletStateSystem state;
};

TEST_F(BulletFlightTest, AnEnemyRingExpandsEvenlyAroundItsMuzzle) {
  BulletConfig& ring = Bullet(2003);
  ring.bulletSpeedY = 4;
  ring.circleType = true;
  // 12 lines at 30 degrees make 360, so the fan closes into a full ring.
  ring.bulletVerticalNum = 12;
  ring.angle = 30;
  FlightConfig& cfg = AddFlight(101);
  cfg.flightFlies[0].shots = {Gun(50, 0, &ring)};
  cfg.flightFlies[0].shotCount = -1;
  GameEntity* enemy = Flights().InitEnemy(101, EnemyType::Trash, 0, {1, 4}, 0, 0, 1, false, false, 0, nullptr);
  const int enemyId = enemy->flightIndex().index;
  FireUntilAShot();
  std::vector<GameEntity*> all = Bullets();
  ASSERT_EQ(all.size(), 12u);
  const engine::Vector3 muzzle = enemy->flightEntityData().flight->m_position;
  for (int f = 0; f < 30; ++f) Frame();
  std::vector<float> headings;
  for (GameEntity* e : all) {
    const BulletData& b = *e->bulletEntityData().bullet;
    EXPECT_TRUE(e->isBulletEnemy());
    EXPECT_EQ(b.m_ownerId, enemyId);
    // 30 frames are half a second, so at speed 4 each bullet stands 2 units from the muzzle.
    EXPECT_NEAR((b.m_position - muzzle).magnitude(), 4 * 0.5f, 1e-3);
    headings.push_back(std::atan2(b.m_position.y - muzzle.y, b.m_position.x - muzzle.x) * engine::kRad2Deg);
  }
  for (size_t i = 1; i < headings.size(); ++i) {
    // Headings from atan2 jump at 180 degrees: a turn from -170 to 160 gives -330, and adding 360
    // brings back the true step of 30.
    float step = headings[i - 1] - headings[i];  // the fan turns clockwise
    while (step < 0) step += 360;
    EXPECT_NEAR(step, 30, 1e-2) << i;
  }
}

TEST_F(BulletFlightTest, ThePlayersTwinGunFiresSideBySideUpTheField) {
  BulletConfig& twin = Bullet(1001);
  twin.bulletSpeedY = 20;
  twin.bulletVerticalNum = 2;
  twin.verticalOffset = 0.3f;
  FlightConfig& cfg = AddFlight(1);
  cfg.flightFlies[0].shots = {Gun(7, 0, &twin)};
  GameEntity* player = MakePlayer();
  player->flightEntityData().flight->m_position = {0.5f, -6, 0};
  FireUntilAShot();
  std::vector<GameEntity*> all = Bullets();
  ASSERT_EQ(all.size(), 2u);
  // The two lines lie 0.3 apart around the muzzle's x of 0.5, so 0.15 to each side, the right one
  // first.
  EXPECT_NEAR(all[0]->bulletEntityData().bullet->m_position.x, 0.65f, 1e-5);
  EXPECT_NEAR(all[1]->bulletEntityData().bullet->m_position.x, 0.35f, 1e-5);
  for (int f = 0; f < 6; ++f) Frame();
  for (GameEntity* e : all) {
    EXPECT_TRUE(e->isBulletMyself());
    EXPECT_NEAR(e->bulletEntityData().bullet->m_position.y, -6 + 20 * 0.1f, 1e-3);
  }
}

// A skill of the player that adds lines to its fans: the twin gun fires three side by side,
// half a unit apart when the record gives no spacing; with notAddLine it grows its bullets.
TEST_F(BulletFlightTest, ASkillAddsLinesOrGrowsTheBullets) {
  // The two passes use ids of their own for the bullet and the skill, so neither pass looks up the
  // other's record.
  for (bool grow : {false, true}) {
    BulletConfig& twin = Bullet(grow ? 1002 : 1001);
    twin.bulletVerticalNum = 2;
    twin.width = 0.2f;
    twin.height = 0.5f;
    twin.notAddLine = grow;
    FlightConfig& cfg = AddFlight(1);
    cfg.flightFlies[0].shots = {Gun(7, 0, &twin)};
    GameEntity* player = MakePlayer();
    SkillStateBase& s = AddSkill(grow ? 902 : 901);
    s.affectTrggle = true;
    s.affectInvoke = true;
    SkillEffectData& e = s.EffectDatas.emplace_back();
    e.effectType = SkillEffectType::AddBulletShotVertical;
    e.obj = ObjType::Player;
    // Equal bounds leave no range to pick from: the effect is exactly 2.
    e.minData = e.maxData = 2;
    ASSERT_NE(Manager_SkillCreator::Instance().CreateSkillEntity(s.uniqueId, player, false, false, false, 0), nullptr);
    FireUntilAShot();
    std::vector<GameEntity*> all = Bullets();
    ASSERT_EQ(all.size(), grow ? 2u : 4u) << grow;
    const BulletData& first = *all[0]->bulletEntityData().bullet;
    const BulletData& second = *all[1]->bulletEntityData().bullet;
    EXPECT_NEAR(std::fabs(first.m_position.x - second.m_position.x), grow ? 0 : 0.5f, 1e-5);
    EXPECT_FLOAT_EQ(first.m_width, grow ? 0.4f : 0.2f);  // k = 1 + 0.5 x 2
    EXPECT_FLOAT_EQ(first.m_transform->localScale().x, grow ? 2 : 1);
    // Without this the second pass would find the first one's bullets in the store, and
    // FireUntilAShot would return without firing.
    ResetWorld();
    ManagerBullets::ResetInstance();
    Manager_BulletCreator::ResetInstance();
  }
}

}  // namespace
