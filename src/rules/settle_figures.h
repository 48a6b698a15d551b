// The figures of the result screens: level requirements, the final experience of a run, the
// endless run's cat food, the count-ups of the reveals and the time texts.
#pragma once

#include <cstdint>
#include <string>

namespace SettleFigures {

// The experience level `level` needs to reach the next one.
std::int32_t PlayerNeedExp(std::int32_t level);
// The pilot experience the next pilot level needs; 9,999 at or past the top level.
std::int32_t DriverNextExp(std::int32_t level, std::int32_t maxLevel);

// The level, points and experience after adding `gained` to `exp` at `level` with `points`.
struct Experience {
  std::int32_t levelsGained = 0;
  std::int32_t level = 0;
  std::int32_t points = 0;
  std::int32_t remainExp = 0;
  std::int32_t needExp = 0;
};
Experience SettleExperience(std::int64_t gained, std::int32_t exp, std::int32_t level, std::int32_t points);

// The base cat food of an endless run's raw score: 1 toward 110.
std::int32_t EndlessCatFood(std::int64_t score);

// One step of a ten-step count-up toward `target` with divisor k = 9 ... 0 (0 counts as 1).
std::int64_t CountUpStep(std::int64_t value, std::int64_t target, int k);

// floor(x x 100) / 100 x 100 of a share: its whole percent.
std::int32_t PercentOf(float share);

// The run-time clock text: "{0} : {1:00} : {2:00}" with hours, else "{0:00} : {1:00}"; seconds
// rounded to the nearest whole one (as the two-digit format shows them).
std::string ClockText(float seconds);
// The same with whole seconds (floored).
std::string WholeClockText(float seconds);

// A float clamped into whole 32-bit numbers (NaN gives 0).
std::int32_t ClampToInt(double value);

}  // namespace SettleFigures
