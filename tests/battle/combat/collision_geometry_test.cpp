/*
 * Checks the collision maths from single boxes up to whole frames. A box is an anchor with a half
 * width, reaches below and above it, and an angle in degrees. The first tests cover exact overlap,
 * corners, bounds and the cheap ApartFrom rejection; later ones build a CollisionFrame and pass it
 * to CollisionPairs. There the all-pairs search at one worker is the yardstick that the broad
 * phase has to equal, order included. Random input comes from seeded generators, and hand-made
 * cases cover the edges and non-finite values.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

#include "battle/combat/collision_geometry.h"
#include "battle/combat/collision_pairs.h"
#include "engine/core/jobs.h"
#include "framework/core/utility.h"

namespace {

// A bullet box starts at its anchor and extends upwards by its height before turning, while a
// flight box is centred on its anchor. Equal numbers therefore describe different areas for the
// two.
struct OverlapCase {
  const char* name;
  CollisionBox bullet;
  CollisionBox target;
  bool overlaps;
};

class CollisionOverlap : public ::testing::TestWithParam<OverlapCase> {};

TEST_P(CollisionOverlap, MatchesTheCase) {
  const OverlapCase& c = GetParam();
  EXPECT_EQ(CollisionGeometry::Overlap(c.bullet, c.target), c.overlaps);
}

// Overlap is strict, so boxes that share just an edge or a corner do not meet: in the side-by-side
// case the bullet ends at x = 0.5, where the flight begins. A box without any size still counts
// when it lies inside the other.
INSTANTIATE_TEST_SUITE_P(
    Cases, CollisionOverlap,
    ::testing::Values(
        // A 0.2 x 2 bullet turned by 90 degrees covers x in [-2, 0], y in [-0.2, 0.2].
        OverlapCase{"TurnedBulletCoversFlightToItsLeft", CollisionBox::Bullet({0, 0}, 0.2f, 2, 90),
                    CollisionBox::Flight({-1, 0}, 0.1f, 0.1f, 0), true},
        OverlapCase{"TurnedBulletMissesFlightToItsRight", CollisionBox::Bullet({0, 0}, 0.2f, 2, 90),
                    CollisionBox::Flight({1, 0}, 0.1f, 0.1f, 0), false},
        OverlapCase{"EdgesTouchingSideBySide", CollisionBox::Bullet({0, 0}, 0.5f, 1, 0),
                    CollisionBox::Flight({1, 0.5f}, 0.5f, 0.5f, 0), false},
        OverlapCase{"EdgesTouchingTopOnBottom", CollisionBox::Bullet({0, 0}, 0.5f, 1, 0),
                    CollisionBox::Flight({0, 1.5f}, 0.5f, 0.5f, 0), false},
        OverlapCase{"CornersTouching", CollisionBox::Bullet({0, 0}, 0.5f, 1, 0),
                    CollisionBox::Flight({1, 1.5f}, 0.5f, 0.5f, 0), false},
        OverlapCase{"ShiftedEqualBoxes", CollisionBox::Bullet({0.1f, -0.4f}, 0.5f, 1, 0),
                    CollisionBox::Flight({0, 0}, 0.5f, 0.5f, 0), true},
        // A long thin bullet crossing a flight: no corner of either lies inside the other.
        OverlapCase{"ThinBulletCrossesWithoutCornersInside", CollisionBox::Bullet({0, -3}, 0.05f, 6, 0),
                    CollisionBox::Flight({0, 0}, 1, 0.2f, 0), true},
        OverlapCase{"BulletCornerInsideFlight", CollisionBox::Bullet({0.9f, 0.9f}, 0.5f, 1, 0),
                    CollisionBox::Flight({0, 0}, 1, 1, 0), true},
        OverlapCase{"FlightInsideBullet", CollisionBox::Bullet({0, -5}, 5, 10, 0),
                    CollisionBox::Flight({0, 0}, 0.5f, 0.5f, 0), true},
        OverlapCase{"PointBulletInsideFlight", CollisionBox::Bullet({0.3f, 0.2f}, 0, 0, 0),
                    CollisionBox::Flight({0, 0}, 0.5f, 0.5f, 30), true},
        OverlapCase{"PointBulletOutsideTurnedFlight", CollisionBox::Bullet({0.9f, 0.9f}, 0, 0, 0),
                    CollisionBox::Flight({0, 0}, 0.5f, 0.5f, 45), false},
        OverlapCase{"NaNBoxNeverOverlaps",
                    CollisionBox::Bullet({std::numeric_limits<float>::quiet_NaN(), 0}, 0.5f, 1, 0),
                    CollisionBox::Flight({0, 0}, 0.5f, 0.5f, 0), false}),
    [](const ::testing::TestParamInfo<OverlapCase>& info) { return std::string(info.param.name); });

TEST(CollisionGraze, GrownBoxReachesByTheCloseWidthOnEverySide) {
  const CollisionBox player = CollisionBox::Flight({0, 0}, 0.5f, 0.5f, 0);
  // 0.3 beyond the right edge: a graze with close width 0.5, not a hit.
  const CollisionBox bullet = CollisionBox::Bullet({0.8f, -0.2f}, 0.05f, 0.4f, 0);
  // The bullet's left edge is at 0.8 - 0.05 = 0.75, between the player's edge at 0.5 and the grown
  // edge at 1.0.
  EXPECT_FALSE(CollisionGeometry::Overlap(bullet, player));
  EXPECT_TRUE(CollisionGeometry::Overlap(bullet, player.Grown(0.5f)));
  // The top of this bullet is at -1.05 + 0.1 = -0.95. Growing by 0.5 moves the player's lower edge
  // from -0.5 to -1.0 and reaches it; growing by 0.1 stops at -0.6.
  const CollisionBox below = CollisionBox::Bullet({0, -1.05f}, 0.05f, 0.1f, 0);
  EXPECT_FALSE(CollisionGeometry::Overlap(below, player));
  EXPECT_TRUE(CollisionGeometry::Overlap(below, player.Grown(0.5f)));
  EXPECT_FALSE(CollisionGeometry::Overlap(below, player.Grown(0.1f)));
}

TEST(CollisionBoxes, CornersAreTheCornersTurnedAboutTheAnchor) {
  std::mt19937 rng(5);
  std::uniform_real_distribution<float> v(-8, 8), a(-720, 720);
  for (int i = 0; i < 200; ++i) {
    const CollisionBox box{v(rng), v(rng), std::fabs(v(rng)), std::fabs(v(rng)), std::fabs(v(rng)), a(rng)};
    engine::Vector2 c[4];
    box.Corners(c);
    const engine::Vector2 centre{box.x, box.y};
    // The order is part of the check: lower left, lower right, upper right, upper left, each
    // turned about the anchor and not about the middle of the box.
    const engine::Vector2 plain[4] = {{box.x - box.width, box.y - box.below}, {box.x + box.width, box.y - box.below},
                                      {box.x + box.width, box.y + box.above}, {box.x - box.width, box.y + box.above}};
    for (int k = 0; k < 4; ++k) EXPECT_EQ(c[k], Utility::Math::RotVector2(plain[k], centre, box.angle));
  }
}

// Bounds worked out from a box's turned centre and extents hold its corners with the whole
// margin to spare; boxes of NaN or of values the corners cannot hold are unbounded. Corners from
// SineCosine's pair are the box's own, bit for bit.
TEST(CollisionBoxes, TurnedBoundsHoldTheCornersWithTheMargin) {
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> v(-8, 8), a(-720, 720), far(-2e5f, 2e5f);
  // Negative widths and heights are included on purpose: they swap the corners over, and the
  // bounds must still come out with the minimum below the maximum.
  std::vector<CollisionBox> boxes = {{0, 0, 0.1f, 0, 0.4f, 0},    {1, 2, -0.3f, 0, 0.5f, 90},
                                     {-3, 4, 0.2f, 0.1f, -0.6f, 180}, {5, -5, 0, 0, 0, 45}};
  for (int i = 0; i < 300; ++i) {
    // One box in ten lies up to 2e5 away. Beyond 131072 neighbouring floats are 1/64 apart, so a
    // fixed margin of a thousandth would be lost in rounding there; the bounds have to move out by
    // at least a whole float step.
    const bool distant = i % 10 == 0;
    boxes.push_back({distant ? far(rng) : v(rng), distant ? far(rng) : v(rng), v(rng) / 4, std::fabs(v(rng)) / 8,
                     v(rng) / 2, a(rng)});
  }
  for (const CollisionBox& box : boxes) {
    float sine, cosine;
    CollisionGeometry::SineCosine(box, sine, cosine);
    CollisionCorners c, own;
    CollisionGeometry::Corners(box, sine, cosine, c);
    box.Corners(own.data());
    const CollisionBounds b = CollisionGeometry::TurnedBounds(box, sine, cosine);
    ASSERT_TRUE(b.finite);
    // Slightly less than a thousandth, which leaves room for rounding in the subtractions below.
    const float room = 0.999e-3f;
    for (size_t k = 0; k < 4; ++k) {
      // The corners are compared as bytes because == would accept 0.0 for -0.0.
      ASSERT_EQ(std::memcmp(&c[k], &own[k], sizeof(c[k])), 0) << k;
      EXPECT_GE(c[k].x - b.minX, room) << box.x << " " << box.angle;
      EXPECT_GE(b.maxX - c[k].x, room) << box.x << " " << box.angle;
      EXPECT_GE(c[k].y - b.minY, room) << box.y << " " << box.angle;
      EXPECT_GE(b.maxY - c[k].y, room) << box.y << " " << box.angle;
    }
  }
  const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
  // Not all of these values are infinite or NaN: 3e37 and -2e30 fit in a float, but are already
  // too large for bounds to be given.
  for (const CollisionBox& box : {CollisionBox{nan, 0, 1, 0, 1, 0}, CollisionBox{0, 0, inf, 0, 1, 0},
                                  CollisionBox{0, 3e37f, 1, 0, 1, 0}, CollisionBox{0, 0, 1, 0, -2e30f, 0}}) {
    EXPECT_FALSE(CollisionGeometry::TurnedBounds(box, 0, 1).finite) << box.x << " " << box.y;
  }
  // The box is harmless here, so a NaN sine alone must be enough to make the bounds unbounded.
  EXPECT_FALSE(CollisionGeometry::TurnedBounds(CollisionBox{0, 0, 1, 0, 1, 0}, nan, 1).finite);
}

// SineCosine gives the library's sine and cosine of the angle in radians bit for bit, the
// signed zeros of unturned boxes included.
TEST(CollisionBoxes, SineCosineIsTheLibrarysPair) {
  const float angles[] = {0.0f, -0.0f, 1e-30f, -1e-30f, 1e-6f, 90, -180, 45, 720, 1e-45f};
  for (float angle : angles) {
    // Both start at 7, a value no sine or cosine can have, so an output left unwritten fails the
    // comparison.
    float sine = 7, cosine = 7;
    CollisionGeometry::SineCosine(CollisionBox{1, 2, 0.5f, 0, 1, angle}, sine, cosine);
    // The factor is pi / 180 as a float. The product has to be rounded to float before the sine is
    // taken, or the last bits could differ. For 1e-45f it underflows to zero.
    const float r = angle * 0.017453292f;
    const float wantSine = std::sin(r), wantCosine = std::cos(r);
    EXPECT_EQ(std::memcmp(&sine, &wantSine, sizeof sine), 0) << angle;
    EXPECT_EQ(std::memcmp(&cosine, &wantCosine, sizeof cosine), 0) << angle;
  }
}

// A box told apart from a target by its anchor has finite bounds that do not touch the target;
// boxes near the target, and boxes without finite bounds, are never told apart. Far boxes are.
TEST(CollisionBoxes, ApartFromOnlyWhenTheBoundsAreFiniteAndApart) {
  std::mt19937 rng(11);
  // The far range runs beyond the point where bounds stop being finite, so distant boxes fall on
  // both sides of that limit.
  std::uniform_real_distribution<float> near(-12, 12), size(-1, 1), a(-720, 720), far(-4e18f, 4e18f);
  const CollisionBounds target{-0.5f, -0.25f, 0.75f, 1.5f, true};
  int apart = 0, touching = 0;
  for (int i = 0; i < 20000; ++i) {
    const bool distant = i % 20 == 0;
    const CollisionBox box{distant ? far(rng) : near(rng), distant ? far(rng) : near(rng), size(rng), size(rng),
                           2 * size(rng), a(rng)};
    float sine, cosine;
    CollisionGeometry::SineCosine(box, sine, cosine);
    const CollisionBounds b = CollisionGeometry::TurnedBounds(box, sine, cosine);
    // A box without finite bounds counts as touching, since nothing is known about where it ends.
    const bool touches = !b.finite || CollisionGeometry::BoundsTouch(b, target);
    touching += touches;
    // The check goes one way. Being told apart must mean that the bounds are clear of the target,
    // but a box that is not told apart may still be clear of it, and merely gets the full test.
    if (!CollisionGeometry::ApartFrom(box, sine, cosine, target)) continue;
    ++apart;
    ASSERT_FALSE(touches) << box.x << " " << box.y << " " << box.angle;
  }
  // Without these counts the loop would also pass if ApartFrom always answered false, or if hardly
  // any box came near the target.
  EXPECT_GT(apart, 10000);
  EXPECT_GT(touching, 1000);
  const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
  const CollisionBounds unknown{nan, nan, nan, nan, false};
  struct Case {
    const char* name;
    CollisionBox box;
    float sine, cosine;
    // A reference, so target and unknown have to outlive the table.
    const CollisionBounds& target;
    bool apart;
  } cases[] = {
      {"far above", {0, 50, 0.1f, 0, 0.4f, 0}, 0, 1, target, true},
      {"far left, turned", {-50, 0, 0.1f, 0, 0.4f, 30}, 0.5f, 0.8660254f, target, true},
      {"apart, but within the reach", {0, 1.9f, 0.1f, 0, 0.4f, 0}, 0, 1, target, false},
      {"reaching up into the target", {0, -1.2f, 0, 0, 1, 0}, 0, 1, target, false},
      {"reaching across into the target", {1.9f, 0, 0, 0, 1.2f, 90}, 1, 0, target, false},
      {"NaN target", {0, 50, 0.1f, 0, 0.4f, 0}, 0, 1, unknown, false},
      {"NaN anchor", {nan, 50, 0.1f, 0, 0.4f, 0}, 0, 1, target, false},
      {"infinite anchor", {inf, 50, 0.1f, 0, 0.4f, 0}, 0, 1, target, false},
      {"anchor past the finite limit", {3e18f, 0, 0.1f, 0, 0.4f, 0}, 0, 1, target, false},
      {"infinite height", {0, 50, 0.1f, 0, inf, 0}, 0, 1, target, false},
      {"NaN width", {0, 50, nan, 0, 0.4f, 0}, 0, 1, target, false},
      {"NaN below", {0, 50, 0.1f, nan, 0.4f, 0}, 0, 1, target, false},
      {"NaN above", {0, 50, 0.1f, 0, nan, 0}, 0, 1, target, false},
      {"height past the finite limit", {0, 50, 0.1f, 0, -2e18f, 0}, 0, 1, target, false},
      {"NaN sine", {0, 50, 0.1f, 0, 0.4f, 0}, nan, 1, target, false},
      {"cosine past one", {0, 50, 0.1f, 0, 0.4f, 0}, 0, 1.5f, target, false},
  };
  // Index 2 is the row "apart, but within the reach", so rows must not be moved or inserted before
  // it. That box covers y from 1.9 to 2.3 and the target ends at 1.5, yet ApartFrom says false:
  // the anchor is 0.4 away, and the box's farthest corner is about 0.41 from its anchor.
  ASSERT_FALSE(CollisionGeometry::BoundsTouch(CollisionGeometry::TurnedBounds(cases[2].box, 0, 1), target));
  for (const Case& c : cases) {
    EXPECT_EQ(CollisionGeometry::ApartFrom(c.box, c.sine, c.cosine, c.target), c.apart) << c.name;
    const CollisionBounds b = CollisionGeometry::TurnedBounds(c.box, c.sine, c.cosine);
    // For rows told apart, the slower bounds must agree. The other rows make no claim about them,
    // as the row checked above shows.
    if (c.apart) EXPECT_TRUE(b.finite && !CollisionGeometry::BoundsTouch(b, c.target)) << c.name;
  }
}

TEST(CollisionAxisAligned, StrictOnBothAxes) {
  // The half sizes add up to 1 on each axis, so a distance of 0.9 overlaps and a distance of
  // exactly 1 does not.
  EXPECT_TRUE(CollisionGeometry::OverlapAxisAligned({0, 0}, 0.5f, 0.5f, {0.9f, 0.9f}, 0.5f, 0.5f));
  EXPECT_FALSE(CollisionGeometry::OverlapAxisAligned({0, 0}, 0.5f, 0.5f, {1, 0}, 0.5f, 0.5f));
  EXPECT_FALSE(CollisionGeometry::OverlapAxisAligned({0, 0}, 0.5f, 0.5f, {0, -1}, 0.5f, 0.5f));
}

// A random frame: enemies, both sides' bullets (some meeting bullets, some hitting several
// targets), a few huge or non-finite boxes.
CollisionFrame RandomFrame(unsigned seed, int enemies, int mine, int theirs) {
  std::mt19937 rng(seed);
  std::uniform_real_distribution<float> x(-6, 6), y(-10, 10), size(0.02f, 0.8f), angle(-180, 180), unit(0, 1);
  CollisionFrame f;
  for (int e = 0; e < enemies; ++e) f.enemies.push_back(CollisionBox::Flight({x(rng), y(rng)}, size(rng), size(rng), angle(rng)));
  f.player = CollisionBox::Flight({x(rng) * 0.3f, -6}, 0.4f, 0.4f, angle(rng) * 0.1f);
  // Some frames hold an enemy across the whole field (unbounded: every bullet meets it), or a
  // player without finite bounds.
  if (seed % 3 == 0) {
    // The index wraps around the enemy count, so a seed divisible by 3 needs at least one enemy.
    CollisionBox& wide = f.enemies[seed % f.enemies.size()];
    wide.width = std::numeric_limits<float>::infinity();
    wide.angle = 0;
  }
  if (seed % 4 == 0) f.player.above = std::numeric_limits<float>::infinity();
  auto bullet = [&](float yMin) {
    float h = size(rng) * 2;
    if (unit(rng) < 0.01f) h = 25;  // a laser across the field
    // The anchor's y lies between yMin and yMin + 16, because y(rng) + 10 runs from 0 to 20 and is
    // scaled by 0.8. The two sides' ranges overlap, so bullets can meet bullets.
    CollisionBox b = CollisionBox::Bullet({x(rng), yMin + (y(rng) + 10) * 0.8f}, size(rng) * 0.4f, h, angle(rng));
    if (unit(rng) < 0.003f) b.x = std::numeric_limits<float>::infinity();
    if (unit(rng) < 0.003f) b.y = std::numeric_limits<float>::quiet_NaN();
    return b;
  };
  // About one bullet in fifty is a special-shape parent (a target only), one in fifty takes no
  // part at all.
  auto add = [&](CollisionBullets& side, float yMin, float collide, float many, float closeWidth) {
    if (unit(rng) < 0.02f) {
      // The entry that takes no part still occupies a place, so the indices of later bullets,
      // which the hits refer to, stay in step with the order of adding.
      side.Resize(side.entries.size() + 1);
      side.SetNone(side.entries.size() - 1);
      return;
    }
    const CollisionBox box = bullet(yMin);
    // In order: looks for bullets to hit, may hit several targets, can be hit by bullets, and may
    // hit anything itself. The last is false for about one in fifty, the parents that are targets
    // only.
    const bool meets = unit(rng) < collide, several = unit(rng) < many, met = unit(rng) < 0.8f, own = unit(rng) > 0.02f;
    side.Add(box, meets, several, met, own, closeWidth);
  };
  for (int i = 0; i < mine; ++i) add(f.mine, -10, 0.1f, 0.15f, 0);
  for (int i = 0; i < theirs; ++i)
    add(f.theirs, -8, 0.1f, 0.1f, unit(rng) < 0.01f ? std::numeric_limits<float>::quiet_NaN() : 0.5f);
  return f;
}

class CollisionPhases : public ::testing::TestWithParam<int> {
 protected:
  // The worker count is set through a static call and would carry over into later tests, so it is
  // reset even when an assertion ends the test early.
  void TearDown() override { engine::Jobs::SetWorkerCount(0); }
};

TEST_P(CollisionPhases, BroadPhaseAppliesTheAllPairsHitsInTheirOrder) {
  std::vector<CollisionHit> reference;
  std::vector<std::uint8_t> referenceGrazes;
  for (unsigned seed = 1; seed <= 12; ++seed) {
    // The enemy count grows with the seed, from 27 to 104, so the broad phase is tried on sparse
    // and on crowded fields.
    const CollisionFrame frame = RandomFrame(seed, 20 + static_cast<int>(seed) * 7, 300, 400);
    CollisionPairs pairs;
    std::vector<CollisionHit> all, broad, appliedAll, appliedBroad;
    // The reference is taken at one worker before the parameter's count is set; the broad phase
    // and the repeat at the end then run at that count.
    engine::Jobs::SetWorkerCount(1);
    pairs.FindAllPairs(frame, all);
    // The all-pairs search reports every overlap, including ones a single-hit bullet may not use.
    // AppliedHits reduces them to the hits that take effect, which is the form the two searches
    // can be compared in.
    AppliedHits(frame, all, appliedAll);
    std::vector<std::uint8_t> grazesAll, grazesBroad;
    pairs.FindGrazesAllPairs(frame, grazesAll);

    engine::Jobs::SetWorkerCount(GetParam());
    pairs.FindBroadPhase(frame, broad);
    AppliedHits(frame, broad, appliedBroad);
    pairs.FindGrazesBroadPhase(frame, grazesBroad);

    // Two empty lists would be equal as well, so each seed has to produce at least one hit.
    ASSERT_FALSE(appliedAll.empty());
    EXPECT_EQ(appliedBroad, appliedAll) << "seed " << seed;
    // The broad phase already keeps only the hits that apply.
    EXPECT_EQ(broad, appliedBroad) << "seed " << seed;
    EXPECT_EQ(grazesBroad, grazesAll) << "seed " << seed;

    // The all-pairs form at N workers matches itself at 1.
    std::vector<CollisionHit> allN;
    pairs.FindAllPairs(frame, allN);
    EXPECT_EQ(allN, all);
  }
}

INSTANTIATE_TEST_SUITE_P(Workers, CollisionPhases, ::testing::Values(1, 8));

TEST(CollisionPhases, FirstHitIsTheNearestEnemyUnlessMultiple) {
  CollisionFrame f;
  // Enemies in dispatch order: nearest first. Both lie on the bullet.
  f.enemies.push_back(CollisionBox::Flight({0, 2}, 0.5f, 0.5f, 0));
  // The bullets start at y = 0, so this enemy is the closer one to their anchor. The place in the
  // list decides, not the distance: the single-hit bullet must still take enemy 0.
  f.enemies.push_back(CollisionBox::Flight({0, 1}, 0.5f, 0.5f, 0));
  f.player = CollisionBox::Flight({0, -8}, 0.4f, 0.4f, 0);
  f.mine.Add(CollisionBox::Bullet({0, 0}, 0.1f, 3, 0), false, false, true);
  // The same box as the first bullet, with the several flag set, so that flag alone explains the
  // second hit.
  f.mine.Add(CollisionBox::Bullet({0, 0}, 0.1f, 3, 0), false, true, true);
  CollisionPairs pairs;
  std::vector<CollisionHit> hits;
  pairs.FindBroadPhase(f, hits);
  // Read as: whether the bullet is the enemy's, its index, whether the target is a bullet, the
  // target's index. Bullet 0 stops at enemy 0, while bullet 1 lists enemies 0 and 1 in that order.
  const std::vector<CollisionHit> expected{{false, 0, false, 0}, {false, 1, false, 0}, {false, 1, false, 1}};
  EXPECT_EQ(hits, expected);
}

TEST(CollisionPhases, BulletsMeetingBulletsFormPairsFromBothSides) {
  CollisionFrame f;
  f.player = CollisionBox::Flight({0, -8}, 0.4f, 0.4f, 0);
  f.mine.Add(CollisionBox::Bullet({0, 0}, 0.2f, 1, 0), true, false, true);
  // Turned by 180 degrees, this bullet runs down from 0.5 to -0.5 and shares y from 0 to 0.5 with
  // the other one.
  f.theirs.Add(CollisionBox::Bullet({0, 0.5f}, 0.2f, 1, 180), true, false, true, true, 0.5f);
  CollisionPairs pairs;
  std::vector<CollisionHit> all, broad;
  pairs.FindAllPairs(f, all);
  pairs.FindBroadPhase(f, broad);
  // One meeting gives two hits, one with each bullet as the hitter, because both sides were added
  // with the flag to look for bullets. The player's side comes first.
  const std::vector<CollisionHit> expected{{false, 0, true, 0}, {true, 0, true, 0}};
  EXPECT_EQ(all, expected);
  EXPECT_EQ(broad, expected);
}

}  // namespace
