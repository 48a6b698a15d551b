// Shared numeric helpers (floors, tolerant timer comparisons, angles, 2-D geometry of the
// collision tests) and the slash-separated paths of scene objects.
#pragma once

#include <string>
#include <vector>

#include "engine/core/math.h"

namespace engine {
class Transform;
}

namespace Utility {

struct Math {
  static float GetFloorFloat(float fNum);
  // Floor and ceiling as integers; NaN gives 0 and values beyond the int range saturate (both
  // logged).
  static int GetFloorToInt(float fNum);
  static int GetCeilToInt(float fNum);
  // floor(fNum * 100) / 100: cut to two decimals towards negative infinity.
  static float GetFloatTwo(float fNum);

  // Whether f1 has reached f2, tolerating 10 units of 0.00001 below it.
  static bool CompareFloat(float f1, float f2, bool log = false);
  // Whether f1 and f2 are within 10 units of 0.00001 of each other.
  static bool EqualFloat(float f1, float f2, bool log = false);

  // The angle folded into [0, 360).
  static float LimitRot(float angle);
  // Counter-clockwise rotation in degrees about the origin or about `center`.
  static engine::Vector2 RotVector2(engine::Vector2 pos, float angle);
  static engine::Vector2 RotVector2(engine::Vector2 pos, engine::Vector2 center, float angle);

  // (p2.y - p1.y)(p.x - p1.x) - (p2.x - p1.x)(p.y - p1.y): positive when p lies to the right
  // of the directed line p1 -> p2, negative to the left, 0 on it.
  static float CrossVector(engine::Vector2 p1, engine::Vector2 p2, engine::Vector2 p);
  // Whether p lies strictly inside the quadrilateral p1 p2 p3 p4 (corners in order).
  static bool IsPointInMatrix(engine::Vector2 p1, engine::Vector2 p2, engine::Vector2 p3,
                              engine::Vector2 p4, engine::Vector2 p);
  // Whether the segments p1-p2 and t1-t2 properly cross (touching does not count).
  static bool IsPointInBothSide(engine::Vector2 p1, engine::Vector2 p2, engine::Vector2 t1,
                                engine::Vector2 t2);
};

struct Path {
  // "/root/child/..." down to the object of `transform`; "" for none.
  static std::string GetPath(const engine::Transform* transform);
  // GetPath without any "/Canvas (Environment)" and without leading slashes.
  static std::string GetPathWithoutCanvasEnvironment(const engine::Transform* transform);
  // False when the object's path contains any of `paths`; true otherwise.
  static bool CheckPathNotInGroup(const engine::Transform* transform,
                                  const std::vector<std::string>& paths);
};

}  // namespace Utility
