/*
 * Turns the raw numbers of a bullet config into a copy the emission can use without checking them
 * again. From sends each field through one Checker, which corrects, logs and marks the pattern
 * invalid, yet still returns a usable value. Count then combines such fields with a level into a
 * whole number of volleys or bullets.
 */
#include "battle/combat/bullet_pattern.h"

#include <algorithm>
#include <cmath>

#include "data/config/bullet_config.h"
#include "engine/core/log.h"

namespace {

// Check treats Count and NonNegative alike; only Signed lets a value below zero through.
enum class Range { Count, NonNegative, Signed };

// `valid` refers to the flag of the pattern being filled. It is only ever cleared here, so one bad
// field marks the whole record.
struct Checker {
  const BulletConfig& config;
  bool& valid;

  float Check(const char* field, float value, Range range, float limit) {
    float fixed = value;
    // Tested first because a NaN fails both comparisons below and would pass unchanged. Infinity
    // also becomes 0, not the limit.
    if (!std::isfinite(value)) {
      fixed = 0;
    } else if (range != Range::Signed && value < 0) {
      fixed = 0;
    } else if (std::fabs(value) > limit) {
      // Keeps the direction of a value that is too large: -1500 with a limit of 1000 becomes
      // -1000.
      fixed = std::copysign(limit, value);
    }
    // Holds for a NaN too, since NaN differs from everything, so that correction is also logged.
    if (fixed != value) {
      engine::LogError("Bullet record ", config.uniqueId, ": ", field, " ", value, " is out of range; ", fixed,
                       " is used");
      valid = false;
    }
    return fixed;
  }
};

}  // namespace

BulletPattern BulletPattern::From(const BulletConfig& c) {
  BulletPattern p;
  Checker k{c, p.valid};
  const float count = static_cast<float>(kMaxCount);
  p.bulletHorizonNum = k.Check("bulletHorizonNum", static_cast<float>(c.bulletHorizonNum), Range::Count, count);
  // Growth per level is signed, so a pattern may shrink as the level rises; Count stops the result
  // at 0.
  p.LevelbulletHorizonNum = k.Check("LevelbulletHorizonNum", c.LevelbulletHorizonNum, Range::Signed, count);
  p.LevelbulletHorizonNumLimit =
      k.Check("LevelbulletHorizonNumLimit", c.LevelbulletHorizonNumLimit, Range::Count, count);
  p.bulletHorizonTimeDelta = k.Check("bulletHorizonTimeDelta", c.bulletHorizonTimeDelta, Range::NonNegative, 3600);
  p.horOffset = k.Check("horOffset", c.horOffset, Range::Signed, kMaxOffset);
  p.bulletHorizonSpeedDelta = k.Check("bulletHorizonSpeedDelta", c.bulletHorizonSpeedDelta, Range::Signed, kMaxSpeed);
  p.bulletVerticalNum = k.Check("bulletVerticalNum", static_cast<float>(c.bulletVerticalNum), Range::Count, count);
  p.LevelbulletVerticalNum = k.Check("LevelbulletVerticalNum", c.LevelbulletVerticalNum, Range::Signed, count);
  p.LevelbulletVerticalNumLimit =
      k.Check("LevelbulletVerticalNumLimit", c.LevelbulletVerticalNumLimit, Range::Count, count);
  p.bulletVerticalTimeDelta = k.Check("bulletVerticalTimeDelta", c.bulletVerticalTimeDelta, Range::NonNegative, 3600);
  p.verticalOffset = k.Check("verticalOffset", c.verticalOffset, Range::Signed, kMaxOffset);
  p.bulletVerticalSpeedDelta =
      k.Check("bulletVerticalSpeedDelta", c.bulletVerticalSpeedDelta, Range::Signed, kMaxSpeed);
  p.angle = k.Check("angle", c.angle, Range::Signed, 3600);
  p.randowSlopeAngle = k.Check("randowSlopeAngle", c.randowSlopeAngle, Range::NonNegative, 360);
  p.Levelangle = k.Check("Levelangle", c.Levelangle, Range::Signed, 3600);
  p.LevelangleLimit = k.Check("LevelangleLimit", c.LevelangleLimit, Range::Signed, 3600);
  p.StartLevel = k.Check("StartLevel", c.StartLevel, Range::Signed, 1e6f);
  p.bulletSpeedX = k.Check("bulletSpeedX", c.bulletSpeedX, Range::Signed, kMaxSpeed);
  p.bulletSpeedY = k.Check("bulletSpeedY", c.bulletSpeedY, Range::Signed, kMaxSpeed);
  p.addSpeedX = k.Check("addSpeedX", c.addSpeedX, Range::Signed, kMaxSpeed);
  p.addSpeedY = k.Check("addSpeedY", c.addSpeedY, Range::Signed, kMaxSpeed);
  p.worldSpeedX = k.Check("worldSpeedX", c.worldSpeedX, Range::Signed, kMaxSpeed);
  p.worldSpeedY = k.Check("worldSpeedY", c.worldSpeedY, Range::Signed, kMaxSpeed);
  p.addWorldSpeedX = k.Check("addWorldSpeedX", c.addWorldSpeedX, Range::Signed, kMaxSpeed);
  p.addWorldSpeedY = k.Check("addWorldSpeedY", c.addWorldSpeedY, Range::Signed, kMaxSpeed);
  p.returnAddSpeedX = k.Check("returnAddSpeedX", c.returnAddSpeedX, Range::Signed, kMaxSpeed);
  p.returnAddSpeedY = k.Check("returnAddSpeedY", c.returnAddSpeedY, Range::Signed, kMaxSpeed);
  return p;
}

// Level 7, growth 0.5, base 3 and extra 0 make 6.5: a limit of 5 gives 5, a limit of 0 gives 6.
int BulletPattern::Count(float level, float growth, float base, float extra, float limit) {
  const float cap = limit == 0 ? 9999.0f : limit;
  const float n = std::floor(std::min(cap, level * growth + base + extra));
  // Written as a negation so that a NaN limit, which makes n NaN, also ends here and never reaches
  // the int cast.
  if (!(n > 0)) return 0;
  // The clamp comes before the cast, so a huge float cannot overflow the int.
  return static_cast<int>(std::min(n, static_cast<float>(kMaxCount)));
}
