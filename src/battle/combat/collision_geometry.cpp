/*
 * Turns oriented boxes into corner points, tests two corner sets for strict overlap and derives
 * widened axis-aligned bounds from corners. The public functions share one corner routine, so
 * corners made with a sine and cosine from SineCosine match those of CollisionBox::Corners bit for
 * bit. Nothing is stored between calls, so threads can run these functions side by side.
 */
#include "battle/combat/collision_geometry.h"

#include <algorithm>
#include <cmath>

#include "framework/core/utility.h"

namespace {

// Utility::Math::RotVector2 about (x, y) for each corner, with the angle's sine and cosine
// taken once.
inline void TurnedCorners(const CollisionBox& b, float sn, float cs, engine::Vector2 out[4]) {
  // Each offset goes through the unturned world corner and back, which keeps that corner's
  // rounding. At x = 16777216 with width 0.5, x + width rounds back to x and the offset is 0, so
  // shortening the term to the width would change results.
  const float x = b.x, y = b.y;
  const float dx[4] = {(x - b.width) - x, (x + b.width) - x, (x + b.width) - x, (x - b.width) - x};
  const float dy[4] = {(y - b.below) - y, (y - b.below) - y, (y + b.above) - y, (y + b.above) - y};
  for (int i = 0; i < 4; ++i) out[i] = {x + dx[i] * cs - dy[i] * sn, y + dx[i] * sn + dy[i] * cs};
}

inline void SineCosineOf(const CollisionBox& b, float& sn, float& cs) {
  const float r = b.angle * 0.017453292f;
#if defined(__GLIBC__)
  // One call for both; glibc's sincosf gives the bits of its sinf and cosf.
  sincosf(r, &sn, &cs);
#else
  cs = std::cos(r);
  sn = std::sin(r);
#endif
}

inline void TurnedCorners(const CollisionBox& b, engine::Vector2 out[4]) {
  float sn, cs;
  SineCosineOf(b, sn, cs);
  TurnedCorners(b, sn, cs, out);
}

inline CollisionBounds BoundsOf(const engine::Vector2 c[4]) {
  CollisionBounds b{c[0].x, c[0].y, c[0].x, c[0].y, true};
  // v - v is 0 for a finite v and NaN otherwise: the sum is 0 only when every corner is finite.
  float spread = (c[0].x - c[0].x) + (c[0].y - c[0].y);
  for (int i = 1; i < 4; ++i) {
    b.minX = c[i].x < b.minX ? c[i].x : b.minX;
    b.maxX = b.maxX < c[i].x ? c[i].x : b.maxX;
    b.minY = c[i].y < b.minY ? c[i].y : b.minY;
    b.maxY = b.maxY < c[i].y ? c[i].y : b.maxY;
    spread += (c[i].x - c[i].x) + (c[i].y - c[i].y);
  }
  b.finite = spread == 0;
  // The margin grows with the coordinates because float rounding does: a largest coordinate of 100
  // gives 0.001 + 0.001 = 0.002 on each side.
  const float margin = CollisionGeometry::Margin(std::max({std::fabs(b.minX), std::fabs(b.maxX), std::fabs(b.minY), std::fabs(b.maxY)}));
  b.minX -= margin;
  b.minY -= margin;
  b.maxX += margin;
  b.maxY += margin;
  return b;
}

}  // namespace

void CollisionBox::Corners(engine::Vector2 out[4]) const { TurnedCorners(*this, out); }

namespace CollisionGeometry {

bool Overlap(const engine::Vector2 p[4], const engine::Vector2 q[4]) {
  using Utility::Math;
  for (int i = 0; i < 4; ++i) {
    if (Math::IsPointInMatrix(q[0], q[1], q[2], q[3], p[i])) return true;
  }
  for (int i = 0; i < 4; ++i) {
    if (Math::IsPointInMatrix(p[0], p[1], p[2], p[3], q[i])) return true;
  }
  // Boxes can overlap with no corner of either inside the other, as when a long thin bar lies
  // across a box; the edge crossings catch that case.
  return Math::IsPointInBothSide(p[0], p[1], q[0], q[1]) || Math::IsPointInBothSide(p[1], p[2], q[0], q[1]) ||
         Math::IsPointInBothSide(p[0], p[1], q[1], q[2]) || Math::IsPointInBothSide(p[1], p[2], q[1], q[2]);
}

bool Overlap(const CollisionBox& bullet, const CollisionBox& target) {
  engine::Vector2 p[4], q[4];
  bullet.Corners(p);
  target.Corners(q);
  return Overlap(p, q);
}

bool OverlapAxisAligned(engine::Vector2 a, float aHalfWidth, float aHalfHeight, engine::Vector2 b,
                        float bHalfWidth, float bHalfHeight) {
  // Half widths 1 and 2 with centres 3 apart give 3 < 3, so boxes that just touch are no pickup.
  return std::fabs(a.x - b.x) < aHalfWidth + bHalfWidth && std::fabs(a.y - b.y) < aHalfHeight + bHalfHeight;
}

CollisionBounds Bounds(const CollisionBox& box) {
  engine::Vector2 c[4];
  TurnedCorners(box, c);
  return BoundsOf(c);
}

CollisionBounds Bounds(const engine::Vector2 c[4]) { return BoundsOf(c); }

void SineCosine(const CollisionBox& box, float& sine, float& cosine) { SineCosineOf(box, sine, cosine); }

void Corners(const CollisionBox& box, float sine, float cosine, CollisionCorners& corners) {
  TurnedCorners(box, sine, cosine, corners.data());
}

}  // namespace CollisionGeometry
