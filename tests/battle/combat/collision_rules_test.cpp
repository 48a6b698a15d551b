// The hit rules and the dispatch steps around them, on small scenes.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

#include "battle/combat/collision_rules.h"
#include "battle/combat/combat_hooks.h"
#include "battle/world/generated/game_event_systems.h"
#include "combat_fixture.h"
#include "data/config/manager_config_prop.h"
#include "data/config/prop_config.h"

namespace {

using qo_test::CombatTest;

// Builds tiny battles from the fixture's helpers and checks what one hit, one frame or one death
// changes in them. Some tests call a single rule of ColliderHitRules or Manager_DataCalculate on
// flights and bullets they placed by hand. Others advance the clock by a frame and run the damage
// system, which finds the overlapping pairs itself. Results are read back from health, flags and
// fly times, or from the optional trace of applied hits. Configs are changed through references
// that the rules also read, and timers are written directly instead of waiting for them to run.
class CollisionRules : public CombatTest {
 protected:
  CollisionRules() {
    FlightConfigs();
    plain_ = &BulletKind(1001);
    player_ = Player();
  }
  // The hooks are global function pointers and would outlive the test that set them, so they are
  // cleared here, even when an ASSERT leaves a test early.
  ~CollisionRules() override {
    FlightHooks::openCaDanPoint = nullptr;
    CombatHooks::getAllProps = nullptr;
  }
  // Time advances before the system runs, so timers and lives are judged with this frame already
  // counted.
  void Frame() {
    eng().Step(kFrame);
    system_.Execute();
  }
  ColliderHitRules& Rules() { return ColliderHitRules::Instance(); }

