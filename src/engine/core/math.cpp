/*
 * Builds rotation matrices from Euler degrees and inverts affine matrices, the latter by cofactors
 * for the 3x3 part and then for the translation.
 */
#include "engine/core/math.h"

namespace engine {

Matrix4x4 Matrix4x4::RotateEuler(Vector3 e) {
  auto rx = Identity(), ry = Identity(), rz = Identity();
  float cx = std::cos(e.x * kDeg2Rad), sx = std::sin(e.x * kDeg2Rad);
  float cy = std::cos(e.y * kDeg2Rad), sy = std::sin(e.y * kDeg2Rad);
  float cz = std::cos(e.z * kDeg2Rad), sz = std::sin(e.z * kDeg2Rad);
  rx.m[1][1] = cx; rx.m[2][1] = -sx; rx.m[1][2] = sx; rx.m[2][2] = cx;
  ry.m[0][0] = cy; ry.m[2][0] = sy; ry.m[0][2] = -sy; ry.m[2][2] = cy;
  rz.m[0][0] = cz; rz.m[1][0] = -sz; rz.m[0][1] = sz; rz.m[1][1] = cz;
  // Matrices act on column vectors, so the rightmost factor turns a point first; swapping factors
  // changes the result as soon as two angles are non-zero.
  return ry * rx * rz;
}

Matrix4x4 Matrix4x4::InverseAffine() const {
  // Invert the 3x3 linear part, then the translation.
  const float a = m[0][0], b = m[1][0], c = m[2][0];
  const float d = m[0][1], e = m[1][1], f = m[2][1];
  const float g = m[0][2], h = m[1][2], i = m[2][2];
  const float A = e * i - f * h, B = -(d * i - f * g), C = d * h - e * g;
  const float det = a * A + b * B + c * C;
  Matrix4x4 r;
  // A zero scale on one axis makes the determinant 0; the identity comes back instead of
  // infinities.
  if (std::fabs(det) < 1e-12f) return r;
  const float inv = 1.0f / det;
  r.m[0][0] = A * inv;
  r.m[1][0] = -(b * i - c * h) * inv;
  r.m[2][0] = (b * f - c * e) * inv;
  r.m[0][1] = B * inv;
  r.m[1][1] = (a * i - c * g) * inv;
  r.m[2][1] = -(a * f - c * d) * inv;
  r.m[0][2] = C * inv;
  r.m[1][2] = -(a * h - b * g) * inv;
  r.m[2][2] = (a * e - b * d) * inv;
  Vector3 t{m[3][0], m[3][1], m[3][2]};
  // The inverse must undo the translation after the linear part, so its offset is -(inverse linear
  // * t).
  Vector3 it = r.MultiplyVector(t);
  r.m[3][0] = -it.x; r.m[3][1] = -it.y; r.m[3][2] = -it.z;
  return r;
}

}  // namespace engine
