// The object room: blocks of a size class, aligned as asked, kept for the next of their class,
// cut from chunks that grow in large steps.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <set>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/object_room.h"

namespace {

namespace room = engine::object_room;

bool AlignedTo(const void* p, std::size_t align) { return reinterpret_cast<std::uintptr_t>(p) % align == 0; }

TEST(ObjectRoom, BlocksAreAlignedApartAndKeptForTheirClass) {
  struct Case {
    std::size_t size, align;
  };
  const Case cases[] = {{1, 16}, {16, 16}, {17, 16}, {200, 16}, {512, 16}, {513, 16}, {4096, 16},
                        {8, 8},  {40, 64}, {600, 64}, {4096, 64}, {4097, 16}, {64, 128}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.size << " bytes aligned to " << c.align);
    std::vector<void*> held;
    std::set<std::uintptr_t> starts;
    for (int i = 0; i < 50; ++i) {
      void* p = room::Take(c.size, c.align);
      ASSERT_NE(p, nullptr);
      EXPECT_TRUE(AlignedTo(p, c.align));
      std::memset(p, 0xAB, c.size);  // the whole block is usable
      held.push_back(p);
      starts.insert(reinterpret_cast<std::uintptr_t>(p));
    }
    EXPECT_EQ(starts.size(), held.size()) << "held blocks are distinct";
    // Blocks held at once do not overlap.
    std::uintptr_t last_end = 0;
    for (std::uintptr_t s : starts) {
      EXPECT_GE(s, last_end);
      last_end = s + c.size;
    }
    // A kept block of the room serves the next taker of its class.
    void* back = held.back();
    held.pop_back();
    room::Give(back, c.size, c.align);
    void* again = room::Take(c.size, c.align);
    if (c.size <= room::kLargest && c.align <= room::kMostAligned) EXPECT_EQ(again, back);
    held.push_back(again);
    for (void* p : held) room::Give(p, c.size, c.align);
  }
}

TEST(ObjectRoom, ManyBlocksTakeFewChunks) {
  const std::size_t before = room::chunkBytes();
  std::vector<void*> held;
  std::set<std::size_t> steps;
  for (int i = 0; i < 20000; ++i) {
    held.push_back(room::Take(96));
    steps.insert(room::chunkBytes());
  }
  const std::size_t grown = room::chunkBytes() - before;
  EXPECT_GE(grown, 20000u * 96);
  EXPECT_LE(steps.size(), 8u) << "the room grows by chunks, not by blocks";
  for (void* p : held) room::Give(p, 96);
  // Given back, the blocks serve the same number again without a chunk more.
  const std::size_t kept = room::chunkBytes();
  for (int i = 0; i < 20000; ++i) held[static_cast<std::size_t>(i)] = room::Take(96);
  EXPECT_EQ(room::chunkBytes(), kept);
  for (void* p : held) room::Give(p, 96);
}

// Objects, their components (an over-aligned one included) and their lists live in the room;
// a tree made again after one went takes no chunk more.
struct alignas(64) WideComponent : engine::Component {
  char bytes[300] = {};
};

TEST(ObjectRoom, ObjectsMadeAgainAfterOthersWentTakeNoChunk) {
  auto make = [] {
    engine::GameObject* root = engine::GameObject::Create("Root");
    for (int i = 0; i < 8; ++i) {
      engine::GameObject* child = engine::GameObject::Create("Child", root);
      EXPECT_TRUE(AlignedTo(child->AddComponent<WideComponent>(), 64));
    }
    return root;
  };
  engine::Engine eng;
  engine::GameObject::DestroyImmediate(make());
  const std::size_t kept = room::chunkBytes();
  for (int round = 0; round < 20; ++round) engine::GameObject::DestroyImmediate(make());
  EXPECT_EQ(room::chunkBytes(), kept);
}

}  // namespace