  // The config of kind 1001, held as a pointer so that a test can alter the rules for its plain
  // bullets.
  BulletConfig* plain_ = nullptr;
  GameEntity* player_ = nullptr;
  CheckDamageSystem system_;
  // Stays empty unless a test points system_.trace at it. An entry names the hitting bullet, then
  // the flight it hit or -1, then the bullet it met or -1.
  std::vector<CheckDamageSystem::AppliedHit> trace_;
};

TEST_F(CollisionRules, ABulletStillInItsReHitDelayPassesThroughUnchanged) {
  GameEntity* enemy = Enemy({0, 2});
  GameEntity* bullet = Bullet(1001, {0, 1.8f, 0}, 0, 0.1f, 0.4f, true, Id(player_));
  // A remaining delay is planted by hand, so the check meets a running delay without a first hit
  // having to happen.
  B(bullet).m_colliderTable[Id(enemy)] = 0.05f;
  const float hp = F(enemy).m_currentHP;
  Rules().BulletCheck(bullet, B(bullet), *plain_, enemy);
  EXPECT_FLOAT_EQ(F(enemy).m_currentHP, hp);
  // Fly time doubles as the end mark: a bullet that is ended gets a value just past its life, so 0
  // means this one flies on.
  EXPECT_FLOAT_EQ(B(bullet).m_flyTimes, 0);
  EXPECT_FALSE(enemy->isFlightHited());
}

TEST_F(CollisionRules, AHitOnAnInvulnerableFlightStillEndsSlowsOrTurnsTheBullet) {
  plain_->collideCutSpeedRatio = 0.5f;
  GameEntity* enemy = Enemy({0, 2});
  // SetNoCheck gives the length of the no-hit time, while m_noCheck is what has passed of it.
  // Writing 3 there later ends the time without stepping any frames.
  F(enemy).SetNoCheck(3);
  GameEntity* bullet = Bullet(1001, {0, 1.8f, 0}, 0, 0.1f, 0.4f, true, Id(player_));
  const float hp = F(enemy).m_currentHP;
  Rules().BulletCheck(bullet, B(bullet), *plain_, enemy);
  // One frame past maxLife is how a bullet is marked as ended.
  EXPECT_FLOAT_EQ(B(bullet).m_flyTimes, plain_->maxLife + kFrame);
  EXPECT_TRUE(B(bullet).m_cutSpeed);
  // Full speed is 6 and the cut ratio 0.5, which leaves 3.
  EXPECT_FLOAT_EQ(B(bullet).m_velocity.y, 3);
  EXPECT_FLOAT_EQ(F(enemy).m_currentHP, hp);
  EXPECT_FALSE(enemy->isFlightHited());
  // Once the no-hit time has run, the same bullet damages.
  F(enemy).m_noCheck = 3;
  // The list of flights already attacked is emptied too, so that the first call cannot stand in
  // the way of the second.
  B(bullet).m_attackFlights.clear();
  Rules().BulletCheck(bullet, B(bullet), *plain_, enemy);
  EXPECT_LT(F(enemy).m_currentHP, hp);
  EXPECT_TRUE(B(bullet).m_colliderTable.contains(Id(enemy)));
}

TEST_F(CollisionRules, BulletsMeetingBulletsEndAtTheirHitCountLimit) {
  for (std::int64_t id : {1003, 2003}) {
    BulletConfig& c = BulletKind(id);
    c.collideBullet = true;
    // With a price of 1 a meeting and a limit of 3, the count goes 1, 2, 3: two meetings leave
    // both bullets flying and the third ends them.
    c.hitCountLimit = 3;
    c.perHitPrice = 1;
  }
  const BulletConfig& mine = *Manager_Config_Bullet::Instance().GetBullet(1003);
  GameEntity* a = Bullet(1003, {0, 0, 0}, 0, 0.2f, 1, true, Id(player_));
  GameEntity* b = Bullet(2003, {0, 0.5f, 0}, 180, 0.2f, 1, false, Id(player_));
  for (int i = 0; i < 2; ++i) {
    Rules().BulletCheck(B(a), mine, b, a);
    EXPECT_FLOAT_EQ(B(a).m_flyTimes, 0) << i;
    EXPECT_FLOAT_EQ(B(b).m_flyTimes, 0) << i;
  }
  Rules().BulletCheck(B(a), mine, b, a);
  EXPECT_FLOAT_EQ(B(a).m_hitCount, 3);
  // Both sides end in the same call, although only one of them is passed as the bullet being
  // checked.
  EXPECT_FLOAT_EQ(B(a).m_flyTimes, 100 + kFrame);
  EXPECT_FLOAT_EQ(B(b).m_flyTimes, 100 + kFrame);
  EXPECT_TRUE(a->isBulletHited() && b->isBulletHited());
}

TEST_F(CollisionRules, ABulletEndedByAnotherStartsItsStagesUnlessSwordsStopThem) {
  for (std::int64_t id : {1004, 1005}) {
    BulletConfig& c = BulletKind(id);
    // Two default stages are enough, since only their indices 0 and 1 are looked at. They are in
    // place before the bullets of these kinds are made.
    c.stateCfgs.resize(2);
    c.dontStateBySword = id == 1005;
  }
  BulletConfig& sword = BulletKind(2004);
  sword.collideBullet = true;
  GameEntity* staged = Bullet(1004, {0, 0, 0}, 0, 0.2f, 1, true, Id(player_));
  GameEntity* stopped = Bullet(1005, {0, 0, 0}, 0, 0.2f, 1, true, Id(player_));
  GameEntity* a = Bullet(2004, {0, 0.5f, 0}, 180, 0.2f, 1, false, Id(player_));
  Rules().BulletCheck(B(a), sword, staged, a);
  Rules().BulletCheck(B(a), sword, stopped, a);
  // Starting the stages sets the effect flag and uses up the list of waiting stage indices.
  EXPECT_TRUE(B(staged).m_stateBulletEffect);
  EXPECT_TRUE(B(staged).m_stateBulletData.empty());
  EXPECT_FALSE(B(stopped).m_stateBulletEffect);
  // A stopped bullet keeps both indices waiting and its flag unset, yet it is ended like any
  // other, as the fly time shows.
  EXPECT_EQ(B(stopped).m_stateBulletData, (std::vector<int>{0, 1}));
  EXPECT_FLOAT_EQ(B(stopped).m_flyTimes, 100 + kFrame);
}

TEST_F(CollisionRules, AWideAreaEffectHitsEveryFlightOnceAndSpendsItsHitOnAnInvulnerableOne) {
  std::vector<GameEntity*> enemies{Enemy({-4, 2}), Enemy({0, 6}), Enemy({4, -1})};
  // This flight lies inside the effect like the other two, so only its no-hit time can explain its
  // full health after the first frame.
  F(enemies[2]).SetNoCheck(3);
  Effect(1001, {0, 0, 0}, 100, 1, true, Id(player_), 10);
  const float full = F(enemies[0]).m_currentHP;
  Frame();
  EXPECT_LT(F(enemies[0]).m_currentHP, full);
  EXPECT_LT(F(enemies[1]).m_currentHP, full);
  EXPECT_FLOAT_EQ(F(enemies[2]).m_currentHP, full);
  const float after = F(enemies[0]).m_currentHP;
  // The no-hit time is ended before the second frame. Otherwise the unchanged health would prove
  // only that the flight was still protected, not that the effect had used its hit.
  F(enemies[2]).m_noCheck = 3;
  Frame();
  EXPECT_FLOAT_EQ(F(enemies[0]).m_currentHP, after);
  EXPECT_FLOAT_EQ(F(enemies[2]).m_currentHP, full) << "its one hit was spent during the no-hit time";
}

TEST_F(CollisionRules, AnAreaEffectWhoseLifeRunsOutStillDamagesThatFrame) {
  GameEntity* enemy = Enemy({0, 2});
  // The life is half a frame, so the first step already outruns it. The effect must be marked for
  // deletion and still have its hit applied in that same frame.
  GameEntity* effect = Effect(1001, {0, 1.5f, 0}, 1, 1, true, Id(player_), kFrame / 2);
  const float hp = F(enemy).m_currentHP;
  Frame();
  EXPECT_TRUE(effect->isIsDelete());
  EXPECT_LT(F(enemy).m_currentHP, hp);
}

TEST_F(CollisionRules, AStillMemberOfASpecialShapeDamagesEveryFrame) {
  BulletConfig& shape = BulletKind(1500);
  shape.isSpecialShape = true;
  // Without this the first hit would end the bullet and the later frames would have nothing to
  // test.
  shape.dontHitDestroy = true;
  GameEntity* enemy = Enemy({0, 2});
  GameEntity* member = Bullet(1500, {0, 1.8f, 0}, 0, 0.1f, 0.4f, true, Id(player_));
  float hp = F(enemy).m_currentHP;
  for (int frame = 0; frame < 3; ++frame) {
    Frame();
    EXPECT_LT(F(enemy).m_currentHP, hp) << frame;
    // The reference value moves along with the health, so each frame has to do damage of its own
    // and cannot pass on an earlier loss.
    hp = F(enemy).m_currentHP;
  }
  // No re-hit delay was recorded for the enemy, which is why the following frames could hit it
  // again.
  EXPECT_TRUE(B(member).m_colliderTable.empty());
}

// A special-shape parent with children forms no pairs of its own: its children hit. The other
// side's bullets still meet it, unless bullets do not end it (then it takes no part at all).
TEST_F(CollisionRules, ASpecialShapeParentLeavesItsHitsToItsChildren) {
  // The two shapes differ in one switch: bullets do not end 1502, while they can meet 1501.
  for (std::int64_t id : {1501, 1502}) {
    BulletConfig& shape = BulletKind(id);
    shape.isSpecialShape = true;
    shape.dontBulletDestroy = id == 1502;
  }
  BulletKind(2003).collideBullet = true;
  GameEntity* enemy = Enemy({0, 2});
  GameEntity* parent = Bullet(1501, {0, 1.8f, 0}, 0, 0.1f, 0.4f, true, Id(player_));
  GameEntity* child = Bullet(1001, {0.1f, 1.8f, 0}, 0, 0.1f, 0.4f, true, Id(player_));
  GameEntity* met = Bullet(1501, {-3, 0, 0}, 0, 0.2f, 1, true, Id(player_));
  GameEntity* kept = Bullet(1502, {3, 0, 0}, 0, 0.2f, 1, true, Id(player_));
  GameEntity* lone = Bullet(1501, {0, 1.7f, 0}, 0, 0.1f, 0.4f, true, Id(player_));  // no children: hits
  // One child index serves all three parents, because what matters here is that their lists are
  // not empty.
  for (GameEntity* p : {parent, met, kept}) B(p).SetSpecialShape({B(child).m_index});
  GameEntity* atMet = Bullet(2003, {-3, 0.5f, 0}, 180, 0.1f, 1, false, Id(enemy));
  // Overlaps the 1502 parent just as the other enemy bullet overlaps its 1501 parent, but must
  // leave no entry in the trace.
  Bullet(2003, {3, 0.5f, 0}, 180, 0.1f, 1, false, Id(enemy));
  system_.trace = &trace_;
  Frame();
  // The order of the entries counts in this comparison. The parent over the enemy and the 1502
  // parent are absent, while the childless 1501 hits for itself.
  const std::vector<CheckDamageSystem::AppliedHit> expected{
      {B(child).m_index, Id(enemy), -1}, {B(lone).m_index, Id(enemy), -1}, {B(atMet).m_index, -1, B(met).m_index}};
  EXPECT_EQ(trace_, expected);
}

TEST_F(CollisionRules, ABulletHitsOnlyTheNearerOfTwoEnemiesUnlessItHitsSeveral) {
  // The farther enemy is created first, so picking by order of creation would give the wrong
  // answer. From the bullets at height 1 it is 1.6 up, the nearer one 0.9.
  GameEntity* far = Enemy({0, 2.6f});
  GameEntity* near = Enemy({0, 1.9f});
  BulletConfig& many = BulletKind(1002);
  many.isAttackMultiple = true;
  many.maxDamageTime = 3;
  GameEntity* one = Bullet(1001, {0, 1, 0}, 0, 0.1f, 3, true, Id(player_));
  GameEntity* both = Bullet(1002, {0.1f, 1, 0}, 0, 0.1f, 3, true, Id(player_));
  system_.trace = &trace_;
  Frame();
  // The bullet that hits several takes them nearest first, so its entry for the near enemy comes
  // before the far one.
  const std::vector<CheckDamageSystem::AppliedHit> expected{
      {B(one).m_index, Id(near), -1}, {B(both).m_index, Id(near), -1}, {B(both).m_index, Id(far), -1}};
  EXPECT_EQ(trace_, expected);
}

TEST_F(CollisionRules, ASupportGoesWithTheFlightItBelongsTo) {
  GameEntity* owner = Enemy({0, 5});
  GameEntity* support = Enemy({2, 5});
  EnemyData& s = *support->enemyEntityData().enemy;
  s.m_enemyType = EnemyType::Support;
  // The tie is the owner's id. The first check must leave the support alone while the owner lives,
  // and the second must remove it once the owner is marked deleted.
  s.m_support = Id(owner);
  Rules().CheckSupport();
  EXPECT_FALSE(support->isIsDelete());
  owner->isIsDelete(true);
  Rules().CheckSupport();
  EXPECT_TRUE(support->isIsDelete());
}

TEST_F(CollisionRules, AFlightIsCountedDeadOnceWhenTwoBulletsKillItInOneFrame) {
  GameEntity* enemy = Enemy({0, 2});
  // Health is set low so that both overlapping bullets are dealt with around the same death. The
  // kill counter must then read 1, not 2.
  F(enemy).SetCurrentHP(5, enemy);
  Bullet(1001, {0, 1.8f, 0}, 0, 0.1f, 0.4f, true, Id(player_));
  Bullet(1001, {0.1f, 1.8f, 0}, 0, 0.1f, 0.4f, true, Id(player_));
  Frame();
  EXPECT_TRUE(enemy->isIsDelete());
  EXPECT_EQ(Data().playerInRoundKill, 1);
  EXPECT_TRUE(enemy->enemyEntityData().enemy->m_enemyAward);
}

TEST_F(CollisionRules, ABossPhaseDeathGoesOnWithoutEndingTheRun) {
  FlightConfig& boss = AddFlight(30, EnemyType::Boss);
  boss.width = boss.height = 1;
  boss.health = 10;
  boss.boom = FlightBoom::Burst_3;
  // One entry in nexts means another phase follows, which makes this death a change of life and
  // keeps the game state at GameStart.
  boss.nexts.push_back({});
  GameEntity* e = Flights().InitEnemy(30, EnemyType::Boss, 0, {0, 3}, 0, 0, 1, false, false, 0, nullptr);
  // Health is brought to zero first, because CheckFlightHealth acts on the health it finds.
  F(e).SetCurrentHP(0, e);
  Manager_DataCalculate::Instance().CheckFlightHealth(e, F(e), e->enemyEntityData().enemy, 100100001);
  EXPECT_TRUE(e->isIsDelete());
  EXPECT_TRUE(e->enemyEntityData().enemy->m_lifeChange);
  EXPECT_EQ(Data().state, GameStateType::GameStart);
  EXPECT_FALSE(Game().hasShakeCamera()) << "a boss phase shows no explosion";
}

TEST_F(CollisionRules, ALastBossDeathEndsANormalRun) {
  // No nexts are added, so this boss has no further phase and its death settles the run.
  FlightConfig& boss = AddFlight(30, EnemyType::Boss);
  boss.width = boss.height = 1;
  boss.boom = FlightBoom::Burst_3;
  GameEntity* e = Flights().InitEnemy(30, EnemyType::Boss, 0, {0, 3}, 0, 0, 1, false, false, 0, nullptr);
  F(e).SetCurrentHP(0, e);
  Manager_DataCalculate::Instance().CheckFlightHealth(e, F(e), e->enemyEntityData().enemy, -1);
  EXPECT_EQ(Data().state, GameStateType::GameSettleBefore);
  EXPECT_TRUE(Save().HasUnLockIllSys());
  EXPECT_FLOAT_EQ(e->enemyEntityData().enemy->m_delay, 4);
  // An ASSERT, since the next line reads the component and needs it to exist.
  ASSERT_TRUE(Game().hasShakeCamera());
  EXPECT_EQ(Game().shakeCamera().shakeLevel, FlightBoom::Burst_3);
}

TEST_F(CollisionRules, ASlowedBulletRegainsItsSpeedInItsFirstFrameWithoutAHit) {
  plain_->collideCutSpeedRatio = 0.5f;
  Enemy({0, 2});
  GameEntity* bullet = Bullet(1001, {0, 1.8f, 0}, 0, 0.1f, 0.4f, true, Id(player_));
  B(bullet).m_colliderTable.clear();
  // The long delay keeps the first hit's entry running into the second frame, so the outcome there
  // depends on the bullet having been moved away.
  plain_->collideRate = 10;
  Frame();
  // The first frame's hit halves the speed from 6 to 3, and that frame does not give it back.
  EXPECT_FLOAT_EQ(B(bullet).m_velocity.y, 3);
  // Next frame: still overlapping but inside its re-hit delay, so its hit applies and keeps it
  // slow; moved away, no hit applies and the speed comes back.
  B(bullet).m_position = {0, -3, 0};
  Frame();
  EXPECT_FALSE(B(bullet).m_cutSpeed);
  EXPECT_FLOAT_EQ(B(bullet).m_velocity.y, 6);
}

TEST_F(CollisionRules, GrazesScoreOnlyInEndlessRunsWithTheSwitchOnceAPassDelay) {
  BulletKind(2001).collideRate = 0;
  GameEntity* bullet = Bullet(2001, {0.75f, -7.2f, 0}, 0, 0.05f, 0.3f, false, Id(player_));
  // With no delay left, the first three frames can fail to score only because of the mode, the
  // switch or the pause. They must not start a new delay either, or the fourth frame would not
  // score.
  B(bullet).passCheckDelay = 0;
  Frame();
  EXPECT_EQ(Data().playerInRoundScore, 0) << "normal run";
  Data().mode = GameModeType::GameInfinite;
  Frame();
  EXPECT_EQ(Data().playerInRoundScore, 0) << "switch off";
  FlightHooks::openCaDanPoint = [] { return true; };
  Data().scoreRate = 2;
  Data().state = GameStateType::GamePause;
  Frame();
  EXPECT_EQ(Data().playerInRoundScore, 0) << "paused";
  Data().state = GameStateType::GameStart;
  Frame();
  EXPECT_EQ(Data().playerInRoundScore, 2000);
  EXPECT_TRUE(B(bullet).m_hasAddClosePoint);
  // Scoring starts a new delay of 1, which is what blocks the frame after it.
  EXPECT_FLOAT_EQ(B(bullet).passCheckDelay, 1);
  Frame();
  EXPECT_EQ(Data().playerInRoundScore, 2000) << "once per pass delay";
}

TEST_F(CollisionRules, NoContactDamageDuringThePlayersNoHitTime) {
  FlightConfig& rammer = AddFlight(21);
  rammer.width = rammer.height = 0.5f;
  rammer.hitDamage = 50;
  GameEntity* enemy = Enemy({0.2f, -7}, 21);
  EnemyData& n = *enemy->enemyEntityData().enemy;
  // The passed time of 2 is already beyond the required 1, so contact damage is due at once and
  // only the player's no-hit time holds it back.
  n.m_requireTime = 1;
  n.m_rateTime = 2;
  F(player_).SetNoCheck(3);
  const float hp = F(player_).m_currentHP, shield = F(player_).m_currentShield;
  Frame();
  // Health and shield are compared as a sum, because a contact may be paid from either one.
  EXPECT_FLOAT_EQ(F(player_).m_currentHP + F(player_).m_currentShield, hp + shield);
  F(player_).m_noCheck = 3;
  Frame();
  EXPECT_FLOAT_EQ(F(player_).m_currentHP + F(player_).m_currentShield, hp + shield - 50);
  // Dealing the damage restarts the wait for the next contact.
  EXPECT_FLOAT_EQ(n.m_rateTime, 0);
}

TEST_F(CollisionRules, TheSixthWeaponBoxKeepsItsPlace) {
  std::vector<engine::GameObject*> boxes;
  for (int i = 0; i < 6; ++i) {
    boxes.push_back(engine::GameObject::Create("Box"));
    // A place far from every slot, so a box left alone is easy to tell from one that was moved.
    boxes.back()->transform()->SetLocalPosition({9, 9, 0});
    system_.SetModelPos(boxes.back()->transform(), {1, 1, 0});
  }
  EXPECT_EQ(boxes[0]->transform()->localPosition(), engine::Vector3(1, 2.25f, 0));
  // There are five slots around the given point. The fifth is 3 to the right and 0.5 up, so (1, 1)
  // becomes (4, 1.5), and the sixth box finds none free.
  EXPECT_EQ(boxes[4]->transform()->localPosition(), engine::Vector3(4, 1.5f, 0));
  EXPECT_EQ(boxes[5]->transform()->localPosition(), engine::Vector3(9, 9, 0));
  // A box that went inactive frees its slot.
  boxes[1]->SetActive(false);
  system_.SetModelPos(boxes[5]->transform(), {1, 1, 0});
  // The freed second slot lies 1.5 to the left and 0.5 up: (1, 1) becomes (-0.5, 1.5).
  EXPECT_EQ(boxes[5]->transform()->localPosition(), engine::Vector3(-0.5f, 1.5f, 0));
}

TEST_F(CollisionRules, AHitOnAShieldBreaksItAndPassesTheRest) {
  FlightConfig& breaker = AddFlight(22);
  breaker.width = breaker.height = 0.5f;
  breaker.shieldBreak = 5;
  GameEntity* enemy = Enemy({0, 4}, 22);
  FlightData& p = F(player_);
  p.SetCurrentShield(20, player_);
  const float hp = p.m_currentHP;
  const float left = Manager_DataCalculate::Instance().CalculateShield(enemy, player_, 30, nullptr, p.m_position, p, false);
  // The shield of 20 stops only 15 of the 30 damage because 5 of it is broken: 30 - (20 - 5) = 15.
  // The rest is returned to the caller, and health is not touched here.
  EXPECT_FLOAT_EQ(left, 15);
  EXPECT_FLOAT_EQ(p.m_currentShield, 0);
  EXPECT_FLOAT_EQ(p.m_currentHP, hp);
}

// The health listeners hear one change a frame, with the last value, however many of a hit's
// damage and element writes leave the health as it was.
TEST_F(CollisionRules, AHitsHealthWritesReachTheListenersAsOneChangeWithTheLastValue) {
  struct Heard : IAnyFlightCurrentHPListener {
    std::vector<std::pair<GameEntity*, float>> values;
    void OnAnyFlightCurrentHP(GameEntity* e, float current) override { values.emplace_back(e, current); }
  } heard;
  Game().CreateEntity()->AddAnyFlightCurrentHPListener(&heard);
  AnyFlightCurrentHPEventSystem events(Contexts::sharedInstance());
  struct Case {
    float hp, damage;
    std::array<float, 3> elements;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // Beside plain hits, the cases cover no change at all, damage beyond the health, a negative
  // element that raises it, a NaN and signed zeros.
  const Case cases[] = {{100, 10, {0, 0, 0}}, {100, 0, {0, 0, 0}},     {100, 10, {5, 0, 7}},  {100, 0, {0, -0.0f, 3}},
                        {8, 10, {0, 0, 0}},   {8, 10, {4, 0, 0}},      {0, 0, {0, 0, 0}},     {100, 10, {nan, 0, 0}},
                        {100, 0, {-5, 0, 0}}, {-0.0f, 0, {-0.0f, 0, 0}}, {-0.0f, -0.0f, {0, 0, 0}}};
  for (const Case& c : cases) {
    GameEntity* enemy = Enemy({0, 4});
    FlightData& f = F(enemy);
    f.m_currentHP = c.hp;
    // Changes from setting up the enemy are delivered and dropped first, so that only those of the
    // hit are counted.
    events.Execute();
    heard.values.clear();
    // Each write on its own, as the hit made them before.
    float expected = std::max(c.hp - c.damage, 0.0f);
    // Clamping at zero after each step matters. Health 100, damage 10 and elements 5, 0, 7 give
    // 90, 85, 85, 78. A NaN stays, because std::max returns its first argument when the comparison
    // is false.
    for (float e : c.elements) expected = std::max(expected - e, 0.0f);
    Manager_DataCalculate::Instance().CalCurrentHP(enemy, c.damage, &c.elements, f.m_position, f, nullptr);
    // Bits are compared because a NaN never equals itself and -0 equals 0 as floats, so a float
    // comparison would fail on the one and miss the other.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(f.m_currentHP), std::bit_cast<std::uint32_t>(expected)) << c.hp;
    events.Execute();
    // One event is expected even when the health ends where it began. The ASSERT also guards the
    // element reads below.
    ASSERT_EQ(heard.values.size(), 1u) << c.hp;
    EXPECT_EQ(heard.values[0].first, enemy);
    EXPECT_EQ(std::bit_cast<std::uint32_t>(heard.values[0].second), std::bit_cast<std::uint32_t>(expected)) << c.hp;
    enemy->Destroy();
  }
}

// Kept outside the test because the hook is a lambda without captures and can reach only objects
// with static storage.
std::vector<GameEntity*> g_props;

TEST_F(CollisionRules, PickupsByKind) {
  g_props.clear();
  CombatHooks::getAllProps = [] { return &g_props; };
  // Static for the same reason: the collecting hook writes here. The id is reset below because it
  // would keep its value if the test ran again in one process.
  static int collected = 0;
  static bool fromBoss = false;
  collected = 0;
  CombatHooks::collectOneWeaponInGame = [](int id, bool boss, std::function<void(const WeaponConfig*, Weapon*)>) {
    collected = id;
    fromBoss = boss;
  };
  CombatHooks::goldEndPos = [] { return engine::Vector3{5, 9, 0}; };
  SkillStateBase& skill = AddSkill(700);
  PropConfig prop;
  prop.uniqueId = 3;
  prop.skills.push_back(&skill);
  Manager_Config_Prop::Instance().AddProp(&prop);
  // Builds a pickup with a small collider and puts it in the list the hook hands to the system.
  // The id goes into the weapon component, and its flag of true comes back as fromBoss.
  auto make = [](PropType type, engine::Vector3 at, int id = 0) {
    GameEntity* e = Game().CreateEntity();
    e->AddIsProp(type);
    e->AddTransformPos(at);
    e->AddTransformCollider(0.3f, 0.3f);
    e->AddPropWeapon(id, true);
    g_props.push_back(e);
    return e;
  };
  const engine::Vector3 at = F(player_).m_position;
  GameEntity* box = make(PropType::Equip, at, 55);
  engine::GameObject* boxView = engine::GameObject::Create("Box");
  box->AddTransformView("Box", boxView->transform());
  // The id 3 is what links this pickup to the prop config above, and through it to the skill.
  GameEntity* item = make(PropType::Prop, at, 3);
  GameEntity* crystal = make(PropType::GreenCrystal, at);
  GameEntity* mystery = make(PropType::MysteriousBox, at);
  GameEntity* key = make(PropType::NoLimitModeKey, at);
  // Three units to the side is out of reach, so this pickup must be neither deleted nor sent
  // flying.
  GameEntity* far = make(PropType::YellowCrystal, at + engine::Vector3{3, 0, 0});
  // Read before the frame, so the test does not depend on how many keys the save already holds.
  const int keys = Save().NoLimitModeKey();
  Frame();
  EXPECT_TRUE(box->isIsDelete());
  EXPECT_EQ(box->transformView().viewObj, nullptr) << "the box model is the pickup's now";
  EXPECT_EQ(collected, 55);
  EXPECT_TRUE(fromBoss);
  EXPECT_TRUE(item->isIsDelete());
  EXPECT_FALSE(Manager_Skill::Instance().GetMySkills().empty()) << "the prop's skill is the player's";
  // A crystal is not removed on contact. It is sent to the gold end position over half a second
  // and marked as on its way.
  EXPECT_FALSE(crystal->isIsDelete());
  ASSERT_TRUE(crystal->hasTransformLerpPos());
  EXPECT_EQ(crystal->transformLerpPos().lerpPos, engine::Vector3(5, 9, 0));
  EXPECT_FLOAT_EQ(crystal->transformLerpPos().lerpTime, 0.5f);
  EXPECT_TRUE(crystal->isGoldEnd());
  EXPECT_TRUE(mystery->isIsDelete());
  EXPECT_TRUE(Save().HasUnLockCrystalSys());
  EXPECT_TRUE(key->isIsDelete());
  EXPECT_EQ(Save().NoLimitModeKey(), keys + 1);
  EXPECT_FALSE(far->isIsDelete() || far->hasTransformLerpPos());
  CombatHooks::collectOneWeaponInGame = nullptr;
  CombatHooks::goldEndPos = nullptr;
}

}  // namespace
