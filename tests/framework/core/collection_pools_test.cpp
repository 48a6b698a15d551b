/*
 * Checks that container pools hand out empty containers, reuse storage and return containers in
 * the order they were given back. One typed test covers eight container kinds through the Kind
 * adapter, which maps each pool's own method names to a common Take and GiveBack. Separate tests
 * exercise ContainerQueue directly, including filling it ahead of use.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "framework/core/collection_pools.h"

namespace {

// One pool kind: how to take, give back, fill and mark a container.
template <typename Pool, typename C, C (Pool::*TakeFn)(), void (Pool::*GiveFn)(C&&)>
struct Kind {
  // Calls the member function given as template argument on the pool's shared instance, so one
  // test body fits pools whose methods have different names.
  static C Take() { return (Pool::Instance().*TakeFn)(); }
  static void GiveBack(C&& c) { (Pool::Instance().*GiveFn)(std::move(c)); }
  // Distinct storage sizes identify the containers; clearing keeps the storage.
  static void Mark(C& c, std::size_t n) {
    // Reserving comes before filling, so the two elements don't decide the size.
    if constexpr (requires { c.reserve(n); }) c.reserve(n);
    Fill(c);
  }
  // Reads the real size back instead of trusting the requested one, since containers may round it
  // up. Hash tables report buckets, vectors capacity.
  static std::size_t MarkOf(const C& c) {
    if constexpr (requires { c.bucket_count(); }) return c.bucket_count();
    else return c.capacity();
  }
  // Puts two elements in, so that an empty container on the next Take proves the pool cleared it.
  // Vectors reach the second branch because their emplace needs an iterator, which 1 can't become.
  static void Fill(C& c) {
    if constexpr (requires { c.emplace(1, 2); }) {
      c.emplace(1, 2);
      c.emplace(3, 4);
    } else {
      c.push_back({});
      c.push_back({});
    }
  }
};

using IntKind = Kind<ListPool, std::vector<std::int32_t>, &ListPool::GetIntList, &ListPool::RecycleIntList>;
using FloatKind = Kind<ListPool, std::vector<float>, &ListPool::GetFloatList, &ListPool::RecycleFloatList>;
using LongKind = Kind<ListPool, std::vector<std::int64_t>, &ListPool::GetLongList, &ListPool::RecycleLongList>;
using BoolKind = Kind<List_BooleanHelper, std::vector<bool>, &List_BooleanHelper::GetOnePool,
                      &List_BooleanHelper::ReleasePool>;
using VectorKind = Kind<List_VectorHelper, std::vector<engine::Vector3>, &List_VectorHelper::GetVector3List,
                        &List_VectorHelper::RecycleVector3List>;
using IntIntKind = Kind<Dic_IntIntHelper, IntIntTable, &Dic_IntIntHelper::GetOneTable, &Dic_IntIntHelper::RecycleTable>;
using IntFloatKind =
    Kind<Dic_IntFloatHelper, IntFloatTable, &Dic_IntFloatHelper::GetOneTable, &Dic_IntFloatHelper::RecycleTable>;
using EntityKind = Kind<Queue_EntityListHelper, std::vector<GameEntity*>, &Queue_EntityListHelper::GetEntityList,
                        &Queue_EntityListHelper::RecycleEntityList>;

template <typename K>
class CollectionPoolTest : public ::testing::Test {};

using Kinds = ::testing::Types<IntKind, FloatKind, LongKind, BoolKind, VectorKind, IntIntKind, IntFloatKind,
                               EntityKind>;
TYPED_TEST_SUITE(CollectionPoolTest, Kinds);

TYPED_TEST(CollectionPoolTest, FirstInFirstOutAndCleared) {
  using K = TypeParam;
  // Each kind is used only by this test, so its pool starts empty.
  auto fresh = K::Take();
  EXPECT_TRUE(fresh.empty());

  std::vector<std::size_t> marks;
  // All three are taken before any goes back, so they are distinct containers.
  auto a = K::Take(), b = K::Take(), c = K::Take();
  if constexpr (requires { a.rehash(1); }) {
    a.rehash(16);
    b.rehash(200);
    c.rehash(3000);
  }
  K::Mark(a, 100);
  K::Mark(b, 1000);
  K::Mark(c, 10000);
  marks = {K::MarkOf(a), K::MarkOf(b), K::MarkOf(c)};
  ASSERT_LT(marks[0], marks[1]);
  ASSERT_LT(marks[1], marks[2]);
  K::GiveBack(std::move(a));
  K::GiveBack(std::move(b));
  K::GiveBack(std::move(c));

  // Each container is dropped after its check instead of being given back, so the loop drains the
  // pool while it compares the order.
  for (std::size_t expected : marks) {
    auto got = K::Take();
    EXPECT_TRUE(got.empty());
    EXPECT_EQ(K::MarkOf(got), expected);
  }
  // The pool is empty again.
  EXPECT_TRUE(K::Take().empty());
}

TEST(ContainerQueue, TakesNewWhenEmptyAndKeepsStorage) {
  ContainerQueue<std::vector<int>> q;
  auto first = q.Take();
  EXPECT_TRUE(first.empty());
  EXPECT_EQ(q.size(), 0u);
  first.assign({1, 2, 3});
  const int* storage = first.data();
  q.GiveBack(std::move(first));
  EXPECT_EQ(q.size(), 1u);
  auto again = q.Take();
  EXPECT_TRUE(again.empty());
  // The same buffer address shows that the container was moved in and out and cleared without
  // freeing its memory.
  EXPECT_EQ(again.data(), storage);
  EXPECT_EQ(q.size(), 0u);
}

// Prepared containers are empty with their room, and preparing tops the queue up to its count
// behind what waits already.
TEST(ContainerQueue, PreparedContainersWaitEmptyWithRoom) {
  ContainerQueue<std::vector<int>> q;
  std::vector<int> given{1, 2};
  const int* storage = given.data();
  q.GiveBack(std::move(given));
  // One container waits already, so only two are made to reach 3. The next call asks for 2, finds
  // 3 and adds nothing.
  q.Prepare(3, 8);
  EXPECT_EQ(q.size(), 3u);
  q.Prepare(2, 8);
  EXPECT_EQ(q.size(), 3u);
  // The container given back earlier comes out first with its old buffer, so Prepare neither
  // replaced nor regrew it. Only the two made ones are checked for room.
  EXPECT_EQ(q.Take().data(), storage);
  for (int i = 0; i < 2; ++i) {
    auto made = q.Take();
    EXPECT_TRUE(made.empty());
    EXPECT_GE(made.capacity(), 8u);
  }
  EXPECT_EQ(q.size(), 0u);
}

}  // namespace
