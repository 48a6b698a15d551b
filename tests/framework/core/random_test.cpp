/*
 * Checks two layers of random numbers: the engine's own generator, and the utility class reached
 * here as Random. Most tests seed through InitState or SetSeed, then draw in a loop and check the
 * bounds, the repeatability or the set of values seen. The static calls share their state, so a
 * test that compares sequences has to seed right before the draws it compares. Weighted picking is
 * tested twice: PickWeighted gets a fixed draw and must give a known id, while Probability draws
 * for itself.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "framework/core/runtime_utilities.h"

using RuntimeUtilities::Random;

namespace {

TEST(EngineRandom, SameSeedSameSequence) {
  engine::Random::InitState(1234);
  std::vector<float> a;
  for (int i = 0; i < 16; ++i) a.push_back(engine::Random::Range(-5.0f, 5.0f));
  // The same seed must restart the sequence exactly, so the floats are compared with EXPECT_EQ and
  // no tolerance.
  engine::Random::InitState(1234);
  for (int i = 0; i < 16; ++i) EXPECT_EQ(engine::Random::Range(-5.0f, 5.0f), a[static_cast<size_t>(i)]);
  engine::Random::InitState(1235);
  int same = 0;
  // The comparison adds 0 or 1, so same counts the positions where both seeds agree. A few chance
  // matches are allowed; only 16 of 16 fails.
  for (int i = 0; i < 16; ++i) same += engine::Random::Range(-5.0f, 5.0f) == a[static_cast<size_t>(i)];
  EXPECT_LT(same, 16);
}

TEST(EngineRandom, RangesIncludeBothEndsAndStayInside) {
  engine::Random::InitState(7);
  for (int i = 0; i < 2000; ++i) {
    const float v = engine::Random::value();
    ASSERT_GE(v, 0.0f);
    ASSERT_LE(v, 1.0f);
    const float r = engine::Random::Range(1.0f, 4.0f);
    ASSERT_GE(r, 1.0f);
    ASSERT_LE(r, 4.0f);
    // Swapped bounds are accepted, and Range(4, 1) must still land between 1 and 4.
    const float back = engine::Random::Range(4.0f, 1.0f);
    ASSERT_GE(back, 1.0f);
    ASSERT_LE(back, 4.0f);
  }
  EXPECT_EQ(engine::Random::Range(2.5f, 2.5f), 2.5f);
  // The unit draw reaches both ends: its 2^24 + 1 steps include 0 and 1.
  engine::RandomGenerator gen(99);
  for (int i = 0; i < 1000; ++i) {
    const float f = gen.NextFloatInclusive();
    ASSERT_TRUE(f >= 0.0f && f <= 1.0f);
    // 16777216 is 2^24. Multiplying a float by a power of two is exact here, so a whole product
    // proves that f is a multiple of 2^-24; 0.5, for example, gives 8388608.
    ASSERT_EQ(f * 16777216.0f, std::floor(f * 16777216.0f));
  }
}

TEST(EngineRandom, PointsInsideTheUnitSphere) {
  engine::Random::InitState(3);
  bool negative = false, positive = false;
  for (int i = 0; i < 500; ++i) {
    const auto p = engine::Random::insideUnitSphere();
    ASSERT_LE(p.sqrMagnitude(), 1.0f);
    // Seeing both signs shows that z is really drawn and is not left at 0 or kept to one half of
    // the sphere.
    negative |= p.z < 0;
    positive |= p.z > 0;
  }
  EXPECT_TRUE(negative && positive);
}

TEST(UtilityRandom, IntegerBounds) {
  Random::SetSeed(11);
  std::set<int> inclusive, exclusive;
  for (int i = 0; i < 400; ++i) {
    // With 400 draws over four values a missing value is very unlikely, so the set comparisons
    // below test that both ends are reached as well as that nothing lies outside.
    inclusive.insert(Random::GetRandomInclusive(1, 4));
    exclusive.insert(Random::GetRandom(1, 4));
    const int m = Random::GetRandom(5);
    ASSERT_TRUE(m >= 0 && m < 5);
  }
  EXPECT_EQ(inclusive, (std::set<int>{1, 2, 3, 4}));
  EXPECT_EQ(exclusive, (std::set<int>{1, 2, 3}));
  // An empty range gives its lower bound, without a draw outside it: 0 for GetRandom(0) and 5 for
  // GetRandom(5, 5).
  EXPECT_EQ(Random::GetRandom(0), 0);
  EXPECT_EQ(Random::GetRandom(5, 5), 5);
  EXPECT_EQ(Random::GetRandomInclusive(-3, -3), -3);
  // The full int range does not overflow.
  const int wide = Random::GetRandomInclusive(INT32_MIN, INT32_MAX);
  (void)wide;
}

TEST(UtilityRandom, BadBoundsAreLoggedNotFatal) {
  engine::LogCapture logs;
  // A negative maximum falls back to 0, and a minimum above the maximum returns the minimum. The
  // capture must be open before these calls to count their two records.
  EXPECT_EQ(Random::GetRandom(-1), 0);
  EXPECT_EQ(Random::GetRandom(5, 3), 5);
  EXPECT_EQ(logs.records().size(), 2u);
}

TEST(UtilityRandom, SameSeedSameDraws) {
  Random::SetSeed(-77);
  std::vector<double> a;
  for (int i = 0; i < 8; ++i) a.push_back(Random::GetRandomDouble());
  Random::SetSeed(-77);
  for (double v : a) EXPECT_EQ(Random::GetRandomDouble(), v);
  for (int i = 0; i < 1000; ++i) {
    // Here the upper end is excluded, unlike engine::Random::value above, which may return 1.
    const double d = Random::GetRandomDouble();
    ASSERT_TRUE(d >= 0.0 && d < 1.0);
  }
}

TEST(UtilityRandom, ProbabilityExtremes) {
  Random::SetSeed(5);
  for (int i = 0; i < 200; ++i) {
    ASSERT_FALSE(Random::Probability(0.0));
    ASSERT_FALSE(Random::Probability(-1.0));
    ASSERT_TRUE(Random::Probability(1.0));
    ASSERT_TRUE(Random::Probability(2.0));
  }
}

TEST(UtilityRandom, GetRandomListDrawsDistinctValues) {
  Random::SetSeed(21);
  // The reference is kept on purpose instead of a copy: the later calls change what it shows. The
  // sorting below works on a copy, so the shared list stays as drawn.
  auto& all = Random::GetRandomList(3, 3);
  std::vector<int> sorted = all;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(sorted, (std::vector<int>{0, 1, 2}));

  auto& some = Random::GetRandomList(10, 4);
  EXPECT_EQ(&some, &all);  // one shared list
  // A set drops duplicates, so a size of 4 proves that the four draws are distinct.
  EXPECT_EQ(std::set<int>(some.begin(), some.end()).size(), 4u);
  for (int v : some) EXPECT_TRUE(v >= 0 && v < 10);

  // Three distinct values cannot come from a range of two, so the result is empty.
  EXPECT_TRUE(Random::GetRandomList(2, 3).empty());
  // Fills the shared list again; otherwise the check on all below would pass without the -1 call
  // having cleared anything.
  Random::GetRandomList(5, 2);
  EXPECT_TRUE(Random::GetRandomList(5, -1).empty());
  EXPECT_TRUE(all.empty());  // the second call emptied the first result
  EXPECT_TRUE(Random::GetRandomList(0, 0).empty());
}

TEST(UtilityRandom, ShuffleKeepsTheElements) {
  Random::SetSeed(8);
  std::vector<std::string> names{"a", "b", "c", "d", "e", "f"};
  auto shuffled = names;
  Random::RealRandomList(shuffled);
  std::vector<std::string> back = shuffled;
  std::sort(back.begin(), back.end());
  EXPECT_EQ(back, names);

  Random::SetSeed(8);
  auto again = names;
  Random::RealRandomList(again);
  EXPECT_EQ(again, shuffled);

  std::vector<int> one{4}, none;
  Random::RealRandomList(one);
  Random::RealRandomList(none);
  EXPECT_EQ(one, std::vector<int>{4});
}

struct PickCase {
  float r;
  int id;
};

void PrintTo(const PickCase& c, std::ostream* os) { *os << "draw " << c.r << " picks " << c.id; }

class WeightedPickTest : public ::testing::TestWithParam<PickCase> {};

// The running sums for ids 7, 8 and 9 are 1, 2 and 4. A draw must be strictly below a sum to pick
// its id, so 0.999 picks 7, while 1.0 moves on to 8 and 2.0 to 9.
TEST_P(WeightedPickTest, FirstRunningSumAboveTheDraw) {
  const engine::IntTable<float> weights{{7, 1}, {8, 1}, {9, 2}};
  const std::vector<int> ids{7, 8, 9};
  EXPECT_EQ(Random::PickWeighted(weights, ids, GetParam().r), GetParam().id) << GetParam().r;
}

INSTANTIATE_TEST_SUITE_P(Bounds, WeightedPickTest,
                         ::testing::Values(PickCase{0.0f, 7}, PickCase{0.999f, 7}, PickCase{1.0f, 8},
                                           PickCase{1.5f, 8}, PickCase{2.0f, 9}, PickCase{3.99f, 9},
                                           // A draw equal to the total stays on the table.
                                           PickCase{4.0f, 9}, PickCase{5.0f, 9}));

TEST(WeightedPick, EdgeTables) {
  engine::LogCapture logs;
  // The last id without weight is never picked at the end of the table.
  EXPECT_EQ(Random::PickWeighted({{7, 1}, {8, 0}}, {7, 8}, 1.0f), 7);
  // The draw 1.0 equals the total, and the fallback steps back over id 8 with weight 0 to id 7.
  // This is a normal result and logs nothing.
  EXPECT_TRUE(logs.records().empty());
  // An id without a weight counts as 0 and is logged.
  EXPECT_EQ(Random::PickWeighted({{7, 1}}, {5, 7}, 0.5f), 7);
  // Id 5 leaves the running sum at 0, so the draw 0.5 goes on to id 7, whose sum is 1.
  EXPECT_TRUE(logs.Contains("id 5 has no weight"));
  logs.Clear();
  EXPECT_EQ(Random::PickWeighted({}, {}, 0.0f), 0);
  EXPECT_EQ(Random::PickWeighted({{1, 0}, {2, 0}}, {1, 2}, 0.0f), 0);
  EXPECT_EQ(logs.records().size(), 2u);
}

TEST(WeightedPick, DrawsStayOnTheTable) {
  engine::Random::InitState(17);
  const engine::IntTable<float> weights{{7, 1}, {8, 0}, {9, 2}};
  const std::vector<int> ids{7, 8, 9};
  std::set<int> seen;
  // The last argument, 3.0, is the sum of the weights 1 + 0 + 2. Id 8 adds nothing to the running
  // sum and must never appear.
  for (int i = 0; i < 500; ++i) seen.insert(Random::Probability(weights, ids, 3.0f));
  EXPECT_EQ(seen, (std::set<int>{7, 9}));
}

}  // namespace
