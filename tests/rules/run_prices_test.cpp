/*
 * Checks the shop price, synthesis price, attack and rating of weapons against figures worked out
 * by hand. Random prices are held to bounds computed beside the test, while the other results are
 * compared with exact values. Inputs reach the rules through the save, the run state, stubbed
 * queries and a weapon table that stores addresses of test locals. A weapon setup must therefore
 * outlive each call that looks it up, and changing its config in place changes the next result.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/core/random.h"
#include "rules_fixture.h"

namespace rules_test {
namespace {

using Prices = RulesTest;

// The price before the draw and the progress factor, linear in the map number: white on map 1 is
// 100 - 90 = 10, blue on map 2 is 220 - 95 = 125. The test keeps its own copy so that a changed
// coefficient in the rules shows up.
std::int32_t Base(WeaponQuality q, std::int32_t local) {
  switch (q) {
    case WeaponQuality::White: return 100 * local - 90;
    case WeaponQuality::Blue: return 110 * local - 95;
    case WeaponQuality::Purple: return 125 * local - 100;
    case WeaponQuality::Orange: return 145 * local - 105;
    case WeaponQuality::Red: return 165 * local - 110;
  }
  return 0;
}

TEST_F(Prices, WeaponPriceStaysWithinTheDrawBoundsPerQualityAndTopLevel) {
  // A fixed seed makes the draws repeat from run to run, so a failure can be reproduced.
  engine::Random::InitState(1234);
  const std::vector<WeaponQuality> qualities = {WeaponQuality::White, WeaponQuality::Blue, WeaponQuality::Purple,
                                                WeaponQuality::Orange, WeaponQuality::Red};
  for (std::int32_t gamePassed : {0, 1, 3, 5, 9}) {
    Save().GamePassed(gamePassed);
    // The progress step is capped at 4 but not held at zero: no game passed gives -1 and a factor
    // of 0.8, one passed gives 1.0, and nine passed gives 1.8.
    const float t = static_cast<float>(std::min(gamePassed - 1, 4));
    for (WeaponQuality q : qualities) {
      for (std::int32_t local : {1, 2, 5}) {
        SCOPED_TRACE(testing::Message() << "passed " << gamePassed << " quality " << static_cast<int>(q) << " map "
                                        << local);
        const float base = static_cast<float>(Base(q, local));
        // Rounding happens twice, and the order matters: the drawn price is truncated first, then
        // scaled and floored. For white on map 1 with three games passed, the low end is 9 x 1.4 =
        // 12.6, so 12, and the high end is 11 x 1.4 = 15.4, so 15.
        const auto bound = [&](float r) {
          return static_cast<std::int32_t>(
              std::floor((1.0f + 0.2f * t) * static_cast<float>(static_cast<std::int32_t>(std::trunc(r * base)))));
        };
        const std::int32_t low = bound(0.9f), high = bound(1.1f);
        // Started at the opposite ends so that the first draw replaces both. If every draw gave
        // the same price the two would end equal and the check after the loop would fail.
        std::int32_t seenLow = high, seenHigh = low;
        for (int i = 0; i < 300; ++i) {
          const std::int32_t price = Rules().GetWeaponPrice(q, local);
          ASSERT_GE(price, low);
          ASSERT_LE(price, high);
          seenLow = std::min(seenLow, price);
          seenHigh = std::max(seenHigh, price);
        }
        EXPECT_LT(seenLow, seenHigh);  // the draw does vary the price
      }
    }
  }
}

TEST_F(Prices, WhiteWeaponOnTheFirstMapCostsTheTruncatedDraw) {
  // One game passed makes the progress factor 1.0, leaving only the draw: 10 times a value from
  // 0.9 to 1.1, truncated to 9, 10 or 11.
  Save().GamePassed(1);
  engine::Random::InitState(99);
  for (int i = 0; i < 200; ++i) {
    const std::int32_t price = Rules().GetWeaponPrice(WeaponQuality::White, 1);
    EXPECT_TRUE(price == 9 || price == 10 || price == 11) << price;
  }
}

TEST_F(Prices, AnUnknownQualityPricesAtZeroAndDrawsNothing) {
  engine::Random::InitState(5);
  const float expected = engine::Random::value();
  // Seeding again rewinds the generator. If pricing the unknown quality consumed a draw, the value
  // read after it would be the second of the sequence and differ from the expected first one.
  engine::Random::InitState(5);
  EXPECT_EQ(Rules().GetWeaponPrice(static_cast<WeaponQuality>(7), 3), 0);
  EXPECT_EQ(engine::Random::value(), expected);
  EXPECT_EQ(Rules().GetWeaponSynthesicPrice(static_cast<WeaponQuality>(-1), 3), 0);
}

TEST_F(Prices, SynthesisPriceTakesTheEarlyReductionAndNeverGoesBelowZero) {
  // The reduction applies while no boss is passed and waveCount is below 4; the count starts at
  // zero, so 3 is the fourth wave. The progress factor is one step ahead of the shop price: 1.2
  // after one game, where the shop still has 1.0, and 2 after nine.
  struct Case {
    const char* name;
    WeaponQuality quality;
    std::int32_t local, gamePassed, passedBoss, waveCount;
    std::int32_t expected;
  };
  const std::vector<Case> cases = {
      // 100 - 90 - 20 = -10, floor(1.2 x -10) = -12: a price never pays the player.
      {"white, early", WeaponQuality::White, 1, 1, 0, 0, 0},
      {"white, wave 4 still early", WeaponQuality::White, 1, 1, 0, 3, 0},
      {"white, from wave 5", WeaponQuality::White, 1, 1, 0, 4, 12},
      {"white, after a boss", WeaponQuality::White, 1, 1, 1, 0, 12},
      {"blue, early", WeaponQuality::Blue, 2, 2, 0, 0, 140},     // (220 - 95 - 25) x 1.4
      {"blue, late", WeaponQuality::Blue, 2, 2, 0, 9, 175},      // 125 x 1.4
      {"purple, early", WeaponQuality::Purple, 2, 0, 0, 3, 120}, // 250 - 100 - 30
      {"orange, late", WeaponQuality::Orange, 3, 9, 2, 0, 660},  // (435 - 105) x 2
      {"red, early", WeaponQuality::Red, 2, 3, 0, 0, 288},       // (330 - 110 - 40) x 1.6
      {"red, late", WeaponQuality::Red, 2, 3, 1, 7, 352},        // 220 x 1.6
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // All three inputs are written for every case, so no case inherits progress from the one
    // before.
    Save().GamePassed(c.gamePassed);
    data->passedBoss = c.passedBoss;
    data->waveCount = c.waveCount;
    EXPECT_EQ(Rules().GetWeaponSynthesicPrice(c.quality, c.local), c.expected);
  }
}

// A weapon config with shots of (rate, bullet) and the bullets they fire.
struct WeaponSetup {
  WeaponConfig cfg;
  std::vector<BulletConfig> bullets;
  // The shots point into bullets and the global table points at cfg, so an instance must stay
  // where it was built: a copy would still refer to the first object's bullets, and the table to
  // its config.
  WeaponSetup(std::int32_t id, WeaponType type, std::vector<BulletConfig> b, std::vector<float> rates)
      : bullets(std::move(b)) {
    cfg.uniqueId = id;
    cfg.weaponType = type;
    // The rates decide the number of shots. A rate without a matching bullet makes a shot whose
    // bullet is null.
    for (std::size_t i = 0; i < rates.size(); ++i) {
      FlightShot shot;
      shot.shotRate = rates[i];
      shot.bulletDB = i < bullets.size() ? &bullets[i] : nullptr;
      cfg.shots.push_back(shot);
    }
    Manager_Config_Weapon::Instance().Weapons[id] = &cfg;
  }
};

BulletConfig Bullet(std::int64_t id, float targets, float cut, float effect, std::int32_t vertical,
                    std::int32_t horizon) {
  BulletConfig b;
  b.uniqueId = id;
  b.expectedtargetquantity = targets;
  b.multipleCutDamage = cut;
  // An effect of 0 leaves the optional empty, so the bullet has no hit effect at all instead of
  // one with zero damage.
  if (effect != 0) {
    b.collideEffectObj.emplace();
    b.collideEffectObj->effectDmage = effect;
  }
  b.bulletVerticalNum = vertical;
  b.bulletHorizonNum = horizon;
  return b;
}

// Each figure is the base attack x hit factor x bullets per second x doubling. One target gives
// 100 x 1 x (1 x 2 x 1) = 200; a hit effect of 0.5 raises the hit factor to 1.5 and the figure to
// 300; rates of 1 and 0.5 add to 1.5 volleys, also 300.
TEST(AttackFigure, HitDamageAndVolleyRate) {
  struct Case {
    const char* name;
    float targets, cut, effect;
    std::vector<std::int64_t> bulletIds;
    std::vector<float> rates;
    float doubling;
    std::int32_t expected;
  };
  // Base attack 100; bullets fire 1 x 2 per volley.
  const std::vector<Case> cases = {
      {"one target", 1.0f, 1.0f, 0, {1001}, {1.0f}, 1, 200},
      // 1 + 0.5 + 0.5 x max(0.2, 0.5^2.5) = 1.6
      {"fractional tail", 2.5f, 0.5f, 0, {1001}, {1.0f}, 1, 320},
      {"tail floor 0.2 on each further target", 4.0f, 0.1f, 0, {1001}, {1.0f}, 1, 320},  // 1 + 0.2 x 3
      {"below one target", 0.5f, 1.0f, 0, {1001}, {1.0f}, 1, 100},
      {"hit effect", 1.0f, 1.0f, 0.5f, {1001}, {1.0f}, 1, 300},
      {"bullet ending in 9 adds no rate", 1.0f, 1.0f, 0, {1001, 1009}, {1.0f, 5.0f}, 1, 200},
      {"rates add up", 1.0f, 1.0f, 0, {1001, 1002}, {1.0f, 0.5f}, 1, 300},
      {"wingman doubling", 2.5f, 0.5f, 0, {1001}, {1.0f}, 2, 640},
      {"only a bullet ending in 9", 1.0f, 1.0f, 0, {2009}, {3.0f}, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<BulletConfig> bullets;
    // Bullets of one case differ only in their id, so the last digit alone decides whether a
    // shot's rate counts.
    for (std::int64_t id : c.bulletIds) bullets.push_back(Bullet(id, c.targets, c.cut, c.effect, 1, 2));
    WeaponSetup w(501, WeaponType::MainWeapon, bullets, c.rates);
    EXPECT_EQ(Manager_UIHelper::AttackFigure(w.cfg, 100.0f, c.doubling), c.expected);
    // The setup dies at the end of each pass, and this test has no fixture to clean up, so its
    // address is dropped from the table here.
    Manager_Config_Weapon::ResetInstance();
  }
  WeaponConfig noShots;
  EXPECT_EQ(Manager_UIHelper::AttackFigure(noShots, 100.0f, 1), 0);
  WeaponConfig badFirstShot;
  // A single default shot, given neither rate nor bullet, must yield 0 just as an empty list does.
  badFirstShot.shots.resize(1);
  EXPECT_EQ(Manager_UIHelper::AttackFigure(badFirstShot, 100.0f, 1), 0);
}

TEST_F(Prices, AttackFigureOfWeapon91RestsOnTheFixedBase) {
  // 189 x 1.6 x (2 x 1 x 3) = 1814.4; a wingman doubles before the floor.
  WeaponSetup w(91, WeaponType::MainWeapon, {Bullet(301, 2.5f, 0.5f, 0, 1, 3)}, {2.0f});
  // Neither attributes nor a player flight are set up, so the whole result has to come from the
  // fixed base. The 1.6 is the hit factor for 2.5 targets at a cut of 0.5, and 2 x 1 x 3 is the
  // rate times the bullets per volley.
  RunWeapon weapon{91, WeaponQuality::Red, {}, {}};
  EXPECT_EQ(Rules().GetAttack(&weapon), 1814);
  // The table holds the config's address, so the new type applies to the next call without
  // registering it again.
  w.cfg.weaponType = WeaponType::Wingman;
  EXPECT_EQ(Rules().GetAttack(&weapon), 3628);
}

TEST_F(Prices, WeaponAttackSumsItsSlotAttributesWithEveryBonus) {
  MakePlayer(100, 100, 10, 10);
  // Sets the pilot's level, which the levelAward stub below expects to be handed.
  Save().Drivers()[kPilot] = 4;
  StandingsInfo mainDamage;
  mainDamage.uniqueID = 71;
  mainDamage.standingsAwardType = StandingsAwardType::MainDamage;
  mainDamage.requireNum = {1, 2};
  mainDamage.isPercent = true;
  mainDamage.awardSame = true;
  mainDamage.awardNum = 20;
  pilot.standings = {mainDamage};
  // One earned award of 20 percent supplies the 0.2 in the sum below.
  Save().DriverStandingsAwardTimes()[kPilot][71] = 1;
  OpenCaDanPoint(true);

  Attribute attack{AttributeType::AttackMain, 100};
  Attribute attack2{AttributeType::AttackMain, 20};
  Attribute fire{AttributeType::FireElementMain, 30};
  Attribute crit{AttributeType::CriticalHit, 5};
  // Main and second attributes of the same type are added, 100 + 20 = 120. The fire attribute
  // counts only towards the element part, and the critical hit towards neither.
  RunWeapon weapon{501, WeaponQuality::Blue, {&attack, &fire}, {&attack2, &crit}};
  // The flag chooses the list, true for main and false for second. A type missing from the list
  // gives 0.
  EXPECT_EQ(Manager_UIHelper::GetWeaponAttributeNum(&weapon, AttributeType::AttackMain, true), 100.0f);
  EXPECT_EQ(Manager_UIHelper::GetWeaponAttributeNum(&weapon, AttributeType::AttackMain, false), 20.0f);
  EXPECT_EQ(Manager_UIHelper::GetWeaponAttributeNum(&weapon, AttributeType::Shield, true), 0.0f);

  std::vector<std::string> asked;
  // Each answer is a flat amount and a rate. The flat amounts, 5 and 3, are added outside the
  // product, while the rates, 0.25 and 0.5, join the other percentages in one sum instead of
  // multiplying each other.
  Rules().queries.skillData = [&](SkillEffectType kind, GameEntity* target, AttributeType a, ObjType role, int slot,
                                  int weaponId) {
    EXPECT_EQ(kind, SkillEffectType::Attributes);
    EXPECT_EQ(target, player);
    asked.push_back(std::to_string(static_cast<int>(a)) + "/" + std::to_string(static_cast<int>(role)) + "/" +
                    std::to_string(slot) + "/" + std::to_string(weaponId));
    if (a == AttributeType::AttackMain && role == ObjType::None) return std::pair<float, float>(5.0f, 0.25f);
    if (a == AttributeType::AttackMain && role == ObjType::Weapon) return std::pair<float, float>(3.0f, 0.5f);
    if (a == AttributeType::FireElementMain) return std::pair<float, float>(2.0f, 1.0f);
    return std::pair<float, float>(0.0f, 0.0f);
  };
  Rules().queries.levelAward = [&](const DriverConfig* d, AwardType type, int level) {
    EXPECT_EQ(d, &pilot);
    EXPECT_EQ(level, 4);
    if (type == AwardType::WeaponDamage) return 0.125f;
    if (type == AwardType::MainWeaponDamage) return 0.125f;
    // Large on purpose for the check: reading one award too many would push the sum far from 272.
    return 9.0f;  // any other award is not read for a main weapon
  };
  // 3 + 5 + 0 + 120 x (1 + 0.25 + 0.5 + 0.125 + 0.125 + 0.2) = 272
  EXPECT_FLOAT_EQ(Rules().GetFlightAttack(AttributeType::AttackMain, &weapon, WeaponType::MainWeapon), 272.0f);
  // The entry lists attribute, role, slot and weapon id as numbers. The second query has to name
  // this weapon, which the flight-wide one cannot show.
  EXPECT_EQ(asked[1], "12/2/1/501");
  // 2 + 30 x 2 = 62
  EXPECT_FLOAT_EQ(Rules().GetWeaponElement(&weapon, AttributeType::FireElementMain), 62.0f);
  // The slot attack is the damage plus the element part, 272 + 62. The same weapon asked for as a
  // flank or an engine gives 0.
  EXPECT_FLOAT_EQ(Rules().GetAttack(&weapon, WeaponType::MainWeapon), 334.0f);
  EXPECT_EQ(Rules().GetAttack(&weapon, WeaponType::Flank), 0.0f);
  EXPECT_EQ(Rules().GetAttack(&weapon, WeaponType::Engine), 0.0f);

  // The figure: one target, one bullet a volley at 1 shot/s.
  WeaponSetup w(501, WeaponType::MainWeapon, {Bullet(1001, 1, 1, 0, 1, 1)}, {1.0f});
  EXPECT_EQ(Rules().GetAttack(&weapon), 334);
}

TEST_F(Prices, WeaponAttackWithoutPlayerFlightIsZero) {
  Attribute attack{AttributeType::AttackMain, 100};
  RunWeapon weapon{501, WeaponQuality::Blue, {&attack}, {}};
  // The attribute of 100 does not help: without a player entity the slot attack is 0.
  EXPECT_EQ(Rules().GetAttack(&weapon, WeaponType::MainWeapon), 0.0f);
  // No config is registered under this id, so attack and rating both have to cope with a failed
  // lookup.
  RunWeapon unknown{404, WeaponQuality::Blue, {}, {}};
  EXPECT_EQ(Rules().GetAttack(&unknown), 0);
  EXPECT_EQ(Rules().GetPingfen(&unknown), 0);
  // The cast gives the null a weapon type, which a bare nullptr would not carry.
  EXPECT_EQ(Rules().GetAttack(static_cast<const RunWeapon*>(nullptr)), 0);
}

TEST(RatingWeights, PerAttributeType) {
  struct Case {
    AttributeType type;
    std::int32_t percent, num;
  };
  const std::vector<Case> cases = {
      {AttributeType::CriticalHit, 100, 0}, {AttributeType::Violence, 100, 0},     {AttributeType::Health, 0, 10},
      {AttributeType::Shield, 0, 12},       {AttributeType::Physical, 50, 0},      {AttributeType::FireAdd, 50, 0},
      {AttributeType::IceAdd, 50, 0},       {AttributeType::ThunderAdd, 50, 0},    {AttributeType::FireFree, 50, 0},
      {AttributeType::IceFree, 50, 0},      {AttributeType::ThunderFree, 50, 0},   {AttributeType::Dodage, 0, 150},
      {AttributeType::InjureFree, 150, 0},  {AttributeType::InjureAdd, 150, 0},    {AttributeType::AllElementFree, 150, 0},
      {AttributeType::AllElementAdd, 150, 0}, {AttributeType::AttackMain, 0, 0},   {AttributeType::Defense, 0, 0},
  };
  for (const Case& c : cases) {
    // Starting from -1 shows that the function writes both outputs, even for types whose weights
    // are zero.
    std::int32_t percent = -1, num = -1;
    Manager_UIHelper::GetAttackAttrAdd(c.type, percent, num);
    EXPECT_EQ(percent, c.percent) << static_cast<int>(c.type);
    EXPECT_EQ(num, c.num) << static_cast<int>(c.type);
  }
}

TEST_F(Prices, RatingFactorFollowsSlotAndQuality) {
  // Attack figure of weapon 91: 189 x 1 x 1 = 189, so 5 x 189 = 945.
  WeaponSetup w(91, WeaponType::MainWeapon, {Bullet(301, 1, 1, 0, 1, 1)}, {1.0f});
  w.cfg.gradeAdditions = 7;
  Attribute crit{AttributeType::CriticalHit, 2.5f};  // floor(250)
  Attribute health{AttributeType::Health, 30};       // floor(300)
  Attribute dodge{AttributeType::Dodage, 0.5f};      // floor(75)
  Attribute attack{AttributeType::AttackMain, 99};   // no weight
  // s + 5 x attack + additions = 625 + 945 + 7 = 1577
  struct Case {
    const char* name;
    WeaponType type;
    WeaponQuality quality;
    // The product is cut to a whole number, not rounded: 1577 x 0.7 = 1103.9 gives 1103. Red
    // stands 0.4 above white within a slot, and the second weapon 0.4 above the main one at equal
    // quality.
    std::int32_t expected;
  };
  const std::vector<Case> cases = {
      {"white main 0.7", WeaponType::MainWeapon, WeaponQuality::White, 1103},  // 1103.9
      {"red main 1.1", WeaponType::MainWeapon, WeaponQuality::Red, 1734},      // 1734.7
      {"white second 1.1", WeaponType::SecondWeapon, WeaponQuality::White, 1734},
      {"red second 1.5", WeaponType::SecondWeapon, WeaponQuality::Red, 2365},  // 2365.5
      {"purple engine 1.3", WeaponType::Engine, WeaponQuality::Purple, 2050},  // 2050.1
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    w.cfg.weaponType = c.type;
    const std::int32_t attack91 = c.type == WeaponType::Wingman ? 378 : 189;
    RunWeapon weapon{91, c.quality, {&crit, &attack}, {&health, &dodge}};
    // Confirms the premise of the sums before the rating is judged: the attack attribute of 99
    // leaves weapon 91 at its fixed base.
    ASSERT_EQ(Rules().GetAttack(&weapon), attack91);
    EXPECT_EQ(Rules().GetPingfen(&weapon), c.expected);
  }
  // A record holding its attributes by value rates the same.
  struct ValueWeapon {
    // The vectors hold attributes instead of pointers, so the rating and the attribute sum must
    // accept either element kind.
    int weaponId;
    WeaponQuality quality;
    std::vector<Attribute> mainAttributes, secondAttributes;
  } byValue{91, WeaponQuality::Red, {crit, attack}, {health, dodge}};
  // The loop left the type at engine; back at second weapon, red rates at 1.5 and must match the
  // 2365 from the table.
  w.cfg.weaponType = WeaponType::SecondWeapon;
  EXPECT_EQ(Rules().GetPingfen(&byValue), 2365);
  EXPECT_EQ(Manager_UIHelper::GetWeaponAttributeNum(&byValue, AttributeType::Health, false), 30.0f);
  // Without shots the rating rests on the attributes and additions alone: 1.5 x 632.
  w.cfg.shots.clear();
  w.cfg.weaponType = WeaponType::SecondWeapon;
  RunWeapon weapon{91, WeaponQuality::Red, {&crit}, {&health, &dodge}};
  EXPECT_EQ(Rules().GetPingfen(&weapon), 948);
}

}  // namespace
}  // namespace rules_test
