/*
 * Checks what creating the player and enemies leaves behind: ids, facing, speed, support spawners,
 * body parts, skills and the registry of groups. Configs and saved levels are set first, because
 * InitEnemy and MakePlayer read them while building the flight; the tests then read its components
 * or ask the manager. Many checks depend on how a flight goes: isIsDelete merely marks it, Destroy
 * removes the entity, and DelStopTag takes it out of its group. Not every query treats a marked
 * flight as gone.
 */
#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <ostream>

#include <cmath>

#include "battle/combat/flight_fixture.h"
#include "engine/core/log.h"
#include "engine/core/object.h"

namespace qo_test {
namespace {

class FlightCreationTest : public FlightTest {};

// Ids come from record_f, which holds the next one to give. Id 0 belongs to the player, so enemies
// get 1, 2 and so on.
TEST_F(FlightCreationTest, ThePlayerIsFlightZeroAndEnemiesCountOnUntilTheWrap) {
  AddFlight(101);
  GameEntity* player = MakePlayer();
  ASSERT_NE(player, nullptr);
  EXPECT_EQ(player->flightIndex().index, 0);
  EXPECT_EQ(player->flightEntityData().flight->m_index, 0);
  EXPECT_EQ(Flights().GetMySelf(), player);
  EXPECT_EQ(Flights().GetFlight(0), player);
  EXPECT_EQ(Flights().InitPlayer(), player) << "a second entry keeps the one player";

  GameEntity* a = Flights().InitEnemy(101, EnemyType::Trash, 0, {0, 0}, 0, 0, 11, false, false, 0, nullptr);
  GameEntity* b = Flights().InitEnemy(101, EnemyType::Trash, 1, {0, 0}, 0, 0, 11, false, false, 0, nullptr);
  EXPECT_EQ(a->flightIndex().index, 1);
  EXPECT_EQ(b->flightIndex().index, 2);

  // Jumps the counter to the wrap instead of creating flights until it gets there.
  Data().record_f = GameData::kIdWrap;
  GameEntity* c = Flights().InitEnemy(101, EnemyType::Trash, 2, {0, 0}, 0, 0, 11, false, false, 0, nullptr);
  EXPECT_EQ(c->flightIndex().index, 1) << "past the wrap ids restart after the player's";
  EXPECT_EQ(Data().record_f, 2);
  // The first enemy still lives with id 1, and the new one now has it too. GetFlight answers
  // nullptr rather than picking one, so callers need to handle null even for an id in use.
  EXPECT_EQ(Flights().GetFlight(1), nullptr) << "two flights with one id: no single answer";
  EXPECT_EQ(Flights().GetAllEnemies().size(), 3u);
}

// The config's own angle, the spawn angle and the two mirrors, with the facing they give in
// degrees.
struct Facing {
  float flyAngle;
  float angle;
  bool mirrorX, mirrorY;
  float expected;
};
void PrintTo(const Facing& c, std::ostream* os) {
  *os << "fly " << c.flyAngle << " spawn " << c.angle << (c.mirrorX ? " mirrorX" : "") << (c.mirrorY ? " mirrorY" : "");
}


class EnemyFacingTest : public FlightTest, public ::testing::WithParamInterface<Facing> {};

TEST_P(EnemyFacingTest, FacingFoldsTheMirrorsIntoZeroTo360) {
  const Facing f = GetParam();
  AddFlight(101).flightFlies[0].angle = f.flyAngle;
  GameEntity* e = Flights().InitEnemy(101, EnemyType::Trash, 0, {1, 2}, 0, 0, 1, f.mirrorX, f.mirrorY, f.angle, nullptr);
  ASSERT_NE(e, nullptr);
  EXPECT_FLOAT_EQ(e->transformLerpRot().nowRot.z, f.expected);
  // Both rotations start at the same value, so a new enemy has nothing to turn through at first.
  EXPECT_FLOAT_EQ(e->transformLerpRot().lerpRot.z, f.expected);
  EXPECT_EQ(e->flightEntityData().flight->m_position, (engine::Vector3{1, 2, 0}));
}

// The two angles are added, then mirrored: x negates, y takes the sum from 180, and both add 180.
// The result is brought into 0 to 360. So 30 mirrored in x is -30 and becomes 330, 180 + 200 = 380
// becomes 20, and -30 mirrored in y is 210.
INSTANTIATE_TEST_SUITE_P(Cases, EnemyFacingTest,
                         ::testing::Values(Facing{30, 0, true, false, 330}, Facing{30, 0, true, true, 210},
                                           Facing{180, 0, false, false, 180}, Facing{180, 200, false, false, 20},
                                           Facing{0, 90, false, true, 90}, Facing{-30, 0, false, true, 210}));

TEST_F(FlightCreationTest, VelocityTurnsByTheSpawnAngleAndTheMirrors) {
  FlightFly& fly = AddFlight(101).flightFlies[0];
  fly.speedX = 0;
  fly.speedY = -4;
  fly.accelerationX = 1;
  fly.angle = 45;  // the facing does not turn the speed
  GameEntity* e = Flights().InitEnemy(101, EnemyType::Trash, 0, {0, 0}, 0, 0, 1, true, false, 90, nullptr);
  const EnemyData* enemy = e->enemyEntityData().enemy;
  EXPECT_NEAR(enemy->m_velocity.x, -4, 1e-5);  // (0, -4) turned by 90 is (4, 0), x mirrored
  EXPECT_NEAR(enemy->m_velocity.y, 0, 1e-5);
  // The acceleration (1, 0) turns by 90 to (0, 1), where the x mirror has nothing to negate. A
  // tolerance is needed because the cosine of 90 degrees isn't exactly zero in floating point.
  EXPECT_NEAR(enemy->m_accele.x, 0, 1e-5);
  EXPECT_NEAR(enemy->m_accele.y, 1, 1e-5);
}

TEST_F(FlightCreationTest, SupportsSpawnAtCreationOnlyForStepZero) {
  FlightConfig& now = AddFlight(301, EnemyType::Boss);
  now.support.emplace_back();
  now.support.emplace_back();
  FlightConfig& later = AddFlight(302, EnemyType::Boss);
  later.support.emplace_back();
  // These supports belong to step 1, so creating the boss must not start them.
  later.supportShow = 1;

  GameEntity* boss = Flights().InitEnemy(301, EnemyType::Boss, 0, {0, 0}, 0, -1, 5, false, false, 0, nullptr);
  ASSERT_EQ(Flights().GetAllSupport().size(), 1u);
  // One spawner entity serves all supports of a flight. It points at the list in the config and
  // keeps one counter and one time per entry, starting at 0 and -1, so these lists must stay as
  // long as the support list.
  const auto& spawner = Flights().GetAllSupport()[0]->supportFlightCreator();
  EXPECT_EQ(spawner.flightIdx, boss->flightIndex().index);
  EXPECT_TRUE(spawner.fromSelf);
  EXPECT_EQ(spawner.oneLineCounts, (std::vector<int>{0, 0}));
  EXPECT_EQ(spawner.oneLineTimes, (std::vector<float>{-1, -1}));
  EXPECT_EQ(spawner.shows, &now.support);

  Flights().InitEnemy(302, EnemyType::Boss, 0, {0, 0}, 0, -1, 5, false, false, 0, nullptr);
  // Still the one spawner of the first boss.
  EXPECT_EQ(Flights().GetAllSupport().size(), 1u);
}

// Flight 300 has parts 310 and 320, which have parts 311 and 321 of their own. Parts are found
// through flight ids: m_root holds the id of the parent and m_bodySort those of the direct parts.
TEST_F(FlightCreationTest, BodyPartsFormATreeDepthFirst) {
  AddFlight(300, EnemyType::Boss).others = {310, 320};
  AddFlight(310).others = {311};
  AddFlight(320).others = {321};
  AddFlight(311);
  AddFlight(321);
  for (int id : {300, 310, 320, 311, 321}) {
    FlightConfig& c = const_cast<FlightConfig&>(*Manager_Config_Flight::Instance().GetFlight(id));
    c.isMain = false;  // every part gets a model of its own
  }
  // Takes id 0, so the boss gets 1 and the ids below are fixed.
  MakePlayer();  // flight 0
  GameEntity* boss = Flights().InitEnemy(300, EnemyType::Boss, 0, {0, 0}, 3, -1, 9, false, false, 0, nullptr);
  EXPECT_EQ(Flights().GetAllEnemies().size(), 5u);
  const EnemyData& root = *boss->enemyEntityData().enemy;
  // The creator takes its id before its parts, which follow depth first: 310, 311, 320, 321.
  EXPECT_EQ(boss->flightIndex().index, 1);
  EXPECT_EQ(root.m_bodySort, (std::vector<int>{2, 4}));
  GameEntity* left = Flights().GetFlight(2);
  GameEntity* leftPart = Flights().GetFlight(3);
  EXPECT_EQ(left->enemyEntityData().enemy->m_root, 1);
  EXPECT_EQ(leftPart->enemyEntityData().enemy->m_root, 2);
  EXPECT_EQ(left->enemyEntityData().enemy->m_enemyType, EnemyType::BodyPart);
  // Starts with a different type, so the check below proves that the call wrote to it. From flight
  // 3 it climbs through flight 2 to the boss, past the type BodyPart in between.
  EnemyType rootType = EnemyType::Trash;
  Flights().GetBodyRootType(3, rootType);
  EXPECT_EQ(rootType, EnemyType::Boss);

  // Only direct parts guard the boss.
  EXPECT_FALSE(Flights().CheckFlightCanCollider(root));
  // Marks flights 3 and 5, the parts of the parts. The boss stays guarded until 2 and 4, its
  // direct parts, are marked too.
  leftPart->isIsDelete(true);
  Flights().GetFlight(5)->isIsDelete(true);
  EXPECT_FALSE(Flights().CheckFlightCanCollider(root));
  left->isIsDelete(true);
  Flights().GetFlight(4)->isIsDelete(true);
  EXPECT_TRUE(Flights().CheckFlightCanCollider(root));

  // The group registry holds all five under the boss's key.
  EXPECT_EQ(Data().groupFlights.at(ManagerFlights::GroupKey(root)).size(), 5u);
}

TEST_F(FlightCreationTest, RandomTargetPrefersLivingBossParts) {
  AddFlight(300, EnemyType::Boss).others = {310};
  AddFlight(310);
  AddFlight(101);
  for (int id : {300, 310}) const_cast<FlightConfig&>(*Manager_Config_Flight::Instance().GetFlight(id)).isMain = false;
  GameEntity* trash = Flights().InitEnemy(101, EnemyType::Trash, 0, {0, 0}, 0, 0, 1, false, false, 0, nullptr);
  GameEntity* boss = Flights().InitEnemy(300, EnemyType::Boss, 0, {0, 0}, 0, -1, 2, false, false, 0, nullptr);
  // m_bodySort holds flight ids, not pointers, so the part has to be looked up.
  GameEntity* part = Flights().GetFlight(boss->enemyEntityData().enemy->m_bodySort[0]);
  // Models made here: the test content has no templates.
  auto give = [](GameEntity* e, const char* name) {
    e->flightEntityData().flight->m_transform = engine::GameObject::Create(name)->transform();
    return e->flightEntityData().flight->m_transform;
  };
  // Each flight gets a different model, since the query returns a transform and this is what shows
  // which flight was chosen.
  engine::Transform* trashModel = give(trash, "trash");
  engine::Transform* bossModel = give(boss, "boss");
  engine::Transform* partModel = give(part, "part");
  EXPECT_EQ(Flights().RandomOneEnemyFirstBoss(), partModel);
  // The mark rules out a part, and the choice falls back to the boss. It doesn't rule out the
  // boss, as the next check shows.
  part->isIsDelete(true);
  EXPECT_EQ(Flights().RandomOneEnemyFirstBoss(), bossModel);
  boss->isIsDelete(true);
  EXPECT_EQ(Flights().RandomOneEnemyFirstBoss(), bossModel) << "deleted flights still count as targets";
  // Only with the boss and its part really gone does an ordinary enemy become the target.
  boss->Destroy();
  part->Destroy();
  EXPECT_EQ(Flights().RandomOneEnemyFirstBoss(), trashModel);
}

TEST_F(FlightCreationTest, MissingFlightConfigIsALoggedErrorAndMakesNothing) {
  engine::LogCapture log;
  EXPECT_EQ(Flights().InitEnemy(999, EnemyType::Trash, 0, {0, 0}, 0, 0, 1, false, false, 0, nullptr), nullptr);
  EXPECT_TRUE(log.ContainsAt(engine::LogLevel::Error, "999"));
  // The config is looked up before any entity is made, so a failed call leaves no half-built
  // flight in the world.
  EXPECT_EQ(Game().count(), 0);

  AddFlight(300, EnemyType::Boss).others = {404};
  GameEntity* boss = Flights().InitEnemy(300, EnemyType::Boss, 0, {0, 0}, 0, 0, 1, false, false, 0, nullptr);
  ASSERT_NE(boss, nullptr) << "the flight is made without the missing part";
  // A part without a config gets no entry in m_bodySort, so no id in that list stands for a flight
  // that was never made.
  EXPECT_TRUE(boss->enemyEntityData().enemy->m_bodySort.empty());
  EXPECT_TRUE(log.ContainsAt(engine::LogLevel::Error, "404"));
}

struct PilotLevel {
  int level;
  int expectedSkill;
};
void PrintTo(const PilotLevel& c, std::ostream* os) { *os << "level " << c.level; }


class ActiveSkillByLevelTest : public FlightTest, public ::testing::WithParamInterface<PilotLevel> {};

// The level is saved before the player is made, because creation is when the skill is picked. The
// two skills have different reuse times, 30 and 20, so a time taken from the wrong one would show.
TEST_P(ActiveSkillByLevelTest, PilotLevelPicksTheActiveSkill) {
  SkillStateBase& unlock = AddSkill(101);
  unlock.resueTime = 30;
  SkillStateBase& promote = AddSkill(102);
  promote.resueTime = 20;
  DriverConfig& driver = AddDriver(1);
  driver.unLockSkill = &unlock;
  driver.promoteSkill = &promote;
  AddFlight(1).driver = &driver;
  Save().Drivers()[1] = GetParam().level;
  GameEntity* player = MakePlayer();
  ASSERT_NE(player, nullptr);
  const auto& active = player->playerActiveSkillStateID();
  EXPECT_EQ(active.unique, GetParam().expectedSkill);
  EXPECT_EQ(active.resumeTime, 0);
  // The time required is the resueTime of the chosen skill, or 0 without one. The elapsed time
  // starts at 0.
  EXPECT_EQ(active.requireTime, GetParam().expectedSkill == 101 ? 30 : GetParam().expectedSkill == 102 ? 20 : 0);
}

// Both edges of each range: below 5 there is no skill, 5 to 9 give skill 101, and exactly 10 gives
// 102. Level 11 gives none, so the upper step is no open range.
INSTANTIATE_TEST_SUITE_P(Levels, ActiveSkillByLevelTest,
                         ::testing::Values(PilotLevel{0, 0}, PilotLevel{4, 0}, PilotLevel{5, 101}, PilotLevel{9, 101},
                                           PilotLevel{10, 102}, PilotLevel{11, 0}));

TEST_F(FlightCreationTest, ThePlayerIsRegisteredWithItsPilotAndCarriesItsRecords) {
  FlightConfig& cfg = AddFlight(1);
  cfg.health = 1000;
  cfg.shield = 300;
  cfg.width = 0.6f;
  // Neither gun has a bullet. That is enough here, as the test never fires.
  cfg.flightFlies[0].shots = {Gun(8, 0, nullptr), Gun(4, 0.25f, nullptr)};
  DriverConfig& driver = AddDriver(7);
  cfg.driver = &driver;
  SkillStateBase& passive = AddSkill(103);
  passive.EffectDatas.emplace_back();
  passive.EffectDatas[0].effectType = SkillEffectType::Lucky;
  driver.passiveSkill = {&passive};
  GameEntity* player = MakePlayer();
  ASSERT_NE(player, nullptr);
  // The save had no entry for pilot 7; making the player adds one with 0 to each of the three
  // maps. Reading with at() would throw if an entry were missing.
  EXPECT_EQ(Save().CurrSkin().at(7), 0);
  EXPECT_EQ(Save().Drivers().at(7), 0);
  EXPECT_EQ(Save().DriversExp().at(7), 0);
  const FlightData& f = *player->flightEntityData().flight;
  EXPECT_EQ(f.m_configId, 1);
  EXPECT_EQ(f.m_totalHP, 1000);
  EXPECT_EQ(f.m_currentHP, 1000);
  EXPECT_EQ(f.m_totalShield, 300);
  EXPECT_FLOAT_EQ(f.m_width, 0.6f);
  EXPECT_EQ(player->lastMainWeaponShot().count, 2);
  // The record has one slot per gun of the flight, in config order, and each slot starts with that
  // gun's own delay.
  EXPECT_EQ(player->lastMainWeaponShot().firstTime, (std::vector<float>{0, 0.25f}));
  EXPECT_EQ(player->lastWingmanShot().count, 0);
  EXPECT_TRUE(player->hasGatherGold());
  // The pilot's passive skill is on the player.
  EXPECT_EQ(Manager_Skill::Instance().GetCreatorSkills(player).size(), 1u);
}

TEST_F(FlightCreationTest, WaitWaveTestAndAliveWaves) {
  AddFlight(101);
  GameEntity* spawner = Game().CreateEntity();
  spawner->AddGameMapRandomCreator(1, true, EnemyType::Trash, {}, {}, {}, 0, {}, {}, {}, false);
  // With no waves to wait for, the condition holds at once.
  EXPECT_TRUE(Flights().CheckWaitWaveDestroy({}, {}, 10, spawner));
  // The arguments 2 and 4 after the group are the place in the wave and the wave.
  // CheckWaitWaveDestroy is asked about the first and CheckHasFlightAlive about the second.
  GameEntity* e = Flights().InitEnemy(101, EnemyType::Trash, 0, {0, 0}, 0, 2, 4, false, false, 0, nullptr);
  EXPECT_FALSE(Flights().CheckWaitWaveDestroy({2}, {}, 10, spawner));
  EXPECT_TRUE(Flights().CheckHasFlightAlive(4));
  // The mark is enough for both queries, so a spawner doesn't have to wait until the entity is
  // destroyed.
  e->isIsDelete(true);
  EXPECT_TRUE(Flights().CheckWaitWaveDestroy({2}, {}, 10, spawner));
  EXPECT_FALSE(Flights().CheckHasFlightAlive(4));
}

TEST_F(FlightCreationTest, RandomPointsOutsideTheFieldNeverFallInside) {
  const GameData& d = Data();
  // The points are random, so many draws are needed to reach each side and come near the limits.
  for (int i = 0; i < 300; ++i) {
    const engine::Vector3 p = Flights().GetRandomPosOutMap();
    const bool right = p.x >= d.rightBound + 2 && p.x <= d.rightBound + 5;
    const bool left = p.x >= d.leftBound - 5 && p.x <= d.leftBound - 2;
    const bool top = p.y >= d.upBound + 2 && p.y <= d.upBound + 5;
    // Points lie 2 to 5 units beyond the right, left or upper bound. There is no case for the
    // lower one, so nothing is placed below the field.
    EXPECT_TRUE(right || left || top) << p.x << ", " << p.y;
    const engine::Vector3 in = Flights().GetRandomPosInMap();
    EXPECT_GE(in.x, d.leftBound + 2);
    EXPECT_LE(in.x, d.rightBound - 2);
    // Inside points keep 2 units from the sides and the top, and never go below 0.
    EXPECT_GE(in.y, 0);
    EXPECT_LE(in.y, d.upBound - 2);
  }
}

TEST_F(FlightCreationTest, DeadGroupMembersLeaveTheRegistry) {
  AddFlight(101);
  GameEntity* a = Flights().InitEnemy(101, EnemyType::Trash, 0, {0, 0}, 2, 1, 3, false, false, 0, nullptr);
  GameEntity* b = Flights().InitEnemy(101, EnemyType::Trash, 1, {0, 0}, 2, 1, 3, false, false, 0, nullptr);
  const std::string key = ManagerFlights::GroupKey(*a->enemyEntityData().enemy);
  // The parts are map 0, wave 3, group 2 and place 1. The two enemies differ in id but share all
  // four, so they share one entry.
  EXPECT_EQ(key, "0_3_2_1");
  Flights().DelStopTag(a->flightEntityData().flight, a->enemyEntityData().enemy);
  EXPECT_EQ(Data().groupFlights.at(key), (std::vector<int>{b->flightIndex().index}));
  Flights().DelStopTag(b->flightEntityData().flight, b->enemyEntityData().enemy);
  // When the last member leaves, the key goes too, so an empty list never stays in the registry.
  EXPECT_FALSE(Data().groupFlights.contains(key));
  Flights().DelStopTag(b->flightEntityData().flight, b->enemyEntityData().enemy);  // no entry: nothing
}

// The key has two forms, one writing into the caller's buffer and one without it. They must agree,
// or a key built one way wouldn't find an entry stored under the other.
TEST(FlightGroupKey, JoinsMapWaveIndexAndPlaceWithUnderscores) {
  struct Case {
    int map, wave, index, waveIdx;
    const char* key;
  };
  const Case cases[] = {
      {0, 0, 0, 0, "0_0_0_0"},
      {3, 12, 7, 105, "3_12_7_105"},
      {-1, 2, -30, 4, "-1_2_-30_4"},
      {INT_MIN, INT_MAX, INT_MIN, INT_MAX, "-2147483648_2147483647_-2147483648_2147483647"},
  };
  for (const Case& c : cases) {
    EnemyData enemy;
    enemy.m_map = c.map;
    enemy.m_wave = c.wave;
    enemy.m_index = c.index;
    enemy.m_waveIdx = c.waveIdx;
    // The longest key, from the last case, has 11 + 10 + 11 + 10 characters and 3 underscores: 45,
    // which fits into 64.
    std::array<char, 64> buffer;
    EXPECT_EQ(ManagerFlights::GroupKey(enemy, buffer), c.key);
    EXPECT_EQ(ManagerFlights::GroupKey(enemy), c.key);
  }
}

}  // namespace
}  // namespace qo_test
