/*
 * Checks the damage arithmetic on plain values, with no battle world: penetration and defence,
 * repeat hits, the dodge draw, physical and elemental damage, the shield and a bullet's hit
 * limits. Formulas that draw random numbers are made repeatable by Seed, which runs again before a
 * call whose roll must match an earlier one. The hit window tests work on a BulletData record
 * instead, whose tables carry counts and times from one call to the next, so the order of their
 * calls matters.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "battle/combat/damage_formulas.h"
#include "battle/world/bullet_data.h"
#include "engine/core/random.h"
#include "framework/core/runtime_utilities.h"

namespace {

using namespace DamageFormulas;

// Seeds both generators, so a formula's rolls repeat whichever of the two it draws from.
void Seed(int seed) {
  RuntimeUtilities::Random::SetSeed(seed);
  engine::Random::InitState(seed);
}

TEST(DamagePenetration, CurveValues) {
  struct Case {
    float physical, factor;
  };
  // Up to 59 the values follow 1 + 2 * (p / 100)^2: 30 gives 1 + 2 * 0.09 = 1.18 and 59 gives
  // 1.6962. At 60 the curve drops to 0.2, and from 100 on it stays at 0.
  const Case cases[] = {{0, 1}, {30, 1.18f}, {59, 1.6962f}, {60, 0.2f}, {80, 0.15f}, {100, 0}, {150, 0}};
  for (const Case& c : cases) EXPECT_NEAR(PenetrationFactor(c.physical), c.factor, 1e-5f) << c.physical;
}

TEST(DamagePenetration, DefenceCurve) {
  EXPECT_FLOAT_EQ(DefenceFactor(0, 1.5f), 1);
  // Each point of defence multiplies the damage by 0.999307, so 100 points at factor 1 leave about
  // 0.933 of it.
  EXPECT_NEAR(DefenceFactor(100, 1), std::pow(0.999307, 100), 1e-5);
  // Penetration 59 lets defence cut more than no penetration; 60 cuts far less; 100 not at all.
  EXPECT_LT(DefenceFactor(500, PenetrationFactor(59)), DefenceFactor(500, PenetrationFactor(0)));
  EXPECT_GT(DefenceFactor(500, PenetrationFactor(60)), DefenceFactor(500, PenetrationFactor(0)));
  EXPECT_FLOAT_EQ(DefenceFactor(500, PenetrationFactor(100)), 1);
  // Negative defence raises damage through 2 - a.
  EXPECT_NEAR(DefenceFactor(-100, 1.6962f), std::pow(0.999307, -100 * (2 - 1.6962)), 1e-5);
  EXPECT_GT(DefenceFactor(-100, 1), 1);
}

TEST(DamageRepeatHit, FactorsFallToAFifth) {
  // Powers of 0.5 by hit count: 1, 0.5, 0.25, then 0.125, which is lifted to the floor of 0.2.
  const float expected[] = {1, 0.5f, 0.25f, 0.2f, 0.2f, 0.2f};
  for (int count = 0; count < 6; ++count) EXPECT_FLOAT_EQ(RepeatHitFactor(0.5f, count), expected[count]) << count;
  // A ratio of zero or below means no reduction, not a fall to the floor.
  EXPECT_FLOAT_EQ(RepeatHitFactor(0, 3), 1);
  EXPECT_FLOAT_EQ(RepeatHitFactor(-1, 3), 1);
}

TEST(DamageHitTest, RatingAgainstDodge) {
  Seed(3);
  for (int i = 0; i < 200; ++i) {
    // With one side at zero the outcome is certain, and with both at zero the shot hits.
    EXPECT_TRUE(Dodged(0, 10));
    EXPECT_FALSE(Dodged(10, 0));
    EXPECT_FALSE(Dodged(0, 0));
  }
  int dodged = 0;
  for (int i = 0; i < 4000; ++i) dodged += Dodged(30, 10) ? 1 : 0;
  // The chance is dodge over the sum of both, 10 / (30 + 10) = 0.25. Over 4000 draws the standard
  // deviation is about 0.007, so the margin is wide.
  EXPECT_NEAR(dodged / 4000.0, 0.25, 0.03);
}

TEST(DamagePhysical, EnemyBulletsDivideByMaxDamageTime) {
  BulletFactors b;
  b.baseDamage = 100;
  HitStats stats;
  bool crit = false;
  Seed(11);
  const float one = Physical(stats, b, 1, crit);
  b.maxDamageTime = 5;
  Seed(11);
  EXPECT_FLOAT_EQ(Physical(stats, b, 1, crit), one / 5);
  // A limit of 0 counts as 1 instead of dividing by zero.
  b.maxDamageTime = 0;
  Seed(11);
  EXPECT_FLOAT_EQ(Physical(stats, b, 1, crit), one);
  // The player's side never divides.
  b.maxDamageTime = 5;
  b.myselfBullet = true;
  Seed(11);
  EXPECT_FLOAT_EQ(Physical(stats, b, 1, crit), one);
  EXPECT_GE(one, 90);
  EXPECT_LE(one, 110);
}

TEST(DamagePhysical, AtLeastOneAndZeroWithoutBase) {
  HitStats stats;
  stats.defence = 5000;
  stats.injureFree = 100;
  BulletFactors b;
  b.baseDamage = 3;
  // Starts true, so the check below shows that the call itself writes false.
  bool crit = true;
  EXPECT_FLOAT_EQ(Physical(stats, b, 1, crit), 1);
  EXPECT_FALSE(crit);
  // Without base damage the minimum of 1 does not apply.
  b.baseDamage = 0;
  EXPECT_FLOAT_EQ(Physical(stats, b, 1, crit), 0);
}

TEST(DamagePhysical, CriticalMultipliesByViolenceAndBigDamagePlus) {
  HitStats stats;
  stats.critical = 100;
  stats.violence = 150;
  stats.bigDamagePlus = 0.5f;
  BulletFactors b;
  b.baseDamage = 100;
  b.myselfBullet = true;
  bool crit = false;
  Seed(5);
  const float withCrit = Physical(stats, b, 1, crit);
  EXPECT_TRUE(crit);
  stats.critical = 0;
  Seed(5);
  const float without = Physical(stats, b, 1, crit);
  EXPECT_FALSE(crit);
  // Violence counts as a percentage and the bonus is added to it: 1.5 + 0.5 = 2. The equal seeds
  // make the random spread cancel out.
  EXPECT_NEAR(withCrit / without, 2.0f, 1e-4f);
}

TEST(DamageElements, BonusResistanceAndNoMinimum) {
  HitStats stats;
  stats.element = {10, 0, 0.01f};
  stats.elementAdd = {100, 0, 0};
  stats.elementFree = {50, 0, 0};
  BulletFactors b;
  b.damageRatio = 2;
  Seed(9);
  const auto e = Elements(stats, b);
  // 10 times the ratio 2, halved by the resistance of 50 and doubled by the bonus of 100, is 20;
  // the spread may move it by 5 percent, which is 1.
  EXPECT_NEAR(e[0], 10 * 2 * 0.5f * 2, 10 * 2 * 0.5f * 2 * 0.05f + 1e-4f);
  EXPECT_FLOAT_EQ(e[1], 0);
  EXPECT_GT(e[2], 0);
  // About 0.01 * 2 = 0.02, not raised to 1 as physical damage would be.
  EXPECT_LT(e[2], 0.1f);
}

TEST(DamageShield, BreakThenAbsorbInOrder) {
  struct Case {
    const char* name;
    float shield, breakAmount, physical;
    std::array<float, 3> elements;
    bool avoid;
    float physicalLeft, shieldLeft, shown;
    std::array<float, 3> elementsLeft;
  };
  const Case cases[] = {
      // 30 on 20 with a break of 5: 15 left, the hit empties it, 15 pass, 20 shown.
      {"HitBreaksShield", 20, 5, 30, {0, 0, 0}, false, 15, 0, 20, {0, 0, 0}},
      {"ShieldHolds", 50, 5, 30, {0, 0, 0}, false, 0, 15, 35, {0, 0, 0}},
      {"BreakShownInFull", 3, 5, 10, {0, 0, 0}, false, 10, 0, 5, {0, 0, 0}},
      {"ElementsAfterPhysical", 20, 0, 10, {5, 8, 2}, false, 0, 0, 20, {0, 3, 2}},
      {"AvoidBreakLetsNothingThrough", 5, 0, 30, {5, 5, 5}, true, 0, 0, 5, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    // Shield writes what gets through back into this array, so each case works on a copy.
    std::array<float, 3> elements = c.elements;
    const ShieldResult r = Shield(c.shield, c.breakAmount, c.physical, &elements, c.avoid);
    EXPECT_FLOAT_EQ(r.physical, c.physicalLeft) << c.name;
    EXPECT_FLOAT_EQ(r.shield, c.shieldLeft) << c.name;
    EXPECT_FLOAT_EQ(r.shown, c.shown) << c.name;
    EXPECT_EQ(elements, c.elementsLeft) << c.name;
  }
  // The first two amounts add up to 6 and the third lifts the sum by 30 percent, to 7.8.
  EXPECT_FLOAT_EQ(ShieldBreak(5, 1, 2), 6 * 1.3f);
}

TEST(DamageHitWindow, MaxAttackThreeAllowsThreeHitsUntilTheWindowExpires) {
  BulletData b;
  b.SetAttackTable(3, {}, {});
  EXPECT_FALSE(HandleCollideMaxDamageTime(b, 7));
  EXPECT_FALSE(HandleCollideMaxDamageTime(b, 7));
  EXPECT_FALSE(HandleCollideMaxDamageTime(b, 7));
  EXPECT_TRUE(HandleCollideMaxDamageTime(b, 7));
  EXPECT_TRUE(HandleCollideMaxDamageTime(b, 7));
  EXPECT_FALSE(HandleCollideMaxDamageTime(b, 8));
  // The float argument picks the other overload, which ages the windows by that many seconds; an
  // int would be taken for a target's id.
  HandleCollideMaxDamageTime(b, 0.6f);
  HandleCollideMaxDamageTime(b, 0.4f);
  EXPECT_TRUE(HandleCollideMaxDamageTime(b, 7)) << "exactly 1 s has not expired";
  HandleCollideMaxDamageTime(b, 0.01f);
  EXPECT_FALSE(HandleCollideMaxDamageTime(b, 7));
}

TEST(DamageHitWindow, ReHitDelayLeavesAtCollideRate) {
  BulletData b;
  b.m_colliderTable[4] = 0;
  HandleCollideTime(b, 0.1f, 0.25f);
  EXPECT_TRUE(b.m_colliderTable.contains(4));
  // The entry leaves once its time reaches the rate, 0.1 + 0.15 = 0.25 s, whereas the hit window
  // above still holds at exactly its limit.
  HandleCollideTime(b, 0.15f, 0.25f);
  EXPECT_FALSE(b.m_colliderTable.contains(4));
}

}  // namespace
