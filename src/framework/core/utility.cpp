/*
 * Float helpers for rounding, tolerant comparison, angles and plane geometry, plus slash-separated
 * paths built from the transform hierarchy. Comparisons bring both values to scaled 64-bit
 * integers through ScaledPair, and conversions to int pass through ToIntGuarded. Input these two
 * cannot handle is logged and answered with a fallback.
 */
#include "framework/core/utility.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/core/log.h"
#include "engine/core/object.h"

namespace Utility {
namespace {

// Float to int, with NaN and out-of-range values guarded.
int ToIntGuarded(float v, const char* what) {
  if (std::isnan(v)) {
    engine::LogError(what, ": NaN has no integer value, using 0");
    return 0;
  }
  // A float cannot hold the largest int, so the test is against 2^31 itself; casting a value
  // outside the range would be undefined.
  if (v >= 2147483648.0f) {
    engine::LogError(what, ": ", v, " is beyond the integer range");
    return std::numeric_limits<int>::max();
  }
  if (v < -2147483648.0f) {
    engine::LogError(what, ": ", v, " is beyond the integer range");
    return std::numeric_limits<int>::min();
  }
  return static_cast<int>(v);
}

// floor(v * 100000) with the product in single precision. The scaled values are kept in 64
// bits, so large timers compare correctly instead of wrapping.
bool Scaled(float v, std::int64_t& out) {
  const float scaled = std::floor(v * 100000.0f);
  // 9.0e18 lies just below 2^63, which keeps the cast defined.
  if (!std::isfinite(scaled) || std::fabs(scaled) >= 9.0e18f) return false;
  out = static_cast<std::int64_t>(scaled);
  return true;
}

bool ScaledPair(float f1, float f2, bool log, const char* what, std::int64_t& a,
                std::int64_t& b) {
  if (!Scaled(f1, a) || !Scaled(f2, b)) {
    engine::LogError(what, ": cannot compare ", f1, " and ", f2);
    return false;
  }
  if (log) engine::LogDebug(a, " ", b, " ", a > b ? a - b : b - a);
  return true;
}

float Cross2(engine::Vector2 a, engine::Vector2 b) { return a.x * b.y - a.y * b.x; }

}  // namespace

float Math::GetFloorFloat(float fNum) { return std::floor(fNum); }

int Math::GetFloorToInt(float fNum) { return ToIntGuarded(std::floor(fNum), "GetFloorToInt"); }

int Math::GetCeilToInt(float fNum) { return ToIntGuarded(std::ceil(fNum), "GetCeilToInt"); }

// Floors rather than truncates, so -1.234 becomes -1.24.
float Math::GetFloatTwo(float fNum) { return std::floor(fNum * 100.0f) / 100.0f; }

bool Math::CompareFloat(float f1, float f2, bool log) {
  std::int64_t a = 0, b = 0;
  if (!ScaledPair(f1, f2, log, "CompareFloat", a, b)) return false;
  // True when f1 is at least f2 or at most ten steps below it, about 0.0001. Values that cannot be
  // scaled compare as false.
  return a >= b || (b - a) <= 10;
}

bool Math::EqualFloat(float f1, float f2, bool log) {
  std::int64_t a = 0, b = 0;
  if (!ScaledPair(f1, f2, log, "EqualFloat", a, b)) return false;
  return (a > b ? a - b : b - a) <= 10;
}

// Maps an angle in degrees into [0, 360): 725 gives 5 and -90 gives 270.
float Math::LimitRot(float angle) {
  if (!std::isfinite(angle)) {
    engine::LogError("LimitRot: ", angle, " is not an angle, using 0");
    return 0.0f;
  }
  // fmod equals the repeated subtraction of 360 wherever that terminates, and also ends for
  // angles so large that subtracting 360 no longer changes them.
  float m = std::fabs(angle);
  if (m >= 360.0f) m = std::fmod(m, 360.0f);
  if (angle >= 0) return m;
  // Without this, -360 would come out as 360.
  if (m == 0.0f) return 0.0f;
  const float folded = 360.0f - m;
  // A tiny negative angle would round to 360 itself, which is outside [0, 360).
  return folded >= 360.0f ? 0.0f : folded;
}

engine::Vector2 Math::RotVector2(engine::Vector2 pos, float angle) {
  return RotVector2(pos, engine::Vector2{0, 0}, angle);
}

engine::Vector2 Math::RotVector2(engine::Vector2 pos, engine::Vector2 center, float angle) {
  // The angle is in degrees; a positive one takes (1, 0) towards (0, 1).
  const float r = angle * 0.017453292f;
  const float c = std::cos(r), s = std::sin(r);
  const float dx = pos.x - center.x, dy = pos.y - center.y;
  return {center.x + dx * c - dy * s, center.y + dx * s + dy * c};
}

float Math::CrossVector(engine::Vector2 p1, engine::Vector2 p2, engine::Vector2 p) {
  // The sign tells the side of the line p1-p2 on which p lies; zero means on the line.
  return (p2.y - p1.y) * (p.x - p1.x) - (p2.x - p1.x) * (p.y - p1.y);
}

bool Math::IsPointInMatrix(engine::Vector2 p1, engine::Vector2 p2, engine::Vector2 p3,
                           engine::Vector2 p4, engine::Vector2 p) {
  // Corners must be given in order around the shape. Opposite edges then run in opposite
  // directions, so equal signs put p between them; a point on an edge is outside.
  return CrossVector(p1, p2, p) * CrossVector(p3, p4, p) > 0 &&
         CrossVector(p2, p3, p) * CrossVector(p4, p1, p) > 0;
}

bool Math::IsPointInBothSide(engine::Vector2 p1, engine::Vector2 p2, engine::Vector2 t1,
                             engine::Vector2 t2) {
  // Each segment must have its ends strictly on both sides of the other's line, so touching or
  // collinear segments do not count.
  if (CrossVector(p1, p2, t1) * CrossVector(p1, p2, t2) >= 0) return false;
  const engine::Vector2 d = t2 - t1;
  return Cross2(p1 - t1, d) * Cross2(p2 - t1, d) < 0;
}

std::string Path::GetPath(const engine::Transform* transform) {
  if (!transform) return "";
  // The recursion ends above the root with an empty string, so a path starts with a slash:
  // "/Root/Child".
  return GetPath(transform->parent()) + "/" + transform->gameObject()->name();
}

std::string Path::GetPathWithoutCanvasEnvironment(const engine::Transform* transform) {
  std::string path = GetPath(transform);
  static constexpr std::string_view kCanvas = "/Canvas (Environment)";
  for (std::size_t at = path.find(kCanvas); at != std::string::npos; at = path.find(kCanvas, at))
    path.erase(at, kCanvas.size());
  // The result has no leading slash, unlike GetPath.
  const std::size_t first = path.find_first_not_of('/');
  return first == std::string::npos ? std::string() : path.substr(first);
}

bool Path::CheckPathNotInGroup(const engine::Transform* transform,
                               const std::vector<std::string>& paths) {
  const std::string path = GetPath(transform);
  // Entries match anywhere in the path, even within a name: "Item" also matches "/Root/ItemList".
  for (const auto& p : paths)
    if (path.find(p) != std::string::npos) return false;
  return true;
}

}  // namespace Utility
