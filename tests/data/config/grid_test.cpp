// The screen-cell rules of wave grids.
#include <gtest/gtest.h>

#include <ostream>

#include "data/config/battle_config.h"

namespace {

// Checks overlap, equality, emptiness and text of grids, which are lists of cell rectangles. Make
// builds a grid from quadruples that hold the left x, top y, right x and bottom y, with the larger
// y at the top. The tests pass grids to each other by pointer, and a null pointer counts as no
// grid, which neither overlaps nor equals anything.
Grid Make(std::initializer_list<std::array<int, 4>> rects) {
  Grid grid;
  for (const auto& r : rects) grid.gridPos.push_back(GridPos{{r[0], r[1]}, {r[2], r[3]}});
  return grid;
}

struct OverlapCase {
  const char* name;
  Grid a, b;
  bool contains;
};

void PrintTo(const OverlapCase& c, std::ostream* os) { *os << c.name; }

class GridContainsTest : public ::testing::TestWithParam<OverlapCase> {};

// Both directions are checked because overlap is symmetric. With x 0..2 against 1..3 the strip
// 1..2 is shared and the grids overlap; against 2..4 only the line x = 2 is shared, which doesn't
// count.
TEST_P(GridContainsTest, OverlapIsStrict) {
  const auto& c = GetParam();
  EXPECT_EQ(c.a.Contains(&c.b), c.contains);
  EXPECT_EQ(c.b.Contains(&c.a), c.contains);
}

INSTANTIATE_TEST_SUITE_P(
    Rects, GridContainsTest,
    ::testing::Values(
        // a spans x 0..2, y 4..2 (top-left has the larger y)
        OverlapCase{"SharedVerticalEdge", Make({{0, 4, 2, 2}}), Make({{2, 4, 4, 2}}), false},
        OverlapCase{"OneCellIn", Make({{0, 4, 2, 2}}), Make({{1, 4, 3, 2}}), true},
        OverlapCase{"SharedHorizontalEdge", Make({{0, 4, 2, 2}}), Make({{0, 2, 2, 0}}), false},
        OverlapCase{"Inside", Make({{0, 6, 6, 0}}), Make({{2, 4, 3, 3}}), true},
        OverlapCase{"Apart", Make({{0, 4, 2, 2}}), Make({{5, 9, 6, 8}}), false},
        OverlapCase{"SecondRectOverlaps", Make({{0, 4, 2, 2}, {4, 4, 6, 2}}),
                    Make({{5, 3, 7, 1}}), true},
        OverlapCase{"NoRects", Make({}), Make({{0, 4, 2, 2}}), false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Grid, ContainsAndEqualsAnswerFalseForNoGrid) {
  Grid grid = Make({{0, 4, 2, 2}});
  EXPECT_FALSE(grid.Contains(nullptr));
  EXPECT_FALSE(grid.Equals(nullptr));
}

TEST(Grid, EqualsComparesRectanglesInAnyOrder) {
  Grid a = Make({{0, 4, 2, 2}, {3, 3, 4, 1}});
  EXPECT_TRUE(a.Equals(&a));
  Grid swapped = Make({{3, 3, 4, 1}, {0, 4, 2, 2}});
  EXPECT_TRUE(a.Equals(&swapped));
  // Only the last coordinate of the second rectangle differs, which is enough to make the grids
  // unequal.
  Grid moved = Make({{0, 4, 2, 2}, {3, 3, 4, 0}});
  EXPECT_FALSE(a.Equals(&moved));
  Grid fewer = Make({{0, 4, 2, 2}});
  EXPECT_FALSE(a.Equals(&fewer));
  Grid none1, none2;
  EXPECT_TRUE(none1.Equals(&none2));
}

TEST(Grid, EmptyMeansNoRectangleOrOnlyZeroRectangles) {
  EXPECT_TRUE(Make({}).IsEmpty());
  EXPECT_TRUE(Make({{0, 0, 0, 0}, {0, 0, 0, 0}}).IsEmpty());
  // A single coordinate other than zero, here a y of 1, makes the whole grid count as filled.
  EXPECT_FALSE(Make({{0, 0, 0, 0}, {0, 1, 0, 0}}).IsEmpty());
}

TEST(Grid, ToStringConcatenatesTheCorners) {
  EXPECT_EQ(Make({{0, 4, 2, -2}, {1, 1, 3, 0}}).ToString(), "(0, 4) (2, -2)(1, 1) (3, 0)");
  EXPECT_EQ(Make({}).ToString(), "");
}

}  // namespace
