// The 2-D geometry of hits and grazes: oriented boxes, their strict overlap test, the grown
// graze box, the axis-aligned pickup test and conservative bounds for the broad phase.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/math.h"

// An oriented box in world units: it turns about (x, y) by `angle` degrees counter-clockwise
// and spans `width` to each side, `below` under and `above` over that point before turning.
struct CollisionBox {
  float x = 0;
  float y = 0;
  float width = 0;
  float below = 0;
  float above = 0;
  float angle = 0;

  // A bullet's box is anchored at its base point and rises `height` above it.
  static CollisionBox Bullet(engine::Vector2 base, float halfWidth, float height, float angle) {
    return {base.x, base.y, halfWidth, 0, height, angle};
  }
  // A flight's box is centred on its position.
  static CollisionBox Flight(engine::Vector2 centre, float halfWidth, float halfHeight, float angle) {
    return {centre.x, centre.y, halfWidth, halfHeight, halfHeight, angle};
  }
  // The box grown by `c` on all four sides (the graze box).
  CollisionBox Grown(float c) const { return {x, y, width + c, below + c, above + c, angle}; }

  // Corners in order: bottom-left, bottom-right, top-right, top-left, turned about (x, y).
  void Corners(engine::Vector2 out[4]) const;
};

// A box's corners in the order of CollisionBox::Corners.
using CollisionCorners = std::array<engine::Vector2, 4>;

// Axis-aligned bounds; `finite` is false when a coordinate is NaN or infinite.
struct CollisionBounds {
  float minX = 0, minY = 0, maxX = 0, maxY = 0;
  bool finite = true;
};

namespace CollisionGeometry {

// Strict overlap of two quadrilaterals given by their corners (bottom-left, bottom-right,
// top-right, top-left): a corner of one strictly inside the other (p1..p4 in Q, then q1..q4 in
// P), else a strict crossing of the bullet's base or right edge with the target's bottom or
// right edge. Touching edges or corners do not count.
bool Overlap(const engine::Vector2 bullet[4], const engine::Vector2 target[4]);
bool Overlap(const CollisionBox& bullet, const CollisionBox& target);

// |dx| < w1 + w2 and |dy| < h1 + h2 (no rotation; touching does not count).
bool OverlapAxisAligned(engine::Vector2 a, float aHalfWidth, float aHalfHeight, engine::Vector2 b,
                        float bHalfWidth, float bHalfHeight);

// The widening of bounds whose largest coordinate is `largest`.
inline float Margin(float largest) { return 1e-3f + 1e-5f * largest; }

// Bounds of the box's corners widened by a margin larger than any rounding of the overlap
// test, so that boxes whose bounds are apart never overlap.
CollisionBounds Bounds(const CollisionBox& box);
CollisionBounds Bounds(const engine::Vector2 corners[4]);
// The sine and cosine of the box's angle (in radians: angle x 0.017453292), as its corners take
// them.
void SineCosine(const CollisionBox& box, float& sine, float& cosine);
// The box's corners turned by the given sine and cosine of its angle: the same bits as
// CollisionBox::Corners when they are SineCosine's.
void Corners(const CollisionBox& box, float sine, float cosine, CollisionCorners& corners);
// Bounds of those corners from the box's turned centre and half extents, widened by the same
// margin as Bounds (which covers the corners' rounding), without working out the corners.
// Not finite, as a conservative answer, also when a value is too large for that.
inline CollisionBounds TurnedBounds(const CollisionBox& b, float sn, float cs) {
  // Corners are the anchor plus (+-width, -below or +above) turned: about the turned centre
  // offset, half extents |cos| w + |sin| h across and |sin| w + |cos| h up. Values up to 1e18
  // keep every corner finite, and their rounding is far inside the margin.
  constexpr float kLargest = 1e18f;
  const float w = std::fabs(b.width), h = std::fabs(b.above + b.below) * 0.5f, m = (b.above - b.below) * 0.5f;
  const float as = std::fabs(sn), ac = std::fabs(cs);
  const bool finite = std::fabs(b.x) <= kLargest && std::fabs(b.y) <= kLargest && w <= kLargest &&
                      std::fabs(b.below) <= kLargest && std::fabs(b.above) <= kLargest && as <= 1 && ac <= 1;
  const float cx = b.x - m * sn, cy = b.y + m * cs;
  const float ex = ac * w + as * h, ey = as * w + ac * h;
  const float margin = Margin(std::max(std::fabs(cx) + ex, std::fabs(cy) + ey));
  return {cx - ex - margin, cy - ey - margin, cx + ex + margin, cy + ey + margin, finite};
}
inline bool BoundsTouch(const CollisionBounds& a, const CollisionBounds& b) {
  return a.minX <= b.maxX && b.minX <= a.maxX && a.minY <= b.maxY && b.minY <= a.maxY;
}
// True only when TurnedBounds(b, sn, cs) is finite and does not touch `t` (false when `t` is all
// NaN), without working those bounds out: from the anchor alone. Turned, a box spans at
// most |width| + max(|below|, |above|) from its anchor on each axis, and the bounds' margin is at
// most that of |x| + |y| + the span; the reach takes the margin twice, which covers the rounding
// of all of it many times over.
[[gnu::always_inline]] inline bool ApartFrom(const CollisionBox& b, float sn, float cs, const CollisionBounds& t) {
  constexpr float kLargest = 1e18f;
  const float ax = std::fabs(b.x), ay = std::fabs(b.y), w = std::fabs(b.width), lo = std::fabs(b.below),
              hi = std::fabs(b.above);
  // The limits of TurnedBounds' finite answer, each tested (a NaN fails its own test).
  if (!(ax <= kLargest && ay <= kLargest && w <= kLargest && lo <= kLargest && hi <= kLargest && std::fabs(sn) <= 1 &&
        std::fabs(cs) <= 1))
    return false;
  const float span = w + std::max(lo, hi);
  const float reach = span + 2 * Margin(ax + ay + span);
  // The widest of the four gaps, without a branch for each side: which side tells a bullet apart
  // varies from one bullet to the next. A gap of finite values is positive exactly when its
  // comparison holds; NaN bounds give NaN gaps, and no gap is positive.
  const float gapX = std::max((b.x - reach) - t.maxX, t.minX - (b.x + reach));
  const float gapY = std::max((b.y - reach) - t.maxY, t.minY - (b.y + reach));
  return std::max(gapX, gapY) > 0;
}

}  // namespace CollisionGeometry
