/*
 * Prices a pilot's next level in experience and gold, with negative levels priced as level 0.
 */
#include "rules/driver_level_cost.h"

#include <algorithm>
#include <cmath>

namespace DriverLevelCost {

std::int32_t NeedExp(std::int32_t level) {
  const float next = static_cast<float>(std::max(0, level) + 1);
  const float hundreds = (std::pow(next, 1.5f) * 80.0f + 420.0f) / 100.0f;
  // At level 1, 646.3 / 100 rounds up to 7, giving 700.
  return static_cast<std::int32_t>(std::ceil(hundreds)) * 100;
}

std::int32_t Gold(std::int32_t level) { return 150 * std::max(0, level) + 100; }

}  // namespace DriverLevelCost
