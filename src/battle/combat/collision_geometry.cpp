#include "battle/combat/collision_geometry.h"

#include <algorithm>
#include <cmath>

#include "framework/core/utility.h"

void CollisionBox::Corners(engine::Vector2 out[4]) const {
  // Utility::Math::RotVector2 about (x, y) for each corner, with the angle's sine and cosine
  // taken once.
  const float r = angle * 0.017453292f;
  const float cs = std::cos(r), sn = std::sin(r);
  const float dx[4] = {(x - width) - x, (x + width) - x, (x + width) - x, (x - width) - x};
  const float dy[4] = {(y - below) - y, (y - below) - y, (y + above) - y, (y + above) - y};
  for (int i = 0; i < 4; ++i) out[i] = {x + dx[i] * cs - dy[i] * sn, y + dx[i] * sn + dy[i] * cs};
}

namespace CollisionGeometry {

bool Overlap(const engine::Vector2 p[4], const engine::Vector2 q[4]) {
  using Utility::Math;
  for (int i = 0; i < 4; ++i) {
    if (Math::IsPointInMatrix(q[0], q[1], q[2], q[3], p[i])) return true;
  }
  for (int i = 0; i < 4; ++i) {
    if (Math::IsPointInMatrix(p[0], p[1], p[2], p[3], q[i])) return true;
  }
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
  return std::fabs(a.x - b.x) < aHalfWidth + bHalfWidth && std::fabs(a.y - b.y) < aHalfHeight + bHalfHeight;
}

CollisionBounds Bounds(const CollisionBox& box) {
  engine::Vector2 c[4];
  box.Corners(c);
  return Bounds(c);
}

CollisionBounds Bounds(const engine::Vector2 c[4]) {
  CollisionBounds b{c[0].x, c[0].y, c[0].x, c[0].y, true};
  for (int i = 1; i < 4; ++i) {
    b.minX = std::min(b.minX, c[i].x);
    b.maxX = std::max(b.maxX, c[i].x);
    b.minY = std::min(b.minY, c[i].y);
    b.maxY = std::max(b.maxY, c[i].y);
  }
  for (int i = 0; i < 4; ++i) {
    if (!std::isfinite(c[i].x) || !std::isfinite(c[i].y)) b.finite = false;
  }
  const float margin = 1e-3f + 1e-5f * std::max({std::fabs(b.minX), std::fabs(b.maxX), std::fabs(b.minY),
                                                  std::fabs(b.maxY)});
  b.minX -= margin;
  b.minY -= margin;
  b.maxX += margin;
  b.maxY += margin;
  return b;
}

}  // namespace CollisionGeometry
