// The move-only callable that keeps small callables in itself.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/inline_fn.h"

namespace {

using Fn = engine::InlineFn<int(int)>;

// A callable holding `token` (so its life can be watched) and `Pad` more bytes.
template <std::size_t Pad>
Fn Holding(const std::shared_ptr<int>& token) {
  std::array<char, Pad> pad{};
  pad[Pad - 1] = 2;
  return Fn([token, pad](int x) { return x * *token + pad[Pad - 1]; });
}

// Held in itself and held on the heap alike: calls reach the callable, moves hand it on, and
// it goes exactly once, when its last holder is reset, assigned over or gone.
template <std::size_t Pad>
void CheckLife() {
  SCOPED_TRACE(Pad);
  auto token = std::make_shared<int>(3);
  {
    Fn f = Holding<Pad>(token);
    ASSERT_TRUE(f);
    EXPECT_EQ(f(5), 17);
    EXPECT_EQ(token.use_count(), 2);
    Fn g = std::move(f);
    EXPECT_FALSE(f);  // NOLINT: a moved-from holder is empty
    EXPECT_EQ(g(1), 5);
    EXPECT_EQ(token.use_count(), 2);
    auto other = std::make_shared<int>(10);
    Fn h = Holding<Pad>(other);
    h = std::move(g);
    EXPECT_EQ(other.use_count(), 1) << "the callable assigned over goes";
    EXPECT_EQ(h(2), 8);
    h.Reset();
    EXPECT_FALSE(h);
    EXPECT_EQ(token.use_count(), 1);
    Fn kept = Holding<Pad>(token);
    EXPECT_EQ(token.use_count(), 2);
  }
  EXPECT_EQ(token.use_count(), 1) << "a holder going takes its callable with it";
}

TEST(InlineFn, HoldsItsCallableAndLetsItGoOnce) {
  CheckLife<8>();    // in itself
  CheckLife<256>();  // on the heap
  Fn empty;
  EXPECT_FALSE(empty);
  Fn moved = std::move(empty);
  EXPECT_FALSE(moved);
  EXPECT_FALSE(Fn(std::function<int(int)>())) << "an empty std::function is none";
  EXPECT_FALSE(Fn(static_cast<int (*)(int)>(nullptr)));
  EXPECT_TRUE(Fn([](int x) { return x; }));
}

TEST(InlineFn, HoldsAStdFunctionAndMutableState) {
  std::function<std::string()> inner = [] { return std::string("a longer text than fits in a string itself"); };
  engine::InlineFn<std::string()> f = inner;
  EXPECT_EQ(f(), inner());
  engine::InlineFn<int()> counter = [n = 0]() mutable { return ++n; };
  EXPECT_EQ(counter(), 1);
  EXPECT_EQ(counter(), 2);
  engine::InlineFn<int()> next = std::move(counter);
  EXPECT_EQ(next(), 3) << "the state moves with it";
}

}  // namespace
