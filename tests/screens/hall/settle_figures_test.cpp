// The result screens' figures: level and pilot requirements, the final experience of a run, the
// endless cat food, the count-ups and the clock texts.
#include "rules/settle_figures.h"

#include <gtest/gtest.h>

namespace {

using namespace SettleFigures;

TEST(SettleFigures, LevelRequirementSwitchesFormulaAfterLevelTwenty) {
  EXPECT_EQ(PlayerNeedExp(1), 200);
  EXPECT_EQ(PlayerNeedExp(20), 7990);
  EXPECT_EQ(PlayerNeedExp(21), 8535);
  EXPECT_EQ(PlayerNeedExp(30), 12801);
  EXPECT_EQ(PlayerNeedExp(100), 26931);
}

TEST(SettleFigures, ExperienceAcrossLevelTwentyAndAnExactFill) {
  // Level 20 with 7,000 of 7,990: 990 fill it, 8,535 more fill level 21, 100 remain.
  const Experience e = SettleExperience(990 + 8535 + 100, 7000, 20, 3);
  EXPECT_EQ(e.levelsGained, 2);
  EXPECT_EQ(e.level, 22);
  EXPECT_EQ(e.points, 5);
  EXPECT_EQ(e.remainExp, 100);
  EXPECT_EQ(e.needExp, PlayerNeedExp(22));
  const Experience exact = SettleExperience(150, 50, 1, 0);
  EXPECT_EQ(exact.level, 2) << "an exact fill gains the level";
  EXPECT_EQ(exact.remainExp, 0);
  EXPECT_EQ(exact.points, 1);
}

TEST(SettleFigures, PilotRequirementAndItsCap) {
  EXPECT_EQ(DriverNextExp(0, 10), 500);  // ceil((1 x 80 + 420) / 100) x 100
  EXPECT_EQ(DriverNextExp(3, 10), 1100);  // ceil((8 x 80 + 420) / 100) x 100
  EXPECT_EQ(DriverNextExp(10, 10), 9999);
  EXPECT_EQ(DriverNextExp(12, 10), 9999);
}

TEST(SettleFigures, EndlessCatFoodTable) {
  struct Case {
    long long score;
    int food;
  };
  for (const Case& c : {Case{0, 1}, Case{100000, 7}, Case{1000000, 43}, Case{10000000, 95}, Case{100000000, 109},
                        Case{1000000000, 110}})
    EXPECT_EQ(EndlessCatFood(c.score), c.food) << c.score;
}

TEST(SettleFigures, TenStepCountUpReachesTheTargetAtTheNinthStep) {
  long long v = 0;
  for (int k = 9; k >= 1; --k) v = CountUpStep(v, 1234, k);
  EXPECT_EQ(v, 1234);
  EXPECT_EQ(CountUpStep(v, 1234, 0), 1234);
  EXPECT_EQ(CountUpStep(0, 3000000000LL, 9), 333333333) << "whole numbers past the 32-bit range";
}

TEST(SettleFigures, ClockTexts) {
  EXPECT_EQ(ClockText(312.4f), "05 : 12");
  EXPECT_EQ(WholeClockText(312.4f), "05 : 12");
  EXPECT_EQ(ClockText(3723.0f), "1 : 02 : 03");
  EXPECT_EQ(WholeClockText(3723.0f), "1 : 02 : 03");
}

}  // namespace
