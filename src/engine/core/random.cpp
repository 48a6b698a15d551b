#include "engine/core/random.h"

#include "engine/core/application.h"

namespace engine {
namespace {

std::uint64_t SplitMix64(std::uint64_t& x) {
  std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

std::uint64_t Rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

struct EngineRandomState {
  RandomGenerator gen;
  bool seeded = false;
};

EngineRandomState& EngineState() {
  static EngineRandomState state;
  if (!state.seeded) {
    state.gen.Seed(static_cast<std::uint64_t>(static_cast<std::int64_t>(ClockSeed())));
    state.seeded = true;
  }
  return state;
}

}  // namespace

void RandomGenerator::Seed(std::uint64_t seed) {
  std::uint64_t x = seed;
  for (auto& s : s_) s = SplitMix64(x);
}

std::uint64_t RandomGenerator::NextU64() {
  const std::uint64_t result = Rotl(s_[1] * 5, 7) * 9;
  const std::uint64_t t = s_[1] << 17;
  s_[2] ^= s_[0];
  s_[3] ^= s_[1];
  s_[1] ^= s_[2];
  s_[0] ^= s_[3];
  s_[2] ^= t;
  s_[3] = Rotl(s_[3], 45);
  return result;
}

std::uint64_t RandomGenerator::NextBelow(std::uint64_t bound) {
  if (bound == 0) return 0;
  // Rejection of the short top range keeps the draw unbiased; it rejects less than half the
  // time in the worst case.
  const std::uint64_t limit = (0 - bound) % bound;  // 2^64 mod bound
  for (;;) {
    const std::uint64_t r = NextU64();
    if (r >= limit) return r % bound;
  }
}

double RandomGenerator::NextDouble() {
  return static_cast<double>(NextU64() >> 11) * (1.0 / 9007199254740992.0);
}

float RandomGenerator::NextFloatInclusive() {
  constexpr std::uint64_t kSteps = 1u << 24;
  return static_cast<float>(NextBelow(kSteps + 1)) / static_cast<float>(kSteps);
}

std::int32_t ClockSeed() {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(Clock::Now().ticks)));
}

void Random::InitState(std::int32_t seed) {
  auto& s = EngineState();
  s.gen.Seed(static_cast<std::uint64_t>(static_cast<std::int64_t>(seed)));
}

float Random::value() { return EngineState().gen.NextFloatInclusive(); }

float Random::Range(float min, float max) {
  const float t = value();
  if (t >= 1.0f) return max;
  float r = min + (max - min) * t;
  // Rounding may carry the sum past an end; keep it inside [min, max].
  if (min <= max) {
    if (r < min) r = min;
    if (r > max) r = max;
  } else {
    if (r > min) r = min;
    if (r < max) r = max;
  }
  return r;
}

Vector3 Random::insideUnitSphere() {
  auto& gen = EngineState().gen;
  // Rejection from the cube accepts about half the draws; the cap only guards the loop.
  for (int attempt = 0; attempt < 256; ++attempt) {
    const Vector3 p{gen.NextFloatInclusive() * 2.0f - 1.0f, gen.NextFloatInclusive() * 2.0f - 1.0f,
                    gen.NextFloatInclusive() * 2.0f - 1.0f};
    if (p.sqrMagnitude() <= 1.0f) return p;
  }
  return Vector3::zero();
}

}  // namespace engine
