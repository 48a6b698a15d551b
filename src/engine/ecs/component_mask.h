// A fixed-size bit set over the component slots of a context: bit i is set when the entity holds
// the component at index i. Matching is a few word operations.
#pragma once

#include <bit>
#include <cstdint>

namespace engine::ecs {

class ComponentMask {
 public:
  static constexpr int kWords = 3;
  static constexpr int kMaxComponents = kWords * 64;

  bool test(int i) const { return (words_[i >> 6] >> (i & 63)) & 1u; }
  void set(int i) { words_[i >> 6] |= uint64_t{1} << (i & 63); }
  void reset(int i) { words_[i >> 6] &= ~(uint64_t{1} << (i & 63)); }
  void clear() {
    for (uint64_t& w : words_) w = 0;
  }
  bool none() const {
    uint64_t any = 0;
    for (uint64_t w : words_) any |= w;
    return any == 0;
  }
  int count() const {
    int n = 0;
    for (uint64_t w : words_) n += std::popcount(w);
    return n;
  }
  // Every bit of `m` is set here.
  bool ContainsAll(const ComponentMask& m) const {
    uint64_t missing = 0;
    for (int k = 0; k < kWords; ++k) missing |= m.words_[k] & ~words_[k];
    return missing == 0;
  }
  bool Intersects(const ComponentMask& m) const {
    uint64_t common = 0;
    for (int k = 0; k < kWords; ++k) common |= m.words_[k] & words_[k];
    return common != 0;
  }
  // The number of set bits below bit `i`: its own word masked, and the words below it whole.
  int Rank(int i) const {
    static_assert(kWords == 3);
    const int word = i >> 6;
    int rank = std::popcount(words_[word] & ((uint64_t{1} << (i & 63)) - 1));
    if (word > 0) rank += std::popcount(words_[0]);
    if (word > 1) rank += std::popcount(words_[1]);
    return rank;
  }
  // The lowest set bit; the mask is not empty.
  int Lowest() const {
    static_assert(kWords == 3);
    if (words_[0]) return std::countr_zero(words_[0]);
    if (words_[1]) return 64 + std::countr_zero(words_[1]);
    return 128 + std::countr_zero(words_[2]);
  }
  // Clears the lowest set bit and returns it; the mask is not empty.
  int PopLowest() {
    static_assert(kWords == 3);
    const uint64_t w = words_[0];
    if (w) [[likely]] {
      words_[0] = w & (w - 1);
      return std::countr_zero(w);
    }
    const int k = words_[1] ? 1 : 2;
    const uint64_t high = words_[k];
    words_[k] = high & (high - 1);
    return 64 * k + std::countr_zero(high);
  }
  // The lowest set bit at or above `from`, or -1.
  int NextSetBit(int from) const {
    if (from < 0) from = 0;
    for (int k = from >> 6; k < kWords; ++k) {
      uint64_t w = words_[k];
      if (k == from >> 6) w &= ~uint64_t{0} << (from & 63);
      if (w) return k * 64 + std::countr_zero(w);
    }
    return -1;
  }
  std::uint64_t word(int k) const { return words_[k]; }
  bool operator==(const ComponentMask& o) const = default;

 private:
  uint64_t words_[kWords] = {};
};

}  // namespace engine::ecs
