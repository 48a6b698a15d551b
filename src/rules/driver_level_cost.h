// What one pilot level costs: the experience and the gold of the step from `level` to
// `level + 1`. The driver room's level-up and the hall's red dot read the same figures.
#pragma once

#include <cstdint>

namespace DriverLevelCost {
// ceil(((level + 1)^1.5 x 80 + 420) / 100) x 100, in single precision: 500 at level 0,
// 7600 at level 19.
std::int32_t NeedExp(std::int32_t level);
// 150 x level + 100: 100 at level 0, 2950 at level 19.
std::int32_t Gold(std::int32_t level);
}  // namespace DriverLevelCost
