/*
 * Checks the stat formulas of flights by setting up run state, configs, skills, weapons and hooks,
 * then comparing the flight manager's answers with numbers worked out by hand. Enemy tests cover
 * scaling by wave, boss and pass; player tests cover bonuses, limits, pilot awards and equipment.
 * The scope tests work by comparison: values read outside a scope are the reference, and the same
 * queries inside EquipmentScope or HitsScope must return the same bits. They then change an input
 * between scopes to show that nothing kept by one scope leaks into the next.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>

#include <limits>
#include <vector>

#include "battle/combat/flight_fixture.h"

namespace qo_test {
namespace {

class StatTest : public FlightTest {
 protected:
  // Registers a new config under id 101 on each call and fills it before the spawn, because
  // InitEnemy stores the total health on the flight. Run state that scales health must therefore
  // be set before calling this.
  GameEntity* Enemy(int health, float damage, float fire = 0) {
    FlightConfig& c = AddFlight(101);
    c.health = health;
    c.damage = damage;
    c.fireElement = fire;
    return Flights().InitEnemy(101, EnemyType::Trash, 0, {0, 0}, 0, 0, 1, false, false, 0, nullptr);
  }
  // A skill of the player with one Attributes effect of `value` on `attribute`, aimed at `obj`.
  GameEntity* AttributeSkill(int id, GameEntity* owner, AttributeType attribute, float value, bool percent,
                             ObjType obj = ObjType::None) {
    // Each skill needs an id of its own, since the id is also the key under which it is registered
    // and created.
    SkillStateBase& s = AddSkill(id);
    s.affectTrggle = true;
    s.affectInvoke = true;  // no cooldown
    SkillEffectData& e = s.EffectDatas.emplace_back();
    e.effectType = SkillEffectType::Attributes;
    e.attribute = attribute;
    e.obj = obj;
    // Equal bounds leave nothing to chance, so the effect is worth exactly `value`. With `percent`
    // set the value counts in hundredths: 10 adds 0.1 to the ratio.
    e.minData = e.maxData = value;
    e.isPercent = percent;
    return Manager_SkillCreator::Instance().CreateSkillEntity(id, owner, false, false, false, 0);
  }
};

// One wave with the factors expected on health and on attack; the elements share the attack
// factor.
struct EndlessWave {
  int wave;
  float hpFactor;
  float attackFactor;
};
// GoogleTest finds this by argument-dependent lookup and uses it to name the parameter in a
// failure; without it the struct would be printed as raw bytes. It has to stay in the namespace of
// the struct.
void PrintTo(const EndlessWave& c, std::ostream* os) { *os << "wave " << c.wave; }


// StatTest already derives from the GoogleTest fixture, so WithParamInterface adds just the
// parameter access.
class EndlessScalingTest : public StatTest, public ::testing::WithParamInterface<EndlessWave> {};

TEST_P(EndlessScalingTest, EnemyHealthAndAttackGrowWithTheWave) {
  Data().mode = GameModeType::GameInfinite;
  Data().waveCount = GetParam().wave;
  Data().passedBoss = 3;  // ignored in endless runs
  GameEntity* e = Enemy(1000, 100, 10);
  EXPECT_FLOAT_EQ(Flights().GetFlightHP(e), 1000 * GetParam().hpFactor);
  // The total stored at the spawn must agree with the health computed on request.
  EXPECT_FLOAT_EQ(e->flightEntityData().flight->m_totalHP, 1000 * GetParam().hpFactor);
  // An enemy's attack is its config damage times the factor, whatever slot and weapon id are
  // passed: 1 and 5 name nothing here.
  EXPECT_FLOAT_EQ(Flights().GetFlightAttack(e, 1, 5), 100 * GetParam().attackFactor);
  EXPECT_FLOAT_EQ(Flights().GetFlightFireElement(e, 0, 0), 10 * GetParam().attackFactor);
}

INSTANTIATE_TEST_SUITE_P(Waves, EndlessScalingTest,
                         ::testing::Values(EndlessWave{0, 1, 1}, EndlessWave{19, 1.475f, 2.52f}, EndlessWave{20, 1.9f, 3.0f},
                                           EndlessWave{40, 2.8f, 5.8f}));

// Unlike EndlessWave, this holds the expected results themselves, not factors.
struct NormalRun {
  int passedBoss;
  int gamePassed;
  bool guideEnd;
  float hp;      // of health 1000
  float attack;  // of damage 100
};
void PrintTo(const NormalRun& c, std::ostream* os) {
  *os << "bosses " << c.passedBoss << " passes " << c.gamePassed << (c.guideEnd ? "" : " in the tutorial");
}


class NormalScalingTest : public StatTest, public ::testing::WithParamInterface<NormalRun> {};

TEST_P(NormalScalingTest, EnemyHealthAndAttackGrowWithBossesAndPasses) {
  const NormalRun c = GetParam();
  Data().mode = GameModeType::GameNormal;
  Data().passedBoss = c.passedBoss;
  Data().waveCount = 30;  // ignored in normal runs
  // Both save values are set before the enemy is made; GuideEnd replaces the true that the
  // fixture's constructor stored.
  Save().GamePassed(c.gamePassed);
  Save().GuideEnd(c.guideEnd);
  GameEntity* e = Enemy(1000, 100);
  EXPECT_FLOAT_EQ(Flights().GetFlightHP(e), c.hp);
  EXPECT_FLOAT_EQ(Flights().GetFlightAttack(e, 0, 0), c.attack);
}

// P is the passes less one, at most 4, and gives a factor of 1 + 0.2 x P. Bosses give 1 + 0.6 each
// on health and 1 + 0.25 each on attack. Row three: P = 2, so health is 1000 x 2.2 x 1.4 = 3080
// and attack 100 x 1.5 x 1.4 = 210. The tutorial leaves attack alone.
INSTANTIATE_TEST_SUITE_P(Runs, NormalScalingTest,
                         ::testing::Values(NormalRun{0, 0, true, 800, 80},      // P = -1 while nothing is passed
                                           NormalRun{0, 1, true, 1000, 100},    // P = 0
                                           NormalRun{2, 3, true, 3080, 210},    // 2.2 x 1.4 and 1.5 x 1.4
                                           NormalRun{1, 9, true, 2880, 225},    // P caps at 4: x 1.8
                                           NormalRun{0, 1, false, 500, 100}));  // the tutorial halves health

// Three passes would multiply a positive value by 1.4, so damage of -50 must stay -50 and not
// become -70.
TEST_F(StatTest, ZeroOrNegativeEnemyValuesSkipTheTopLevelFactor) {
  Save().GamePassed(3);
  GameEntity* e = Enemy(0, -50);
  EXPECT_FLOAT_EQ(Flights().GetFlightHP(e), 0);
  EXPECT_FLOAT_EQ(Flights().GetFlightAttack(e, 0, 0), -50);
}

// Elements add the boss and pass shares where attack multiplies them: 10 x 1.9 = 19 here, against
// 10 x 1.5 x 1.4 = 21 for an attack of 10.
TEST_F(StatTest, NormalRunElementAddsBothFactorsInOne) {
  Data().passedBoss = 2;
  Save().GamePassed(3);
  GameEntity* e = Enemy(10, 10, 10);
  EXPECT_FLOAT_EQ(Flights().GetFlightFireElement(e, 0, 0), 10 * (1 + 0.5f + 0.4f));
}

TEST_F(StatTest, BarePlayerHasConfigHealthAndOwnGunAttack) {
  // Made before MakePlayer, which then takes this config instead of adding a plain one.
  FlightConfig& cfg = AddFlight(1);
  cfg.health = 900;
  cfg.damage = 60;
  GameEntity* player = MakePlayer();
  Save().Drivers().clear();  // the pilot is not in the table: no level awards
  EXPECT_FLOAT_EQ(Flights().GetFlightHP(player), 900);
  EXPECT_FLOAT_EQ(Flights().GetFlightAttack(player, 0, 0), 60);
  Data().mode = GameModeType::GameInfinite;
  // The buff is a flat term: 900 + 25 = 925.
  Data().healthBuff = 25;
  EXPECT_FLOAT_EQ(Flights().GetFlightHP(player), 925);
  // The formula reads the config on each call, so a change made after the player exists counts at
  // once.
  cfg.health = -400;
  Data().healthBuff = 0;
  EXPECT_FLOAT_EQ(Flights().GetFlightHP(player), 1) << "a negative sum still gives 1";
}

// Critical hit and injure free are held from above, at 100. Violence is held from below: a bonus
// of -500 % still reads 100.
TEST_F(StatTest, CapsHoldWhateverTheBonuses) {
  GameEntity* player = MakePlayer();
  AttributeSkill(900, player, AttributeType::CriticalHit, 250, true);   // 2.5 -> 250 %
  AttributeSkill(901, player, AttributeType::InjureFree, 300, true);
  AttributeSkill(902, player, AttributeType::Violence, -500, true);
  EXPECT_FLOAT_EQ(Flights().GetFlightCritical(player), 100);
  EXPECT_FLOAT_EQ(Flights().GetFlightInjureFree(player), 100);
  EXPECT_FLOAT_EQ(Flights().GetFlightViolence(player), 100);
}

// Flat bonuses join the config health before the ratio is applied, and the percent bonuses add up
// inside one ratio rather than multiply: 1300 x 1.15 = 1495, where 1300 x 1.1 x 1.05 would give
// 1501.5.
TEST_F(StatTest, PlayerHealthSumsFlatTermsInsideTheRatio) {
  FlightConfig& cfg = AddFlight(1);
  cfg.health = 1000;
  GameEntity* player = MakePlayer();
  AttributeSkill(900, player, AttributeType::Health, 200, false);
  AttributeSkill(901, player, AttributeType::Health, 10, true);
  // The hook answers through its two reference arguments, r for the ratio and f for the flat part,
  // so it writes both on every call and gives 0 for other types.
  FlightHooks::driverStandingsAward = [](const DriverConfig*, StandingsAwardType type, float& r, float& f) {
    r = type == StandingsAwardType::Health ? 0.05f : 0;
    f = type == StandingsAwardType::Health ? 100 : 0;
  };
  // (1000 + 100 + 200) x (1 + 0.1 + 0.05)
  EXPECT_FLOAT_EQ(Flights().GetFlightHP(player), 1300 * 1.15f);
}

// The effect aimed at None counts for both sides and the one aimed at Player for the player alone.
// Enemy: 10 from its config + 30 = 40. Player: 30 + 7 = 37.
TEST_F(StatTest, PlayerSkillNoneReachesEnemiesButPlayerDoesNot) {
  GameEntity* player = MakePlayer();
  GameEntity* e = Enemy(100, 100);
  AttributeSkill(900, player, AttributeType::Defense, 30, false, ObjType::None);
  AttributeSkill(901, player, AttributeType::Defense, 7, false, ObjType::Player);
  // Set after the spawn on purpose or not, this still counts, because defense is read from the
  // config when asked.
  const_cast<FlightConfig&>(*Manager_Config_Flight::Instance().GetFlight(101)).defense = 10;
  EXPECT_FLOAT_EQ(Flights().GetFlightDefense(e), 40);
  EXPECT_FLOAT_EQ(Flights().GetFlightDefense(player), 37);
}

// One question to GetLevelAward and its expected answer.
struct Award {
  AwardType type;
  int level;
  float expected;
};
void PrintTo(const Award& c, std::ostream* os) { *os << EnumName(c.type) << " at level " << c.level; }


class LevelAwardTest : public StatTest, public ::testing::WithParamInterface<Award> {};

TEST_P(LevelAwardTest, TheFirstMatchingAwardDecides) {
  DriverConfig& d = AddDriver(4);
  // As the results show, the numbers in an award are the base, the gain per level and the level it
  // needs. The second Critical entry would need level 0 and give far more, so a wrong pick would
  // be noticed.
  d.levelUpAwards = {{AwardType::Health, 5, 100, 0, false},
                     {AwardType::Critical, 2, 0.5f, 3, false},
                     {AwardType::Critical, 9, 9, 0, false},  // never read
                     {AwardType::Shield, 50, 10, 2, false}};
  // The pilot merely has to have a row; the level used is the argument, not the 0 stored here.
  Save().Drivers()[4] = 0;
  EXPECT_FLOAT_EQ(Flights().GetLevelAward(&d, GetParam().type, GetParam().level), GetParam().expected);
}

// The gain counts levels past the needed one. Health has no needed level: 100 x 6 = 600, without
// its base of 5. Shield needs level 2: 10 x (4 - 2) = 20, without its base of 50.
INSTANTIATE_TEST_SUITE_P(Awards, LevelAwardTest,
                         ::testing::Values(Award{AwardType::Health, 6, 600},    // no base for health
                                           Award{AwardType::Critical, 2, 0},    // below the needed level
                                           Award{AwardType::Critical, 7, 4},    // 2 + 0.5 x (7 - 3)
                                           Award{AwardType::Shield, 4, 20},     // no base for shield
                                           Award{AwardType::Dodge, 10, 0}));    // no award of the type

// With a row in the table the same question would give 100 x 3 = 300.
TEST_F(StatTest, LevelAwardsNeedThePilotInTheTable) {
  DriverConfig& d = AddDriver(4);
  d.levelUpAwards = {{AwardType::Health, 5, 100, 0, false}};
  EXPECT_EQ(Flights().GetLevelAward(&d, AwardType::Health, 3), 0);
}

TEST_F(StatTest, AttributeTable) {
  struct Row {
    int type;
    int level;
    bool percent;
  };
  // Several types share a level, such as 20 and 32 at 14, or 13 and 17 at 2. Types 35 and -1 give
  // the same answer as type 0: level 0 and percent.
  const Row rows[] = {{0, 0, true},    {1, 7, true},   {2, 8, true},   {3, 3, false},  {4, 5, false},
                      {5, 4, false},   {6, 6, true},   {7, 13, false}, {8, 9, false},  {9, 10, false},
                      {10, 12, true},  {11, 11, true}, {12, 1, false}, {13, 2, true},  {17, 2, true},
                      {20, 14, false}, {23, 15, true}, {26, 16, true}, {32, 14, false}, {33, 16, true},
                      {34, 15, true},  {35, 0, true},  {-1, 0, true}};
  for (const Row& r : rows) {
    const auto type = static_cast<AttributeType>(r.type);
    // The type is streamed into the message because a failure inside the loop would not tell which
    // row it came from.
    EXPECT_EQ(ManagerFlights::AttributeLevel(type), r.level) << r.type;
    EXPECT_EQ(ManagerFlights::IsPercentAttribute(type), r.percent) << r.type;
  }
}

TEST_F(StatTest, WeaponAttributesAndSlotAttack) {
  GameEntity* player = MakePlayer();
  WeaponConfig& mainCfg = AddWeapon(3, WeaponType::MainWeapon);
  mainCfg.shots = {Gun(5, 0, &AddBullet(1))};
  AddWeapon(23, WeaponType::Wingman);
  Weapon& main = RollWeapon(3);
  main.mainAttributes = {{AttributeType::AttackMain, 50, true}, {AttributeType::ScoreHit, 4, false}};
  main.secondAttributes = {{AttributeType::AttackMain, 10, false}};
  Weapon& wing = RollWeapon(23);
  wing.mainAttributes = {{AttributeType::AttackWingman, 30, true}, {AttributeType::ScoreHit, 1, false}};
  Flights().EquipOneWeapon(&main, true, false, false);
  Flights().EquipOneWeapon(&wing, true, false, false);
  // The second argument is the slot (0 own gun, 1 main weapon, 3 wingman, 4 second wingman) and
  // the third the id of the weapon in it.
  EXPECT_FLOAT_EQ(Flights().GetFlightAttack(player, 1, 3), 60);
  EXPECT_FLOAT_EQ(Flights().GetFlightAttack(player, 3, 23), 30);
  // The fruit multiplies the finished main weapon attack: 60 x (1 + 0.5) = 90.
  FlightHooks::fruitEffect = [](FruitEffectType type, bool) { return type == FruitEffectType::MainDamage ? 0.5f : 0.0f; };
  EXPECT_FLOAT_EQ(Flights().GetFlightAttack(player, 1, 3), 90);
  // Score: the config's, the main weapon twice and the wingman once.
  EXPECT_FLOAT_EQ(Flights().GetFlightScoreHit(player), 100 + 8 + 1);
}

TEST_F(StatTest, EquipmentScopeGivesTheSumsBitForBitAndEndsWithItsHit) {
  GameEntity* player = MakePlayer();
  GameEntity* enemy = Enemy(100, 5);
  AddWeapon(3, WeaponType::MainWeapon).shots = {Gun(5, 0, &AddBullet(1))};
  AddWeapon(23, WeaponType::Wingman);
  AddWeapon(24, WeaponType::Wingman);
  AddWeapon(44, WeaponType::Engine);
  // Values whose sums round differently in another order: (1e8 - 1e8) + 5 is 5, (-1e8 + 5) + 1e8
  // is 8.
  Weapon& main = RollWeapon(3);
  main.mainAttributes = {{AttributeType::ScoreHit, 1e8f, true}, {AttributeType::InjureAdd, 1e7f, false}};
  main.secondAttributes = {{AttributeType::CriticalHit, 3.3f, false}, {AttributeType::ScoreHit, 0.7f, false}};
  Weapon& wing = RollWeapon(23);
  wing.mainAttributes = {{AttributeType::ScoreHit, -1e8f, true}, {AttributeType::InjureAdd, 0.3f, false}};
  Weapon& engine = RollWeapon(44);
  engine.mainAttributes = {{AttributeType::ScoreHit, 5, true}, {AttributeType::CriticalHit, 0.01f, false}};
  Weapon& second = RollWeapon(24);
  second.mainAttributes = {{AttributeType::ScoreHit, -1e8f, true}, {AttributeType::CriticalHit, 0.1f, false}};
  for (Weapon* w : {&main, &wing, &engine}) Flights().EquipOneWeapon(w, true, false, false);
  // The last argument puts this wingman in the second place, so the first one stays worn.
  Flights().EquipOneWeapon(&second, true, false, true);
  // Floats near 1e8 are 8 apart, so -1e8 + 5 rounds to -1e8 + 8. Getting 5 here proves that the
  // chosen values do expose the order of summing before the scope is put to the test.
  ASSERT_EQ(Flights().GetWeaponAttributeNum(player, AttributeType::ScoreHit, true, false), 5);
  auto stats = [&] {
    return std::vector<float>{Flights().GetFlightScoreHit(player), Flights().GetFlightCritical(player),
                              Flights().GetFlightViolence(player), Flights().GetFlightInjureAdd(player),
                              Flights().GetFlightAttack(player, 4, 24), Flights().GetFlightDefense(enemy),
                              Flights().GetWeaponAttributeNum(player, AttributeType::ScoreHit, true, false),
                              Flights().GetWeaponAttributeNum(player, AttributeType::ScoreHit, true, true)};
  };
  // Taken outside a scope as the reference. Comparing the vectors with == allows no rounding
  // difference, unlike EXPECT_FLOAT_EQ.
  const std::vector<float> plain = stats();
  {
    ManagerFlights::EquipmentScope scope(player, enemy);
    EXPECT_EQ(stats(), plain);
    // A nested scope for another pair, with no second flight, must not disturb the player's values
    // that the outer scope covers.
    ManagerFlights::EquipmentScope inner(enemy, nullptr);
    EXPECT_EQ(stats(), plain);
  }
  // Takes the first wingman's place once both scopes have ended. If the sums outlived their scope,
  // the score would still be the old one.
  Weapon& other = RollWeapon(23);
  other.mainAttributes = {{AttributeType::ScoreHit, 2, true}};
  Flights().EquipOneWeapon(&other, true, false, false);
  EXPECT_NE(Flights().GetFlightScoreHit(player), plain[0]) << "a piece equipped after the scope counts";
}

// Standings awards that differ by driver and by type, scaled by a factor a test can change.
float standingsScale = 1;
// The + 1 keeps type 0 from giving nothing. At scale 1 and type 0, driver 1 gives r = 0.013 and f
// = 4.7, while driver 9 gives r = 0.117 and f = 12.7, so awards kept for the wrong driver or type
// change the result. A null driver counts as 0.5.
void StandingsByDriverAndType(const DriverConfig* driver, StandingsAwardType type, float& r, float& f) {
  const float id = driver ? static_cast<float>(driver->uniqueId) : 0.5f;
  const float t = static_cast<float>(type) + 1;
  r = standingsScale * 0.013f * t * id;
  f = standingsScale * (3.7f * t + id);
}

TEST_F(StatTest, AHitsScopeKeepsItsStandingsAwardsBitForBitAndEndsWithIt) {
  GameEntity* player = MakePlayer();
  GameEntity* enemy = Enemy(100, 5);
  AddWeapon(3, WeaponType::MainWeapon).shots = {Gun(5, 0, &AddBullet(1))};
  AddWeapon(23, WeaponType::Wingman);
  Weapon& main = RollWeapon(3);
  main.mainAttributes = {{AttributeType::AttackMain, 51, true}, {AttributeType::FireElementMain, 7.3f, false},
                         {AttributeType::Physical, 2.9f, false}};
  Weapon& wing = RollWeapon(23);
  wing.mainAttributes = {{AttributeType::AttackWingman, 33, true}, {AttributeType::IceElementWingman, 1.7f, false}};
  Flights().EquipOneWeapon(&main, true, false, false);
  Flights().EquipOneWeapon(&wing, true, false, false);
  DriverConfig& other = AddDriver(9);
  other.uniqueId = 9;
  standingsScale = 1;
  FlightHooks::driverStandingsAward = &StandingsByDriverAndType;
  // Lambdas without captures convert to plain function pointers, so the player is handed in as an
  // argument.
  struct Query {
    const char* name;
    float (*value)(GameEntity* player);
  };
  static const Query queries[] = {
      {"physical", [](GameEntity* p) { return Flights().GetFlightPhysical(p); }},
      {"critical", [](GameEntity* p) { return Flights().GetFlightCritical(p); }},
      {"violence", [](GameEntity* p) { return Flights().GetFlightViolence(p); }},
      {"main attack", [](GameEntity* p) { return Flights().GetFlightAttack(p, 1, 3); }},
      {"wingman attack", [](GameEntity* p) { return Flights().GetFlightAttack(p, 3, 23); }},
      {"main fire", [](GameEntity* p) { return Flights().GetFlightFireElement(p, 1, 3); }},
      {"wingman ice", [](GameEntity* p) { return Flights().GetFlightIceElement(p, 3, 23); }},
      {"own gun thunder", [](GameEntity* p) { return Flights().GetFlightThunderElement(p, 0, 0); }},
      {"fire add", [](GameEntity* p) { return Flights().GetFlightFireAdd(p); }},
      {"ice add", [](GameEntity* p) { return Flights().GetFlightIceAdd(p); }},
      {"thunder add", [](GameEntity* p) { return Flights().GetFlightThunderAdd(p); }},
  };
  auto values = [&] {
    std::vector<float> v;
    for (const Query& q : queries) v.push_back(q.value(player));
    return v;
  };
  FlightConfig& cfg = const_cast<FlightConfig&>(*Manager_Config_Flight::Instance().GetFlight(
      player->flightEntityData().flight->m_configId));
  const DriverConfig* own = cfg.driver;
  // Three references are read outside a scope: the player's own driver, another driver, and
  // doubled awards. Driver and scale are put back after each, since the first pass below expects
  // the plain state.
  const std::vector<float> plain = values();
  cfg.driver = &other;
  const std::vector<float> otherDriver = values();
  cfg.driver = own;
  standingsScale = 2;
  const std::vector<float> doubled = values();
  standingsScale = 1;
  // Each query asked twice in one scope, in turn and back to front, gives the plain bits.
  for (int pass = 0; pass < 2; ++pass) {
    ManagerFlights::EquipmentScope scope(player, enemy);
    std::vector<float> got(std::size(queries));
    for (size_t k = 0; k < got.size(); ++k) {
      // Pass 1 asks from the last query to the first. Whichever query reads an award first, what
      // the scope keeps must suit the others too.
      const size_t i = pass == 0 ? k : got.size() - 1 - k;
      got[i] = queries[i].value(player);
      EXPECT_EQ(queries[i].value(player), got[i]) << queries[i].name;
    }
    for (size_t i = 0; i < got.size(); ++i) EXPECT_EQ(got[i], plain[i]) << queries[i].name << " in pass " << pass;
  }
  // A later hit reads the awards as they are then: of another driver, or grown.
  {
    // The driver changes before the scope opens, since a scope reads its inputs as the hit begins.
    cfg.driver = &other;
    ManagerFlights::EquipmentScope scope(player, enemy);
    EXPECT_EQ(values(), otherDriver);
  }
  cfg.driver = own;
  standingsScale = 2;
  {
    ManagerFlights::EquipmentScope scope(player, enemy);
    EXPECT_EQ(values(), doubled);
  }
  standingsScale = 1;
  EXPECT_EQ(values(), plain);
  // Guards the test itself: a query that used no award would pass the comparisons above without
  // proving anything.
  for (size_t i = 0; i < plain.size(); ++i) EXPECT_NE(plain[i], doubled[i]) << queries[i].name << " reads no award";

  // The hits of one frame keep the first hit's awards; another driver is read afresh, and the
  // next frame reads them as they are then.
  auto hit = [&] {
    // One hit is one EquipmentScope around all the queries; the scope closes after the values have
    // been collected.
    ManagerFlights::EquipmentScope scope(player, enemy);
    return values();
  };
  {
    ManagerFlights::HitsScope frame;
    EXPECT_EQ(hit(), plain);
    // Read with the frame's scope open but no hit running.
    EXPECT_EQ(values(), plain) << "between the hits";
    EXPECT_EQ(hit(), plain);
    {
      ManagerFlights::HitsScope inner;
      EXPECT_EQ(hit(), plain);
    }
    EXPECT_EQ(hit(), plain) << "an inner scope leaves the outer one's awards";
    // Changing the driver inside a frame is allowed: awards kept for one driver must not answer
    // for another, and going back has to give the first values again.
    cfg.driver = &other;
    EXPECT_EQ(hit(), otherDriver);
    cfg.driver = own;
    EXPECT_EQ(hit(), plain);
  }
  // The scale changes between frames, not within one, because a frame goes on using the awards it
  // has already read.
  standingsScale = 2;
  {
    ManagerFlights::HitsScope frame;
    EXPECT_EQ(hit(), doubled);
    EXPECT_EQ(hit(), doubled);
  }
  standingsScale = 1;
  // Without a frame scope around it, a hit reads the awards afresh.
  EXPECT_EQ(hit(), plain);
}

// Fruits that differ by type and percent flag, scaled by a factor a test can change.
float fruitScale = 1;
// The 1.5 keeps type 0 from giving nothing. At scale 1, type 0 gives 0.015 as a percent and 1.5 as
// a flat value.
float FruitsByType(FruitEffectType type, bool percent) {
  return fruitScale * (static_cast<float>(type) + 1.5f) * (percent ? 0.01f : 1.0f);
}

// Each input a hit's scope keeps (the flights' configs, the pilot's saved row, the pieces worn,
// the fruits) changed between two hits: the second hit reads it as it is then, and within each
// hit every query gives the bits it gives outside a scope.
TEST_F(StatTest, AHitsScopeReadsConfigsPilotPiecesAndFruitsAsTheHitBegins) {
  auto playerConfig = [&](int id, float damage, std::int32_t defense, std::int32_t scoreHit, std::int32_t health,
                          std::int32_t shield) -> FlightConfig& {
    FlightConfig& c = AddFlight(id);
    c.damage = damage;
    c.defense = defense;
    c.scoreHit = scoreHit;
    c.health = health;
    c.shield = shield;
    return c;
  };
  FlightConfig& own = playerConfig(1, 40, 3, 7, 500, 20);
  GameEntity* player = MakePlayer();
  GameEntity* enemy = Enemy(100, 5, 2.5f);
  // Config 2 shares the pilot of config 1, which MakePlayer has set by now, so switching configs
  // changes the flight's numbers and not the pilot's awards.
  playerConfig(2, 70, 9, 11, 800, 35).driver = own.driver;
  FlightConfig& otherEnemy = AddFlight(102);
  otherEnemy.defense = 6;
  otherEnemy.fireDefense = 4;
  otherEnemy.damage = 8;
  otherEnemy.fireElement = 1.5f;
  DriverConfig& pilot = const_cast<DriverConfig&>(*own.driver);
  // The needed level is 0 throughout, so a pilot at level 0 still gets the bases that count.
  // Critical gives 2 + 0.5 x 3 = 3.5 at level 3, 6 at level 8 and 2 at level 0, but nothing once
  // the row is gone.
  pilot.levelUpAwards = {{AwardType::Critical, 2, 0.5f, 0, false},       {AwardType::CriticalDamage, 10, 3, 0, false},
                         {AwardType::WeaponDamage, 0.1f, 0.02f, 0, false}, {AwardType::MainWeaponDamage, 0.2f, 0.01f, 0, false},
                         {AwardType::FireUp, 0.05f, 0.01f, 0, false},      {AwardType::IceUp, 1, 0.5f, 0, false},
                         {AwardType::Dodge, 1, 0.25f, 0, false},          {AwardType::Health, 0, 40, 0, false}};
  Save().Drivers()[pilot.uniqueId] = 3;
  AddWeapon(3, WeaponType::MainWeapon).shots = {Gun(5, 0, &AddBullet(1))};
  AddWeapon(23, WeaponType::Wingman);
  Weapon& main = RollWeapon(3);
  main.mainAttributes = {{AttributeType::AttackMain, 51, true}, {AttributeType::FireElementMain, 7.3f, false},
                         {AttributeType::Physical, 2.9f, false}, {AttributeType::CriticalHit, 4, false}};
  Weapon& wing = RollWeapon(23);
  wing.mainAttributes = {{AttributeType::AttackMain, 9, true}, {AttributeType::AllElementAdd, 1.7f, false},
                         {AttributeType::Defense, 2, false}, {AttributeType::ScoreHit, 3, false}};
  AddWeapon(24, WeaponType::Wingman);
  Weapon& second = RollWeapon(24);
  second.mainAttributes = {{AttributeType::CriticalHit, 1.25f, true}, {AttributeType::InjureAdd, 6, false}};
  second.secondAttributes = {{AttributeType::AllElementAdd, 0.5f, false}};
  // Just the main weapon is worn at first; the two wingmen are put on later as changes.
  Flights().EquipOneWeapon(&main, true, false, false);
  ASSERT_TRUE(Save().HasPlayerData());
  fruitScale = 1;
  FlightHooks::fruitEffect = &FruitsByType;
  struct Query {
    const char* name;
    float (*value)(GameEntity* player, GameEntity* enemy);
  };
  static const Query queries[] = {
      {"physical", [](GameEntity* p, GameEntity*) { return Flights().GetFlightPhysical(p); }},
      {"critical", [](GameEntity* p, GameEntity*) { return Flights().GetFlightCritical(p); }},
      {"violence", [](GameEntity* p, GameEntity*) { return Flights().GetFlightViolence(p); }},
      {"injure add", [](GameEntity* p, GameEntity*) { return Flights().GetFlightInjureAdd(p); }},
      {"main attack", [](GameEntity* p, GameEntity*) { return Flights().GetFlightAttack(p, 1, 3); }},
      {"own gun attack", [](GameEntity* p, GameEntity*) { return Flights().GetFlightAttack(p, 0, 0); }},
      {"main fire", [](GameEntity* p, GameEntity*) { return Flights().GetFlightFireElement(p, 1, 3); }},
      {"fire add", [](GameEntity* p, GameEntity*) { return Flights().GetFlightFireAdd(p); }},
      {"ice add", [](GameEntity* p, GameEntity*) { return Flights().GetFlightIceAdd(p); }},
      {"score hit", [](GameEntity* p, GameEntity*) { return Flights().GetFlightScoreHit(p); }},
      {"dodge", [](GameEntity* p, GameEntity*) { return Flights().GetFlightDodage(p); }},
      {"health", [](GameEntity* p, GameEntity*) { return Flights().GetFlightHP(p); }},
      {"shield", [](GameEntity* p, GameEntity*) { return Flights().GetFlightShield(p); }},
      {"defense", [](GameEntity* p, GameEntity*) { return Flights().GetFlightDefense(p); }},
      {"fire free", [](GameEntity* p, GameEntity*) { return Flights().GetFlightFireFree(p); }},
      {"thunder free", [](GameEntity* p, GameEntity*) { return Flights().GetFlightThunderFree(p); }},
      {"enemy defense", [](GameEntity*, GameEntity* e) { return Flights().GetFlightDefense(e); }},
      {"enemy fire free", [](GameEntity*, GameEntity* e) { return Flights().GetFlightFireFree(e); }},
      {"enemy attack", [](GameEntity*, GameEntity* e) { return Flights().GetFlightAttack(e, 0, 0); }},
      {"enemy fire", [](GameEntity*, GameEntity* e) { return Flights().GetFlightFireElement(e, 0, 0); }},
  };
  auto values = [&] {
    std::vector<float> v;
    for (const Query& q : queries) v.push_back(q.value(player, enemy));
    return v;
  };
  // A hit: each query twice, in turn or back to front.
  auto hit = [&](GameEntity* first, GameEntity* second, bool backwards) {
    // The queries always ask about both flights, whichever of them the scope was given, so a
    // flight the scope does not name must also read correctly.
    ManagerFlights::EquipmentScope scope(first, second);
    std::vector<float> got(std::size(queries));
    for (size_t k = 0; k < got.size(); ++k) {
      const size_t i = backwards ? got.size() - 1 - k : k;
      got[i] = queries[i].value(player, enemy);
      EXPECT_EQ(queries[i].value(player, enemy), got[i]) << queries[i].name;
    }
    return got;
  };
  // std::function here, because the changes capture the test's locals, which a plain function
  // pointer cannot do.
  struct Change {
    const char* name;
    std::function<void()> apply;
  };
  // The changes pile up and their order matters: each starts from the state the one before it
  // left. Erasing the pilot's row and then storing level 0 shows that a missing row and a zero
  // level differ.
  const Change changes[] = {
      {"the player's config", [&] { player->flightEntityData().flight->m_configId = 2; }},
      {"the enemy's config", [&] { enemy->flightEntityData().flight->m_configId = 102; }},
      {"the pilot's level", [&] { Save().Drivers()[pilot.uniqueId] = 8; }},
      {"the pilot's row", [&] { Save().Drivers().erase(pilot.uniqueId); }},
      {"the pilot back at level 0", [&] { Save().Drivers()[pilot.uniqueId] = 0; }},
      {"a wingman worn", [&] { Flights().EquipOneWeapon(&wing, true, false, false); }},
      {"a second wingman worn", [&] { Flights().EquipOneWeapon(&second, true, false, true); }},
      {"the main weapon taken off", [&] { player->RemoveMainWeapon(); }},
      {"the fruits", [&] { fruitScale = 3; }},
  };
  std::vector<float> before = values();
  for (const Change& c : changes) {
    for (bool backwards : {false, true}) {
      // These hits read the old state right before the change, so anything kept past its scope
      // would show up in the hits that follow.
      EXPECT_EQ(hit(player, enemy, backwards), before) << "before " << c.name;
      EXPECT_EQ(hit(enemy, player, backwards), before) << "before " << c.name << ", the enemy first";
    }
    c.apply();
    const std::vector<float> after = values();
    // At least one query must depend on the input, or the checks after the change would prove
    // nothing.
    EXPECT_NE(after, before) << c.name << " is read by no query";
    EXPECT_EQ(hit(player, enemy, false), after) << "after " << c.name;
    EXPECT_EQ(hit(enemy, nullptr, true), after) << "after " << c.name << ", the enemy alone";
    before = after;
  }
}

// An ordinary number is taken as the roll itself: 1.5 x 3 = 4.5. The largest float is the mark
// that asks for a random roll between the bounds, here 2 to 4, times 2, so 4 to 8. Fifty draws
// make a result out of range likely to be seen.
TEST_F(StatTest, WeaponAttributeRollsOnlyForTheMark) {
  SingleAttributeBase a;
  a.minValue = 2;
  a.maxValue = 4;
  EXPECT_FLOAT_EQ(Flights().GetWeaponAttribute(a, 1.5f, 3), 4.5f);
  for (int i = 0; i < 50; ++i) {
    const float v = Flights().GetWeaponAttribute(a, 2, std::numeric_limits<float>::max());
    EXPECT_GE(v, 4);
    EXPECT_LE(v, 8);
  }
}

TEST_F(StatTest, BossHealthBarSumsTheLivingBossAndItsParts) {
  // The boss names its part by config id, so both configs must be registered before the boss is
  // spawned.
  AddFlight(300, EnemyType::Boss).others = {310};
  AddFlight(310);
  const_cast<FlightConfig&>(*Manager_Config_Flight::Instance().GetFlight(300)).health = 500;
  const_cast<FlightConfig&>(*Manager_Config_Flight::Instance().GetFlight(310)).health = 200;
  // One pass makes P = 0 and the factor 1, so the bar is 500 + 200 = 700. With no pass, the factor
  // of 0.8 would make it 560.
  Save().GamePassed(1);
  GameEntity* boss = Flights().InitEnemy(300, EnemyType::Boss, 0, {0, 0}, 0, -1, 1, false, false, 0, nullptr);
  EXPECT_FLOAT_EQ(Flights().GetAllBossHP2(), 700);
  // Marking the part as deleted is enough to take its 200 out of the sum; the boss's own 500
  // remains.
  Flights().GetFlight(boss->enemyEntityData().enemy->m_bodySort[0])->isIsDelete(true);
  EXPECT_FLOAT_EQ(Flights().GetAllBossHP2(), 500);
}

}  // namespace
}  // namespace qo_test
