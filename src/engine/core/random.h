// Pseudo-random numbers: a small seedable generator and the engine's process-wide float
// generator.
#pragma once

#include <cstdint>

#include "engine/core/math.h"

namespace engine {

// xoshiro256** seeded through splitmix64. The same seed gives the same sequence on every
// platform (no standard-library distributions are involved).
class RandomGenerator {
 public:
  explicit RandomGenerator(std::uint64_t seed = 0) { Seed(seed); }
  void Seed(std::uint64_t seed);

  std::uint64_t NextU64();
  // Uniform in [0, bound); 0 when bound is 0.
  std::uint64_t NextBelow(std::uint64_t bound);
  // Uniform in [0, 1).
  double NextDouble();
  // Uniform in [0, 1], both ends included (24-bit resolution).
  float NextFloatInclusive();

 private:
  std::uint64_t s_[4];
};

// The signed 32-bit seed made from the clock: the low 32 bits of the count of 100-nanosecond
// ticks of the local date and time since 0001-01-01 (Clock::Now, so a fixed clock fixes it).
std::int32_t ClockSeed();

// The engine's generator: float ranges with both ends included and points in the unit sphere.
// Seeded from the clock on first use unless InitState was called.
class Random {
 public:
  static void InitState(std::int32_t seed);
  // Uniform in [0, 1], both ends included.
  static float value();
  // Uniform in [min, max], both ends included.
  static float Range(float min, float max);
  // A uniform point inside (or on) the unit sphere.
  static Vector3 insideUnitSphere();
};

}  // namespace engine
