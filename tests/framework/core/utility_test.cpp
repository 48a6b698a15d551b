/*
 * Checks the helpers of Utility::Math and Utility::Path: tolerant float comparison, floors and
 * ceilings, angle folding, rotation and side tests in the plane, and slash paths of scene objects.
 * Tables feed most cases to parameterized tests, and PrintTo labels them. The geometry tests build
 * on each other, as the quad test also turns its box with RotVector2. NaN and out-of-range input
 * must give a fixed fallback and a log record. The path tests need the Engine of their fixture
 * while they create objects.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "framework/core/utility.h"

using engine::Vector2;
using Utility::Math;

namespace {

// The field reached means that f1 is at least f2 once the tolerance is allowed for, and equal
// means that they are within it in either direction. A case that is equal is therefore also
// reached.
struct CompareCase {
  float f1, f2;
  bool reached, equal;
};

void PrintTo(const CompareCase& c, std::ostream* os) {
  *os << c.f1 << " vs " << c.f2 << (c.reached ? " reached" : " below") << (c.equal ? " equal" : "");
}

class CompareFloatTest : public ::testing::TestWithParam<CompareCase> {};

// Both values are scaled by 100000 before they are compared, so ten units are a difference of
// 0.0001. The third argument only turns the writing of the scaled values on or off.
TEST_P(CompareFloatTest, ToleratesTenScaledUnits) {
  const auto& c = GetParam();
  EXPECT_EQ(Math::CompareFloat(c.f1, c.f2, false), c.reached) << c.f1 << " vs " << c.f2;
  EXPECT_EQ(Math::EqualFloat(c.f1, c.f2, false), c.equal) << c.f1 << " vs " << c.f2;
}

// Exactly ten units still count as equal, and eleven do not. 1.001 is 100 units above 1, so it is
// reached but not equal. 30000 scales to 3,000,000,000, which is more than a 32-bit int can hold.
INSTANTIATE_TEST_SUITE_P(
    Cases, CompareFloatTest,
    ::testing::Values(CompareCase{0.99995f, 1.0f, true, true},   // 5 units below
                      CompareCase{0.9999f, 1.0f, true, true},    // exactly 10 below
                      CompareCase{0.99989f, 1.0f, false, false}, // 11 below
                      CompareCase{0.9998f, 1.0f, false, false},  // 20 below
                      CompareCase{2.0f, 1.0f, true, false},
                      CompareCase{1.0f, 1.0f, true, true},
                      CompareCase{1.00005f, 1.0f, true, true},
                      CompareCase{1.001f, 1.0f, true, false},
                      CompareCase{-0.5f, -0.49995f, true, true},
                      // Scaled values beyond the 32-bit range still compare correctly.
                      CompareCase{30000.0f, 29999.5f, true, false},
                      CompareCase{29999.5f, 30000.0f, false, false}));

TEST(CompareFloat, WritesTheScaledValuesWhenAsked) {
  engine::LogCapture logs;
  Math::CompareFloat(0.99995f, 1.0f, true);
  // These are the two scaled values and the distance between them, 100000 - 99995 = 5.
  EXPECT_TRUE(logs.Contains("99995 100000 5"));
}

TEST(CompareFloat, NaNIsLoggedAndNeverReaches) {
  engine::LogCapture logs;
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // Converting a NaN to an integer is undefined in C++, so it has to be caught before scaling. The
  // answer is false whichever argument is the NaN.
  EXPECT_FALSE(Math::CompareFloat(nan, 1.0f));
  EXPECT_FALSE(Math::EqualFloat(1.0f, nan));
  EXPECT_TRUE(logs.ContainsAt(engine::LogLevel::Error, "CompareFloat"));
}

struct FloorCase {
  float in;
  float floorFloat;
  int floorInt, ceilInt;
  float two;
};

void PrintTo(const FloorCase& c, std::ostream* os) {
  *os << c.in << " floors to " << c.floorFloat << " and " << c.floorInt << ", ceils to " << c.ceilInt
      << ", cuts to " << c.two;
}

class FloorTest : public ::testing::TestWithParam<FloorCase> {};

TEST_P(FloorTest, FloorsCeilingsAndTwoDecimalCuts) {
  const auto& c = GetParam();
  EXPECT_EQ(Math::GetFloorFloat(c.in), c.floorFloat);
  EXPECT_EQ(Math::GetFloorToInt(c.in), c.floorInt);
  EXPECT_EQ(Math::GetCeilToInt(c.in), c.ceilInt);
  // The cut to two decimals cannot be exact in binary, so this check allows a few units of
  // rounding. The whole numbers above are exact and are compared as such.
  EXPECT_FLOAT_EQ(Math::GetFloatTwo(c.in), c.two);
}

// The cut goes down and does not round or drop digits: 1.239 gives 1.23, but -1.231 gives -1.24.
// In the same way -0.001 floors to -1, while its ceiling is 0.
INSTANTIATE_TEST_SUITE_P(Cases, FloorTest,
                         ::testing::Values(FloorCase{1.239f, 1.0f, 1, 2, 1.23f},
                                           FloorCase{-1.231f, -2.0f, -2, -1, -1.24f},
                                           FloorCase{0.999f, 0.0f, 0, 1, 0.99f},
                                           FloorCase{2.0f, 2.0f, 2, 2, 2.0f},
                                           FloorCase{-0.001f, -1.0f, -1, 0, -0.01f},
                                           FloorCase{7.5f, 7.0f, 7, 8, 7.5f}));

TEST(FloorToInt, GuardsNaNAndOutOfRange) {
  engine::LogCapture logs;
  EXPECT_EQ(Math::GetFloorToInt(std::numeric_limits<float>::quiet_NaN()), 0);
  // 1e10 does not fit into an int, and a plain cast would be undefined, so the result is held at
  // the nearest limit. NaN has no nearest limit and gives 0.
  EXPECT_EQ(Math::GetCeilToInt(1e10f), std::numeric_limits<int>::max());
  EXPECT_EQ(Math::GetFloorToInt(-std::numeric_limits<float>::infinity()), std::numeric_limits<int>::min());
  EXPECT_EQ(logs.records().size(), 3u);
}

struct RotCase {
  float in, out;
};

void PrintTo(const RotCase& c, std::ostream* os) { *os << c.in << " folds to " << c.out; }

// Called by name from the QuadCase printer below, so it must be declared before it.
void PrintTo(Vector2 v, std::ostream* os) { *os << "(" << v.x << ", " << v.y << ")"; }

class LimitRotTest : public ::testing::TestWithParam<RotCase> {};

// The result lies from 0 up to but not including 360. Whole turns are added or removed, so -450 +
// 720 gives 270 and 725 - 720 gives 5.
TEST_P(LimitRotTest, FoldsIntoOneTurn) {
  EXPECT_FLOAT_EQ(Math::LimitRot(GetParam().in), GetParam().out) << GetParam().in;
}

INSTANTIATE_TEST_SUITE_P(Cases, LimitRotTest,
                         ::testing::Values(RotCase{360, 0}, RotCase{-360, 0}, RotCase{-720, 0},
                                           RotCase{-90, 270}, RotCase{725, 5}, RotCase{0, 0},
                                           RotCase{359.5f, 359.5f}, RotCase{-450, 270},
                                           RotCase{90, 90},
                                           // 360 - 1e-6 rounds to 360 itself, which is 0.
                                           RotCase{-1e-6f, 0}));

TEST(LimitRot, EndsForHugeAndNonFiniteAngles) {
  // Subtracting 360 from 1e30 leaves the float unchanged, so a loop that steps by whole turns
  // would not end. Only the range of the result is checked.
  const float huge = Math::LimitRot(1e30f);
  EXPECT_GE(huge, 0.0f);
  EXPECT_LT(huge, 360.0f);
  engine::LogCapture logs;
  EXPECT_EQ(Math::LimitRot(std::numeric_limits<float>::infinity()), 0.0f);
  EXPECT_EQ(Math::LimitRot(std::numeric_limits<float>::quiet_NaN()), 0.0f);
  EXPECT_EQ(logs.records().size(), 2u);
}

TEST(RotVector2, RotatesCounterClockwise) {
  Vector2 r = Math::RotVector2({1, 0}, 90);
  // The cosine of 90 degrees does not come out as exactly 0 in floating point, hence the small
  // tolerance.
  EXPECT_NEAR(r.x, 0, 1e-6);
  EXPECT_NEAR(r.y, 1, 1e-6);
  // Relative to the centre (1, 1) the point is (1, 0). A quarter turn makes that (0, 1), and
  // adding the centre back gives (1, 2).
  r = Math::RotVector2({2, 1}, {1, 1}, 90);
  EXPECT_NEAR(r.x, 1, 1e-6);
  EXPECT_NEAR(r.y, 2, 1e-6);
  // A point on the centre has a zero offset, which every angle leaves at zero, so this comparison
  // can be exact.
  r = Math::RotVector2({1, 1}, {1, 1}, 37);
  EXPECT_EQ(r, (Vector2{1, 1}));
  r = Math::RotVector2({0, 2}, -90);
  EXPECT_NEAR(r.x, 2, 1e-6);
  EXPECT_NEAR(r.y, 0, 1e-6);
}

TEST(CrossVector, PositiveOnTheRight) {
  // Right and left are seen when looking from the first point to the second. Along the x axis, a
  // point below gives a positive value and one above a negative value.
  EXPECT_GT(Math::CrossVector({0, 0}, {1, 0}, {0.5f, -1}), 0);
  EXPECT_LT(Math::CrossVector({0, 0}, {1, 0}, {0.5f, 1}), 0);
  // The point lies past the end of the segment but on its line, and the line alone decides the
  // side.
  EXPECT_EQ(Math::CrossVector({0, 0}, {1, 0}, {3, 0}), 0);
  // Worked out this is 4 * -1 - 3 * 3 = -13. Small whole numbers are exact in float, so no
  // tolerance is needed.
  EXPECT_EQ(Math::CrossVector({1, 2}, {4, 6}, {0, 5}), (6 - 2) * (0 - 1) - (4 - 1) * (5 - 2));
}

struct QuadCase {
  const char* name;
  Vector2 p;
  bool inside;
};

void PrintTo(const QuadCase& c, std::ostream* os) {
  *os << c.name << " ";
  PrintTo(c.p, os);
  *os << (c.inside ? " inside" : " outside");
}

class PointInMatrixTest : public ::testing::TestWithParam<QuadCase> {};

TEST_P(PointInMatrixTest, StrictlyInsideInEitherWinding) {
  const Vector2 a{0, 0}, b{2, 0}, c{2, 1}, d{0, 1};
  const auto& q = GetParam();
  EXPECT_EQ(Math::IsPointInMatrix(a, b, c, d, q.p), q.inside) << q.name;
  // Reversing the corners flips the sign of each side test, so an inside point is one with the
  // same sign at all four edges, whichever sign that is.
  EXPECT_EQ(Math::IsPointInMatrix(d, c, b, a, q.p), q.inside) << q.name << " (reversed)";
  // A rotated box: the same rectangle turned by 30 degrees about its centre.
  const Vector2 ctr{1, 0.5f};
  // The point is turned together with the box, so the answer must not change. The corner case
  // stays exact, because the point and corner a are equal before the turn and are rounded alike.
  auto rot = [&](Vector2 v) { return Math::RotVector2(v, ctr, 30); };
  EXPECT_EQ(Math::IsPointInMatrix(rot(a), rot(b), rot(c), rot(d), rot(q.p)), q.inside) << q.name << " (rotated)";
}

INSTANTIATE_TEST_SUITE_P(Cases, PointInMatrixTest,
                         ::testing::Values(QuadCase{"centre", {1, 0.5f}, true},
                                           QuadCase{"near corner", {0.01f, 0.01f}, true},
                                           QuadCase{"corner", {0, 0}, false},
                                           QuadCase{"outside", {3, 0.5f}, false},
                                           QuadCase{"above", {1, 1.5f}, false}));

TEST(PointInMatrix, EdgePointIsOutside) {
  // Kept to an upright box, where the side value of an edge point is exactly 0. After a rotation,
  // rounding could move such a point to either side.
  EXPECT_FALSE(Math::IsPointInMatrix({0, 0}, {2, 0}, {2, 1}, {0, 1}, {1, 0}));
  EXPECT_FALSE(Math::IsPointInMatrix({0, 0}, {2, 0}, {2, 1}, {0, 1}, {2, 0.5f}));
}

struct SegCase {
  const char* name;
  Vector2 p1, p2, t1, t2;
  bool cross;
};

void PrintTo(const SegCase& c, std::ostream* os) { *os << c.name << (c.cross ? " crosses" : " does not cross"); }

class SegmentCrossTest : public ::testing::TestWithParam<SegCase> {};

TEST_P(SegmentCrossTest, OnlyProperCrossingsCount) {
  const auto& s = GetParam();
  // The ends of each segment must lie strictly on opposite sides of the other one. The swapped
  // call below makes sure that the order of the segments does not matter.
  EXPECT_EQ(Math::IsPointInBothSide(s.p1, s.p2, s.t1, s.t2), s.cross) << s.name;
  EXPECT_EQ(Math::IsPointInBothSide(s.t1, s.t2, s.p1, s.p2), s.cross) << s.name << " (swapped)";
}

// A touching end gives a side value of 0 and does not count as a crossing. In the short segment
// case the ends (2, -1) and (2, 1) lie on both sides of the x axis, but (0, 0) and (1, 0) are both
// left of x = 2, so testing one pair alone would wrongly report a crossing.
INSTANTIATE_TEST_SUITE_P(
    Cases, SegmentCrossTest,
    ::testing::Values(SegCase{"x", {0, 0}, {1, 1}, {0, 1}, {1, 0}, true},
                      SegCase{"shared end", {0, 0}, {1, 1}, {1, 1}, {2, 0}, false},
                      SegCase{"t touch", {0, 0}, {2, 0}, {1, 0}, {1, 1}, false},
                      SegCase{"parallel", {0, 0}, {1, 0}, {0, 1}, {1, 1}, false},
                      SegCase{"collinear overlap", {0, 0}, {2, 0}, {1, 0}, {3, 0}, false},
                      SegCase{"line crosses but segment short", {0, 0}, {1, 0}, {2, -1}, {2, 1}, false},
                      SegCase{"plus", {-1, 0}, {1, 0}, {0, -1}, {0, 1}, true}));

class PathTest : public ::testing::Test {
 protected:
  // The tests do not name it, but it has to be alive while they create their objects.
  engine::Engine eng;
};

TEST_F(PathTest, BuildsSlashPathsRootFirst) {
  auto* root = engine::GameObject::Create("Canvas (Environment)");
  auto* panel = engine::GameObject::Create("Panel", root);
  auto* button = engine::GameObject::Create("Button", panel);
  EXPECT_EQ(Utility::Path::GetPath(nullptr), "");
  EXPECT_EQ(Utility::Path::GetPath(root->transform()), "/Canvas (Environment)");
  EXPECT_EQ(Utility::Path::GetPath(button->transform()), "/Canvas (Environment)/Panel/Button");
  // The leading slash, the name of the canvas root and the slash after it are all removed, so the
  // root itself leaves an empty text.
  EXPECT_EQ(Utility::Path::GetPathWithoutCanvasEnvironment(button->transform()), "Panel/Button");
  EXPECT_EQ(Utility::Path::GetPathWithoutCanvasEnvironment(root->transform()), "");
  EXPECT_EQ(Utility::Path::GetPathWithoutCanvasEnvironment(nullptr), "");
}

TEST_F(PathTest, CheckPathNotInGroup) {
  auto* root = engine::GameObject::Create("UIRoot");
  // The inner call runs first and makes List, so the full path of the item is /UIRoot/List/Item.
  auto* item = engine::GameObject::Create("Item", engine::GameObject::Create("List", root));
  const auto* t = item->transform();
  EXPECT_TRUE(Utility::Path::CheckPathNotInGroup(t, {}));
  // The path ends in Item without a slash after it, so /Item/ does not occur in it.
  EXPECT_TRUE(Utility::Path::CheckPathNotInGroup(t, {"Other", "/Item/"}));
  // An entry matches as a plain part of the path and need not end at a slash: List/It is found
  // inside List/Item.
  EXPECT_FALSE(Utility::Path::CheckPathNotInGroup(t, {"Other", "List/It"}));
}

}  // namespace
