/*
 * Computes level requirements, experience, cat food and display texts from the arguments alone,
 * with no shared state. SettleExperience takes each level's cost from PlayerNeedExp, and
 * WholeClockText prepares its value for ClockText.
 */
#include "rules/settle_figures.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "framework/core/runtime_utilities.h"

namespace SettleFigures {

// Linear up to level 20 (200 at level 1, 7990 at level 20), then a curve that flattens toward
// 30,000.
std::int32_t PlayerNeedExp(std::int32_t level) {
  if (level <= 20) return 410 * level - 210;
  const float p = std::pow(0.9756769f, static_cast<float>(level));
  return static_cast<std::int32_t>(std::floor(-36000.0f * p + 30000.0f));
}

std::int32_t DriverNextExp(std::int32_t level, std::int32_t maxLevel) {
  if (level >= maxLevel) return 9999;
  const double next = std::pow(static_cast<double>(level + 1), 1.5) * 80.0 + 420.0;
  // Rounded up to a full hundred: level 3 gives 8 * 80 + 420 = 1060, so 1100.
  return static_cast<std::int32_t>(std::ceil(next / 100.0)) * 100;
}

// With 500 gained, 50 held and level 1, the total of 550 pays 200 for level 2; the remaining 350
// is below the next 610, so one level and one point are gained.
Experience SettleExperience(std::int64_t gained, std::int32_t exp, std::int32_t level, std::int32_t points) {
  std::int64_t total = std::max<std::int64_t>(0, gained) + exp;
  Experience out;
  out.level = level;
  out.points = points;
  std::int32_t need = PlayerNeedExp(level);
  // A requirement never reaches 0 for a real level; the guard keeps a damaged level finite.
  while (need > 0 && total >= need && out.level < std::numeric_limits<std::int32_t>::max()) {
    total -= need;
    out.level += 1;
    out.points += 1;
    out.levelsGained += 1;
    need = PlayerNeedExp(out.level);
  }
  out.remainExp = static_cast<std::int32_t>(std::min<std::int64_t>(total, std::numeric_limits<std::int32_t>::max()));
  out.needExp = need;
  return out;
}

std::int32_t EndlessCatFood(std::int64_t score) {
  // Score 0 gives q = 160 and 110 - 110 = 0, lifted to 1; score 1,000,000 gives q = 260 and 110 -
  // 67 = 43.
  const std::int64_t q = score / 10000 + 160;
  if (q == 0) return 1;
  return static_cast<std::int32_t>(std::max<std::int64_t>(1, 110 + (-17600 / q)));
}

std::int64_t CountUpStep(std::int64_t value, std::int64_t target, int k) {
  // Going from 0 to 100, k = 9 gives 11 and k = 8 then gives 22. A divisor of 1 or 0 covers the
  // whole remaining distance.
  const double t = k == 0 ? 1.0 : 1.0 / k;
  return static_cast<std::int64_t>(std::floor(static_cast<double>(value) + (static_cast<double>(target - value)) * t));
}

std::int32_t PercentOf(float share) {
  if (!std::isfinite(share)) return 0;
  return static_cast<std::int32_t>(std::floor(share * 100.0f));
}

// 3725 seconds read "1 : 02 : 05"; negative or non-finite input reads as zero.
std::string ClockText(float seconds) {
  if (!std::isfinite(seconds) || seconds < 0) seconds = 0;
  const int hours = static_cast<int>(std::floor(seconds / 3600));
  const int minutes = static_cast<int>(std::floor(std::fmod(seconds, 3600.0f) / 60));
  const int secs = static_cast<int>(std::lround(std::fmod(seconds, 60.0f)));
  if (hours != 0) return RuntimeUtilities::Text::Format("{0} : {1:00} : {2:00}", hours, minutes, secs);
  return RuntimeUtilities::Text::Format("{0:00} : {1:00}", minutes, secs);
}

std::string WholeClockText(float seconds) {
  if (!std::isfinite(seconds) || seconds < 0) seconds = 0;
  // Flooring first keeps ClockText from rounding up: 12.7 seconds show as 12, not 13.
  return ClockText(std::floor(seconds));
}

// The fraction is cut toward zero, so callers wanting another rounding apply floor or ceil first.
// Positive infinity gives the maximum, negative infinity 0.
std::int32_t ClampToInt(double value) {
  if (!std::isfinite(value)) return value > 0 ? std::numeric_limits<std::int32_t>::max() : 0;
  if (value >= 2147483647.0) return std::numeric_limits<std::int32_t>::max();
  if (value <= -2147483648.0) return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(value);
}

}  // namespace SettleFigures
