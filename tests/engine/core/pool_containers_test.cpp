// The containers behind the frame pools: a FIFO ring that keeps its slots, and a small int map
// that keeps its entries' storage.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <memory_resource>
#include <string>
#include <vector>

#include "engine/core/int_table.h"
#include "engine/core/ring_queue.h"

namespace {

std::vector<int> Contents(const engine::RingQueue<int>& q) { return std::vector<int>(q.begin(), q.end()); }

TEST(RingQueue, KeepsFirstInFirstOutAcrossWrapsAndGrowth) {
  engine::RingQueue<int> q;
  int next = 0, expected = 0;
  // Fill and drain unevenly so the head wraps round the ring before and after it grows.
  for (int round = 0; round < 50; ++round) {
    for (int i = 0; i < round % 7 + 3; ++i) q.push_back(next++);
    for (int i = 0; i < round % 5 + 1 && !q.empty(); ++i) {
      EXPECT_EQ(q.front(), expected++);
      q.pop_front();
    }
    ASSERT_EQ(static_cast<int>(q.size()), next - expected);
    if (!q.empty()) EXPECT_EQ(q.back(), next - 1);
  }
  std::vector<int> rest;
  for (int v = expected; v < next; ++v) rest.push_back(v);
  EXPECT_EQ(Contents(q), rest);
  q.clear();
  EXPECT_TRUE(q.empty());
  q.push_back(7);
  EXPECT_EQ(Contents(q), std::vector<int>{7});
}

TEST(RingQueue, ReleasesWhatItHandsOut) {
  // A popped slot lets go of its value at once (a pool of owners must not keep them alive).
  engine::RingQueue<std::shared_ptr<int>> q;
  auto held = std::make_shared<int>(1);
  q.push_back(held);
  q.push_back(std::make_shared<int>(2));
  EXPECT_EQ(held.use_count(), 2);
  q.pop_front();
  EXPECT_EQ(held.use_count(), 1);
  engine::RingQueue<std::unique_ptr<std::string>> owners;
  owners.emplace_back(std::make_unique<std::string>("a"));
  std::unique_ptr<std::string> taken = std::move(owners.front());
  owners.pop_front();
  EXPECT_EQ(*taken, "a");
  EXPECT_TRUE(owners.empty());
}

// A resource that tells how many bytes are held from it.
class HeldBytes : public std::pmr::memory_resource {
 public:
  long long held = 0;

 private:
  void* do_allocate(std::size_t bytes, std::size_t align) override {
    held += static_cast<long long>(bytes);
    return std::pmr::new_delete_resource()->allocate(bytes, align);
  }
  void do_deallocate(void* p, std::size_t bytes, std::size_t align) override {
    held -= static_cast<long long>(bytes);
    std::pmr::new_delete_resource()->deallocate(p, bytes, align);
  }
  bool do_is_equal(const std::pmr::memory_resource& o) const noexcept override { return this == &o; }
};

TEST(RingQueue, RingsInAContainerTakeTheirSlotsFromItsResource) {
  using Ring = engine::RingQueue<int, std::pmr::polymorphic_allocator<int>>;
  HeldBytes bytes;
  {
    std::pmr::map<int, Ring> rings{&bytes};
    Ring& ring = rings.emplace(std::piecewise_construct, std::forward_as_tuple(1), std::forward_as_tuple()).first->second;
    const long long node = bytes.held;
    for (int i = 0; i < 20; ++i) ring.push_back(i);  // grows twice
    EXPECT_GE(bytes.held - node, static_cast<long long>(32 * sizeof(int)));
    for (int i = 0; i < 5; ++i) ring.pop_front();
    std::vector<int> rest;
    for (int i = 5; i < 20; ++i) rest.push_back(i);
    EXPECT_EQ(std::vector<int>(ring.begin(), ring.end()), rest);
  }
  EXPECT_EQ(bytes.held, 0);
}

TEST(IntTable, BehavesAsAMapOfIntKeys) {
  engine::IntTable<float> t{{5, 0.5f}, {6, 0.0f}};
  EXPECT_EQ(t.size(), 2u);
  EXPECT_TRUE(t.contains(5));
  EXPECT_EQ(t.count(7), 0u);
  t[7] += 1;  // a new key starts from zero
  EXPECT_EQ(t.at(7), 1.0f);
  EXPECT_FALSE(t.emplace(5, 9.0f).second);  // present keys are not replaced
  EXPECT_EQ(t.at(5), 0.5f);
  EXPECT_THROW(t.at(8), std::out_of_range);
  EXPECT_EQ(t.erase(6), 1u);
  EXPECT_EQ(t.erase(6), 0u);
  // Erasing while walking visits every other entry once.
  std::vector<int> seen;
  for (auto it = t.begin(); it != t.end();) {
    seen.push_back(it->first);
    it = it->first == 5 ? t.erase(it) : std::next(it);
  }
  EXPECT_EQ(seen, (std::vector<int>{5, 7}));
  EXPECT_EQ(t, (engine::IntTable<float>{{7, 1.0f}}));
  EXPECT_NE(t, (engine::IntTable<float>{{7, 2.0f}}));
}

TEST(IntTable, EmptyingAndRefillingKeepsItsStorage) {
  engine::IntTable<int> t;
  t.reserve(4);
  t[0] = 0;
  const auto* storage = &*t.begin();
  t.clear();
  for (int round = 0; round < 3; ++round) {
    for (int k = 0; k < 4; ++k) t[k * 10] = k;
    t.clear();
  }
  t[1] = 1;
  EXPECT_EQ(&*t.begin(), storage);
  EXPECT_GE(t.capacity(), 4u);
}

}  // namespace
